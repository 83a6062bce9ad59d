// The window's side of the protocol library: the result line for a capture no row decodes, the
// channel menu's "protocol library…" list, the generate dialog driven with real clicks and keys
// (a protocol and an air-conditioner brand, a value out of range), and the brand grid of the
// air-conditioner tab. With VIREO_LIBRARY_SHOTS set to a folder, the dialog and the window with
// the brand grid are saved there (run under an X server to look at them).
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt/generate_dialog.h"
#include "app/qt/main_window.h"
#include "app/qt/message_box.h"
#include "app/remote_exports.h"
#include "protocols/protocol_library.h"

using namespace vireo;

namespace {

std::vector<int32_t> Capture(const char* text) {
    std::vector<int32_t> levels = protocols::GenerateFromText(text).levels;
    levels.pop_back();
    return levels;
}

// The shipped language file in the data folder, so the window can switch to English.
void CopyLanguageFile(const QTemporaryDir& dir) {
    QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini", dir.filePath("language.ini"));
}

QString Shots() { return QString::fromLocal8Bit(qgetenv("VIREO_LIBRARY_SHOTS")); }

// Opens the channel menu on lane 1 with a right click, as the user does.
QMenu* OpenChannelMenu(MainWindow& w) {
    auto* image = w.findChild<QWidget*>("Image1");
    QTest::mousePress(image, Qt::RightButton, {}, QPoint(50, 30));
    auto* menu = w.findChild<QMenu*>("PopupMenu1");
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return nullptr;
    return menu;
}

QString GridText(QTableWidget* grid) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (auto* item = grid->item(r, c)) cells << item->text();
    return cells.join('|');
}

}  // namespace

class LibraryWindowTest : public QObject {
    Q_OBJECT

    MessageNames names_{"VireoLibTest-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitLibTest-" + QString::number(QCoreApplication::applicationPid())};

private slots:
    void initTestCase() {
        SetMessageHandler([](MessageKind, const QString&) { return true; });
    }

    void resultLineAndTheLaneList() {
        QTemporaryDir dir;
        CopyLanguageFile(dir);
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A row's capture: one line, as before.
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=0 S=255 F=18"));
        QCOMPARE(w.ResultLines(true).size(), 1);
        // No row's: the library's best decode on a line of its own.
        w.Model().AcceptCaptureMessage(Capture("XMP D=1 S=2 F=3"));
        const QStringList lines = w.ResultLines(true);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.last(), QString::fromUtf8("协议库: XMP D=1 S=2 F=3 OEM=68"));

