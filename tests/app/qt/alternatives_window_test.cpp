// The window's side of the further rows: the channel menu's "also decodes as" submenu on a lane
// whose capture several rows decode, choosing one of them, the "+N" in the status line's data,
// and the receiver-compensation check box. With VIREO_ALTERNATIVES_SHOT set to a file name the
// screen is saved there with the submenu open (run under an X server to look at it).
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "decode/protocol_table.h"
#include "decode/shown_result.h"
#include "ui/qt/my_check_box.h"
#include "support/pulse_distance.h"

using namespace vireo;

namespace {

std::vector<int32_t> Nec(uint8_t key) { return test::NecKeyLevels(key); }

}  // namespace

class AlternativesWindowTest : public QObject {
    Q_OBJECT

    MessageNames names_{"VireoAltTest-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitAltTest-" + QString::number(QCoreApplication::applicationPid())};

private slots:
    void initTestCase() {
        SetMessageHandler([](MessageKind, const QString&) { return true; });
    }

    void submenuShowsAndChoosesTheFurtherRows() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(Nec(0x12));
        const Channel& lane = w.Model().Road().Lane(0);
        QCOMPARE(lane.protocolRow, 7);
        QCOMPARE(ShownFormatText(lane, w.Model().Texts()), std::string(ProtocolRowName(7)) + " +3");

        auto* image = w.findChild<QWidget*>("Image1");
        QTest::mousePress(image, Qt::RightButton, {}, QPoint(50, 30));
        auto* menu = w.findChild<QMenu*>("PopupMenu1");
        QTRY_VERIFY(menu->isVisible());
        auto* also = menu->findChild<QMenu*>("AlsoDecodesAs");
        QVERIFY(also);
        QCOMPARE(also->title(), QString::fromUtf8("也可解码为"));
        QVERIFY(also->menuAction()->isEnabled());
        const QList<QAction*> items = also->actions();
        QCOMPARE(items.size(), 3);
        QVERIFY(items[1]->text().startsWith(QString::fromUtf8(ProtocolRowName(9).data())));

        if (const QByteArray shot = qgetenv("VIREO_ALTERNATIVES_SHOT"); !shot.isEmpty()) {
            also->popup(menu->geometry().topRight() + QPoint(0, menu->actionGeometry(also->menuAction()).top()));
            QTest::qWait(400);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shot));
        }
        also->hide();
        menu->hide();
        items[1]->trigger();
        QCOMPARE(lane.protocolRow, 9);

        // A lane no further row decodes: the submenu is there, disabled.
        w.Model().Road().SetMenuLane(0);
        w.Model().AcceptCaptureMessage({100, 100, 100});
        QTest::mousePress(image, Qt::RightButton, {}, QPoint(50, 30));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(!also->menuAction()->isEnabled());
        QCOMPARE(also->actions().size(), 0);
        menu->hide();
        w.close();
    }

    void compensationCheckBoxDrivesTheSetting() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        auto* check = w.findChild<TMyCheckBox*>("ReceiverCompensation");
        QVERIFY(check);
        QVERIFY(!check->Checked());
        QCOMPARE(check->text(), QString::fromUtf8(w.Model().Texts().Get("sReceiverCompensation").c_str()));
        if (const QByteArray shot = qgetenv("VIREO_ALTERNATIVES_SHOT"); !shot.isEmpty()) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
            QTest::qWait(200);
            w.grab().save(QString::fromLocal8Bit(shot) + ".settings.png");
        }
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(w.Model().GetSettings().decode.receiverCompensation);
        QVERIFY(w.Model().Decoding().options.compensate);
        w.close();
    }

    // A changed decode setting reaches what the lanes already show through Refresh (the switch
    // itself decodes nothing again); before, Refresh only averaged and the capture had to be
    // opened again.
    void refreshDecodesTheLanesAgainWithTheSettingsNowInForce() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(test::StretchedRc5Levels());
        QCOMPARE(w.Model().Road().Lane(0).protocolRow, 0);
        auto* check = w.findChild<TMyCheckBox*>("ReceiverCompensation");
        w.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(w.Model().GetSettings().decode.receiverCompensation);
        QCOMPARE(w.Model().Road().Lane(0).protocolRow, 0);
        const QImage before = w.ViewImage();
        auto* menu = w.findChild<QMenu*>("PopupMenu1");
        menu->findChild<QAction*>("N24")->trigger();
        for (int lane = 0; lane < kLaneCount; ++lane) {
            QCOMPARE(w.Model().Road().Lane(lane).protocolRow, 1);
            QCOMPARE(w.Model().Road().Lane(lane).compensationUs, 150);
        }
        QVERIFY(w.ViewImage() != before);  // the status lines name what decodes now
        // Switched off again, Refresh takes the decode back.
        QTest::mouseClick(check, Qt::LeftButton);
        menu->findChild<QAction*>("N24")->trigger();
        QCOMPARE(w.Model().Road().Lane(0).protocolRow, 0);
        w.close();
    }
};

QTEST_MAIN(AlternativesWindowTest)
#include "alternatives_window_test.moc"
