// The shadowed label, check box, radio button and group frame: their pixels (fills, shadow
// offsets, the box, tick, dot and frame) and their click behaviour.
#include <set>
#include <utility>

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "pixel_probe.h"
#include "ui/qt/control_paint.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_group_box.h"
#include "ui/qt/my_label.h"
#include "ui/qt/my_radio_box.h"

using namespace vireo;
using vireo::test::BoxOf;
using vireo::test::CountOf;
using vireo::test::SameRgb;
using vireo::test::Snapshot;

namespace {

// Three clearly different colours, so the background, the shadow and the text ink can each be
// found by exact RGB; the frame and mark colours come from the controls' own colour references.
const QColor kBack(0xC0, 0xC0, 0xC0);
const QColor kShadow(0xFF, 0x00, 0x00);
const QColor kInk(0x00, 0x00, 0xFF);
const QColor kFrame = QColorFromRef(kFrameColorRef);
const QColor kMark = QColorFromRef(kMarkColorRef);

// A font with hard pixel edges, so the shadow and the text can be told apart exactly.
QFont PixelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Applies the pixel font and the three test colours; the pixel checks assume it has been called
// before each snapshot.
template <class Control>
void Style(Control& c) {
    c.setFont(PixelFont());
    c.SetColor(kBack);
    c.SetShadowColor(kShadow);
    c.SetFontColor(kInk);
}

// Left edge of the ink of `text` drawn at x = 0 in the pixel font.
int InkLeft(const QString& text) {
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(PixelFont());
    painter.setPen(Qt::black);
    DrawTextAt(painter, 0, 0, text);
    painter.end();
    return BoxOf(image, Qt::black).left();
}

using PixelSet = std::set<std::pair<int, int>>;

// Returns the exact coordinates, so comparing with ExpectedTick checks the shape of the tick and
// not only its pixel count.
PixelSet PixelsOf(const QImage& image, const QColor& color, const QRect& area) {
    PixelSet set;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (SameRgb(image.pixel(x, y), color)) set.insert({x, y});
    return set;
}

// The tick: for j = 0, 1, 2 the polyline (3, 5+j) - (5, 7+j) - (9, 3+j), end point left out.
PixelSet ExpectedTick(int left) {
    PixelSet set;
    // Three copies of the six-point path, one per row offset j; their coordinates never repeat, so
    // the set holds 18 pixels.
    for (int j = 0; j < 3; ++j) {
        for (const auto& [x, y] : {std::pair{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}})
            set.insert({left + x, y + j});
    }
    return set;
}

}  // namespace

class MyControlsTest : public QObject {
    Q_OBJECT
private slots:
    void constructionDefaults() {
        TMyLabel label;
        TMyCheckBox box;
        TMyRadioBox radio;
        TMyGroupBox group;
        // All four controls share the same default font family and a 9-point size.
        for (const QFont& f : {label.font(), box.font(), radio.font(), group.font()}) {
            QCOMPARE(f.family(), QStringLiteral("宋体"));
            QCOMPARE(f.pointSize(), 9);
        }
        QCOMPARE(label.ShadowColor(), QColor(Qt::white));
        QCOMPARE(box.ShadowColor(), QColor(Qt::white));
        QCOMPARE(group.ShadowColor(), QColor(Qt::white));
        QCOMPARE(label.FontColor(), QColor(Qt::black));
        QCOMPARE(box.FontColor(), QColor(Qt::black));
        QVERIFY(!box.Checked());
        QVERIFY(!radio.Checked());
        QCOMPARE(box.Alignment(), Qt::Alignment(Qt::AlignLeft));
        QVERIFY(label.AutoSize());
        QVERIFY(box.focusPolicy() & Qt::TabFocus);
    }

