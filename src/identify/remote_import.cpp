#include "identify/remote_import.h"

#include <algorithm>
#include <cstdlib>

#include "protocols/protocol_library.h"
#include "store/gbk_text.h"

namespace vireo {

namespace {

// The same levels but for the timing differences of two encoders of one protocol.
bool SameFrame(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    if (a.empty() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > std::max(a[i], b[i]) / 4 + 60) return false;
    return true;
}

}  // namespace

std::vector<CaptureRecord> ImportRemote(const RemoteIndex& index, const std::string& maker, const std::string& model) {
    std::vector<CaptureRecord> out;
    for (const RemoteButton& b : index.Buttons(maker, model)) {
        CaptureRecord r;
        r.origin = 1;  // as every capture the program creates
        r.SetNameBytes(Utf8ToGbk(b.button));
        const std::size_t n = std::min(b.levels.size(), kMaxLevels);
        r.count = int32_t(n);
        std::copy_n(b.levels.begin(), n, r.levels.begin());
        out.push_back(r);
    }
    return out;
}

RemoteImport ImportRemoteButtons(const RemoteIndex& index, const std::string& maker, const std::string& model) {
    RemoteImport out;
    for (const RemoteButton& b : index.Buttons(maker, model)) {
        std::vector<int32_t> levels = b.levels;
        bool generated = false;
        if (!b.code.empty()) {
            protocols::GeneratedSignal g = protocols::GenerateFromText(b.code);
            // A capture ends on its last burst: the final gap is the silence after it.
            if (g.ok && g.levels.size() % 2 == 0) g.levels.pop_back();
            // The library's frame, unless it would send something else than the file's code.
            if (g.ok && SameFrame(g.levels, b.levels)) {
                levels = std::move(g.levels);
                generated = true;
            }
        }
        if (levels.empty()) {
            out.refused.push_back({b.button, ImportRefusal::NoLevels});
            continue;
        }
        if (levels.size() > kMaxLevels) {
            out.refused.push_back({b.button, ImportRefusal::TooLong});
            continue;
        }
        CaptureRecord r;
        r.origin = 1;  // as every capture the program creates
        StampNow(r);  // taken now, as a generated signal is
        const std::string name = Utf8ToGbk(b.button);
        r.SetNameBytes(name);
        if (r.NameBytes().size() < name.size()) ++out.namesCut;
        r.count = int32_t(levels.size());
        std::copy(levels.begin(), levels.end(), r.levels.begin());
        out.records.push_back(r);
        out.names.push_back(b.button);
        if (generated) ++out.generated;
    }
    return out;
}

}  // namespace vireo
