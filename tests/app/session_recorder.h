// What a session told, as a test sees it: the result lines as they were added, the messages with
// how many standard lines had come before each, rejected option boxes and how often each kind of
// change was announced. It reads what each notification announces back from the session, as the
// window does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/session.h"

namespace vireo::test {

struct Recorder : SessionListener {
    Session* session = nullptr;
    std::vector<std::string> stdLines, userLines, messages;
    std::vector<std::size_t> linesAtMessage;  // result lines already added when each message came
    std::vector<OptionBox> rejected;
    int historyChanges = 0, favouritesChanges = 0, schemeChanges = 0, openedSignalsChanges = 0;
    int redraws = 0, speech = 0;
    std::function<void()> onResultLine;  // runs inside a step, as a nested event loop would

    // Listens to `s` from now on.
    void Attach(Session& s) {
        session = &s;
        s.SetListener(this);
    }

    void Changed(ChangeMask what) override {
        if (what & change::kResults) {
            Follow(ResultList::Standard, stdLines);
            Follow(ResultList::User, userLines);
        }
        if (what & change::kHistory) ++historyChanges;
        if (what & change::kFavourites) ++favouritesChanges;
        if (what & change::kSchemes) ++schemeChanges;
        if (what & change::kOpenedSignals) ++openedSignalsChanges;
        if (what & change::kView) ++redraws;
        if (what & change::kSpeech) ++speech;
        if (what & change::kOptionRejected)
            for (OptionBox box : session->TakeRejectedOptions()) rejected.push_back(box);
        if (what & change::kMessage)
            for (std::string& text : session->TakeMessages()) {
                messages.push_back(std::move(text));
                linesAtMessage.push_back(stdLines.size());
            }
    }

private:
    // The lines the log gained since the last look (tests stay far below its bound).
    void Follow(ResultList list, std::vector<std::string>& seen) {
        const auto& lines = session->Results().Lines(list);
        std::size_t& known = list == ResultList::Standard ? knownStd_ : knownUser_;
        if (lines.size() < known) known = 0;  // cleared
        for (std::size_t i = known; i < lines.size(); ++i) {
            seen.push_back(lines[i]);
            if (onResultLine && list == ResultList::Standard) onResultLine();
        }
        known = lines.size();
    }
    std::size_t knownStd_ = 0, knownUser_ = 0;
};

// A settings group of the session with one change applied, as the window hands them in.
template <typename Change>
void EditDecode(Session& s, Change&& change) {
    DecodeSettings d = s.GetSettings().decode;
    change(d);
    s.SetDecodeSettings(d);
}
template <typename Change>
void EditSampler(Session& s, Change&& change) {
    SamplerSettings d = s.GetSettings().sampler;
    change(d);
    s.SetSamplerSettings(d);
}
template <typename Change>
void EditView(Session& s, Change&& change) {
    ViewSettings d = s.GetSettings().view;
    change(d);
    s.SetViewSettings(d);
}
template <typename Change>
void EditWindow(Session& s, Change&& change) {
    WindowSettings d = s.GetSettings().window;
    change(d);
    s.SetWindowSettings(d);
}

}  // namespace vireo::test
