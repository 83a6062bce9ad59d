// The two result lists of the decoding tabs: one line per placed capture in the standard list
// ("row: result") and, while a user scheme is selected, in the user-scheme list. The log holds
// the lines, clears and copies them and keeps a long run's memory bounded; the window shows
// what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace vireo {

enum class ResultList { Standard, User };

// The result lists' menu as it must look for one list.
struct ResultMenuState {
    bool copyAllEnabled = false;
    bool copyLastEnabled = false;
    bool clearEnabled = false;
};

class ResultLog {
public:
    // A list keeps its newest lines up to this many; older ones go (a day of captures at one a
    // second would otherwise hold 86,400 lines per list).
    static constexpr std::size_t kMaxLines = 5000;

    void Append(ResultList list, std::string line);
    void Clear(ResultList list);
    const std::deque<std::string>& Lines(ResultList list) const { return Of(list).lines; }
    // Every line, each followed by CR LF (what "copy all" puts on the clipboard); "" when empty.
    std::string AllText(ResultList list) const;
    // The newest line ("" when empty).
    std::string LastLine(ResultList list) const;
    ResultMenuState Menu(ResultList list) const;

    // For a view that mirrors a list: how many lines went from its front since the last Clear,
    // and how many times it was cleared.
    uint64_t Dropped(ResultList list) const { return Of(list).dropped; }
    uint64_t Clears(ResultList list) const { return Of(list).clears; }

private:
    struct List {
        std::deque<std::string> lines;
        uint64_t dropped = 0;
        uint64_t clears = 0;
    };
    List& Of(ResultList list) { return list == ResultList::Standard ? standard_ : user_; }
    const List& Of(ResultList list) const { return list == ResultList::Standard ? standard_ : user_; }

    List standard_;
    List user_;
};

}  // namespace vireo
