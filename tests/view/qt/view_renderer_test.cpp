// Pixel tests of the waveform picture: geometry of the lanes, ruler, durations, labels,
// markers and status line, checked on a rendered 751 x 335 image.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "decode/protocol_table.h"
#include "view/qt/view_renderer.h"

using namespace vireo;

namespace {

// Distinct colours (0x00BBGGRR) so every pixel tells what drew it.
constexpr uint32_t kBg = 0xFFFFFF, kGrid = 0xC0C0C0, kWave = 0x0000FF, kFont = 0x000000, kRuler = 0x800000,
                   kMarkers = 0xFF0000, kKeyword = 0x008000;

QRgb Rgb(uint32_t c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

CaptureRecord Record(const std::vector<int32_t>& levels) {
    CaptureRecord r;
    for (int32_t v : levels) r.levels[std::size_t(r.count++)] = v;
    return r;
}

// Lead 9000/4500, then 560/560 pairs: the shape of a pulse-distance remote.
std::vector<int32_t> NecLike(int pairs) {
    std::vector<int32_t> v{9000, 4500};
    for (int i = 0; i < pairs; ++i) v.insert(v.end(), {560, (i % 3 == 0) ? 1690 : 560});
    v.push_back(560);
    return v;
}

struct Fixture {
    std::array<Channel, kLaneCount> lanes{};
    UiTextStore texts;
    ViewInput in;
    std::vector<const char*> labelTexts;
    bool labelsCyclic = false;

    Fixture() {
        for (int i = 0; i < kLaneCount; ++i) {
            lanes[std::size_t(i)].laneTop = 20 + 80 * i;
            lanes[std::size_t(i)].mode = SourceMode::Sampler;
        }
        in.lanes = lanes;
        in.texts = &texts;
        in.colours = ViewColours{kBg, kGrid, kWave, kFont, kRuler, kMarkers, kKeyword, 0x00FFFF};
    }
    void Place(int lane, const std::vector<int32_t>& levels, int32_t row = 0) {
        Channel& ch = lanes[std::size_t(lane)];
        ch.capture = Record(levels);
        ch.averaged = ch.capture;
        ch.protocolRow = row;
    }
    // Row 99 is a test row with the labels in labelTexts.
    void UseTestLabels() {
        in.labels = [this](int32_t row) -> BitLabels {
            if (row != 99) return ProtocolBitLabels(row);
            return BitLabels{int(labelTexts.size()), labelsCyclic, labelTexts.data()};
        };
    }
    QImage Render() const { return RenderView(in); }
};

// The cell an opaque text leaves: background rectangle of the text's advance and line height
// with the text drawn in it.
QImage TextCell(const QFont& font, const QString& text, uint32_t fg, uint32_t bg) {
    const QFontMetrics fm(font);
    QImage cell(fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
    cell.fill(Rgb(bg));
    QPainter p(&cell);
    p.setFont(font);
    p.setPen(QColor(Rgb(fg)));
    p.drawText(0, fm.ascent(), text);
    return cell;
}

// Whether `text` is drawn with its cell's top-left corner at (x, top).
bool TextAt(const QImage& img, const QFont& font, int x, int top, const QString& text, uint32_t fg, uint32_t bg = kBg) {
    const QImage cell = TextCell(font, text, fg, bg);
    for (int y = 0; y < cell.height(); ++y)
        for (int cx = 0; cx < cell.width(); ++cx) {
            const int ix = x + cx, iy = top + y;
            if (ix < 0 || iy < 0 || ix >= img.width() || iy >= img.height()) continue;
            if (img.pixel(ix, iy) != cell.pixel(cx, y)) {
                qWarning("text \"%s\" at (%d,%d): pixel (%d,%d) differs", qPrintable(text), x, top, ix, iy);
                return false;
            }
        }
    return true;
}

int CountColour(const QImage& img, const QRect& r, uint32_t c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == Rgb(c);
    return n;
}

bool Is(const QImage& img, int x, int y, uint32_t c) { return img.pixel(x, y) == Rgb(c); }

}  // namespace

class ViewRendererTest : public QObject {
    Q_OBJECT

private slots:
    void pictureSizeAndBackground() {
        Fixture f;
        const QImage img = f.Render();
        QCOMPARE(img.size(), QSize(751, 335));
        QVERIFY(Is(img, 1, 1, kBg));
        // Dotted grid, three on, three off, every 40 pixels.
        QVERIFY(Is(img, 40, 1, kGrid) && Is(img, 40, 2, kGrid) && Is(img, 40, 3, kBg));
        QVERIFY(Is(img, 280, 294, kGrid) && Is(img, 280, 297, kBg) && Is(img, 280, 300, kGrid));
        QVERIFY(Is(img, 121, 320, kGrid) && Is(img, 124, 320, kBg) && Is(img, 127, 320, kGrid));
    }

    void levelLinesWithAndWithoutLabels_data() {
        QTest::addColumn<bool>("analysis");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<int>("highY");
        QTest::newRow("labels on") << true << 99 << false << 12;
        QTest::newRow("analysis off") << false << 99 << false << 0;
        QTest::newRow("row without labels") << true << 0 << false << 0;
        QTest::newRow("inverted, labels on") << true << 99 << true << 12;
    }
    void levelLinesWithAndWithoutLabels() {
        QFETCH(bool, analysis);
        QFETCH(int, row);
        QFETCH(bool, invert);
        QFETCH(int, highY);
        Fixture f;
        f.labelTexts = {"Lead code", "C0"};
        f.UseTestLabels();
        f.in.codeAnalysis = analysis;
        f.in.invert = invert;
        f.Place(1, NecLike(4), row);
        const QImage img = f.Render();
        const int y0 = 100;
        // Level 0 (9000 us, x 5..185) is low unless inverted, level 1 (4500 us, x 185..275) high.
        const int firstY = invert ? y0 + highY : y0 + 35;
        const int secondY = invert ? y0 + 35 : y0 + highY;
        for (int x : {30, 100, 170}) {
            QVERIFY2(Is(img, x, firstY, kWave), qPrintable(QString::number(x)));
            QVERIFY(!Is(img, x, secondY, kWave));
        }
        for (int x : {200, 260}) {
            QVERIFY(Is(img, x, secondY, kWave));
            QVERIFY(!Is(img, x, firstY, kWave));
        }
        // The edge between them.
        for (int y = y0 + highY; y <= y0 + 35; ++y) QVERIFY(Is(img, 185, y, kWave));
        QCOMPARE(CountColour(img, QRect(0, y0 + highY - 1, 5, 1), kWave), 0);
    }

    void levelWidthsAndDurationTexts() {
        Fixture f;
        f.Place(0, NecLike(4));
        f.in.codeAnalysis = false;
        QImage img = f.Render();
        const QFont font = ViewFont(f.texts);
        // "100%": the 560 us level at t = 13500 spans x 275..286, 11 pixels; "560" does not fit.
        for (int y = 25; y < 55; ++y) {
            QVERIFY(Is(img, 275, y, kWave));
            QVERIFY(Is(img, 286, y, kWave));
            for (int x = 276; x < 286; ++x) QVERIFY(!Is(img, x, y, kWave));
        }
        QCOMPARE(CountColour(img, QRect(276, 21, 10, 33), kFont), 0);
        // 9000 us is 180 pixels: "9.00" centred, its top at y0 + 11 without labels.
        const int w900 = QFontMetrics(font).horizontalAdvance("9.00");
        QVERIFY(TextAt(img, font, 5 + (180 - w900) / 2 + 2, 20 + 11, "9.00", kFont));
        const int w450 = QFontMetrics(font).horizontalAdvance("4.50");
        QVERIFY(TextAt(img, font, 185 + (90 - w450) / 2 + 2, 20 + 11, "4.50", kFont));

        // "500%": 56 pixels, and now "560" is printed (P = 1300 puts t = 13500 at x = 55).
        f.in.scale = 10;
        f.in.position = 1300;
        img = f.Render();
        const int w560 = QFontMetrics(font).horizontalAdvance("560");
        QVERIFY(Is(img, 55, 40, kWave) && Is(img, 111, 40, kWave));
        QVERIFY(TextAt(img, font, 55 + (56 - w560) / 2 + 2, 31, "560", kFont));
    }

    void durationTextFormats() {
        struct Case {
            int32_t d;
            const char* text;
        } cases[] = {{560, "560"},   {999, "999"},   {1000, "1.00"}, {1690, "1.69"},
                     {9000, "9.00"}, {1695, "1.70"}, {0, "0"},       {123456, "123.46"}};
        for (const Case& c : cases) QCOMPARE(DurationText(c.d), std::string(c.text));
        QCOMPARE(CustomCodeText(-1), std::string("NO"));
        QCOMPARE(CustomCodeText(0), std::string("00000000"));
        QCOMPARE(CustomCodeText(0xFF00), std::string("0000FF00"));
        QCOMPARE(KeyCodeText(0x1F), std::string("1F"));
        QCOMPARE(KeyCodeText(5), std::string("05"));
        QCOMPARE(KeyCodeText(0x1234), std::string("1234"));
        QCOMPARE(CarrierText(0.0f), std::string("0.00K"));
        QCOMPARE(CarrierText(37.9f), std::string("37.90K"));
        QCOMPARE(CarrierText(-1.5f), std::string("-1.50K"));
    }

    void rulerTicksAndTexts_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("texts");  // at x = 5, 55, 105, ...
        QTest::newRow("S=50 P=0") << 50 << 0 << QStringList{"0", "2.5ms", "5ms", "7.5ms", "10ms", "12.5ms"};
        QTest::newRow("S=1 P=0") << 1 << 0 << QStringList{"0", "50µs", "100µs", "150µs"};
        QTest::newRow("S=1 P=1000") << 1 << 1000 << QStringList{"1ms", "1.05ms", "1.1ms", "1.15ms"};
        QTest::newRow("S=10000 P=0") << 10000 << 0 << QStringList{"0", "500ms", "1000ms"};
    }
    void rulerTicksAndTexts() {
        QFETCH(int, scale);
        QFETCH(int, position);
        QFETCH(QStringList, texts);
        Fixture f;
        f.Place(0, std::vector<int32_t>(1, 2000000000));  // long enough to scroll anywhere
        f.in.scale = scale;
        f.in.position = position;
        const QImage img = f.Render();
        const QFont font = ViewFont(f.texts);
        const QFontMetrics fm(font);
        for (int lane = 0; lane < 4; ++lane) {
            const int y0 = 20 + 80 * lane;
            // Ruler line, 3 pixels thick around y0 + 42.
            QVERIFY(Is(img, 3, y0 + 41, kRuler) && Is(img, 700, y0 + 43, kRuler));
            for (int k = 0; k < texts.size(); ++k) {
                const int x = 5 + 50 * k;
                QVERIFY(Is(img, x, y0 + 39, kRuler) && Is(img, x + 1, y0 + 39, kRuler));  // major
                QVERIFY(Is(img, x + 10, y0 + 39, kRuler) && !Is(img, x + 11, y0 + 39, kRuler));  // minor
                QVERIFY(!Is(img, x + 5, y0 + 39, kRuler));
                QVERIFY(TextAt(img, font, x - fm.horizontalAdvance(texts[k]) / 2, y0 + 45, texts[k], kFont));
            }
        }
        QCOMPARE(RulerText(750), std::string("750µs"));
        QCOMPARE(RulerText(1000), std::string("1ms"));
    }

    void rulerFollowsAnOddScrollPosition() {
        Fixture f;
        f.Place(0, std::vector<int32_t>(1, 2000000));
        f.in.position = 37;  // first major tick at absolute pixel 50, drawn at x = 18
        const QImage img = f.Render();
        QVERIFY(Is(img, 18, 59, kRuler) && Is(img, 19, 59, kRuler));
        QVERIFY(Is(img, 8, 59, kRuler) && !Is(img, 9, 59, kRuler));
        const QFont font = ViewFont(f.texts);
        QVERIFY(TextAt(img, font, 18 - QFontMetrics(font).horizontalAdvance("2.5ms") / 2, 65, "2.5ms", kFont));
    }

    void markersOnlyInMeasurementMode() {
        Fixture f;
        f.Place(0, NecLike(4));
        f.in.markerA = 5000;  // x = 105
        f.in.markerB = 1000;  // x = 25
        QImage img = f.Render();
        QCOMPARE(CountColour(img, QRect(0, 0, 751, 335), kMarkers), 0);
        f.in.measure = true;
        img = f.Render();
        const QFont font = ViewFont(f.texts);
        // Solid lines, where the grid is dotted, so a marker never reads as a grid line; the
        // letter stands on a flag in the marker's colour.
        for (int x : {105, 25}) {
            for (int y = 16; y < 315; ++y) QVERIFY2(Is(img, x, y, kMarkers), qPrintable(QString::number(y)));
        }
        QVERIFY(!Is(img, 105, 15, kMarkers));
        QVERIFY(TextAt(img, font, 106, 315, "A", kBg, kMarkers));
        QVERIFY(TextAt(img, font, 26, 315, "B", kBg, kMarkers));
        QVERIFY(Is(img, 104, 316, kMarkers) && Is(img, 24, 316, kMarkers));
        // Outside the picture: not drawn. At the start value -5 with S >= 10: x = 5.
        f.in.markerA = -1000;
        f.in.markerB = -5;
        img = f.Render();
        QCOMPARE(CountColour(img, QRect(0, 16, 4, 300), kMarkers), 0);
        QVERIFY(Is(img, 5, 16, kMarkers));
        f.in.scale = 1;  // -5 / 1 = -5: x = 0
        img = f.Render();
        QVERIFY(Is(img, 0, 16, kMarkers));
    }

    // A taller view gives each lane a quarter of the extra rows, spent on its wave: the status
    // line stays above the lane top, the low line, the ruler and its figures move down, the
    // markers reach the new bottom; the band under the last lane stays as narrow as designed.
    void tallerViewGivesTheLanesItsRows() {
        Fixture f;
        f.in.codeAnalysis = false;
        f.in.height = 335 + 200 + 3;  // 50 rows a lane, the 3 left over go to the bottom band
        f.in.measure = true;
        f.in.markerA = 5000;  // x = 105
        f.in.markerB = 5000;  // on A: its letter covers A's
        for (int lane = 0; lane < kLaneCount; ++lane) f.Place(lane, NecLike(4));
        const QImage img = f.Render();
        QCOMPARE(img.size(), QSize(751, 538));
        const QFont font = ViewFont(f.texts);
        const QString mode = QString::fromStdString(f.texts.Get("sMode"));
        for (int lane = 0; lane < kLaneCount; ++lane) {
            const int y0 = 20 + 130 * lane;
            QVERIFY2(TextAt(img, font, 2, y0 - 16, mode, kKeyword), qPrintable(QString::number(lane)));
            // Level 0 low (x 5..185), level 1 high (x 185..275), the edge spanning both lines.
            QVERIFY(Is(img, 100, y0 + 85, kWave) && !Is(img, 100, y0 + 35, kWave));
            QVERIFY(Is(img, 230, y0, kWave));
            for (int y = y0; y <= y0 + 85; ++y) QVERIFY(Is(img, 185, y, kWave));
            // The ruler three rows thick under the low line, its first figure under it.
            for (int y = y0 + 91; y <= y0 + 93; ++y) QVERIFY(Is(img, 300, y, kRuler));
            QVERIFY(TextAt(img, font, 5 - QFontMetrics(font).horizontalAdvance("0") / 2, y0 + 95, "0", kFont));
            QCOMPARE(LaneRows(f.lanes[std::size_t(lane)], f.in).top, y0 - 20);
            QVERIFY(LaneRows(f.lanes[std::size_t(lane)], f.in).bottom > y0 + 95);
        }
        for (int y = 16; y < 515; ++y)  // the letters start at 515
            QVERIFY2(Is(img, 105, y, kMarkers), qPrintable(QString::number(y)));
        QVERIFY(TextAt(img, font, 106, 515, "B", kBg, kMarkers));
    }

    void statusLineValuesAndLabels() {
        Fixture f;
        f.Place(2, {9000, 4500, 560, 560, 560});
        Channel& ch = f.lanes[2];
        ch.mode = SourceMode::History;
        ch.protocolName = "uPD6121G";
        ch.customCode = -1;
        ch.keyCode = 0x1F;
        ch.resultText = "00 FF 1A E5";
        ch.carrierKHz = 37.9f;
        f.in.markerA = 1000;  // level 0
        f.in.markerB = 13600;  // level 2
        const QImage img = f.Render();
        const QFont font = ViewFont(f.texts);
        const QFontMetrics fm(font);
        const int top = 180 - 16;
        auto w = [&](const char* s) { return fm.horizontalAdvance(QString::fromUtf8(s)); };
        QVERIFY(TextAt(img, font, 2, top, "模式：", kKeyword));
        QVERIFY(TextAt(img, font, 2 + w("模式："), top, "历史", kFont));
        QVERIFY(TextAt(img, font, 80 + w("格式："), top, "uPD6121G", kFont));
        QVERIFY(TextAt(img, font, 260 + w("客户码："), top, "NO", kFont));
        QVERIFY(TextAt(img, font, 370, top, "键码：", kKeyword));
        QVERIFY(TextAt(img, font, 370 + w("键码："), top, "1F", kFont));
        QVERIFY(TextAt(img, font, 425 + w("原始结果："), top, "00 FF 1A E5", kFont));
        QVERIFY(TextAt(img, font, 620 + w("载波: "), top, "37.90K", kFont));
        QVERIFY(TextAt(img, font, 700, top, "AB:", kKeyword));
        QVERIFY(TextAt(img, font, 700 + w("AB："), top, "3", kFont));
        // The empty lane 3 has its labels but no A-B count.
        QVERIFY(TextAt(img, font, 700, 260 - 16, "AB:", kKeyword));
        QCOMPARE(CountColour(img, QRect(700 + w("AB:") + 1, 260 - 16, 751 - 701 - w("AB:"), fm.height()), kFont), 0);
        QVERIFY(TextAt(img, font, 260 + w("客户码："), 260 - 16, "00000000", kFont));
    }

    void languageSwitchShowsAtTheNextRedraw() {
        Fixture f;
        const QFont font = ViewFont(f.texts);
        QVERIFY(TextAt(f.Render(), font, 2, 4, "模式：", kKeyword));
        f.texts.Set("sMode", "Mode: ");
        f.texts.Set("sMode1", "Smp");
        const QImage img = f.Render();
        QVERIFY(TextAt(img, font, 2, 4, "Mode: ", kKeyword));
        QVERIFY(TextAt(img, font, 2 + QFontMetrics(font).horizontalAdvance("Mode: "), 4, "Smp", kFont));
    }

    void longerStatusTextsPushTheNextFieldsRight() {
        // English labels and names are wider than their columns; a field that runs past the
        // next column moves that field (and those after it) right instead of being covered.
        Fixture f;
        f.texts.Set("sMode", "Mode: ");
        f.texts.Set("sMode4", "Favourites of the week");
        f.texts.Set("sFormat", "Format: ");
        f.Place(0, NecLike(4));
        f.lanes[0].mode = SourceMode::Favourites;
        f.lanes[0].protocolName = "A protocol with a name far longer than its column";
        const QImage img = f.Render();
        const QFont font = ViewFont(f.texts);
        const QFontMetrics fm(font);
        auto w = [&](const char* s) { return fm.horizontalAdvance(QString::fromUtf8(s)); };
        const int top = 20 - 16;
        const int formatX = 2 + w("Mode: ") + w("Favourites of the week") + 4;
        QVERIFY(formatX > 80);
        QVERIFY(TextAt(img, font, 2 + w("Mode: "), top, "Favourites of the week", kFont));
        QVERIFY(TextAt(img, font, formatX, top, "Format: ", kKeyword));
        const int customX = formatX + w("Format: ") + w("A protocol with a name far longer than its column") + 4;
        QVERIFY(customX > 260);
        QVERIFY(TextAt(img, font, customX, top, "客户码：", kKeyword));
        // Fields that fit keep their columns: the second lane is drawn as before.
        QVERIFY(TextAt(img, font, 80, 100 - 16, "Format: ", kKeyword));
        QVERIFY(TextAt(img, font, 260, 100 - 16, "客户码：", kKeyword));
    }

    void labelSpansRepeatCodeAndOverline() {
        Fixture f;
        f.labelTexts = {"Lead code", "&4Repeat code", "/D0"};
        f.UseTestLabels();
        // S = 10: lead 9000/4500 -> x 5..455; then four levels of 560/560/560/1690 -> 455..792
        // would pass the edge, so use shorter ones.
        f.Place(0, {2000, 1000, 500, 500, 500, 500, 300, 900, 560}, 99);
        f.in.scale = 10;
        const QImage img = f.Render();
        const QFont lf = ViewFont(f.texts, -1);
        const QFontMetrics lm(lf);
        const int y0 = 20;
        struct Span {
            int x1, x2;
            QString text;
            bool over;
        } spans[] = {{5, 305, "Lead code", false}, {305, 505, "Repeat code", false}, {505, 625, "D0", true}};
        for (const Span& s : spans) {
            // Box outline from (x1, y0 - 3) to (x2 - 1, y0 + 10).
            QVERIFY(Is(img, s.x1, y0 - 3, kRuler) && Is(img, s.x2 - 1, y0 - 3, kRuler));
            QVERIFY(Is(img, s.x1, y0 + 10, kRuler) && Is(img, s.x2 - 1, y0 + 10, kRuler));
            QVERIFY(Is(img, (s.x1 + s.x2) / 2 - 30, y0 + 10, kRuler));
            const int tw = lm.horizontalAdvance(s.text);
            const int left = s.x1 + (s.x2 - s.x1 - tw) / 2 + 2;
            QImage cell = TextCell(lf, s.text, kFont, kBg);
            if (s.over) {
                for (int x = 0; x < tw; ++x) cell.setPixel(x, 0, Rgb(kFont));
            }
            // The cell's last rows run into the box's bottom line; compare the rows above it.
            for (int y = 0; y < std::min(cell.height(), 11); ++y)
                for (int x = 0; x < cell.width(); ++x)
                    QVERIFY2(img.pixel(left + x, y0 - 1 + y) == cell.pixel(x, y),
                             qPrintable(s.text + QString(" at %1,%2").arg(x).arg(y)));
            if (s.over) {
                QVERIFY(Is(img, left, y0 - 1, kFont) && Is(img, left + tw - 1, y0 - 1, kFont));
                QVERIFY(!Is(img, left + tw, y0 - 1, kFont));
            }
        }
        // Without labelsCyclic the labelling stops after the last label.
        QCOMPARE(CountColour(img, QRect(626, y0 - 3, 120, 1), kRuler), 0);
        // A label too narrow for its text keeps its box but no text.
        f.in.scale = 50;
        const QImage narrow = f.Render();
        QVERIFY(Is(narrow, 105, y0 - 3, kRuler));  // "Repeat code" box from x = 65 to 105
        QCOMPARE(CountColour(narrow, QRect(66, y0, 38, 8), kFont), 0);
    }

    void builtInRowsHaveTheirLabels() {
        const BitLabels row6 = ProtocolBitLabels(6);
        QCOMPARE(row6.count, 35);
        QVERIFY(!row6.cyclic);
        QCOMPARE(QString(row6.texts[34]), QString("&4Repeat code"));
        QVERIFY(ProtocolBitLabels(11).cyclic);
        QCOMPARE(ProtocolBitLabels(0).count, 0);
        QCOMPARE(ProtocolBitLabels(12).count, 0);
    }

    void cyclicLabelsRestart() {
        Fixture f;
        f.labelTexts = {"A1", "B2"};
        f.UseTestLabels();
        std::vector<int32_t> levels(12, 500);
        f.Place(0, levels, 99);
        f.in.scale = 10;  // every label spans 100 pixels
        f.labelsCyclic = true;
        QImage img = f.Render();
        const QFont lf = ViewFont(f.texts, -1);
        const int tw = QFontMetrics(lf).horizontalAdvance("A1");
        for (int k = 0; k < 6; ++k) {
            const int x1 = 5 + 100 * k;
            QVERIFY(Is(img, x1, 17, kRuler));
            const QImage cell = TextCell(lf, k % 2 ? "B2" : "A1", kFont, kBg);
            const int left = x1 + (100 - tw) / 2 + 2;
            QCOMPARE(img.copy(left, 19, cell.width(), 8), cell.copy(0, 0, cell.width(), 8));
        }
        f.labelsCyclic = false;
        img = f.Render();
        QVERIFY(Is(img, 105, 17, kRuler));
        QCOMPARE(CountColour(img, QRect(206, 17, 500, 1), kRuler), 0);
    }

    void labelsStayAlignedWhenScrolled() {
        Fixture f;
        f.labelTexts = {"Lead code"};
        for (const char* t : {"C0", "C1", "C2", "C3", "/C0", "/C1", "/C2", "/C3", "D0", "D1"})
            f.labelTexts.push_back(t);
        f.UseTestLabels();
        f.in.colours.grid = kBg;  // the grid does not scroll; keep it out of the comparison
        f.Place(0, NecLike(12), 99);
        f.in.scale = 5;
        f.in.position = 3000;  // three labelled levels end left of the view
        const QImage first = f.Render();
        f.in.position = 3400;  // six of them
        const QImage second = f.Render();
        for (int y = 20; y <= 30; ++y)
            for (int x = 10; x < 350; ++x)
                if (second.pixel(x, y) != first.pixel(x + 400, y))
                    qWarning("differs at %d,%d: %08x %08x", x, y, second.pixel(x, y), first.pixel(x + 400, y));
        // Label band rows y0 .. y0 + 10, moved by 400 pixels.
        QCOMPARE(second.copy(10, 20, 340, 11), first.copy(410, 20, 340, 11));
        // ... and shows label text there (not only boxes).
        const QRect band(10, 20, 340, 11);
        QVERIFY(band.width() * band.height() - CountColour(second, band, kBg) - CountColour(second, band, kRuler) > 10);
    }

    void wideAndHostileInputsStayInside() {
        Fixture f;
        std::vector<int32_t> levels(1024);
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = (i % 7 == 0) ? 2147483647 : int32_t(i * 13);
        f.Place(0, levels, 7);
        f.Place(1, {-5, -100000, 300}, 6);
        f.lanes[2].averaged.count = 99999;
        f.lanes[3].averaged.count = -7;
        for (int s : {1, 50, 10000}) {
            f.in.scale = s;
            f.in.position = 123456;
            QCOMPARE(f.Render().size(), QSize(751, 335));
        }
        f.in.scale = 0;  // not a zoom step: drawn at the default scale
        QCOMPARE(f.Render().size(), QSize(751, 335));
    }

    // The new tools switched off (no bands, or empty ones; no selection) leave every pixel as it
    // was; switched on, the bands take the bit-label row with their names, and a selection shades
    // its columns.
    void bandsAndSelection() {
        Fixture f;
        for (int lane = 0; lane < kLaneCount; ++lane) f.Place(lane, NecLike(16), lane == 1 ? 6 : 0);
        const QImage plain = f.Render();
        std::array<std::vector<BandSpan>, kLaneCount> bands{};
        f.in.bands = &bands;
        QCOMPARE(f.Render(), plain);
        bands[1] = {{0, 13500, "Lead code"}, {13500, 30000, "Custom 000000FF"}};
        const QImage banded = f.Render();
        for (int y = 0; y < 335; ++y)  // other lanes untouched
            if (y < 80 || y >= 180)
                for (int x = 0; x < 751; x += 7) QVERIFY(banded.pixel(x, y) == plain.pixel(x, y));
        const QFont small = ViewFont(f.texts, -1);
        const int y0 = 100;
        const int leadWidth = 13500 / 50;
        const int tx = 5 + (leadWidth - QFontMetrics(small).horizontalAdvance("Lead code")) / 2;
        // The name's glyphs lie centred in the band, on its tint.
        const int tw = QFontMetrics(small).horizontalAdvance("Lead code");
        const auto dark = [&](const QRect& r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) n += qGray(banded.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY(dark(QRect(tx, y0 - 2, tw, 12)) > 20);
        QCOMPARE(dark(QRect(6, y0 - 2, tx - 6, 12)), 0);
        QVERIFY(CountColour(banded, QRect(6, y0 - 3, tx - 6, 13), 0xFFE5CC) > 0);
        QVERIFY(Is(banded, 5, y0 + 2, kRuler));  // the band's left edge
        f.in.bands = nullptr;
        f.in.selectFrom = 200;
        f.in.selectTo = 300;
        const QImage selected = f.Render();
        QVERIFY(selected.pixel(250, 330) != plain.pixel(250, 330));
        QCOMPARE(selected.pixel(350, 330), plain.pixel(350, 330));
    }

    void overviewStripShowsBurstsAndTheVisiblePart() {
        Fixture f;
        f.Place(0, {100000, 100000});
        f.Place(3, {50000, 150000});
        OverviewInput o;
        o.lanes = f.lanes;
        o.width = 400;
        o.height = 26;
        o.colours = f.in.colours;
        o.frame = {300, 340};
        const QImage img = RenderOverview(o);
        QCOMPARE(img.size(), QSize(400, 26));
        QVERIFY(Is(img, 100, 3, kWave));  // lane 0's burst over the first half
        QVERIFY(!Is(img, 250, 3, kWave));
        QVERIFY(Is(img, 50, 20, kWave));  // lane 3's burst over the first quarter
        QVERIFY(!Is(img, 150, 20, kWave));
        QVERIFY(Is(img, 300, 10, kMarkers) && Is(img, 339, 10, kMarkers));  // the frame's sides
        QVERIFY(!Is(img, 320, 10, kMarkers) && !Is(img, 320, 10, kBg));  // tinted inside
    }
};

QTEST_MAIN(ViewRendererTest)
#include "view_renderer_test.moc"
