// The caption bar: its layout at design width, its bevel and gradient pixels, the title
// placement, dragging, the centre button and the close path; the sizing frame's edges.
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "pixel_probe.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/frameless_frame.h"
#include "ui/ui_text.h"

using namespace vireo;
using vireo::test::BoxOf;
using vireo::test::CountOf;

namespace {

// A frameless window of client size 778 x 585 with the bar across its top.
class Window : public QWidget {
public:
    // The frame is 3 px wide on each side, so the 778 x 585 client area makes a 784 x 591 window.
    Window() {
        frame = FramelessFrame::Install(this, 3);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new TCaptionBar(this);
        layout->addWidget(bar);
        // The stretch keeps the bar at its own height at the top instead of filling the window.
        layout->addStretch();
        resize(778 + 6, 585 + 6);
    }
    TCaptionBar* bar;
    FramelessFrame* frame;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeEvents;
        QWidget::closeEvent(event);
    }
};

// Builds a mouse event with both local and global positions and an explicit button state, then
// sends it straight to the widget. This lets a press, move or release be given any button
// combination.
void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, {});
    QApplication::sendEvent(w, &event);
}

}  // namespace

class CaptionBarTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAtDesignWidth() {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TCaptionBar* bar = window.bar;
        QCOMPARE(bar->objectName(), QStringLiteral("pnlCaptionParent"));
        // The bar starts inside the 3 px frame. Its 25 px height is a 2 px bevel, 21 px of content
        // and another 2 px bevel.
        QCOMPARE(bar->geometry(), QRect(3, 3, 778, 25));
        QCOMPARE(bar->PaintBox1()->geometry(), QRect(25, 2, 686, 21));
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("ImgIcon"))->geometry(), QRect(2, 2, 23, 21));
        // Across the bar: icon 2..24, title 25..710 (686 px), button panel 711..775 (65 px),
        // leaving 2 px of bevel on the right.
        QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("pnlSysBox"))->geometry(), QRect(711, 2, 65, 21));
        // Buttons are laid out inside the panel at 1, 22 and 43, each 21 px wide and ending at 64,
        // so they fit within the 65 px panel.
        QCOMPARE(bar->BtnMin()->geometry(), QRect(1, 1, 21, 21));
        QCOMPARE(bar->BtnMax()->geometry(), QRect(22, 1, 21, 21));
        QCOMPARE(bar->BtnClose()->geometry(), QRect(43, 1, 21, 21));
        QCOMPARE(bar->BtnMax()->iconSize(), QSize(19, 19));
        QCOMPARE(bar->BtnMax()->toolTip(), QStringLiteral("居中"));
        QVERIFY(!bar->BtnClose()->icon().isNull());
        // The icon pixmap is 23 x 22, one pixel taller than the 21 px box it is shown in.
        QCOMPARE(TCaptionBar::IconPixmap().size(), QSize(23, 22));
    }

    void bevelPanelAndTitleStripPixels() {
        Window window;
        window.bar->SetTitleText(QStringLiteral("IIII"));
        // A fixed font without antialiasing draws the title in pure white, so BoxOf can find the
        // text by exact colour.
        QFont hard(QStringLiteral("DejaVu Sans"));
        hard.setPixelSize(12);
        hard.setStyleStrategy(QFont::NoAntialias);
        window.bar->PaintBox1()->setFont(hard);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage bar = vireo::test::Snapshot(*window.bar);
        // The bevel is white in the top-left two pixels and grey in the bottom-right two.
        QCOMPARE(bar.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(bar.pixel(1, 1), qRgb(255, 255, 255));
        QCOMPARE(bar.pixel(777, 24), qRgb(128, 128, 128));
        QCOMPARE(bar.pixel(776, 23), qRgb(128, 128, 128));
        QCOMPARE(bar.pixel(711, 2), qRgb(0x00, 0x54, 0xE1));  // the panel blue beside the buttons

        const QImage strip = vireo::test::Snapshot(*window.bar->PaintBox1());
        QCOMPARE(strip.size(), QSize(686, 21));
        QCOMPARE(strip.pixel(0, 0), qRgb(255, 0, 0));
        const QRgb mid = strip.pixel(343, 0);
        // Halfway along the 686 px strip the gradient is about half red and half 0xE1 blue (about
        // 128 and 112), allowing one unit of rounding.
        QVERIFY(qAbs(qRed(mid) - 128) <= 1 && qAbs(qBlue(mid) - 0xE1 / 2) <= 1);
        // The title in white from x = 6, its cell at (21 - height of "H") / 2 + 1.
        const QRect text = BoxOf(strip, Qt::white);
        QVERIFY(!text.isNull());
        QVERIFY2(text.left() >= 6 && text.left() <= 9, qPrintable(QString::number(text.left())));
        const QFontMetrics fm(window.bar->PaintBox1()->font());
        // With a font 14 px high, for example, TitleTop is (21 - 14) / 2 + 1 = 4; the white text
        // must not start above it.
        QCOMPARE(window.bar->PaintBox1()->TitleTop(), (21 - fm.height()) / 2 + 1);
        QVERIFY(text.top() >= window.bar->PaintBox1()->TitleTop());
    }

    void takesTitleFontAndHintsFromTheTextStore() {
        UiTextStore texts;
        texts.SetFont("DejaVu Serif", 11);
        texts.SetTitle(TitleLine::English);
        texts.Set("resBtnCloseHint", "Close");
        TCaptionBar bar;
        // ApplyTexts takes the title text, font and any hints present in the store; controls whose
        // keys are missing keep their built-in tooltips.
        bar.ApplyTexts(texts);
        QCOMPARE(bar.PaintBox1()->TitleText(), QString::fromStdString(texts.TitleText()));
        QCOMPARE(bar.PaintBox1()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(bar.PaintBox1()->font().pointSize(), 11);
        QCOMPARE(bar.BtnClose()->toolTip(), QStringLiteral("Close"));
        QCOMPARE(bar.BtnMin()->toolTip(), QStringLiteral("最小化"));  // not in the store: kept
    }

    void centreButtonRestoresTheRecordedSizeAndCentres() {
        Window window;
        window.bar->SetRestoreSize(QSize(778 + 6, 585 + 6));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(10, 20, 500, 300);  // as if resized with the frame
        // The centre button restores the size recorded with SetRestoreSize and centres the window
        // using integer halves. On a 1920 x 1080 screen, for example, the window goes to (568,
        // 244).
        window.bar->BtnMax()->click();
        QCOMPARE(window.size(), QSize(784, 591));
        const QRect screen = window.screen()->geometry();
        QCOMPARE(window.pos(),
                 QPoint(screen.left() + (screen.width() - 784) / 2, screen.top() + (screen.height() - 591) / 2));

        window.setGeometry(0, 0, 400, 300);
        // A double-click on the title strip does the same as the centre button.
        QTest::mouseDClick(window.bar->PaintBox1(), Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(window.size(), QSize(784, 591));
    }

    void leftButtonDragsTheWindowRightButtonDoesNot() {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(50, 40);
        QWidget* title = window.bar->PaintBox1();
        // A drag with the right button must leave the window where it was.
        SendMouse(title, QEvent::MouseButtonPress, {100, 10}, Qt::RightButton, Qt::RightButton);
        SendMouse(title, QEvent::MouseMove, {130, 30}, Qt::NoButton, Qt::RightButton);
        SendMouse(title, QEvent::MouseButtonRelease, {130, 30}, Qt::RightButton, Qt::NoButton);
        QCOMPARE(window.pos(), QPoint(50, 40));

        SendMouse(title, QEvent::MouseButtonPress, {100, 10}, Qt::LeftButton, Qt::LeftButton);
        // Offscreen there is no window manager to move the window: it follows the mouse.
        const QPoint target = title->mapToGlobal(QPoint(100, 10)) + QPoint(30, 20);
        QMouseEvent move(QEvent::MouseMove, QPointF(title->mapFromGlobal(target)), QPointF(target), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(title, &move);
        SendMouse(title, QEvent::MouseButtonRelease, title->mapFromGlobal(target), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window.pos(), QPoint(80, 60));
    }

    void closeButtonTakesTheNormalClosePath() {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The close button must go through the window's normal close, so closeEvent runs exactly
        // once and the window is hidden.
        window.bar->BtnClose()->click();
        QCOMPARE(window.closeEvents, 1);
        QVERIFY(!window.isVisible());
    }

    void minimiseButtonMinimises() {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.bar->BtnMin()->click();
        // windowState is a flag set, so the minimised bit is tested on its own.
        QVERIFY(window.windowState() & Qt::WindowMinimized);
    }

    void sizingFrameEdges() {
        Window window;
        window.resize(400, 300);
        FramelessFrame* f = window.frame;
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        // EdgesAt works in window coordinates. The centre is no edge, and (1, 1) and (398, 298)
        // still count as corners, so the sizing band is at least two pixels wide.
        QCOMPARE(f->EdgesAt({200, 150}), Qt::Edges());
        QCOMPARE(f->EdgesAt({0, 150}), Qt::Edges(Qt::LeftEdge));
        QCOMPARE(f->EdgesAt({399, 150}), Qt::Edges(Qt::RightEdge));
        QCOMPARE(f->EdgesAt({200, 299}), Qt::Edges(Qt::BottomEdge));
        QCOMPARE(f->EdgesAt({1, 1}), Qt::Edges(Qt::TopEdge | Qt::LeftEdge));
        QCOMPARE(f->EdgesAt({398, 298}), Qt::Edges(Qt::BottomEdge | Qt::RightEdge));
    }

    void draggingTheRightEdgeResizes() {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(100, 100, 400, 300);
        // A press on the right edge followed by a 50 px move to the right widens the window from
        // 400 to 450, and its height stays the same.
        SendMouse(&window, QEvent::MouseButtonPress, {399, 150}, Qt::LeftButton, Qt::LeftButton);
        SendMouse(&window, QEvent::MouseMove, {449, 150}, Qt::NoButton, Qt::LeftButton);
        SendMouse(&window, QEvent::MouseButtonRelease, {449, 150}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window.width(), 450);
        QCOMPARE(window.height(), 300);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(CaptionBarTest)
#include "caption_bar_test.moc"
