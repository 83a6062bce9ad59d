// The four-corner gradient: integer arithmetic per channel, multiply before dividing,
// truncating toward zero, into a 24-bit image.
#include <QPainter>
#include <QTest>

#include "view/qt/fill_gradient.h"

using namespace vireo;

namespace {
struct Rgb {
    int r, g, b;
};
Rgb At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}
}  // namespace

class FillGradientTest : public QObject {
    Q_OBJECT
private slots:
    void titleStripValues_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("b");
        // 686 x 21, red top left, blue 0xE15400 on the right, black bottom left.
        QTest::newRow("top left is pure red") << 0 << 0 << 255 << 0 << 0;
        // 255 + 343 * -255 / 686 = 255 - 127 (127.5 truncated toward zero); 343 * 225 / 686 = 112.
        QTest::newRow("half way along the top") << 343 << 0 << 128 << 42 << 112;
        // The last column approaches the right colour without reaching it.
        QTest::newRow("last column of the top row") << 685 << 0 << 1 << 83 << 224;
        // 255 + 20 * -255 / 21 = 255 - 242: truncation toward zero, not down (which gives 12).
        QTest::newRow("bottom left") << 0 << 20 << 13 << 0 << 0;
        // Column 685: top (1, 83, 224), bottom (0, 83, 224): the row step is 20 * -1 / 21 = 0.
        QTest::newRow("bottom right") << 685 << 20 << 1 << 83 << 224;
        // Middle of the strip: top (128, 42, 112), bottom (0, 42, 112); 10 * -128 / 21 = -60.
        QTest::newRow("centre") << 343 << 10 << 68 << 42 << 112;
    }
    void titleStripValues() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, r);
        QFETCH(int, g);
        QFETCH(int, b);
        const QImage image = MakeGradient(686, 21, kTitleStripCorners);
        QCOMPARE(image.format(), QImage::Format_RGB888);
        QCOMPARE(image.size(), QSize(686, 21));
        const Rgb p = At(image, x, y);
        QCOMPARE(p.r, r);
        QCOMPARE(p.g, g);
        QCOMPARE(p.b, b);
    }

    void itemStripFadesRedToLimeOverBlack() {
        const QImage strip = MakeItemStrip(233, 14);
        QCOMPARE(strip.size(), QSize(233, 14));
        Rgb p = At(strip, 0, 0);
        QVERIFY(p.r == 255 && p.g == 0 && p.b == 0);
        p = At(strip, 232, 0);  // 255 - 253, 253, 0
        QVERIFY(p.r == 2 && p.g == 253 && p.b == 0);
        p = At(strip, 0, 13);  // 255 + 13 * -255 / 14 = 19
        QVERIFY(p.r == 19 && p.g == 0 && p.b == 0);
    }

    void paintsAtTheGivenOffsetOnly() {
        QImage canvas(40, 30, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            FillGradient(5, 7, painter, 0x0000FF, 0x00FF00, 0x000000, 0x000000, 20, 10);
        }
        QCOMPARE(canvas.pixel(5, 7), qRgb(255, 0, 0));
        QCOMPARE(canvas.pixel(4, 7), qRgb(255, 255, 255));
        QCOMPARE(canvas.pixel(5, 6), qRgb(255, 255, 255));
        QCOMPARE(canvas.pixel(25, 7), qRgb(255, 255, 255));  // width 20: columns 5 .. 24
        QCOMPARE(canvas.pixel(5, 17), qRgb(255, 255, 255));  // height 10: rows 7 .. 16
        QVERIFY(canvas.pixel(24, 16) != qRgb(255, 255, 255));
    }

    void emptySizesPaintNothing() {
        QVERIFY(MakeGradient(0, 21, kTitleStripCorners).isNull());
        QVERIFY(MakeGradient(10, -1, kTitleStripCorners).isNull());
        QImage canvas(4, 4, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        FillGradient(0, 0, painter, 0x0000FF, 0x00FF00, 0, 0, 0, 0);
        painter.end();
        QCOMPARE(canvas.pixel(0, 0), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(FillGradientTest)
#include "fill_gradient_test.moc"
