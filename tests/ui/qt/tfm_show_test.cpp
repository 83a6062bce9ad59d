// The big-digit window: its layout, texts fed while hidden, the placement above the bottom of
// the screen, and that its font shows Latin and CJK letters 53 pixels high without clipping.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRawFont>
#include <QScreen>
#include <QTest>

#include "ui/qt/tfm_show.h"

using namespace vireo;

namespace {

// The rows of a box's image that hold letter ink (pixels much darker than the background).
QPair<int, int> InkRows(QLineEdit* box) {
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int top = -1, bottom = -1;
    // Skip the frame: two pixels on every side.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

}  // namespace

class TfmShowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAndControls() {
        TfmShow w;
        QCOMPARE(w.objectName(), QStringLiteral("fmShow"));
        QCOMPARE(w.size(), QSize(757, 166));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.windowTitle().isEmpty());
        auto* edit2 = w.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        auto* edit1 = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QVERIFY(edit1 && edit2);
        QCOMPARE(edit2->geometry(), QRect(8, 8, 745, 74));
        QCOMPARE(edit1->geometry(), QRect(8, 88, 745, 74));
        QVERIFY(edit1->isReadOnly() && edit2->isReadOnly());
        // Opened before any capture: both boxes empty.
        QVERIFY(w.RowText().isEmpty() && w.ResultText().isEmpty());
    }

    void fedWhileHiddenShowsTheLatest() {
        TfmShow w;
        w.SetTexts(std::string("NEC"), std::string("00FF 12"));
        w.SetTexts(std::string("NEC"), std::string("错误"));
        QVERIFY(!w.isVisible());
        w.ShowWindow();
        QVERIFY(w.isVisible());
        QCOMPARE(w.RowText(), QStringLiteral("NEC"));
        QCOMPARE(w.ResultText(), QStringLiteral("错误"));
        w.SetTexts(QStringLiteral("RC5"), QStringLiteral("1F 0C"));
        QCOMPARE(w.Edit2()->text(), QStringLiteral("RC5"));
        QCOMPARE(w.Edit1()->text(), QStringLiteral("1F 0C"));
    }

    void placedAboveTheBottomOnEveryShowing() {
        TfmShow w;
        w.ShowWindow();
        const QRect screen = w.screen()->geometry();
        QCOMPARE(w.frameGeometry().bottom(), screen.bottom() - TfmShow::kBottomGap);
        QCOMPARE(w.x(), TfmShow::kInitialLeft);
        // The user moves it, closes it and opens it again: the left edge stays, the top is
        // set again.
        w.move(200, 40);
        w.close();
        w.ShowWindow();
        QCOMPARE(w.x(), 200);
        QCOMPARE(w.frameGeometry().bottom(), screen.bottom() - TfmShow::kBottomGap);
        // Showing an open window again only raises it.
        w.move(300, 50);
        w.ShowWindow();
        QCOMPARE(w.pos(), QPoint(300, 50));
    }

    void bigFontShowsLatinAndCjk() {
        const QFont font = TfmShow::BigFont();
        QCOMPARE(font.pixelSize(), TfmShow::kLetterHeight);
        QVERIFY(font.bold());
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY2(raw.isValid(), "no installed face for the big-digit window");
        for (char32_t c : {U'A', U'F', U'0', U'9', U'错', U'误', U'码'})
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("no glyph for ") + QString::fromUcs4(&c, 1)));
    }

    void lettersAreLargeAndNotClipped() {
        TfmShow w;
        // Descenders, capitals and CJK: the tallest and deepest letters results are made of.
        w.SetTexts(QStringLiteral("NEC gjpqy"), QStringLiteral("错误 00FF 1A2 [Sharp]"));
        w.ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QLineEdit* box : {w.Edit2(), w.Edit1()}) {
            const QFontMetrics fm(box->font());
            QVERIFY2(fm.height() <= box->height() - 4, "a line of the font is taller than the box");
            const auto [top, bottom] = InkRows(box);
            QVERIFY2(top > 3 && bottom < box->height() - 4, "letters touch the box's edge");
            QVERIFY2(bottom - top >= 40, "letters are not big");
        }
    }
};

QTEST_MAIN(TfmShowTest)
#include "tfm_show_test.moc"
