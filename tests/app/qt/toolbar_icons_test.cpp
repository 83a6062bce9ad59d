// The tool bar's drawings, offscreen: every one is among the resources and draws at 16 and 32
// pixels (a missing resource, an unreadable drawing or a lost SVG renderer shows as a null
// icon), 200 % is drawn afresh rather than scaled up, the one-pixel frames cover whole pixels
// at both scales, and every tool button of the window shows its drawing with its hint.
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <set>
#include <string>

#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "app/qt/toolbar_icons.h"

using namespace vireo;

namespace {

int OpaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) == 255;
    return n;
}

}  // namespace

class ToolbarIconsTest : public QObject {
    Q_OBJECT

private slots:
    void everyDrawingDrawsAtBothSizes() {
        QVERIFY(ToolbarIcon("no_such_drawing").isNull());
        for (const auto& name : ToolbarIconNames()) {
            const QIcon icon = ToolbarIcon(name.drawing);
            QVERIFY2(!icon.isNull(), name.drawing);
            for (int size : {16, 32}) {
                const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
                QCOMPARE(image.size(), QSize(size, size));
                // Something of substance is drawn: at least a quarter of the square.
                QVERIFY2(OpaquePixels(image) >= size * size / 4, name.drawing);
            }
            // At 200 % a 16-pixel icon is the drawing made at 32 pixels, not 16 pixels enlarged.
            const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
            QCOMPARE(twice.deviceIndependentSize().toSize(), QSize(16, 16));
            QImage device = twice.toImage().convertToFormat(QImage::Format_ARGB32);
            device.setDevicePixelRatio(1.0);
            QCOMPARE(device, icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }

    // The framed drawings' top edge is one unit of ink: one full row of pixels at 100 %, two
    // at 200 %, with no half-covered row beside it.
    void framesAreSharp() {
        const QColor ink(0x33, 0x33, 0x33);
        struct Frame {
            const char* drawing;
            int top;  // the edge's row at 16 pixels
        };
        for (const Frame f :
             {Frame{"zoom_normal", 2}, Frame{"mode_normal", 2}, Frame{"mode_measure", 2}, Frame{"big_digits", 1}}) {
            for (int scale : {1, 2}) {
                const QImage image = ToolbarIcon(f.drawing).pixmap(QSize(16, 16) * scale, 1.0).toImage();
                for (int row = f.top * scale - 1; row <= (f.top + 1) * scale; ++row) {
                    const bool edge = row >= f.top * scale && row < (f.top + 1) * scale;
                    const QColor c = image.pixelColor(8 * scale, row);
                    if (edge)
                        QVERIFY2(c == ink, qPrintable(QString("%1 x%2 row %3: %4")
                                                          .arg(f.drawing)
                                                          .arg(scale)
                                                          .arg(row)
                                                          .arg(c.name(QColor::HexArgb))));
                    else
                        QVERIFY2(c.alpha() == 0 || c.alpha() == 255,
                                 qPrintable(QString("%1 x%2 row %3 half covered").arg(f.drawing).arg(scale).arg(row)));
                }
            }
        }
    }

    void everyToolButtonShowsItsDrawing() {
        SetMessageHandler([](MessageKind, const QString&) { return true; });
        QTemporaryDir dir;
        const MessageNames names{"VireoIcons-" + QString::number(QCoreApplication::applicationPid()),
                                 "PipitIcons-" + QString::number(QCoreApplication::applicationPid())};
        MainWindow w(dir.path(), nullptr, names);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        std::set<std::string> seen;
        for (const auto& name : ToolbarIconNames()) {
            if (!seen.insert(name.button).second) continue;
            auto* b = w.findChild<QToolButton*>(name.button);
            QVERIFY2(b, name.button);
            QVERIFY2(!b->icon().isNull(), name.button);
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QCOMPARE(b->iconSize(), QSize(16, 16));
            QCOMPARE(b->size(), QSize(26, 26));
            QVERIFY2(!b->toolTip().isEmpty(), name.button);
        }
        QCOMPARE(seen.size(), size_t(14));
        // Every button of the tool bar has a drawing.
        for (auto* b : w.findChild<QWidget*>("ToolBar1")->findChildren<QToolButton*>())
            QVERIFY2(seen.count(b->objectName().toStdString()), qPrintable(b->objectName()));
        w.close();
    }
};

QTEST_MAIN(ToolbarIconsTest)
#include "toolbar_icons_test.moc"