    void labelShadowIsOnePixelUpAndLeft() {
        TMyLabel label(QStringLiteral("I"));
        Style(label);
        // Auto-size is turned off so that resize keeps 30 x 22 and the fill can be checked at the
        // far corner (29, 21).
        label.SetAutoSize(false);
        label.resize(30, 22);
        const QImage image = Snapshot(label);
        QVERIFY(SameRgb(image.pixel(29, 21), kBack));  // the whole client area filled
        const QRect shadow = BoxOf(image, kShadow), ink = BoxOf(image, kInk);
        QVERIFY(!shadow.isNull() && !ink.isNull());
        // The ink sits one pixel right of and below the shadow, so the shadow is one pixel up and
        // to the left.
        QCOMPARE(ink.topLeft(), shadow.topLeft() + QPoint(1, 1));
        // The shadow's ink starts at the glyph's own bearing, so the shadow is drawn at x = 0.
        QCOMPARE(shadow.left(), InkLeft(QStringLiteral("I")));
    }

    void labelAutoSizesToItsText() {
        TMyLabel label;
        label.setFont(PixelFont());
        label.setText(QStringLiteral("Sample"));
        const QFontMetrics fm(PixelFont());
        // With auto-size on, setting the text sizes the label to the text's advance and the font's
        // line height.
        QCOMPARE(label.size(), QSize(fm.horizontalAdvance(QStringLiteral("Sample")), fm.height()));

        // A new language font resizes it; a right-justified label keeps its right edge.
        TMyLabel right;
        right.SetAlignment(Qt::AlignRight);
        right.setFont(PixelFont());
        right.setText(QStringLiteral("ab"));
        right.move(100, 10);
        // QRect::right() is left + width - 1, the last pixel column; a right-aligned label must
        // keep it when the font grows.
        const int edge = right.geometry().right();
        QFont bigger = PixelFont();
        bigger.setPixelSize(24);
        right.setFont(bigger);
        QCOMPARE(right.geometry().right(), edge);
        QCOMPARE(right.width(), QFontMetrics(bigger).horizontalAdvance(QStringLiteral("ab")));
        QCOMPARE(right.height(), QFontMetrics(bigger).height());
    }

