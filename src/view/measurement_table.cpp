/*
 * Measures each lane's averaged record between the two markers and turns the results into table
 * text. MeasureLanes walks a lane's levels once, adding up time from zero, counting the even-index
 * levels (bursts) that start in [lo, hi) and clipping each burst to that span for burstTime. The
 * per-lane level counts come from ReadMarkers. The text functions read those LaneMeasurement
 * fields, and MeasurementTableText builds a header and one row for each lane in the array.
 */
#include "view/measurement_table.h"

#include <algorithm>
#include <charconv>

#include "view/marker_readout.h"
#include "view/time_axis.h"

namespace vireo {

std::array<LaneMeasurement, kLaneCount> MeasureLanes(std::span<const Channel> lanes, int32_t markerA, int32_t markerB) {
    std::array<LaneMeasurement, kLaneCount> out{};
    // Held in 64 bits so that hi - lo cannot overflow when the markers lie at opposite ends of the
    // 32-bit range.
    const int64_t lo = std::min<int64_t>(markerA, markerB), hi = std::max<int64_t>(markerA, markerB);
    const MarkerReadout readout = ReadMarkers(lanes, markerA, markerB);
    for (std::size_t lane = 0; lane < lanes.size() && lane < out.size(); ++lane) {
        LaneMeasurement& m = out[lane];
        const CaptureRecord& rec = lanes[lane].averaged;
        const std::size_t n = rec.LevelCount();
        m.hasCapture = n > 0;
        m.span = hi - lo;
        m.levels = readout.levels[lane];
        int64_t start = 0, firstBurst = -1, lastBurst = -1;
        // Stops once a level starts at or past hi, since no later level can reach into the span.
        for (std::size_t i = 0; i < n && start < hi; ++i) {
            // A negative level counts as zero length, so the running time never goes backwards.
            const int64_t end = start + std::max<int32_t>(rec.levels[i], 0);
            if (i % 2 == 0) {
                if (start >= lo && start < hi) {
                    ++m.pulses;
                    if (firstBurst < 0) firstBurst = start;
                    lastBurst = start;
                }
                // Overlap of the burst [start, end) with [lo, hi), floored at zero: a burst from
                // 100 to 300 and a span from 200 to 1000 add 100.
                m.burstTime += std::max<int64_t>(0, std::min(end, hi) - std::max(start, lo));
            }
            start = end;
        }
        // Bursts starting at 0, 500 and 1000 give (1000 - 0) / 2 = 500 µs.
        if (m.pulses >= 2) m.period = double(lastBurst - firstBurst) / double(m.pulses - 1);
    }
    return out;
}

std::string MeasureTimeText(int64_t us) { return MarkerDistanceText(us); }

std::string DutyText(const LaneMeasurement& m) {
    if (m.span <= 0) return "-";
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, m.DutyPercent(), std::chars_format::fixed, 1);
    if (ec != std::errc()) return "-";
    return std::string(buf, end) + "%";
}

std::string PulseFrequencyText(const LaneMeasurement& m) {
    if (m.pulses < 2 || m.period <= 0) return "-";
    // Rounds the period to the nearest microsecond (26.4 gives 26) and keeps it at 1 or more, so
    // FrequencyText is never passed zero.
    return FrequencyText(std::max<int64_t>(1, int64_t(m.period + 0.5)));
}

MeasurementRows MeasurementTableText(const std::array<LaneMeasurement, kLaneCount>& lanes, const UiTextStore& texts) {
    MeasurementRows t;
    t.header = {texts.Get("sMeasureLane"), texts.Get("sMeasureSpan"), texts.Get("sMeasureFrequency"),
                texts.Get("sMeasureDuty"), texts.Get("sMeasurePulses")};
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const LaneMeasurement& m = lanes[i];
        if (!m.hasCapture) {
            // A lane without levels shows only its number; its other cells stay empty.
            t.rows.push_back({std::to_string(i + 1), "", "", "", ""});
            continue;
        }
        t.rows.push_back({std::to_string(i + 1), MeasureTimeText(m.span), PulseFrequencyText(m), DutyText(m),
                          std::to_string(m.pulses)});
    }
    return t;
}

}  // namespace vireo
