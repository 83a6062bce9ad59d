// The measuring tools of the view: drags (pan, selection, markers snapping to edges), the
// measurement table between the markers, the overview strip and the decoded-field bands.
#include <array>
#include <initializer_list>

#include <gtest/gtest.h>

#include "decode/protocol_table.h"
#include "view/field_bands.h"
#include "view/measurement_table.h"
#include "view/overview_strip.h"
#include "view/view_drag.h"

namespace vireo {
namespace {

CaptureRecord Record(std::initializer_list<int32_t> levels) {
    CaptureRecord r;
    for (int32_t v : levels) r.levels[std::size_t(r.count++)] = v;
    return r;
}

// NEC-like: lead 9000/4500, then bursts of 560 with gaps of 560 (0) or 1690 (1).
std::array<Channel, kLaneCount> NecLanes() {
    std::array<Channel, kLaneCount> lanes{};
    lanes[0].averaged = Record({9000, 4500, 560, 560, 560, 1690, 560, 560, 560, 40000});
    lanes[0].capture = lanes[0].averaged;
    lanes[2].averaged = Record({1000, 1000, 1000, 1000, 1000, 1000});
    lanes[2].capture = lanes[2].averaged;
    return lanes;
}

TEST(ViewDrag, WhatAPressStarts) {
    const bool hasCapture[kLaneCount] = {true, false, true, false};
    struct Case {
        ViewMode mode;
        PointerButton button;
        bool shift;
        int32_t x, y;
        DragKind kind;
        bool grabbed;
    } cases[] = {
        {ViewMode::Normal, PointerButton::Other, false, 100, 40, DragKind::Pan, false},  // middle button
        {ViewMode::Measure, PointerButton::Other, false, 100, 40, DragKind::Pan, false},
        {ViewMode::Normal, PointerButton::Left, true, 100, 40, DragKind::Select, false},
        {ViewMode::Measure, PointerButton::Left, true, 25, 40, DragKind::Select, false},
        {ViewMode::Normal, PointerButton::Left, false, 100, 40, DragKind::None, false},  // lane drag
        {ViewMode::Normal, PointerButton::Left, false, 100, 120, DragKind::Pan, false},  // empty lane
        {ViewMode::Normal, PointerButton::Left, false, 100, 330, DragKind::Pan, false},  // below the lanes
        {ViewMode::Normal, PointerButton::Right, false, 100, 40, DragKind::None, false},  // the menu
        // Markers at 1000 us (column 25) and 5000 us (column 105), 100 %, P = 0.
        {ViewMode::Measure, PointerButton::Left, false, 27, 40, DragKind::MarkerA, true},
        {ViewMode::Measure, PointerButton::Right, false, 23, 40, DragKind::MarkerA, true},
        {ViewMode::Measure, PointerButton::Left, false, 108, 40, DragKind::MarkerB, true},
        {ViewMode::Measure, PointerButton::Left, false, 60, 40, DragKind::MarkerA, false},  // the press sets A
        {ViewMode::Measure, PointerButton::Right, false, 60, 40, DragKind::MarkerB, false},
    };
    for (const Case& c : cases) {
        DragPress p;
        p.mode = c.mode;
        p.button = c.button;
        p.shift = c.shift;
        p.x = c.x;
        p.y = c.y;
        p.markerA = 1000;
        p.markerB = 5000;
        const DragChoice d = DragAt(p, hasCapture);
        EXPECT_EQ(d.kind, c.kind) << c.x << "," << c.y;
        EXPECT_EQ(d.grabbed, c.grabbed) << c.x << "," << c.y;
    }
}

TEST(ViewDrag, PanFollowsTheMouseAndSelectionGivesTimes) {
    const auto lanes = NecLanes();
    ViewDrag drag;
    drag.Begin(DragKind::Pan, 300, 100, 50);
    EXPECT_EQ(drag.MoveTo(250, lanes).position, 150);  // dragged left: later times come in
    EXPECT_EQ(drag.MoveTo(500, lanes).position, 0);  // not before the start
    EXPECT_FALSE(drag.Finish(500));
    EXPECT_FALSE(drag.Active());

    drag.Begin(DragKind::Select, 400, 10, 50);
    const auto m = drag.MoveTo(205, lanes);
    EXPECT_EQ(m.selectFrom, 205);
    EXPECT_EQ(m.selectTo, 400);
    const auto span = drag.Finish(205);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->from, 50 * (205 + 10 - 5));
    EXPECT_EQ(span->to, 50 * (400 + 10 - 5));
}

// A dragged marker lands on the nearest edge of any lane within four columns, and stays where
// the mouse is when no edge is that near.
TEST(ViewDrag, MarkersSnapToEdges) {
    const auto lanes = NecLanes();
    ViewDrag drag;
    drag.Begin(DragKind::MarkerB, 0, 0, 50);
    struct Case {
        int32_t x;
        int32_t markerB;
    } cases[] = {
        {185, 9000},  // 9000 us is column 185
        {188, 9000},  // 9150 us: 150 us away, within 4 columns (200 us)
        {182, 9000},  {275, 13500},  // the end of the lead
        {230, 11250},  // no edge within 200 us: where the mouse is
        {45, 2000},  // lane 2's edge
        {36, 1550},  // 450 us from lane 2's edges: too far
    };
    for (const Case& c : cases) {
        const auto m = drag.MoveTo(c.x, lanes);
        ASSERT_TRUE(m.markerB);
        EXPECT_FALSE(m.markerA);
        EXPECT_EQ(*m.markerB, c.markerB) << c.x;
    }
    EXPECT_EQ(SnapToEdge(lanes, 13600, 50), 13600);
    EXPECT_EQ(SnapToEdge(lanes, 14000, 100), 14060);
    const std::array<Channel, kLaneCount> empty{};
    EXPECT_EQ(SnapToEdge(empty, 777, 1000), 777);  // empty lanes have no edges
}

TEST(MeasurementTable, PulsesDutyAndFrequencyBetweenTheMarkers) {
    const auto lanes = NecLanes();
    // 13500 .. 17430: the bursts at 13500, 14620, 16870 start inside; 3 x 560 us on of 3930.
    const auto m = MeasureLanes(lanes, 17430, 13500);
    EXPECT_TRUE(m[0].hasCapture);
    EXPECT_EQ(m[0].span, 3930);
    EXPECT_EQ(m[0].pulses, 3);
    EXPECT_EQ(m[0].burstTime, 3 * 560);
    EXPECT_DOUBLE_EQ(m[0].period, (16870.0 - 13500.0) / 2);
    EXPECT_EQ(DutyText(m[0]), "42.7%");
    EXPECT_EQ(PulseFrequencyText(m[0]), "593.5Hz");
    EXPECT_FALSE(m[1].hasCapture);
    EXPECT_EQ(m[2].pulses, 0);  // lane 2 ends at 6000
    EXPECT_EQ(PulseFrequencyText(m[2]), "-");
    // A burst cut by a marker counts its inside part towards the duty cycle only.
    const auto cut = MeasureLanes(lanes, 500, 2500);
    EXPECT_EQ(cut[2].pulses, 1);  // the burst at 2000
    EXPECT_EQ(cut[2].burstTime, 500 + 500);
    EXPECT_EQ(DutyText(cut[2]), "50.0%");
    EXPECT_EQ(DutyText(MeasureLanes(lanes, 700, 700)[0]), "-");

    UiTextStore texts;
    texts.Set("sMeasureLane", "Lane");
    const MeasurementRows rows = MeasurementTableText(m, texts);
    EXPECT_EQ(rows.header[0], "Lane");
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[0][1], "3930µs");
    EXPECT_EQ(rows.rows[0][4], "3");
    EXPECT_EQ(rows.rows[1][1], "");  // no capture: empty cells
}

