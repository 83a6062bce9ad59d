// The mouse and the keyboard in the view, offscreen, with real events sent to the real widget:
// the wheel scrolls, Ctrl+wheel zooms around the pointer, the middle button drags, the keys
// zoom and scroll; a left press keeps its meanings in a taller view; the measuring mode shows
// the markers' readout in the tool bar. The measuring tools: zoom to fit (button and F), Shift+drag
// zooms to the selection, a left drag on an empty lane pans, markers dragged and snapped to
// edges with the A-B table over the view, the overview strip, the decoded-field bands, and the
// picture saves' extensions.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QTableWidget>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/qt/file_dialogs.h"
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

void MouseWith(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
}

// Pixels of the wave's colour (the default red) right of the drawing offset: none when every
// lane is blank.
int WavePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 20; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(255, 0, 0);
    return n;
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

    // End, and "0" after zooming in at the end, once left all four lanes blank.
    void endAndNormalSizeKeepTheCaptureInSight() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        auto* view = w.findChild<WaveView*>("Image1");
        view->setFocus();
        const Qt::Key keys[] = {Qt::Key_End, Qt::Key_Plus,  Qt::Key_Plus, Qt::Key_End,
                                Qt::Key_0,   Qt::Key_Minus, Qt::Key_End};
        for (Qt::Key k : keys) {
            QTest::keyClick(view, k);
            QVERIFY2(WavePixels(w.ViewImage()) > 200, qPrintable(QString("after key %1").arg(k)));
        }
        w.close();
    }

    // Shift and a drag select a span: it is shaded while dragged and shown whole once released;
    // 'F' and the fit button show the whole capture; a Shift click selects nothing.
    void shiftDragZoomsToTheSelectionAndFitShowsAll() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        auto* view = w.findChild<WaveView*>("Image1");
        auto* zoom = w.findChild<QComboBox*>("cmbZoom");
        auto* bar = w.findChild<QScrollBar*>("ScrollBar1");
        const QImage before = w.ViewImage();
        MouseWith(view, QEvent::MouseButtonPress, QPoint(105, 100), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        MouseWith(view, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        MouseWith(view, QEvent::MouseMove, QPoint(305, 100), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(w.ViewImage().pixel(210, 330) != before.pixel(210, 330));  // the shade under the drag
        QCOMPARE(view->ArmedDrag(), -1);  // no lane drag
        MouseWith(view, QEvent::MouseButtonRelease, QPoint(305, 100), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        // 5000 .. 15000 us: 10 ms fit 726 columns at 20 us a pixel ("250%"), centred.
        QCOMPARE(zoom->currentIndex(), 4);
        QVERIFY(qAbs(TimeUnder(w, 751 / 2) - 10000) <= 40);
        QCOMPARE(bar->value(), w.Model().GetView().Axis().Position());
        QCOMPARE(w.ViewImage().pixel(210, 330), before.pixel(210, 330));  // the shade is gone
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F);  // 200 ms: 500 us a pixel
        QCOMPARE(zoom->currentIndex(), 8);
        QCOMPARE(w.Model().GetView().Axis().Position(), 0);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 100));  // a click: no selection
        QCOMPARE(zoom->currentIndex(), 8);
        w.Model().View().SelectZoom(0);
        QTest::mouseClick(w.findChild<QToolButton*>("ZoomFitButton"), Qt::LeftButton);
        QCOMPARE(zoom->currentIndex(), 8);
        QCOMPARE(bar->value(), 0);
        w.close();
    }

    // A left drag where no lane holds a capture moves the view with the pointer; on a lane with
    // a capture the same press arms the lane's drag, as before.
    void leftDragOnAnEmptyLanePans() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        w.Model().Road().SetMenuLane(3);
        w.Model().Lanes().Clear();  // lane 4 empty
        auto* view = w.findChild<WaveView*>("Image1");
        auto* bar = w.findChild<QScrollBar*>("ScrollBar1");
        bar->setValue(1000);
        Mouse(view, QEvent::MouseButtonPress, QPoint(400, 250), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(view->ArmedDrag(), -1);
        Mouse(view, QEvent::MouseMove, QPoint(300, 250), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), 1100);
        Mouse(view, QEvent::MouseMove, QPoint(450, 250), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), 950);
        Mouse(view, QEvent::MouseButtonRelease, QPoint(450, 250), Qt::LeftButton, Qt::NoButton);
        Mouse(view, QEvent::MouseMove, QPoint(100, 250), Qt::NoButton, Qt::NoButton);
        QCOMPARE(bar->value(), 950);
        QCOMPARE(w.Model().GetView().Axis().Position(), 950);
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 30));  // lane 1 holds a capture
        QCOMPARE(view->ArmedDrag(), 0);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 30));
        QCOMPARE(bar->value(), 950);
        w.close();
    }

    // Markers follow the mouse, snap to the nearest edge, can be taken at their line with either
    // button, and the table of the span between them shows per lane over the view's lower right
    // corner (a panel of the window: it shows without a window manager too).
    void markersDragSnapAndFillTheTable() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Edges at 0, 9000, 13500, 14060, 14620, 15180, 16870, 17430 us.
        w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560});
        auto* view = w.findChild<WaveView*>("Image1");
        auto* panel = w.findChild<QWidget*>("MeasureWindow");
        QVERIFY(panel && !panel->isVisible());
        QTest::mouseClick(w.findChild<QToolButton*>("tbTest"), Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(w.Model().GetView().MarkerA(), 4750);
        Mouse(view, QEvent::MouseMove, QPoint(187, 100), Qt::NoButton, Qt::LeftButton);  // 9100 us
        QCOMPARE(w.Model().GetView().MarkerA(), 9000);
        Mouse(view, QEvent::MouseButtonRelease, QPoint(187, 100), Qt::LeftButton, Qt::NoButton);
        Mouse(view, QEvent::MouseButtonPress, QPoint(300, 100), Qt::RightButton, Qt::RightButton);
        Mouse(view, QEvent::MouseMove, QPoint(285, 100), Qt::NoButton, Qt::RightButton);  // 14000 us
        Mouse(view, QEvent::MouseButtonRelease, QPoint(285, 100), Qt::RightButton, Qt::NoButton);
        QCOMPARE(w.Model().GetView().MarkerB(), 14060);
        // B taken at its line with the left button: A stays.
        Mouse(view, QEvent::MouseButtonPress, QPoint(286, 100), Qt::LeftButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseMove, QPoint(340, 100), Qt::NoButton, Qt::LeftButton);  // 16750 us
        Mouse(view, QEvent::MouseButtonRelease, QPoint(340, 100), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w.Model().GetView().MarkerA(), 9000);
        QCOMPARE(w.Model().GetView().MarkerB(), 16870);
        // 9000 .. 16870: bursts start at 13500, 14620; 2 x 560 us of 7870.
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(view->geometry().contains(panel->geometry()));
        QVERIFY(panel->geometry().right() > view->geometry().center().x());
        QVERIFY(panel->geometry().bottom() > view->geometry().center().y());
        auto* grid = panel->findChild<QTableWidget*>("MeasurementGrid");
        QVERIFY(grid);
        QTRY_COMPARE(grid->item(0, 1)->text(), QString::fromUtf8("7870µs"));
        QCOMPARE(grid->item(0, 4)->text(), QString("2"));
        QCOMPARE(grid->item(0, 3)->text(), QString("14.2%"));
        QCOMPARE(grid->item(0, 2)->text(), QString("892.9Hz"));  // one burst every 1120 us
        // The texts show whole in the panel's cells.
        for (int c = 0; c < grid->columnCount(); ++c)
            QVERIFY2(grid->fontMetrics().horizontalAdvance(grid->item(0, c)->text()) < grid->columnWidth(c),
                     qPrintable(grid->item(0, c)->text()));
        // Markers under the panel move it to the lower left corner, where their flags show.
        Mouse(view, QEvent::MouseButtonPress, QPoint(700, 100), Qt::LeftButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, QPoint(700, 100), Qt::LeftButton, Qt::NoButton);
        Mouse(view, QEvent::MouseButtonPress, QPoint(650, 100), Qt::RightButton, Qt::RightButton);
        Mouse(view, QEvent::MouseButtonRelease, QPoint(650, 100), Qt::RightButton, Qt::NoButton);
        QCOMPARE(w.Model().GetView().MarkerB(), 32250);
        QTRY_VERIFY(panel->geometry().right() < view->geometry().center().x() + 100);
        QVERIFY(view->geometry().contains(panel->geometry()));
        QTest::mouseClick(w.findChild<QToolButton*>("tbNormal"), Qt::LeftButton);
        QTRY_VERIFY(!panel->isVisible());
        w.close();
    }

    // The overview strip shows the whole capture under the view; the window grows by its rows,
    // so the lanes keep their size, and a press on it moves the view there. Switched off, the
    // window and the picture are as before.
    void overviewStripMovesTheView() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        auto* view = w.findChild<WaveView*>("Image1");
        auto* bar = w.findChild<QScrollBar*>("ScrollBar1");
        auto* strip = w.findChild<QWidget*>("OverviewStrip");
        QVERIFY(strip && !strip->isVisible());
        const QSize windowBefore = w.size();
        const QImage pictureBefore = w.ViewImage();
        auto* button = w.findChild<QToolButton*>("OverviewButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(strip->isVisible());
        QTRY_COMPARE(view->height(), 335);
        QVERIFY(strip->geometry().top() > bar->geometry().bottom());
        QVERIFY(strip->geometry().bottom() < strip->parentWidget()->height());
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, 10));
        // The middle of 200 ms lies mid-page: 100 ms is column 2000 at 100 %.
        QVERIFY2(qAbs(bar->value() - (2000 - 375 + 5)) <= 4, qPrintable(QString::number(bar->value())));
        QCOMPARE(bar->value(), w.Model().GetView().Axis().Position());
        bar->setValue(0);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!strip->isVisible());
        QTRY_COMPARE(w.size(), windowBefore);
        QCOMPARE(w.ViewImage(), pictureBefore);
        w.close();
    }

    // The decoded fields as labelled bands over the bit labels; switched off, the picture is
    // exactly what it was.
    void fieldBandsButtonDrawsTheFields() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // An NEC frame: lead, 32 bits, stop.
        std::vector<int32_t> nec{9000, 4500};
        const uint32_t code = 0x00FF12ED;
        for (int i = 0; i < 32; ++i) {
            nec.push_back(560);
            nec.push_back(((code >> i) & 1) ? 1690 : 560);
        }
        nec.push_back(560);
        w.Model().AcceptCaptureMessage(nec);
        const QImage before = w.ViewImage();
        auto* button = w.findChild<QToolButton*>("FieldBandsButton");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(w.ViewImage() != before);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.ViewImage(), before);
        w.close();
    }

    // A JPEG named without an extension gets ".jpg", and the menu offers PNG with ".png".
    void picturesGetTheirExtension() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(LongCapture());
        auto old = SetFileDialogHandler([&](const FileDialogRequest&) {
            FileDialogAnswer a;
            a.path = dir.path() + "/view";
            return a;
        });
        auto* menu = w.findChild<QMenu*>("PopupMenu1");
        QVERIFY(menu);
        menu->findChild<QAction*>("BMPS1")->trigger();
        QVERIFY(QFileInfo::exists(dir.path() + "/view.jpg"));
        QVERIFY(!QFileInfo::exists(dir.path() + "/view"));
        QAction* png = menu->findChild<QAction*>("PNG1");
        QVERIFY(png);
        QVERIFY(menu->actions().contains(png));
        png->trigger();
        QVERIFY(QFileInfo::exists(dir.path() + "/view.png"));
        QCOMPARE(QImage(dir.path() + "/view.png").size(), w.ViewImage().size());
        SetFileDialogHandler(old);
        w.close();
    }
};

QTEST_MAIN(ViewInputTest)
#include "view_input_test.moc"
