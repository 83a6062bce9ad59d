// The measurement table between the markers A and B, one row per lane, as logic analysers show
// it for the span between their cursors: the time between the markers, how many bursts (the
// carrier-on levels, even indexes) start between them, the frequency those bursts repeat at,
// and the duty cycle (the share of the span the carrier is on).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/channel.h"
#include "ui/ui_text.h"

namespace vireo {

struct LaneMeasurement {
    bool hasCapture = false;  // the lane's drawn record holds levels
    int64_t span = 0;  // |A - B| in microseconds
    int32_t pulses = 0;  // bursts starting in [min(A,B), max(A,B))
    int64_t burstTime = 0;  // microseconds of burst inside the span
    // Mean time from one burst's start to the next over those bursts; 0 with fewer than two.
    double period = 0;
    int32_t levels = -1;  // levels from the one under A to the one under B inclusive; -1 off the capture

    double DutyPercent() const { return span > 0 ? 100.0 * double(burstTime) / double(span) : 0.0; }
};

// Measures every lane's drawn (averaged) record between the markers; lanes past the fourth are
// ignored.
std::array<LaneMeasurement, kLaneCount> MeasureLanes(std::span<const Channel> lanes, int32_t markerA, int32_t markerB);

// "µs" below 10 ms, "ms" above, as the marker readout prints times.
std::string MeasureTimeText(int64_t microseconds);
// "45.2%", "-" for an empty span.
std::string DutyText(const LaneMeasurement& m);
// The frequency of the bursts ("38.46kHz"), "-" with fewer than two.
std::string PulseFrequencyText(const LaneMeasurement& m);

// The table as the window shows it: a header row and one row per lane, in the store's language
// (empty cells for a lane without a capture).
struct MeasurementRows {
    std::array<std::string, 5> header;
    std::vector<std::array<std::string, 5>> rows;
};
MeasurementRows MeasurementTableText(const std::array<LaneMeasurement, kLaneCount>& lanes, const UiTextStore& texts);

}  // namespace vireo