TEST(OverviewStrip, FrameFollowsTheViewAndAPressMovesIt) {
    std::array<Channel, kLaneCount> lanes{};
    lanes[1].capture = Record({100000, 100000});  // 200 ms; 4000 pixels at 100 %
    TimeAxis axis;
    axis.Refresh(lanes);
    const OverviewGeometry g = OverviewOf(lanes, 400);  // 500 us per strip column
    EXPECT_EQ(g.total, 200000);
    OverviewFrame f = VisibleFrame(g, axis);
    EXPECT_EQ(f.from, 0);
    EXPECT_EQ(f.to, 75);  // 751 columns x 50 us from -250 us: up to 37300 us, column 74
    EXPECT_TRUE(MoveViewTo(g, 200, axis));  // the middle: 100250 us mid-page
    f = VisibleFrame(g, axis);
    EXPECT_NEAR((f.from + f.to) / 2.0, 200.0, 2.0);
    EXPECT_FALSE(MoveViewTo(g, 200, axis));
    MoveViewTo(g, 399, axis);  // past the end: the range stops it with the last edge inside
    EXPECT_EQ(axis.Position(), axis.Scroll().maximum);
    // A sliver of a long capture still gets a frame two columns wide.
    axis.SelectZoom(0, lanes);
    f = VisibleFrame(g, axis);
    EXPECT_EQ(f.to - f.from, 2);

    OverviewRun runs[8];
    int32_t used = 0;
    BurstRuns(g, lanes[1].capture, runs, used);
    ASSERT_EQ(used, 1);
    EXPECT_EQ(runs[0].from, 0);
    EXPECT_EQ(runs[0].to, 201);
}

