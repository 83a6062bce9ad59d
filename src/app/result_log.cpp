/*
 * Holds the standard and user result lists, each capped at kMaxLines; dropped counts lines trimmed
 * from the front and clears counts Clear calls, for a mirroring view.
 */
#include "app/result_log.h"

#include <utility>

namespace vireo {

void ResultLog::Append(ResultList list, std::string line) {
    List& l = Of(list);
    l.lines.push_back(std::move(line));
    // At the cap each new line pushes out the oldest: the 5001st append drops the first line and
    // makes dropped 1.
    while (l.lines.size() > kMaxLines) {
        l.lines.pop_front();
        ++l.dropped;
    }
}

void ResultLog::Clear(ResultList list) {
    List& l = Of(list);
    l.lines.clear();
    l.dropped = 0;
    ++l.clears;
}

std::string ResultLog::AllText(ResultList list) const {
    std::string all;
    for (const std::string& line : Lines(list)) all += line + "\r\n";
    return all;
}

std::string ResultLog::LastLine(ResultList list) const {
    const auto& lines = Lines(list);
    return lines.empty() ? std::string() : lines.back();
}

ResultMenuState ResultLog::Menu(ResultList list) const {
    const bool any = !Lines(list).empty();
    // All three menu items follow one rule: enabled exactly when the list has a line.
    return {any, any, any};
}

}  // namespace vireo
