// The owner-drawn lists: the highlight rule of the newest result line (a pure function), its
// lime pixels, the numbering of the decode combo boxes and the strip behind the list items.
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "pixel_probe.h"
#include "ui/qt/control_paint.h"
#include "ui/qt/decode_combo_box.h"
#include "ui/qt/item_delegates.h"
#include "ui/qt/item_painters.h"
#include "ui/result_highlight.h"
#include "view/qt/fill_gradient.h"

using namespace vireo;
using vireo::test::BoxOf;
using vireo::test::CountOf;

namespace {

// Eleven-pixel monospaced font with antialiasing off, so every glyph pixel is exactly the pen
// colour and the colour counts below compare exactly; the painter in PaintResult and the metrics
// in XOfChar use this same font, so measured positions match drawn ones.
QFont PixelFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Where each character of `line` starts when drawn as the result painter draws a highlighted
// line: the prefix as one text, then character by character.
int XOfChar(const QString& line, int prefix, int q) {
    const QFontMetrics fm(PixelFont());
    // The prefix is measured as one string and the rest one character at a time, matching how the
    // highlighted line is drawn. For "P: 00 13" with prefix 2 and q 7: advance of "P:" plus the
    // advances of ' ', '0', '0', ' ', '1' gives the x where '3' starts.
    int x = fm.horizontalAdvance(line.left(prefix));
    for (int i = prefix; i < q; ++i) x += fm.horizontalAdvance(line.at(i));
    return x;
}

// The image is filled gray before painting, so any pixel the item painter leaves untouched stays
// gray; a test can then prove the whole rectangle was covered by finding no gray.
QImage PaintResult(int index, int count, const QString& line, const QString& previous, const QString& error) {
    QImage image(200, kResultItemHeight, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.setFont(PixelFont());
    PaintResultItem(painter, image.rect(), index, count, line, previous, error);
    return image;
}

}  // namespace

class ItemPaintersTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the two lines, the item's position and the error text, and the expected plan:
    // prefix -1 means no plan at all, otherwise the prefix length and a 0/1 string with one flag
    // per character after the prefix.
    void highlightRule_data() {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("prefix");  // -1: drawn plainly
        QTest::addColumn<QString>("changed");  // one flag per character after the prefix

        const QString err = QStringLiteral("错误");
        // The last of two lines, same length and same text before the colon: prefix 2 covers "P:",
        // and of the six characters after it only the final '3' differs from '2', giving "000001".
        QTest::newRow("only the final 3 changed") << "P: 00 12"
                                                  << "P: 00 13" << 1 << 2 << err << 2 << "000001";
        // A single line has no earlier line to compare with, so there is no plan.
        QTest::newRow("one line only") << ""
                                       << "P: 00 13" << 0 << 1 << err << -1 << "";
        // Index 1 of count 3 is not the newest line, so it is drawn plainly.
        QTest::newRow("not the last line") << "P: 00 12"
                                           << "P: 00 13" << 1 << 3 << err << -1 << "";
        QTest::newRow("different lengths") << "P: 00 12"
                                           << "P: 00 123" << 1 << 2 << err << -1 << "";
        QTest::newRow("contains the error text") << "P: 00 12"
                                                 << "P: 错误 " << 1 << 2 << err << -1 << "";
        QTest::newRow("different prefix") << "Q: 00 12"
                                          << "P: 00 13" << 1 << 2 << err << -1 << "";
        // Both lines are five characters long, but the colon sits at different positions, so no
        // plan results.
        QTest::newRow("colon elsewhere") << "AB:12"
                                         << "A:123" << 1 << 2 << err << -1 << "";
        // With no colon the prefix is 0 and every character is compared: "1234" against "1244"
        // differs only at the third, giving "0010".
        QTest::newRow("no colon in either") << "1234"
                                            << "1244" << 4 << 5 << err << 0 << "0010";
        // The line still gets a plan although an empty string is a substring of any string under
        // ordinary search.
        QTest::newRow("empty error text is contained in nothing") << "P: 1"
                                                                  << "P: 2" << 1 << 2 << "" << 2 << "01";
        // Lengths are counted in code points after the UTF-32 conversion, so the two CJK
        // characters and the colon form a prefix of 3.
        QTest::newRow("names compared by character") << "电视: 01 02"
                                                     << "电视: 01 03" << 1 << 2 << err << 3 << "000001";
        // Identical lines still yield a plan, with every flag 0, so nothing would be lime.
        QTest::newRow("identical lines") << "N: 1"
                                         << "N: 1" << 1 << 2 << err << 2 << "00";
        // The error text "13" occurs inside "P: 00 13", so the rule gives no plan.
        QTest::newRow("error text of the current language") << "P: 00 12"
                                                            << "P: 00 13" << 1 << 2 << "13" << -1 << "";
    }
    void highlightRule() {
        QFETCH(QString, previous);
        QFETCH(QString, line);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, error);
        QFETCH(int, prefix);
        QFETCH(QString, changed);
        // Converting to std::u32string makes every index and length count whole characters, which
        // the CJK row depends on.
        const auto plan = PlanResultHighlight(previous.toStdU32String(), line.toStdU32String(), size_t(index),
                                              size_t(count), error.toStdU32String());
        if (prefix < 0) {
            QVERIFY(!plan.has_value());
            return;
        }
        QVERIFY(plan.has_value());
        QCOMPARE(int(plan->prefixLength), prefix);
        QString flags;
        // The flag string must match in length too, so an extra or missing flag fails the
        // comparison.
        for (bool c : plan->changed) flags += c ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(flags, changed);
    }

    void newestLineShowsOnlyTheChangedCharacterOnLime() {
        const QString line = QStringLiteral("P: 00 13");
        const QImage image = PaintResult(1, 2, line, QStringLiteral("P: 00 12"), QStringLiteral("错误"));
        // x3 is where character 7, the final '3', begins, and w3 is its advance; the lime box must
        // lie inside that one-character column.
        const int x3 = XOfChar(line, 2, 7);
        const int w3 = QFontMetrics(PixelFont()).horizontalAdvance(QLatin1Char('3'));
        const QRect lime = BoxOf(image, kLime);
        QVERIFY(!lime.isNull());
        QVERIFY(lime.left() >= x3 && lime.right() < x3 + w3);
        // More than w3 lime pixels means more than one row of lime, so the background behind the
        // character is filled, not only a line.
        QVERIFY(CountOf(image, kLime, QRect(x3, 0, w3, kResultItemHeight)) > w3);
        // Everything else on white, text in black.
        QVERIFY(CountOf(image, Qt::white, QRect(0, 0, x3, kResultItemHeight)) > 0);
        QVERIFY(CountOf(image, Qt::black) > 0);
        // No gray left anywhere shows that the painter covered the whole item rectangle.
        QCOMPARE(CountOf(image, Qt::gray), 0);
        // The same line as an earlier item, or after a line of another length: plain.
        QCOMPARE(CountOf(PaintResult(1, 3, line, QStringLiteral("P: 00 12"), {}), kLime), 0);
        QCOMPARE(CountOf(PaintResult(1, 2, line, QStringLiteral("P: 0 12"), {}), kLime), 0);
    }

    void resultDelegateReadsTheErrorTextOnEveryPaint() {
        QString error = QStringLiteral("错误");
        QListWidget list;
        list.setFont(PixelFont());
        // The delegate gets a callable, and the lambda captures `error` by reference, so whatever
        // it holds at paint time is what the delegate compares against.
        list.setItemDelegate(new ResultListDelegate([&] { return error; }, &list));
        list.addItems({QStringLiteral("P: 00 11"), QStringLiteral("P: 00 12"), QStringLiteral("P: 00 13")});
        list.resize(200, 80);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.visualItemRect(list.item(1)).height(), kResultItemHeight);
        auto limeInRow = [&](int row) {
            // Each call grabs the viewport again, so the error text is re-read on every paint; the
            // RGB32 conversion lets CountOf compare colours exactly.
            const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return CountOf(image, kLime, list.visualItemRect(list.item(row)));
        };
        QCOMPARE(limeInRow(1), 0);  // the highlight belongs to the last line only
        QVERIFY(limeInRow(2) > 0);
        // "13" is now contained in the last line "P: 00 13", so after the next paint its highlight
        // disappears.
        error = QStringLiteral("13");  // a language switch changing the error text
        QCOMPARE(limeInRow(2), 0);
    }

    void comboItemsNumberFromOneOrZero() {
        const QImage strip = MakeItemStrip(233, kDecodeComboItemHeight);
        const QRect rect(0, 0, 233, kDecodeComboItemHeight);
        // Renders onto a gray image with the pixel font, so the painted item and its reference
        // differ only in what the paint callable draws.
        auto render = [&](auto&& paint) {
            QImage image(233, kDecodeComboItemHeight, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QPainter painter(&image);
            painter.setFont(PixelFont());
            paint(painter);
            return image;
        };
        // The expected picture: the strip, then white text placed at (x, y) with DrawTextAt.
        auto reference = [&](int x, int y, const QString& text) {
            return render([&](QPainter& p) {
                p.drawImage(0, 0, strip);
                p.setPen(Qt::white);
                DrawTextAt(p, x, y, text);
            });
        };
        const QImage fromOne = render([&](QPainter& p) {
            PaintDecodeComboItem(p, rect, strip, 0, QStringLiteral("NEC"), ComboNumbering::FromOne);
        });
        // With FromOne, index 0 is shown as "1: NEC", and the text is drawn at (1, -1); the whole
        // image must match pixel for pixel.
        QCOMPARE(fromOne, reference(1, -1, QStringLiteral("1: NEC")));
        const QImage fromZero = render([&](QPainter& p) {
            PaintDecodeComboItem(p, rect, strip, 0, QStringLiteral("Mine"), ComboNumbering::FromZero);
        });
        // With FromZero, index 0 is shown as "0: Mine", drawn at (0, 0), a different offset from
        // the FromOne case.
        QCOMPARE(fromZero, reference(0, 0, QStringLiteral("0: Mine")));
        // Column 232 is the last column of the 233-pixel item.
        QCOMPARE(fromZero.pixel(232, 0), qRgb(2, 253, 0));  // the strip shows where there is no text
    }

    void listItemsDrawTheStripAndWhiteTextAtTwoTwo() {
        const QImage strip = MakeItemStrip(177, kListStripItemHeight);
        QImage image(177, 40, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        painter.setFont(PixelFont());
        // The item rectangle starts 16 rows down, so the checks below can see that the painter
        // stays inside it.
        const QRect rect(0, 16, 177, kListStripItemHeight);
        PaintListStripItem(painter, rect, strip, QStringLiteral("I"));
        painter.end();
        // The strip's top-left pixel appears at the rectangle's top-left corner.
        QCOMPARE(image.pixel(0, 16), qRgb(255, 0, 0));
        // Rows 0 to 15 above the rectangle and rows 32 to 39 below it must stay gray, so the
        // item's paint is confined to rows 16 to 31.
        QCOMPARE(CountOf(image, Qt::gray, QRect(0, 0, 177, 16)), 177 * 16);
        QCOMPARE(CountOf(image, Qt::gray, QRect(0, 32, 177, 8)), 177 * 8);
        // The reference draws "I" at (2, 2) on black; moved down 16, its white box must equal the
        // item's, putting the text at the rectangle's corner plus (2, 2).
        QImage ref(40, 20, QImage::Format_RGB32);
        ref.fill(Qt::black);
        QPainter rp(&ref);
        rp.setFont(PixelFont());
        rp.setPen(Qt::white);
        DrawTextAt(rp, 2, 2, QStringLiteral("I"));
        rp.end();
        const QRect text = BoxOf(image, Qt::white);
        QCOMPARE(text, BoxOf(ref, Qt::white).translated(0, 16));
    }

    void decodeComboBoxDrawsItsFieldOverTheStrip() {
        // The combo box is given its numbering and the strip image when it is constructed.
        TDecodeComboBox combo(ComboNumbering::FromOne, MakeItemStrip(233, kDecodeComboItemHeight));
        combo.setFont(PixelFont());
        combo.addItems({QStringLiteral("NEC"), QStringLiteral("RC5")});
        combo.setCurrentIndex(1);
        combo.resize(233, 22);
        QCOMPARE(combo.maxVisibleItems(), 16);
        const QImage image = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // White pixels in the grab come from the field's text, drawn over the strip.
        QVERIFY(CountOf(image, Qt::white) > 0);
        QVERIFY(CountOf(image, QColor(255, 0, 0)) > 0);  // the strip's left column
    }
};

QTEST_MAIN(ItemPaintersTest)
#include "item_painters_test.moc"
