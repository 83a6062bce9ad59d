// The mouse and the keyboard in the view, offscreen, with real events sent to the real widget:
// the wheel scrolls, Ctrl+wheel zooms around the pointer, the middle button drags, the keys
// zoom and scroll; a left press keeps its meanings in a taller view; the measuring mode shows
// the markers' readout in the tool bar.
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"
#include "view/marker_readout.h"

using namespace vireo;

namespace {

// 200 levels of 1 ms: 4000 pixels at 100 %.
std::vector<int32_t> LongCapture() { return std::vector<int32_t>(200, 1000); }

void Wheel(QWidget* w, QPoint pos, int angle, Qt::KeyboardModifiers mods = {}) {
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The time drawn under column x.
int64_t TimeUnder(const MainWindow& w, int x) {
    const TimeAxis& axis = w.Model().GetView().Axis();
    return int64_t(axis.Scale()) * (int64_t(x) + axis.Position() - 5);
}

}  // namespace

class ViewInputTest : public QObject {
    Q_OBJECT

private:
    MessageNames names_{"VireoInput-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitInput-" + QString::number(QCoreApplication::applicationPid())};

private slots:
    void initTestCase() {
        SetMessageHandler([](MessageKind, const QString&) { return true; });
    }

    void wheelScrollsAndCtrlWheelZoomsAroundThePointer() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        auto* view = w.findChild<WaveView*>("Image1");
        auto* bar = w.findChild<QScrollBar*>("ScrollBar1");
        auto* zoom = w.findChild<QComboBox*>("cmbZoom");
        QCOMPARE(bar->maximum(), 4000 + 25 - 751);  // End shows the last edge 20 columns inside

        // Turned towards the user, the wheel goes on in time by a tenth of the view a notch;
        // a fine wheel's half notches add up; away from the user it goes back, not before 0.
        Wheel(view, QPoint(300, 100), -120);
        QCOMPARE(bar->value(), 75);
        Wheel(view, QPoint(300, 100), -60);
        QCOMPARE(bar->value(), 75);
        Wheel(view, QPoint(300, 100), -60);
        QCOMPARE(bar->value(), 150);
        Wheel(view, QPoint(300, 100), 360);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.Model().GetView().Axis().Position(), 0);