        // The channel menu lists every library decode of the lane.
        QMenu* menu = OpenChannelMenu(w);
        QVERIFY(menu);
        auto* item = menu->findChild<QAction*>("LibraryDecodesItem");
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QString::fromUtf8("协议库…"));
        menu->hide();
        item->trigger();
        QDialog* list = w.LibraryDecodesWindow();
        QVERIFY(list && list->isVisible());
        auto* box = list->findChild<QListWidget*>("LibraryDecodesList");
        QVERIFY(box->count() >= 1);
        QVERIFY(box->item(0)->text().startsWith("XMP D=1 S=2 F=3"));
        QCOMPARE(list->windowTitle(), QString::fromUtf8("协议库解码 - 通道1"));
        // A capture the library does not know: said so.
        w.Model().AcceptCaptureMessage({300, 300, 300});
        w.ShowLibraryDecodes(0);
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->item(0)->text(), QString::fromUtf8("协议库中没有协议与这个波形相符。"));
        // Which remote: the same window lists the candidates, or says none matched.
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=0 S=255 F=18"));
        qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());  // the index's cache stays in the test's folder
        w.ShowRemoteCandidates(0);
        QVERIFY(box->count() >= 1);
        QCOMPARE(list->windowTitle(), QString::fromUtf8("发出这个波形的遥控器 - 通道1"));
        // English: the menu's words follow the language.
        w.ChooseLanguage(2);
        QCOMPARE(item->text(), QString("Protocol library…"));
        w.close();
    }

    void exportMenusForTheTools() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=0 S=255 F=18"));
        QMenu* menu = OpenChannelMenu(w);
        QVERIFY(menu);
        auto* tools = menu->findChild<QMenu*>("ExportForToolMenu");
        QVERIFY(tools && tools->menuAction()->isEnabled());
        QStringList names;
        for (QAction* a : tools->actions()) names << a->text();
        QCOMPARE(names, QStringList({"lircd", "broadlink", "arduino", "esp8266", "esphome", "tasmota", "irdb"}));
        menu->hide();
        // What an item writes: the lane's capture as that tool's file.
        const QString path = dir.filePath("lane.conf");
        QVERIFY(w.WriteRemoteExport(RemoteFormat::Lircd, LaneExportCaptures(w.Model().Road().Lane(0)), path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray conf = f.readAll();
        QVERIFY(conf.contains("begin remote") && conf.contains("end remote"));
        // The favourites' menu offers the same formats once there is a favourite.
        w.Model().Road().SetMenuLane(0);
        w.Model().Lanes().AddToFavourites(0);
        QCOMPARE(FavouriteExportCaptures(w.Model().GetLibrary().Favourites()).size(), std::size_t(1));
        auto* favourites = w.findChild<QMenu*>("ExportFavouritesForToolMenu");
        QVERIFY(favourites);
        QCOMPARE(favourites->actions().size(), 7);
        // A folder that cannot be written: said, not claimed.
        QVERIFY(!w.WriteRemoteExport(RemoteFormat::Esphome, LaneExportCaptures(w.Model().Road().Lane(0)),
                                     dir.filePath("missing/x.yaml")));
        w.close();
    }

    void generateDialogPlacesAProtocolsSignal() {
        QTemporaryDir dir;
        CopyLanguageFile(dir);
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMenu* menu = OpenChannelMenu(w);
        QVERIFY(menu);
        auto* item = menu->findChild<QAction*>("GenerateItem");
        QVERIFY(item);
        menu->hide();
        item->trigger();
        GenerateDialog* d = w.GenerateWindow();
        QVERIFY(d && d->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(d->Select("NEC1"));
        auto* fieldD = d->findChild<QLineEdit*>("GenerateField_D");
        auto* fieldF = d->findChild<QLineEdit*>("GenerateField_F");
        QVERIFY(fieldD && fieldF);
        fieldD->selectAll();
        QTest::keyClicks(fieldD, "0x20");
        fieldF->selectAll();
        QTest::keyClicks(fieldF, "300");  // out of range: the dialog says so, nothing is placed
        auto* place = d->findChild<QPushButton*>("GeneratePlace");
        QTest::mouseClick(place, Qt::LeftButton);
        auto* error = d->findChild<QLabel*>("GenerateError");
        QVERIFY2(error->text().contains("F"), qPrintable(error->text()));
        QCOMPARE(w.Model().Road().Lane(0).capture.count, 0);
        fieldF->selectAll();
        QTest::keyClicks(fieldF, "26");
        auto* repeats = d->findChild<QSpinBox*>("GenerateRepeats");
        repeats->setValue(2);
        QVERIFY(fieldD->isVisible());  // fields made after the dialog showed are shown too
        if (!Shots().isEmpty()) d->grab().save(QDir(Shots()).filePath("generate_protocol.png"));
        QTest::mouseClick(place, Qt::LeftButton);
        QVERIFY(error->text().isEmpty());
        // Lane 1 (the menu's lane) took it as an opened file and the row decodes it.
        const Channel& lane = w.Model().Road().Lane(0);
        QCOMPARE(lane.mode, SourceMode::File);
        QCOMPARE(lane.protocolRow, 7);
        QCOMPARE(lane.keyCode, 26);
        QCOMPARE(lane.customCode & 0xFF, 0x20);
        // From there it is exported like any capture.
        QVERIFY(!w.Model().Lanes().LaneText(0, IrFormat::Pronto).empty());
        w.close();
    }

    void remoteEmulatorAndTheBrandGrid() {
        QTemporaryDir dir;
        CopyLanguageFile(dir);
        MainWindow w(dir.path(), nullptr, names_);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ShowGenerateDialog(1);
        GenerateDialog* d = w.GenerateWindow();
        auto* kind = d->findChild<QComboBox*>("GenerateKind");
        kind->setCurrentIndex(1);
        QCOMPARE(d->CurrentKind(), GenerateDialog::Kind::Brand);
        QVERIFY(d->Select("Daikin"));
        auto* mode = d->findChild<QComboBox*>("GenerateField_mode");
        auto* temperature = d->findChild<QDoubleSpinBox*>("GenerateField_temperature");
        QVERIFY(mode && temperature);
        QCOMPARE(mode->itemText(mode->findData("heat")), QString::fromUtf8("制热"));
        mode->setCurrentIndex(mode->findData("heat"));
        temperature->setValue(22);
        if (!Shots().isEmpty()) d->grab().save(QDir(Shots()).filePath("generate_brand.png"));
        QTest::mouseClick(d->findChild<QPushButton*>("GeneratePlace"), Qt::LeftButton);
        QCOMPARE(w.Model().Road().Lane(1).mode, SourceMode::File);
        QVERIFY(w.Model().Road().Lane(1).capture.count > 100);
        d->close();

        // The air-conditioner tab shows the brand's grid in the interface language.
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        tabs->setCurrentWidget(w.findChild<QWidget*>("TabSheet9"));
        auto* grid = w.findChild<QTableWidget*>("BrandGrid");
        QVERIFY(grid && grid->isVisible());
        QVERIFY(!w.findChild<QTableWidget*>("StringGrid1") || !w.findChild<QTableWidget*>("StringGrid1")->isVisible());
        const QString text = GridText(grid);
        QVERIFY2(text.startsWith(QString::fromUtf8("品牌|Daikin|校验和|正确")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("模式|制热")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("温度|22 °C")), qPrintable(text));
        QTest::qWait(50);  // the view's redraw waits for the frame's end
        if (!Shots().isEmpty()) w.grab().save(QDir(Shots()).filePath("brand_grid.png"));
        w.ChooseLanguage(2);
        QVERIFY2(GridText(grid).contains("Mode|heat"), qPrintable(GridText(grid)));
        // A capture that is no brand's: the built-in grid is back.
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=0 S=255 F=18"));
        QVERIFY(!grid->isVisible());
        w.close();
    }
};

QTEST_MAIN(LibraryWindowTest)
#include "library_window_test.moc"