    void checkBoxBoxFrameTickAndText() {
        TMyCheckBox box(QStringLiteral("I"));
        Style(box);
        box.resize(60, 18);
        QImage image = Snapshot(box);
        // 12-pixel box framed in dark blue, filled with the background inside.
        for (const QPoint p : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 11), QPoint(11, 11), QPoint(6, 0), QPoint(0, 6)})
            QVERIFY2(SameRgb(image.pixel(p), kFrame), qPrintable(QString("(%1,%2)").arg(p.x()).arg(p.y())));
        // (12, 12) lies just outside the 12-pixel box (0 to 11); (1, 1) is inside the frame.
        QVERIFY(SameRgb(image.pixel(12, 12), kBack));
        QVERIFY(SameRgb(image.pixel(1, 1), kBack));
        QCOMPARE(CountOf(image, kMark), 0);
        // Text at x = 14: the shadow at (14, 0), the text one pixel lower at (14, 1).
        const QRect shadow = BoxOf(image, kShadow), ink = BoxOf(image, kInk);
        QCOMPARE(shadow.left(), 14 + InkLeft(QStringLiteral("I")));
        // Unlike the label, the check box shadow is offset only vertically: the ink lies one pixel
        // straight below it.
        QCOMPARE(ink.topLeft(), shadow.topLeft() + QPoint(0, 1));

        box.SetCheck(true);
        image = Snapshot(box);
        QCOMPARE(PixelsOf(image, kMark, QRect(0, 0, 12, 12)), ExpectedTick(0));
        // The total count equals the 18 tick pixels, so no mark colour is drawn outside the box.
        QCOMPARE(CountOf(image, kMark), int(ExpectedTick(0).size()));
    }

    void rightJustifiedCheckBoxPutsTheBoxAtTheRight() {
        TMyCheckBox box(QStringLiteral("声音提示"));
        Style(box);
        box.SetAlignment(Qt::AlignRight);
        box.SetCheck(true);
        box.resize(90, 18);
        const QImage image = Snapshot(box);
        // In a 90-pixel-wide control the 12-pixel box spans x 78 to 89, and column 77 lies outside
        // it.
        QVERIFY(SameRgb(image.pixel(78, 0), kFrame));
        QVERIFY(SameRgb(image.pixel(89, 11), kFrame));
        QVERIFY(!SameRgb(image.pixel(77, 5), kFrame));
        QCOMPARE(PixelsOf(image, kMark, QRect(78, 0, 12, 12)), ExpectedTick(78));
        // The text's shadow is searched only left of the box; allowing up to 2 pixels leaves room
        // for the glyph's bearing.
        const QRect shadow = BoxOf(image, kShadow, QRect(0, 0, 76, 18));
        QVERIFY(!shadow.isNull());
        QVERIFY(shadow.left() <= 2);  // the text starts at x = 0
    }

    void radioFrameAndDot() {
        TMyRadioBox radio(QStringLiteral("I"));
        Style(radio);
        radio.resize(60, 18);
        QImage image = Snapshot(radio);
        for (const QPoint p : {QPoint(0, 0), QPoint(12, 0), QPoint(0, 12), QPoint(12, 12)})
            QVERIFY(SameRgb(image.pixel(p), kFrame));
        // The radio frame is 13 pixels wide (0 to 12); (11, 11), a corner of the check box's
        // 12-pixel frame, shows background here.
        QVERIFY(SameRgb(image.pixel(11, 11), kBack));  // the check box frame is covered
        QCOMPARE(CountOf(image, kMark), 0);

        radio.SetCheck(true);
        image = Snapshot(radio);
        // A 5 x 5 green dot from (4, 4) to (8, 8), and no tick.
        QCOMPARE(BoxOf(image, kMark), QRect(4, 4, 5, 5));
        // The dot is a solid square: its 5 x 5 box holds all 25 mark pixels.
        QCOMPARE(CountOf(image, kMark), 25);

        radio.SetAlignment(Qt::AlignRight);
        image = Snapshot(radio);
        // Right-aligned in a 60-pixel control, the 13-pixel frame starts at 47, so the dot starts
        // at 47 + 4 = 51.
        QCOMPARE(BoxOf(image, kMark), QRect(60 - 13 + 4, 4, 5, 5));
        QVERIFY(SameRgb(image.pixel(47, 0), kFrame));
        QVERIFY(SameRgb(image.pixel(59, 12), kFrame));
        radio.SetAlignment(Qt::AlignHCenter);  // centre also puts the box at the right
        // An identical snapshot shows that horizontal centring lays the radio out the same as
        // right alignment.
        QCOMPARE(Snapshot(radio), image);
        radio.SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The vertical flag added to AlignLeft still leaves the box at the left.
        QCOMPARE(BoxOf(Snapshot(radio), kMark), QRect(4, 4, 5, 5));
    }

    void groupFrameTopLineAtHalfTheTextHeightLessOne() {
        TMyGroupBox group;
        Style(group);
        group.resize(120, 80);
        const QImage image = Snapshot(group);
        // The top line is half the font's line height minus one; for example, a 16-pixel line
        // height gives 7.
        const int top = QFontMetrics(PixelFont()).height() / 2 - 1;
        QCOMPARE(group.FrameTop(), top);
        // The frame line is one pixel thick: the rows above and below it show the background.
        QVERIFY(SameRgb(image.pixel(60, top), kFrame));
        QVERIFY(SameRgb(image.pixel(60, top - 1), kBack));
        QVERIFY(SameRgb(image.pixel(60, top + 1), kBack));
        QVERIFY(SameRgb(image.pixel(60, 79), kFrame));
        QVERIFY(SameRgb(image.pixel(0, 40), kFrame));
        QVERIFY(SameRgb(image.pixel(119, 40), kFrame));
        // Rounded corners: the corner pixel itself stays clear.
        QVERIFY(!SameRgb(image.pixel(0, top), kFrame));
        QVERIFY(!SameRgb(image.pixel(119, 79), kFrame));
        // Without a caption no shadow colour is drawn.
        QCOMPARE(CountOf(image, kShadow), 0);
    }

    void groupCaptionBlanksTheLineAndIsEngraved() {
        TMyGroupBox group(QStringLiteral("IIII"));
        Style(group);
        group.resize(120, 80);
        const QImage image = Snapshot(group);
        const QFontMetrics fm(PixelFont());
        const int top = group.FrameTop();
        // The caption gap runs from x 7 to 7 plus the caption's advance, not inclusive; the frame
        // line resumes 3 pixels past it.
        const int captionRight = 7 + fm.horizontalAdvance(QStringLiteral("IIII"));  // exclusive
        for (int x = 7; x < captionRight; ++x)
            QVERIFY2(!SameRgb(image.pixel(x, top), kFrame), qPrintable(QString::number(x)));
        QVERIFY(SameRgb(image.pixel(captionRight + 3, top), kFrame));
        const QRect shadow = BoxOf(image, kShadow), ink = BoxOf(image, kInk);
        QCOMPARE(ink.topLeft(), shadow.topLeft() + QPoint(1, 1));
        // The ink starts at 8 plus the glyph bearing, one pixel right of the shadow, as on the
        // label.
        QCOMPARE(ink.left(), 8 + InkLeft(QStringLiteral("IIII")));
    }

    void clicksToggleThenCallOnClickWithTheNewState() {
        for (const bool radioKind : {false, true}) {
            // The radio button is held through a TMyCheckBox pointer, so one loop runs the same
            // click checks on both kinds.
            std::unique_ptr<TMyCheckBox> box(radioKind ? new TMyRadioBox(QStringLiteral("x"))
                                                       : new TMyCheckBox(QStringLiteral("x")));
            box->resize(60, 16);
            std::vector<bool> seen;
            // The handler is called with the clicked control, and it reads Checked() after the
            // toggle, so it sees the new state.
            box->SetOnClick([&](TMyCheckBox* sender) {
                QCOMPARE(sender, box.get());
                seen.push_back(sender->Checked());
            });
            QSignalSpy spy(box.get(), &TMyCheckBox::MyClicked);
            // Clicks at (5, 5) on the box and at (40, 5) on the text both toggle.
            QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY(box->Checked());
            QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(40, 5));
            QVERIFY(!box->Checked());  // a radio button toggles back: no grouping of its own
            QCOMPARE(seen, (std::vector<bool>{true, false}));
            // Both clicks also emit MyClicked, and the first one carries the new state, true.
            QCOMPARE(spy.count(), 2);
            QCOMPARE(spy.at(0).at(0).toBool(), true);
        }
    }

    void clickWithoutHandlerStillToggles() {
        TMyRadioBox radio(QStringLiteral("x"));
        radio.resize(60, 16);
        // With no OnClick handler set, a click still toggles the state.
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(radio.Checked());
    }

    void settingCheckedFromCodeCallsNoHandler() {
        TMyCheckBox box(QStringLiteral("x"));
        Style(box);
        box.resize(60, 16);
        int calls = 0;
        box.SetOnClick([&](TMyCheckBox*) { ++calls; });
        QSignalSpy spy(&box, &TMyCheckBox::MyClicked);
        box.SetCheck(true);
        QVERIFY(box.Checked());
        QCOMPARE(CountOf(Snapshot(box), kMark), int(ExpectedTick(0).size()));
        // Setting the "Checked" property also changes the state; neither it nor SetCheck calls the
        // handler or emits MyClicked.
        box.setProperty("Checked", false);
        QVERIFY(!box.Checked());
        QCOMPARE(calls, 0);
        QCOMPARE(spy.count(), 0);
    }

    void spaceTogglesLikeAClick() {
        TMyCheckBox box(QStringLiteral("x"));
        box.resize(60, 16);
        int calls = 0;
        box.SetOnClick([&](TMyCheckBox* sender) {
            ++calls;
            QVERIFY(sender->Checked());
        });
        // The space key toggles the state and calls the handler once, after the change.
        QTest::keyClick(&box, Qt::Key_Space);
        QVERIFY(box.Checked());
        QCOMPARE(calls, 1);
    }

    void shadowEqualToBackgroundDisappears() {
        TMyLabel label(QStringLiteral("I"));
        Style(label);
        // The shadow is drawn in the background colour, and the ink must still show.
        label.SetShadowColor(kBack);
        const QImage image = Snapshot(label);
        QCOMPARE(CountOf(image, kShadow), 0);
        QVERIFY(CountOf(image, kInk) > 0);
    }
};

QTEST_MAIN(MyControlsTest)
#include "my_controls_test.moc"