        // With Ctrl the wheel steps through the zoom box, the time under the pointer staying
        // within a pixel of the new zoom.
        bar->setValue(1000);
        struct Step {
            int angle;
            int x;
            int index;
        } steps[] = {{120, 400, 4}, {240, 650, 2}, {-120, 20, 3}, {-480, 20, 7}};
        for (const Step& s : steps) {
            const int64_t before = TimeUnder(w, s.x);
            Wheel(view, QPoint(s.x, 100), s.angle, Qt::ControlModifier);
            QCOMPARE(zoom->currentIndex(), s.index);
            const int64_t after = TimeUnder(w, s.x);
            // As far as the scroll range reaches: it ends where the capture's end is in sight.
            if (w.Model().GetView().Axis().Position() < w.Model().GetView().Axis().Scroll().maximum)
                QVERIFY2(after <= before && after > before - w.Model().GetView().Axis().Scale(),
                         qPrintable(QString("%1 us became %2 us").arg(before).arg(after)));
            QCOMPARE(bar->value(), w.Model().GetView().Axis().Position());
        }
        QCOMPARE(w.ViewImage().size(), view->size());
        w.close();
    }

    void middleButtonDragsAndKeysStep() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        auto* view = w.findChild<WaveView*>("Image1");
        auto* bar = w.findChild<QScrollBar*>("ScrollBar1");
        auto* zoom = w.findChild<QComboBox*>("cmbZoom");
        bar->setValue(1000);

        // The picture follows the pointer: dragged 100 pixels left, later times come in.
        Mouse(view, QEvent::MouseButtonPress, QPoint(400, 100), Qt::MiddleButton, Qt::MiddleButton);
        Mouse(view, QEvent::MouseMove, QPoint(350, 110), Qt::NoButton, Qt::MiddleButton);
        Mouse(view, QEvent::MouseMove, QPoint(300, 120), Qt::NoButton, Qt::MiddleButton);
        QCOMPARE(bar->value(), 1100);
        Mouse(view, QEvent::MouseMove, QPoint(340, 120), Qt::NoButton, Qt::MiddleButton);
        QCOMPARE(bar->value(), 1060);
        Mouse(view, QEvent::MouseButtonRelease, QPoint(340, 120), Qt::MiddleButton, Qt::NoButton);
        Mouse(view, QEvent::MouseMove, QPoint(100, 120), Qt::NoButton, Qt::NoButton);
        QCOMPARE(bar->value(), 1060);

        // The keys, with the focus in the view.
        view->setFocus();
        QVERIFY(view->hasFocus());
        struct Key {
            Qt::Key key;
            int index;
            int position;
        } keys[] = {
            {Qt::Key_Right, 5, 1070}, {Qt::Key_Left, 5, 1060}, {Qt::Key_PageDown, 5, 1435}, {Qt::Key_PageUp, 5, 1060},
            {Qt::Key_End, 5, 3274},   {Qt::Key_Home, 5, 0},    {Qt::Key_Plus, 4, 0},        {Qt::Key_Plus, 3, 0},
            {Qt::Key_Minus, 4, 0},    {Qt::Key_0, 5, 0},       {Qt::Key_Minus, 6, 0},       {Qt::Key_Equal, 5, 0},
        };
        for (const Key& k : keys) {
            QTest::keyClick(view, k.key);
            QCOMPARE(zoom->currentIndex(), k.index);
            QCOMPARE(bar->value(), k.position);
        }
        // Keys with Ctrl are not the view's.
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoom->currentIndex(), 5);
        w.close();
    }

    // In a window 200 rows taller each lane is 50 rows taller: a left press picks the lane drawn
    // there and arms its drag; in the measuring mode presses set the markers and the tool bar
    // reads them out, on two lines at the designed width and one in a wider window.
    void leftPressAndTheReadout() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560});  // every lane is a sampler lane
        auto* view = w.findChild<WaveView*>("Image1");
        auto* readout = w.findChild<QLabel*>("lbMeasure");
        QVERIFY(readout && readout->isHidden());
        CaptureRoad& a = w.Model().Road();
        QVERIFY(a.Lane(1).capture.count != 0);

        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 250));  // lane 3 at the designed size
        QCOMPARE(a.MenuLane(), 3);
        QCOMPARE(view->ArmedDrag(), 3);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 250));
        // The view takes half of a taller window's extra height (the panels below the rest).
        w.resize(w.size() + QSize(0, 400));
        QTRY_COMPARE(view->height(), 335 + 200);
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 250));  // now lane 1
        QCOMPARE(a.MenuLane(), 1);
        QCOMPARE(view->ArmedDrag(), 1);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 250));
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 525));  // the band below the lanes
        QCOMPARE(a.MenuLane(), 1);
        QCOMPARE(view->ArmedDrag(), -1);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 525));
        w.resize(w.size() - QSize(0, 400));
        QTRY_COMPARE(view->height(), 335);

        // The readout follows the view's redraws, at most one a frame.
        QTest::mouseClick(w.findChild<QToolButton*>("tbTest"), Qt::LeftButton);
        QTRY_VERIFY(readout->isVisible());
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(25, 100));  // A at 1000 us
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(275, 100));  // B at 13500 us
        QCOMPARE(w.Model().GetView().MarkerA(), 1000);
        QCOMPARE(w.Model().GetView().MarkerB(), 13500);
        QCOMPARE(view->ArmedDrag(), -1);
        const MarkerReadoutTexts texts = MarkerReadoutText(ReadMarkers(a.Channels(), 1000, 13500), w.Model().Texts());
        QVERIFY(QString::fromStdString(texts.time).contains(QString::fromUtf8("12.500ms")));
        QVERIFY(QString::fromStdString(texts.time).contains(QString::fromUtf8("80.00Hz")));
        QVERIFY(QString::fromStdString(texts.levels).contains(QString::fromUtf8("1:2  2:2  3:2  4:2")));
        QTRY_COMPARE(readout->text(), QString::fromStdString(texts.time + "\n" + texts.levels));
        QVERIFY(readout->geometry().right() < w.findChild<QWidget*>("ToolBar1")->width());

        w.resize(w.size() + QSize(400, 0));
        QTRY_COMPARE(view->width(), 751 + 400);
        QTRY_COMPARE(readout->text(), QString::fromStdString(texts.time + "    " + texts.levels));

        QTest::mouseClick(w.findChild<QToolButton*>("tbNormal"), Qt::LeftButton);
        QTRY_VERIFY(!readout->isVisible());
        w.close();
    }
};

QTEST_MAIN(ViewInputTest)
#include "view_input_test.moc"
