// Which characters of the newest result line differ from the line above it. Plain C++ so the
// rule can be tested without painting. Lines are compared character by character (code
// points), so a name in Chinese is never cut inside a character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vireo {

struct ResultHighlight {
    // Characters drawn plainly before the compared part: the previous line up to and
    // including its first ':' (0 when it has none).
    size_t prefixLength = 0;
    // One flag per character of the line from prefixLength on: true where it differs from
    // the previous line (drawn on lime).
    std::vector<bool> changed;
};

// The highlight of item `index` of a result list of `count` lines, or nothing when the line is
// drawn plainly: not the last line, the first line, a line containing `errorText` (an empty
// error text is contained in nothing), lines of different length, a first ':' at another
// position, or a differing prefix up to that ':'.
std::optional<ResultHighlight> PlanResultHighlight(const std::u32string& previous, const std::u32string& line,
                                                   size_t index, size_t count, const std::u32string& errorText);

}  // namespace vireo
