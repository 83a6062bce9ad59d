#include "view/qt/view_renderer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QStaticText>
#include <map>
#include <memory>
#include <utility>

#include "decode/protocol_table.h"
#include "decode/shown_result.h"
#include "view/lane_layout.h"

namespace vireo {

namespace {

// Screen resolution the interface font's point size refers to.
constexpr int kFontDpi = 96;

// Lane geometry relative to the lane top y0.
constexpr int kStatusTop = -16;
constexpr int kStatusGap = 4;  // least room between one status field and the next
constexpr int kLabelBoxTop = -3;
constexpr int kLabelBoxBottom = 11;  // exclusive
constexpr int kLabelTextTop = -1;
constexpr int kLabelLineTop = 12;  // high level line when labels are shown
constexpr int kLowLine = 35;
constexpr int kTickTop = 38;
constexpr int kRulerLine = 42;
constexpr int kRulerTextTop = 45;
// Marker lines start here (absolute row); where they end depends on the view's height.
constexpr int kMarkerTop = 16;
// A dotted pen: three pixels on, three off, the gaps in the background colour.
constexpr int kDotRun = 3;

QColor Colour(uint32_t c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

int PixelSize(int points) { return std::max(1, (points * kFontDpi + 36) / 72); }

}  // namespace

QFont ViewFont(const UiTextStore& texts, int sizeDelta) {
    QFont font;
    // The configured face first; where it is not installed, a CJK face for Latin and Chinese
    // alike rather than a Latin face with borrowed Chinese glyphs.
    font.setFamilies({QString::fromStdString(texts.FontName()), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(PixelSize(texts.FontSize() + sizeDelta));
    return font;
}

namespace {

const UiTextStore& DefaultTexts() {
    static const UiTextStore store;
    return store;
}

// x(t) = t / S - P + 5 over the 32-bit time the level walk keeps, held in a range that stays
// far outside the picture but safe for the painter.
int XOf(uint32_t t, int32_t scale, int32_t position) {
    const int64_t x = int64_t(int32_t(t)) / scale - position + 5;
    return int(std::clamp<int64_t>(x, -1000000, 1000000));
}

// Text laid out once and drawn many times: the same durations, ruler figures and labels come
// back on every redraw, and measuring and shaping them again was most of a redraw's cost.
struct LaidOutText {
    QStaticText text;
    int advance = 0;
};

// One font with its metrics and the texts laid out in it. The cache is per thread (fonts and
// painters are used by one thread at a time) and is emptied when it grows past kMaxTexts, so a
// stream of ever-new durations cannot make it grow without bound.
class FontTexts {
public:
    explicit FontTexts(const QFont& f) : font(f), metrics(f) {}

    const LaidOutText& Get(const QString& s) {
        auto it = texts_.find(s);
        if (it != texts_.end()) return it.value();
        if (texts_.size() >= kMaxTexts) texts_.clear();
        LaidOutText t;
        t.advance = metrics.horizontalAdvance(s);
        t.text.setText(s);
        t.text.setTextFormat(Qt::PlainText);
        t.text.setPerformanceHint(QStaticText::AggressiveCaching);
        t.text.prepare(QTransform(), font);
        return texts_.insert(s, std::move(t)).value();
    }

    const QFont font;
    const QFontMetrics metrics;

private:
    static constexpr qsizetype kMaxTexts = 4096;
    QHash<QString, LaidOutText> texts_;
};

// The view font of a store (by face and point size) with its laid-out texts.
FontTexts& CachedFont(const UiTextStore& texts, int sizeDelta) {
    thread_local std::map<std::pair<std::string, int>, std::unique_ptr<FontTexts>> fonts;
    auto key = std::make_pair(texts.FontName(), texts.FontSize() + sizeDelta);
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.emplace(std::move(key), std::make_unique<FontTexts>(ViewFont(texts, sizeDelta))).first;
    return *it->second;
}

// Everything one lane's drawing needs besides the slot.
struct Pens {
    FontTexts& font;
    FontTexts& labelFont;
    QColor background, wave, text, ruler, keyword;
};

// Text with its top-left corner at (x, top) on a background-coloured cell, as an opaque canvas
// draws it. The painter's font is the text's font.
void DrawTextAt(QPainter& p, FontTexts& f, int x, int top, const LaidOutText& t, const QColor& fg, const QColor& bg) {
    p.fillRect(QRect(x, top, t.advance, f.metrics.height()), bg);
    p.setPen(fg);
    p.drawStaticText(QPointF(x, top), t.text);
}

void DrawTextAt(QPainter& p, FontTexts& f, int x, int top, const QString& s, const QColor& fg, const QColor& bg) {
    DrawTextAt(p, f, x, top, f.Get(s), fg, bg);
}

BitLabels LabelsOf(const ViewInput& in, int32_t row) {
    if (row == 0) return {};
    return in.labels ? in.labels(row) : ProtocolBitLabels(row);
}

void DrawRuler(QPainter& p, const Pens& pens, int y0, const ViewInput& in) {
    const int w = in.width;
    p.fillRect(QRect(0, y0 + kRulerLine - 1, w + 1, 3), pens.ruler);
    const int32_t phase = ((in.position % 50) + 50) % 50;
    for (int x = -phase; x < w; x += 10) {
        const int64_t pixel = int64_t(in.position) + x;
        const int tickX = x + 5;
        if (pixel % 50 != 0) {
            p.fillRect(QRect(tickX, y0 + kTickTop + 1, 1, kRulerLine - kTickTop), pens.ruler);
            continue;
        }
        p.fillRect(QRect(tickX, y0 + kTickTop + 1, 2, kRulerLine - kTickTop), pens.ruler);
        const QString text = QString::fromStdString(RulerText(int64_t(in.scale) * pixel));
        const LaidOutText& t = pens.font.Get(text);
        DrawTextAt(p, pens.font, tickX - t.advance / 2, y0 + kRulerTextTop, t, pens.text, pens.background);
    }
}

// Background and grid of rows [top, bottom) of a picture `w` wide, `rowsBase` being the
// picture row of bits' first row: dotted lines every 40 pixels, the horizontal ones over the
// vertical ones where they cross.
void FillGrid(uchar* bits, qsizetype stride, int w, int rowsBase, int top, int bottom, QRgb bg, QRgb grid) {
    for (int y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + (y - rowsBase) * stride);
        std::fill_n(row, w, bg);
        const QRgb dot = (y % (2 * kDotRun) < kDotRun) ? grid : bg;
        for (int x = 0; x < w; x += 40) row[x] = dot;
        if (y % 40 == 0)
            for (int x = 0; x < w; ++x) row[x] = (x % (2 * kDotRun) < kDotRun) ? grid : bg;
    }
}

// The grid repeats every 120 rows (dots of 6, lines every 40).
constexpr int kGridPeriod = 120;
// Rows a ruler band keeps below its figures' line height, for glyphs reaching past it.
constexpr int kRulerSpare = 4;

// The ruler is the same in every lane and every redraw until the view scrolls or zooms, and its
// figures were a good part of a lane's cost; so its rows are drawn once, over the grid as it
// lies there, and copied. A band's pixels are those DrawRuler gives, since nothing of a lane
// is drawn before its ruler and the lanes above end before it.
struct RulerBand {
    int32_t width = 0, position = 0, scale = 0, phase = 0;
    QRgb bg = 0, grid = 0, ruler = 0, text = 0;
    const FontTexts* font = nullptr;
    QImage image;
};

void DrawCachedRuler(QPainter& p, const Pens& pens, int y0, const ViewInput& in) {
    thread_local std::vector<RulerBand> bands;  // a few: one per grid phase of the lanes
    const int top = y0 + kTickTop, bottom = y0 + kRulerTextTop + pens.font.metrics.height() + kRulerSpare;
    const int phase = ((top % kGridPeriod) + kGridPeriod) % kGridPeriod;
    const QRgb bg = pens.background.rgb(), grid = Colour(in.colours.grid).rgb();
    const QRgb ruler = pens.ruler.rgb(), text = pens.text.rgb();
    RulerBand* band = nullptr;
    for (RulerBand& b : bands)
        if (b.width == in.width && b.position == in.position && b.scale == in.scale && b.phase == phase && b.bg == bg &&
            b.grid == grid && b.ruler == ruler && b.text == text && b.font == &pens.font &&
            b.image.height() == bottom - top)
            band = &b;
    if (!band) {
        if (bands.size() >= 8) bands.erase(bands.begin());
        RulerBand b{in.width,   in.position,
                    in.scale,   phase,
                    bg,         grid,
                    ruler,      text,
                    &pens.font, QImage(std::max(1, int(in.width)), bottom - top, QImage::Format_RGB32)};
        FillGrid(b.image.bits(), b.image.bytesPerLine(), b.image.width(), top, top, bottom, bg, grid);
        QPainter bp(&b.image);
        bp.setRenderHint(QPainter::Antialiasing, false);
        bp.setBackgroundMode(Qt::TransparentMode);
        bp.setFont(pens.font.font);
        bp.translate(0, -top);
        DrawRuler(bp, pens, y0, in);
        bp.end();
        bands.push_back(std::move(b));
        band = &bands.back();
    }
    p.drawImage(QPoint(0, top), band->image);
}

void DrawStatusLine(QPainter& p, const Pens& pens, const Channel& lane, int y0, const ViewInput& in,
                    const UiTextStore& texts) {
    FontTexts& fm = pens.font;
    const int top = y0 + kStatusTop;
    struct Field {
        const char* key;
        int x;
        std::string value;
    };
    const Field fields[] = {
        {"sMode", 2, texts.ModeName(lane.mode)},
        {"sFormat", 80, ShownFormatText(lane, texts)},
        {"sCustomCode", 260, CustomCodeText(lane.customCode)},
        {"sKeyData", 370, KeyCodeText(lane.keyCode)},
        {"sOriginalResult", 425, ShownResultText(lane, texts)},
        {"sCarrier", 620, CarrierText(lane.carrierKHz)},
    };
    // Each field starts at its own column, or further right when the field before it runs
    // past that column (longer labels of other languages), so no text covers another.
    QString labels[std::size(fields)];
    int x[std::size(fields) + 1];
    int end = 0;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        labels[i] = QString::fromStdString(texts.Get(fields[i].key));
        x[i] = std::max(fields[i].x, end);
        const int valueX = x[i] + fm.Get(labels[i]).advance;
        const QString value = QString::fromStdString(fields[i].value);
        DrawTextAt(p, fm, valueX, top, value, pens.text, pens.background);
        end = value.isEmpty() ? valueX : valueX + fm.Get(value).advance + kStatusGap;
    }
    x[std::size(fields)] = std::max(700, end);
    const int32_t ia = LevelAt(lane.averaged, in.markerA);
    const int32_t ib = LevelAt(lane.averaged, in.markerB);
    if (ia >= 0 && ib >= 0) {
        // Measured on the label with a full-width colon, although "AB:" is drawn below.
        DrawTextAt(p, fm, x[std::size(fields)] + fm.Get(QStringLiteral("AB：")).advance, top,
                   QString::number(std::abs(ia - ib) + 1), pens.text, pens.background);
    }
    for (std::size_t i = 0; i < std::size(fields); ++i)
        DrawTextAt(p, fm, x[i], top, labels[i], pens.keyword, pens.background);
    DrawTextAt(p, fm, x[std::size(fields)], top, QStringLiteral("AB:"), pens.keyword, pens.background);
}

void DrawLabel(QPainter& p, const Pens& pens, int y0, int x1, int x2, const char* label) {
    std::string_view text = label ? label : "";
    // The box covers x1 .. x2 - 1 and its rows, outline in the ruler colour, filled with the
    // background; drawn as rectangles so a box cut by the picture's edge keeps its corners.
    const int top = y0 + kLabelBoxTop, bottom = y0 + kLabelBoxBottom - 1, width = x2 - x1;
    if (width <= 0) return;  // a label narrower than a pixel leaves no box
    p.fillRect(QRect(x1, top, width, bottom - top + 1), pens.background);
    p.fillRect(QRect(x1, top, width, 1), pens.ruler);
    p.fillRect(QRect(x1, bottom, width, 1), pens.ruler);
    p.fillRect(QRect(x1, top, 1, bottom - top + 1), pens.ruler);
    p.fillRect(QRect(x2 - 1, top, 1, bottom - top + 1), pens.ruler);
    const bool inverted = !text.empty() && text.front() == '/';
    if (inverted) text.remove_prefix(1);
    if (x2 - x1 <= 1 || text.empty()) return;
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const LaidOutText& laid = pens.labelFont.Get(s);
    const int tw = laid.advance;
    if (x2 - x1 <= tw) return;  // text that does not fit is left out; the box stays
    const int left = x1 + (x2 - x1 - tw) / 2 + 2;
    p.setFont(pens.labelFont.font);
    p.setPen(pens.text);
    p.drawStaticText(QPointF(left, y0 + kLabelTextTop), laid.text);
    if (inverted) p.fillRect(QRect(left, y0 + kLabelTextTop, tw, 1), pens.text);
    p.setFont(pens.font.font);
}

// Splits "&N..." into its level count and text; other labels name two levels.
std::pair<int, const char*> LabelSpanOf(const char* label) {
    if (label && label[0] == '&' && label[1] >= '0' && label[1] <= '9') return {label[1] - '0', label + 2};
    if (label && label[0] == '&' && label[1] != '\0') return {2, label + 2};
    return {2, label};
}

// The lane's decoded-field bands, or null when it has none to draw.
const std::vector<BandSpan>* BandsOf(const ViewInput& in, const Channel& lane) {
    if (!in.bands) return nullptr;
    const int index = (lane.laneTop - kFirstLaneTop) / kLaneHeight;
    if (index < 0 || index >= kLaneCount) return nullptr;
    const std::vector<BandSpan>& b = (*in.bands)[std::size_t(index)];
    return b.empty() ? nullptr : &b;
}

// Bands in the bit-label row: tinted boxes in two alternating tints with their label centred
// (left out where it does not fit), so fields read like the labels of a logic analyser's decoder.
void DrawBands(QPainter& p, const Pens& pens, int y0, const std::vector<BandSpan>& bands, const ViewInput& in) {
    const QColor tints[2] = {QColor(0xCC, 0xE5, 0xFF), QColor(0xFF, 0xE8, 0xB0)};
    const int top = y0 + kLabelBoxTop, height = kLabelBoxBottom - kLabelBoxTop;
    int k = 0;
    for (const BandSpan& b : bands) {
        const int64_t x1 = std::max<int64_t>(int64_t(b.from) / in.scale - in.position + 5, -2);
        const int64_t x2 = std::min<int64_t>(int64_t(b.to) / in.scale - in.position + 5, int64_t(in.width) + 2);
        const QColor tint = tints[k++ % 2];
        if (x2 <= x1) continue;
        const QRect box(int(x1), top, int(x2 - x1), height);
        p.fillRect(box, tint);
        p.fillRect(QRect(box.left(), top, 1, height), pens.ruler);
        p.fillRect(QRect(box.left(), top + height - 1, box.width(), 1), pens.ruler);
        const QString s = QString::fromStdString(b.label);
        const LaidOutText& laid = pens.labelFont.Get(s);
        if (laid.advance + 4 > box.width()) continue;
        // Centred in the visible part of the band, so a long band scrolled half out keeps its name.
        const int visibleLeft = std::max(box.left(), 0), visibleRight = std::min(box.right(), int(in.width) - 1);
        int left = visibleLeft + (visibleRight - visibleLeft + 1 - laid.advance) / 2;
        left = std::clamp(left, box.left() + 2, box.right() - laid.advance - 1);
        p.setFont(pens.labelFont.font);
        p.setPen(pens.text);
        p.drawStaticText(QPointF(left, y0 + kLabelTextTop), laid.text);
        p.setFont(pens.font.font);
    }
}

void DrawWaveform(QPainter& p, const Pens& pens, const Channel& lane, int y0, const ViewInput& in) {
    const CaptureRecord& rec = lane.averaged;
    const int count = int(rec.LevelCount());
    const BitLabels labels = LabelsOf(in, lane.protocolRow);
    const std::vector<BandSpan>* bands = BandsOf(in, lane);
    const bool labelsOn = !bands && in.codeAnalysis && labels.count > 0 && labels.texts != nullptr;
    const int labelTop = labelsOn || bands ? kLabelLineTop : 0;
    if (bands) DrawBands(p, pens, y0, *bands, in);
    const int highY = y0 + labelTop;
    // A taller view gives the wave the lane's extra rows.
    const int lowY = y0 + kLowLine + LaneLayoutOf(in.height).stretch;
    const int textTop = y0 + labelTop + (lowY - y0 - labelTop) / 2 - 6;
    const int32_t s = in.scale;
    const int32_t w = in.width;
    // Time runs in 32 bits with wrap-around, as the level walk always has.
    uint32_t t = 0;
    const uint32_t leftTime = uint32_t(int64_t(in.position) * s);
    int labelPos = 0, labelIdx = 0;

    // The square wave is only vertical edges (all spanning the same rows) and horizontal runs,
    // so it is kept as one-pixel rectangles; at coarse zooms many levels share a column, and an
    // edge already drawn there, or a run of no width, adds nothing.
    std::vector<QRect> wave;
    wave.reserve(64);
    int lastEdgeX = std::numeric_limits<int>::min();
    const QRect edgeRows(0, highY, 1, lowY - highY + 1);
    p.setFont(pens.font.font);
    for (int i = 0; i < count; ++i) {
        const uint32_t d = uint32_t(rec.levels[std::size_t(i)]);
        if (labelsOn && i == labelPos && labelIdx < labels.count) {
            const auto [span, text] = LabelSpanOf(labels.texts[labelIdx]);
            uint32_t end = t;
            for (int k = i; k < std::min(i + span, count); ++k) end += uint32_t(rec.levels[std::size_t(k)]);
            const int x1 = XOf(t, s, in.position), x2 = XOf(end, s, in.position);
            if (x2 > 5) DrawLabel(p, pens, y0, x1, x2, text);
            labelPos += span;
            ++labelIdx;
            if (labels.cyclic) labelIdx %= labels.count;
        }
        if (t + d < leftTime) {  // ends left of the visible area
            t += d;
            continue;
        }
        int x1 = XOf(t, s, in.position);
        const int32_t dv = int32_t(d);
        t += d;
        const int32_t pixels = dv / s;
        if (pixels > 0) {
            const QString text = QString::fromStdString(DurationText(dv));
            const LaidOutText& laid = pens.font.Get(text);
            const int tw = laid.advance;
            if (pixels > tw)
                DrawTextAt(p, pens.font, x1 + (pixels - tw) / 2 + 2, textTop, laid, pens.text, pens.background);
        }
        x1 = std::max(x1, -1);
        const int x2 = std::min(XOf(t, s, in.position), int(w));
        const bool high = ((i % 2) != 0) != in.invert;
        const int toY = high ? highY : lowY;  // the edge at x1 comes from the other line
        if (x1 != lastEdgeX) {
            wave.push_back(edgeRows.translated(x1, 0));
            lastEdgeX = x1;
        }
        // (A negative level from a hostile capture runs backwards, as a line to x2 would.)
        if (x2 != x1) wave.push_back(QRect(std::min(x1, x2), toY, std::abs(x2 - x1) + 1, 1));
        if (x2 >= w) break;
    }
    for (const QRect& r : wave) p.fillRect(r, pens.wave);
}

}  // namespace

BitLabels ProtocolBitLabels(int32_t row) {
    const ProtocolDescriptor& d = ProtocolRow(row);
    return BitLabels{std::min<int>(d.labelCount, kMaxProtocolLabels), d.labelsCyclic != 0, d.labels};
}

std::string RulerText(int64_t v) {
    if (v >= 1000) {
        // "#.##" of milliseconds: at most two decimals, no trailing zeros (rounded half up).
        const int64_t hundredths = (v + 5) / 10;
        std::string text = std::to_string(hundredths / 100);
        const int64_t frac = hundredths % 100;
        if (frac != 0) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%02d", int(frac));
            std::string f = buf;
            while (!f.empty() && f.back() == '0') f.pop_back();
            text += "." + f;
        }
        return text + "ms";
    }
    if (v != 0) return std::to_string(v) + "µs";
    return "0";
}

std::string CarrierText(float kHz) {
    // "0.00" then "K", with a point whatever the user's locale says.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, double(kHz), std::chars_format::fixed, 2);
    if (ec != std::errc()) return "K";
    *end = '\0';
    return std::string(buf) + "K";
}

std::string DurationText(int32_t d) {
    if (d < 1000) return std::to_string(d);
    const int64_t hundredths = (int64_t(d) + 5) / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02d", static_cast<long long>(hundredths / 100), int(hundredths % 100));
    return buf;
}

void DrawLane(QPainter& p, const Channel& lane, const ViewInput& in) {
    if (in.scale <= 0) {
        ViewInput fixed = in;
        fixed.scale = kZoomScale[kDefaultZoom];
        DrawLane(p, lane, fixed);
        return;
    }
    const UiTextStore& texts = in.texts ? *in.texts : DefaultTexts();
    FontTexts& font = CachedFont(texts, 0);
    const Pens pens{font,
                    CachedFont(texts, -1),
                    Colour(in.colours.background),
                    Colour(in.colours.wave),
                    Colour(in.colours.font),
                    Colour(in.colours.ruler),
                    Colour(in.colours.keyword)};
    const LaneLayout layout = LaneLayoutOf(in.height);
    const int y0 = layout.ShownTop(lane.laneTop);
    p.setFont(font.font);
    DrawCachedRuler(p, pens, y0 + layout.stretch, in);  // the ruler stays under the low line
    DrawStatusLine(p, pens, lane, y0, in, texts);
    DrawWaveform(p, pens, lane, y0, in);
}

void RedrawView(QImage& image, const ViewInput& input) {
    const int w = std::max(1, int(input.width)), h = std::max(1, int(input.height));
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    RedrawRows(image, input, 0, h);
}

LaneExtent LaneRows(const Channel& lane, const ViewInput& in) {
    const UiTextStore& texts = in.texts ? *in.texts : DefaultTexts();
    const int textHeight = CachedFont(texts, 0).metrics.height();
    // The status line above the lane top down to the ruler's figures, with a few rows to spare
    // for glyphs that reach past their line.
    constexpr int kSpare = 4;
    const LaneLayout layout = LaneLayoutOf(in.height);
    const int y0 = layout.ShownTop(lane.laneTop);
    return {y0 + kStatusTop - kSpare, y0 + layout.stretch + kRulerTextTop + textHeight + kSpare};
}

void RedrawRows(QImage& image, const ViewInput& input, int top, int bottom) {
    // A scale of zero or below cannot come from the zoom box; read it as the default step.
    ViewInput in = input;
    if (in.scale <= 0) in.scale = kZoomScale[kDefaultZoom];
    const int w = image.width(), h = image.height();
    top = std::clamp(top, 0, h);
    bottom = std::clamp(bottom, top, h);
    if (top == bottom) return;
    const QRgb bg = Colour(in.colours.background).rgb();
    // Background and grid row by row: dotted lines every 40 pixels, the horizontal ones over the
    // vertical ones where they cross.
    const QRgb grid = Colour(in.colours.grid).rgb();
    FillGrid(image.bits(), image.bytesPerLine(), w, 0, top, bottom, bg, grid);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    const bool whole = top == 0 && bottom == h;
    if (!whole) p.setClipRect(QRect(0, top, w, bottom - top));
    for (const Channel& lane : in.lanes) {
        if (!whole) {
            const LaneExtent e = LaneRows(lane, in);
            if (e.bottom <= top || e.top >= bottom) continue;
        }
        DrawLane(p, lane, in);
    }

    if (in.selectTo > in.selectFrom) {
        // The span being dragged for a zoom: a translucent band over every lane.
        QColor shade = Colour(in.colours.markers);
        shade.setAlpha(48);
        p.fillRect(QRect(in.selectFrom, 0, in.selectTo - in.selectFrom, h), shade);
    }
    if (in.measure) {
        // The markers cross all lanes, on top of everything.
        const QColor mc = Colour(in.colours.markers);
        const UiTextStore& texts = in.texts ? *in.texts : DefaultTexts();
        FontTexts& fm = CachedFont(texts, 0);
        p.setFont(fm.font);
        const int32_t markers[2] = {in.markerA, in.markerB};
        const QString letters[2] = {QStringLiteral("A"), QStringLiteral("B")};
        const LaneLayout layout = LaneLayoutOf(in.height);
        const int markerBottom = layout.MarkerBottom();
        for (int m = 0; m < 2; ++m) {
            const int64_t x = int64_t(markers[m]) / in.scale - in.position + 5;
            if (x < 0 || x >= w) continue;
            // Solid, where the grid is dotted, with the letter on a flag in the marker's colour,
            // so a marker never reads as a grid line.
            p.fillRect(QRect(int(x), kMarkerTop, 1, std::max(0, std::min(markerBottom, h) - kMarkerTop)), mc);
            const LaidOutText& letter = fm.Get(letters[m]);
            const QRect flag(int(x) - 1, layout.MarkerLetterTop(), letter.advance + 4, fm.metrics.height());
            p.fillRect(flag, mc);
            p.setPen(QColor(bg));
            p.drawStaticText(QPointF(flag.left() + 2, flag.top()), letter.text);
        }
    }
}

QImage RenderOverview(const OverviewInput& in) {
    const int w = std::max(1, int(in.width)), h = std::max(1, int(in.height));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Colour(in.colours.background));
    QPainter p(&image);
    const OverviewGeometry g = OverviewOf(in.lanes, w);
    // One row per lane between a pixel of margin above and below.
    const int rows = kLaneCount;
    const int rowHeight = std::max(1, (h - 2) / rows);
    const QColor wave = Colour(in.colours.wave);
    std::vector<OverviewRun> runs(std::size_t(w) + 1);
    for (std::size_t i = 0; i < in.lanes.size() && i < std::size_t(rows); ++i) {
        int32_t used = 0;
        BurstRuns(g, in.lanes[i].capture, runs, used);
        const int top = 1 + int(i) * rowHeight;
        for (int32_t r = 0; r < used; ++r)
            p.fillRect(QRect(runs[std::size_t(r)].from, top + 1, runs[std::size_t(r)].to - runs[std::size_t(r)].from,
                             std::max(1, rowHeight - 2)),
                       wave);
    }
    // The visible part: a tinted frame in the marker colour.
    QColor shade = Colour(in.colours.markers);
    shade.setAlpha(40);
    const QRect frame(in.frame.from, 0, std::max(1, in.frame.to - in.frame.from), h);
    p.fillRect(frame, shade);
    p.setPen(Colour(in.colours.markers));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    return image;
}

QImage RenderView(const ViewInput& in) {
    QImage image;
    RedrawView(image, in);
    return image;
}

}  // namespace vireo
