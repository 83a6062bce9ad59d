/*
 * Turns the two marker positions into the readout texts: ReadMarkers measures their distance and,
 * for each lane, how many levels lie between them inclusive. The text functions format these into
 * two lines and write the frequency with a locale-free point.
 */
#include "view/marker_readout.h"

#include <charconv>
#include <cstdlib>

#include "view/time_axis.h"

namespace vireo {

MarkerReadout ReadMarkers(std::span<const Channel> lanes, int32_t markerA, int32_t markerB) {
    MarkerReadout r;
    // Subtracting in 64 bits keeps the difference of two extreme 32-bit markers from overflowing.
    const int64_t d = int64_t(markerA) - int64_t(markerB);
    r.distance = d < 0 ? -d : d;
    for (std::size_t i = 0; i < lanes.size() && i < r.levels.size(); ++i) {
        const int32_t ia = LevelAt(lanes[i].averaged, markerA);
        const int32_t ib = LevelAt(lanes[i].averaged, markerB);
        // Both markers must fall on a level; markers in levels 3 and 5 count 3 levels, and any
        // other lane keeps its initial value.
        if (ia >= 0 && ib >= 0) r.levels[i] = std::abs(ia - ib) + 1;
    }
    return r;
}

std::string MarkerDistanceText(int64_t us) {
    // From 10 ms on, the distance is shown in milliseconds with three padded decimals: 10005 gives
    // "10.005ms".
    if (us < 10000) return std::to_string(us) + "µs";
    std::string frac = std::to_string(us % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    return std::to_string(us / 1000) + "." + frac + "ms";
}

std::string FrequencyText(int64_t us) {
    if (us <= 0) return "-";
    double value = 1e6 / double(us);  // Hz
    const char* unit = "Hz";
    if (value >= 1e6) {
        value /= 1e6;
        unit = "MHz";
    } else if (value >= 1e3) {
        value /= 1e3;
        unit = "kHz";
    }
    // Four significant digits; a point whatever the user's locale says.
    const int decimals = value >= 100 ? 1 : value >= 10 ? 2 : 3;
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "-";
    return std::string(buf, end) + unit;
}

std::string LaneLevelsText(const MarkerReadout& readout) {
    std::string text;
    for (std::size_t i = 0; i < readout.levels.size(); ++i) {
        if (i != 0) text += "  ";
        text += std::to_string(i + 1) + ":";
        text += readout.levels[i] >= 0 ? std::to_string(readout.levels[i]) : "-";
    }
    return text;
}

MarkerReadoutTexts MarkerReadoutText(const MarkerReadout& readout, const UiTextStore& texts) {
    return {FillIn(texts.Get("sMarkerTime"), {MarkerDistanceText(readout.distance), FrequencyText(readout.distance)}),
            FillIn(texts.Get("sMarkerLevels"), {LaneLevelsText(readout)})};
}

}  // namespace vireo