TEST(FieldBands, ProtocolFieldsJoinTheirBits) {
    // Find a row whose labels read "Lead code", C0.., C0.., D0.., /D0.., "Stop bit".
    int row = 0;
    for (int r = 1; r <= kProtocolRowCount && row == 0; ++r)
        if (ProtocolRow(r).labelCount == 35 && std::string_view(ProtocolRow(r).labels[0]) == "Lead code") row = r;
    ASSERT_NE(row, 0);
    Channel lane;
    lane.protocolRow = row;
    lane.customCode = 0x00FF;
    lane.keyCode = 0x1A;
    lane.averaged.count = 2 + 64 + 2;
    UiTextStore texts;
    texts.Set("sCustomCode", "Custom: ");
    texts.Set("sKeyData", "Key: ");
    const auto bands = ProtocolFieldBands(lane, texts);
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_EQ(bands[0].label, "Lead code");
    EXPECT_EQ(bands[0].levelCount, 2);
    EXPECT_EQ(bands[1].label, "Custom 000000FF");
    EXPECT_EQ(bands[1].firstLevel, 2);
    EXPECT_EQ(bands[1].levelCount, 32);
    EXPECT_EQ(bands[2].label, "Key 1A");
    EXPECT_EQ(bands[3].label, "/1A");
    EXPECT_EQ(bands[4].label, "Stop bit");
    EXPECT_EQ(bands[4].levelCount, 2);
    lane.protocolRow = 0;
    EXPECT_TRUE(ProtocolFieldBands(lane, texts).empty());

    // Rows that send the custom code inverted ("/C0" ..) get one band for it too, not one a bit.
    int inverted = 0;
    for (int r = 1; r <= kProtocolRowCount && inverted == 0; ++r)
        for (int i = 0; i < ProtocolRow(r).labelCount && i < kMaxProtocolLabels; ++i)
            if (ProtocolRow(r).labels[i] && std::string_view(ProtocolRow(r).labels[i]) == "/C0") inverted = r;
    ASSERT_NE(inverted, 0);
    lane.protocolRow = inverted;
    lane.averaged.count = 200;
    int slashBands = 0;
    for (const FieldBand& b : ProtocolFieldBands(lane, texts)) {
        EXPECT_FALSE(b.label.size() > 2 && b.label[0] == '/' && b.label[1] == 'C') << b.label;
        slashBands += b.label == "/000000FF";
    }
    EXPECT_EQ(slashBands, 1);
}

TEST(FieldBands, AnalysisFieldsAndTheirTimes) {
    const auto bands = AnalysisFieldBands(true, "8,4", "0000001011110", false, "Lead");
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].label, "Lead");
    EXPECT_EQ(bands[1].label, "02");
    EXPECT_EQ(bands[1].firstLevel, 2);
    EXPECT_EQ(bands[1].levelCount, 16);
    EXPECT_EQ(bands[2].label, "F");
    EXPECT_EQ(AnalysisFieldBands(false, "8", "10000000", true, "Lead")[0].label, "01");
    EXPECT_EQ(AnalysisFieldBands(false, "8,8", "101", false, "Lead").size(), 1u);  // bits run out

    const CaptureRecord rec = Record({9000, 4500, 560, 560, 560, 1690});
    const FieldBand spans[] = {{0, 2, "Lead"}, {2, 4, "x"}, {4, 10, "cut"}, {9, 2, "past"}};
    const auto times = BandTimes(rec, spans);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0].to, 13500);
    EXPECT_EQ(times[1].from, 13500);
    EXPECT_EQ(times[1].to, 13500 + 560 * 3 + 1690);
    EXPECT_EQ(times[2].to, 13500 + 560 * 3 + 1690);
}

}  // namespace
}  // namespace vireo
