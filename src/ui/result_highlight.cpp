/*
 * Plans the lime highlight of the newest result line: PlanResultHighlight rejects every line that
 * cannot be compared, then flags, character by character after the first colon, where the line
 * differs from the one above.
 */
#include "ui/result_highlight.h"

namespace vireo {

namespace {

// Position of the first ':' counted from 1, or 0 when there is none.
size_t ColonPosition(const std::u32string& s) {
    const size_t at = s.find(U':');
    return at == std::u32string::npos ? 0 : at + 1;
}

}  // namespace

std::optional<ResultHighlight> PlanResultHighlight(const std::u32string& previous, const std::u32string& line,
                                                   size_t index, size_t count, const std::u32string& errorText) {
    if (count == 0 || index + 1 != count || index == 0) return std::nullopt;
    if (!errorText.empty() && line.find(errorText) != std::u32string::npos) return std::nullopt;
    const size_t p = ColonPosition(previous);
    if (previous.size() != line.size() || ColonPosition(line) != p) return std::nullopt;
    if (previous.compare(0, p, line, 0, p) != 0) return std::nullopt;
    ResultHighlight plan;
    plan.prefixLength = p;
    plan.changed.reserve(line.size() - p);
    // Example: previous "C:1234" and line "C:1294" give p = 2 and flags false, false, true, false
    // over "1294"; the equal lengths checked above keep previous[q] in range.
    for (size_t q = p; q < line.size(); ++q) plan.changed.push_back(previous[q] != line[q]);
    return plan;
}

}  // namespace vireo
