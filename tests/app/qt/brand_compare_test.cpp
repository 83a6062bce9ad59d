// Comparing lanes that hold frames of one air-conditioner brand, through the channel menu with
// real clicks: the comparison window names the settings that differ and the bits that carry
// them, in Chinese and, after the language switch, in English.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "aircon/aircon.h"
#include "app/qt/analysis_panels.h"
#include "app/qt/main_window.h"
#include "app/qt/message_box.h"

using namespace vireo;

namespace {

std::vector<int32_t> Frame(const char* text) { return aircon::GenerateAirConditionerFromText(text).levels; }

// Right click on the view, then a left click on the menu's "compare" item.
void CompareThroughTheMenu(MainWindow& w) {
    auto* image = w.findChild<QWidget*>("Image1");
    QTest::mousePress(image, Qt::RightButton, {}, QPoint(50, 30));
    auto* menu = w.findChild<QMenu*>("PopupMenu1");
    QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    auto* item = menu->findChild<QAction*>("CompareLanes");
    QVERIFY(item && item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(w.CompareWindow() && w.CompareWindow()->isVisible());
}

}  // namespace

class BrandCompareTest : public QObject {
    Q_OBJECT

    MessageNames names_{"VireoCmpTest-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitCmpTest-" + QString::number(QCoreApplication::applicationPid())};

private slots:
    void initTestCase() {
        SetMessageHandler([](MessageKind, const QString&) { return true; });
    }

    void settingsThatDifferAreNamed() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini",
                            dir.filePath("language.ini")));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Lanes 2..4 take the three frames; lane 1 stays empty.
        w.Model().Road().Lane(0).mode = SourceMode::None;
        for (int lane = 1; lane < kLaneCount; ++lane) w.Model().Road().Lane(lane).mode = SourceMode::Scroll;
        for (const char* text : {"TCL112 mode=cool temperature=24 fan=auto", "TCL112 mode=cool temperature=27 fan=auto",
                                 "TCL112 mode=heat temperature=24 fan=auto"})
            w.Model().AcceptCaptureMessage(Frame(text));
        CompareThroughTheMenu(w);
        auto* note = w.CompareWindow()->findChild<QPlainTextEdit*>("CompareNote");
        QVERIFY(note);
        const QString chinese = note->toPlainText();
        QVERIFY2(chinese.contains(QString::fromUtf8("TCL112 的设置有差别：")), qPrintable(chinese));
        QVERIFY2(chinese.contains(QString::fromUtf8("模式：通道2 制冷 / 通道3 制冷 / 通道4 制热")),
                 qPrintable(chinese));
        QVERIFY2(chinese.contains(QString::fromUtf8("温度：通道2 24 °C / 通道3 27 °C / 通道4 24 °C")),
                 qPrintable(chinese));
        QVERIFY2(!chinese.contains(QString::fromUtf8("风速：")), qPrintable(chinese));
        // The differing bits are named by the setting they carry.
        QVERIFY2(chinese.contains(QString::fromUtf8(": 温度")), qPrintable(chinese));
        QVERIFY2(chinese.contains(QString::fromUtf8(": 模式")), qPrintable(chinese));
        QVERIFY(w.CompareWindow()->Table()->rowCount() == 3);

        w.CompareWindow()->close();
        w.ChooseLanguage(2);
        CompareThroughTheMenu(w);
        const QString english = note->toPlainText();
        QVERIFY2(english.contains("Mode: Channel 2 cool / Channel 3 cool / Channel 4 heat"), qPrintable(english));
        QVERIFY2(english.contains("Temperature: Channel 2 24 °C / Channel 3 27 °C / Channel 4 24 °C"),
                 qPrintable(english));
        QVERIFY2(english.contains(": Temperature"), qPrintable(english));
        w.close();
    }
};

QTEST_MAIN(BrandCompareTest)
#include "brand_compare_test.moc"
