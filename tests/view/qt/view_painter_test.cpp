// The kept picture must always equal a whole redraw: after each step of a sequence that changes
// one lane, several lanes, the shared settings or the texts, ViewPainter's picture is compared
// pixel by pixel with RedrawView's, and the reported change must cover every differing row.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QTest>

#include "decode/protocol_table.h"
#include "view/qt/view_painter.h"
#include "view/qt/view_renderer.h"

namespace vireo {

namespace {

// Gives a lane a sampler capture of 67 levels: the 9000/4500 lead, then bursts of 560 + seed, and
// gaps of 1690 where (i + seed) % 3 is 0 and 560 elsewhere. For seed 1, level 3 is 560 and level 5
// is 1690, so each seed draws a different waveform. A row of 0 leaves the protocol name empty,
// which gives a lane with no labels.
void Fill(Channel& ch, int seed, int row) {
    ch.mode = SourceMode::Sampler;
    ch.protocolRow = row;
    ch.protocolName = row ? "uPD6121G" : "";
    ch.resultText = "00 FF " + std::to_string(seed);
    ch.customCode = 0xFF00 + seed;
    ch.keyCode = seed & 0xFF;
    ch.carrierKHz = 37.9f + float(seed % 3);
    CaptureRecord& r = ch.averaged;
    r.count = 67;
    r.levels[0] = 9000;
    r.levels[1] = 4500;
    for (int i = 2; i < 67; ++i) r.levels[std::size_t(i)] = (i % 2) ? ((i + seed) % 3 ? 560 : 1690) : 560 + seed;
}

}  // namespace

class ViewPainterTest : public QObject {
    Q_OBJECT
private slots:
    void keptPictureEqualsAWholeRedraw() {
        std::array<Channel, kLaneCount> lanes{};
        for (int l = 0; l < kLaneCount; ++l) lanes[std::size_t(l)].laneTop = 20 + 80 * l;
        UiTextStore texts;
        ViewInput in;
        in.lanes = lanes;
        // The store is given by pointer, so later Set and SetFontSize calls on it reach the
        // painter without any change to the input.
        in.texts = &texts;
        ViewPainter painter;
        std::array<std::vector<BandSpan>, kLaneCount> bands;
        // Two bands over lane 0 only; they are switched on and off near the end of the sequence.
        bands[0] = {{9000, 20000, "Lead"}, {20000, 40000, "00FF"}};

        struct Step {
            const char* name;
            std::function<void()> change;
        };
        // Each step changes the lanes, the shared input or the text store through the captures;
        // the steps run in order, so every step starts from what the earlier ones left.
        const std::vector<Step> steps = {
            {"first picture", [] {}},
            {"lane 0 gets a capture", [&] { Fill(lanes[0], 1, 7); }},
            {"lane 3 gets a capture", [&] { Fill(lanes[3], 2, 7); }},
            {"lane 0 again, other values", [&] { Fill(lanes[0], 5, 7); }},
            {"nothing changed", [] {}},
            {"lane 1 without labels", [&] { Fill(lanes[1], 3, 0); }},
            {"lanes 1 and 2 at once",
             [&] {
                 Fill(lanes[1], 4, 7);
                 Fill(lanes[2], 6, 1);
             }},
            {"lane 2 cleared", [&] { lanes[2].Clear(); }},
            {"only the result text", [&] { lanes[3].resultText = "other"; }},
            {"scrolled", [&] { in.position = 30; }},
            {"zoomed", [&] { in.scale = 20; }},
            {"markers on",
             [&] {
                 in.measure = true;
                 in.markerA = 2000;
                 in.markerB = 15000;
             }},
            {"lane 0 under the markers", [&] { Fill(lanes[0], 8, 7); }},
            {"last lane under the marker letters", [&] { Fill(lanes[3], 9, 1); }},
            {"inverted", [&] { in.invert = true; }},
            {"colours", [&] { in.colours.wave = kPalette[2]; }},
            {"texts of the same store",
             [&] {
                 texts.Set("sMode", "Mode:");
                 texts.SetFontSize(11);
             }},
            {"lane 1 after the switch", [&] { Fill(lanes[1], 10, 7); }},
            {"the window grew",
             [&] {
                 in.width = 1000;
                 in.height = 335 + 203;
             }},
            {"lane 2 in the taller view", [&] { Fill(lanes[2], 11, 7); }},
            {"last lane in the taller view", [&] { Fill(lanes[3], 12, 1); }},
            {"decoded-field bands on", [&] { in.bands = &bands; }},
            {"bands off again (the lanes unchanged)", [&] { in.bands = nullptr; }},
        };
        for (const Step& step : steps) {
            step.change();
            // copy() takes a deep copy of the picture kept before Update, which may change it in
            // place.
            const QImage before = painter.Image().copy();
            const QRect changed = painter.Update(in);
            // The reference picture is drawn from scratch from the same input after each step.
            const QImage whole = RenderView(in);
            QVERIFY2(painter.Image() == whole, step.name);
            // Rows are checked only while the size stays the same. Each row that differs from the
            // previous picture must lie inside the reported rectangle at column 0, so the
            // rectangle has to reach the left edge.
            if (before.size() == whole.size())
                for (int y = 0; y < whole.height(); ++y)
                    if (std::memcmp(before.constScanLine(y), whole.constScanLine(y), size_t(before.bytesPerLine())) !=
                        0)
                        QVERIFY2(changed.contains(QPoint(0, y)), step.name);
        }
    }
};

}  // namespace vireo

// QTEST_MAIN builds main() for the test class inside the vireo namespace.
QTEST_MAIN(vireo::ViewPainterTest)
#include "view_painter_test.moc"
