/*
 * Implements the checks every reader shares. Each Problem function returns an empty string when
 * the value passes, else the words of the error; ParseDecimal feeds DurationProblem, and
 * DropLeadOut runs before LengthProblem judges the finished levels.
 */
#include "interchange/ir_signal.h"

#include <climits>

namespace vireo::levelrules {

bool ParseDecimal(std::string_view text, int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        // Once v reaches 2^40, later digits are skipped: "99999999999999" stops at 9999999999999,
        // still far above INT32_MAX, so it is refused.
        if (v < (int64_t(1) << 40)) v = v * 10 + (c - '0');  // saturates far above 32 bits
    }
    value = negative ? -v : v;
    return true;
}

std::string DurationProblem(int64_t value) {
    if (value == 0) return "a zero duration";
    if (value < 0) return "a negative duration (" + std::to_string(value) + ")";
    if (value > INT32_MAX) return "a duration beyond 32 bits (" + std::to_string(value) + ")";
    return "";
}

void DropLeadOut(std::vector<int32_t>& levels) {
    // An even count ends at an odd index, a gap: {9000, 4500, 560, 40000} loses 40000, while a
    // final 20000 stays.
    if (!levels.empty() && levels.size() % 2 == 0 && levels.back() >= kLeadOutMinUs) levels.pop_back();
}

std::string LengthProblem(const std::vector<int32_t>& levels) {
    if (levels.empty()) return "no burst";
    if (levels.size() > kMaxSignalLevels)
        return std::to_string(levels.size()) + " levels, more than a capture holds (" +
               std::to_string(kMaxSignalLevels) + ")";
    return "";
}

std::string OneLine(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace vireo::levelrules
