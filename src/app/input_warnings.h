// Values a box accepts that still make every decode fail: the box shows them as suspicious
// (a warning colour and a hint), decoding reads them as always.
#pragma once

#include <cstddef>
#include <string_view>

namespace vireo {

// Above this every scaled lead and bit timing of every row (the shortest is some 150 µs) is
// longer than 15 ms, which no remote sends as a pulse: nothing matches.
inline constexpr float kLargestUsefulCoefficient = 100.0f;

enum class CoefficientWarning { None, NotAboveZero, TooLarge };

// What a coefficient box's text reads as (the number at its start, as the decoders read it).
// A text that does not fit a float is no warning here: decoding replaces it with 1.0 and says so.
CoefficientWarning CheckCoefficient(std::string_view text);

}  // namespace vireo

namespace vireo {

// A favourite's name as typed (UTF-8) against the 29 bytes a record keeps (GBK): how many bytes
// it takes and whether it fits. A longer name is cut at a whole character when stored; the
// rename dialog says so before it is.
// A record's name field holds 30 bytes, the last always NUL.
inline constexpr std::size_t kFavouriteNameBytes = 29;
struct NameFit {
    std::size_t bytes = 0;  // as stored (GBK), before any cut
    std::size_t limit = 0;
    bool fits = true;
};
NameFit FitFavouriteName(std::string_view utf8);

}  // namespace vireo
