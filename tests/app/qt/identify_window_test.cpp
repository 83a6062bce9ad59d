// Naming remotes in the window, driven with real clicks: the identify panel follows each capture
// (its best candidates), "import this remote" puts every button into the favourites or capture
// files, the settings tab's identify folders rebuild the index, and without any database the
// panel and the channel menu's list say so. With VIREO_IDENTIFY_SHOTS set to a folder, the panel
// and the settings tab are saved there (run under an X server to look at them).
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/qt/file_dialogs.h"
#include "app/qt/identify_folders_box.h"
#include "app/qt/identify_panel.h"
#include "app/qt/main_window.h"
#include "app/qt/message_box.h"
#include "protocols/protocol_library.h"
#include "store/capture_file.h"
#include "store/gbk_text.h"

using namespace vireo;

namespace {

std::vector<int32_t> Capture(const char* text) {
    std::vector<int32_t> levels = protocols::GenerateFromText(text).levels;
    levels.pop_back();
    return levels;
}

// A folder of remote files: a keymap of three buttons (one name longer than a record holds) and
// a LIRC remote known by its own timings.
QString MakeDatabase(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath("db/omega");
    QFile keymap(dir.filePath("db/omega/omega.toml"));
    keymap.open(QIODevice::WriteOnly);
    keymap.write(
        "[[protocols]]\nname = \"omega_nec\"\nprotocol = \"nec\"\n[protocols.scancodes]\n"
        "0x6b12 = \"KEY_POWER\"\n0x6b13 = \"KEY_MUTE\"\n0x6b14 = \"KEY_CHANNEL_UP_ON_THE_SIDE_OF_IT\"\n");
    keymap.close();
    return dir.filePath("db");
}

QString Shots() { return QString::fromLocal8Bit(qgetenv("VIREO_IDENTIFY_SHOTS")); }

void ShowTab(QTabWidget* tabs, QWidget* page) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
}

// Clicks an item of the tool button's menu as a person does: the button opens it, the item is
// clicked once it shows.
void ClickMenuItem(QToolButton* button, const char* item) {
    QTimer::singleShot(50, button, [button, item] {
        auto* menu = button->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return;
        auto* action = menu->findChild<QAction*>(item);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class IdentifyWindowTest : public QObject {
    Q_OBJECT

    MessageNames names_{"VireoIdTest-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitIdTest-" + QString::number(QCoreApplication::applicationPid())};
    QStringList messages_;

private slots:
    void initTestCase() {
        SetMessageHandler([this](MessageKind, const QString& text) {
            messages_ << text;
            return true;
        });
        // Whatever this machine has installed, the window sees only the test's folders.
        qputenv("VIREO_REMOTE_DATABASES", "");
    }

    void thePanelFollowsCapturesAndImportsTheRemote() {
        QTemporaryDir dir;
        qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());
        const QString db = MakeDatabase(dir);
        QFile ini(dir.filePath("ir.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(("[Files]\nIdentifyFolders=" + db + "\n").toUtf8());
        ini.close();
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        IdentifyPanel* panel = w.IdentifyWindow();
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        ShowTab(tabs, panel);
        QVERIFY(panel->isVisible());
        // Built in the background; then it waits for a capture.
        QVERIFY(QTest::qWaitFor([panel] { return panel->Status()->text().startsWith(QString::fromUtf8("等待波形")); }));
        QVERIFY(!panel->ImportButton()->isEnabled());

        w.Model().AcceptCaptureMessage(Capture("NEC1 D=107 F=18"));
        QTableWidget* table = panel->Table();
        QVERIFY(QTest::qWaitFor([table] { return table->rowCount() > 0 && table->item(0, 2)->text() == "KEY_POWER"; }));
        QCOMPARE(table->item(0, 0)->text(), QString("omega"));
        QCOMPARE(table->item(0, 1)->text(), QString("omega_nec"));
        QVERIFY(table->item(0, 3)->text().toDouble() > 0.9);
        // The next capture: the panel follows it.
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=107 F=19"));
        QVERIFY(QTest::qWaitFor([table] { return table->item(0, 2)->text() == "KEY_MUTE"; }));
        // A capture no remote sends: said so.
        w.Model().AcceptCaptureMessage({300, 300, 300});
        QVERIFY(QTest::qWaitFor([table] { return table->rowCount() == 0; }));
        QVERIFY(panel->Status()->text().startsWith(QString::fromUtf8("没有找到相符的遥控器")));
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=107 F=18"));
        QVERIFY(QTest::qWaitFor([table] { return table->rowCount() > 0; }));

        // Import into the favourites: every button, named by the file, generated by the library.
        QVERIFY(panel->ImportButton()->isEnabled());
        const std::size_t before = w.Model().GetLibrary().Favourites().Count();
        messages_.clear();
        ClickMenuItem(panel->ImportButton(), "ImportToFavouritesItem");
        QVERIFY(QTest::qWaitFor([this] { return !messages_.isEmpty(); }));
        const auto& favourites = w.Model().GetLibrary().Favourites();
        QCOMPARE(favourites.Count(), before + 3);
        QCOMPARE(QString::fromStdString(favourites.At(before).NameBytes()), QString("KEY_POWER"));
        QCOMPARE(QString::fromStdString(favourites.At(before + 2).NameBytes()),
                 QString("KEY_CHANNEL_UP_ON_THE_SIDE_OF"));
        const auto power = Capture("NEC1 D=107 F=18");
        QCOMPARE(favourites.At(before).LevelCount(), power.size());
        QVERIFY(std::equal(power.begin(), power.end(), favourites.At(before).levels.begin()));
        QVERIFY2(
            messages_.last().contains(QString::fromUtf8("已导入 3 个按键（omega omega_nec），其中 3 个由协议库生成")),
            qPrintable(messages_.last()));
        QCOMPARE(w.findChild<QListWidget*>("lbLib")->count(), int(favourites.Count()));

        // As capture files into a folder the user picks; an existing file is never replaced.
        QDir(dir.path()).mkpath("out");
        QFile taken(dir.filePath("out/KEY_POWER.wir"));
        taken.open(QIODevice::WriteOnly);
        taken.write("mine");
        taken.close();
        const QString out = dir.filePath("out");
        SetFileDialogHandler([out](const FileDialogRequest& r) {
            return FileDialogAnswer{r.folder ? out : QString(), 0};
        });
        messages_.clear();
        ClickMenuItem(panel->ImportButton(), "ImportToFilesItem");
        QVERIFY(QTest::qWaitFor([this] { return !messages_.isEmpty(); }));
        SetFileDialogHandler({});
        QCOMPARE(
            QDir(out).entryList({"*.wir"}, QDir::Files, QDir::Name),
            QStringList({"KEY_CHANNEL_UP_ON_THE_SIDE_OF_IT.wir", "KEY_MUTE.wir", "KEY_POWER.wir", "KEY_POWER_2.wir"}));
        CaptureRecord record;
        QVERIFY(ReadCaptureFile(dir.filePath("out/KEY_POWER_2.wir").toStdString(), record));
        QCOMPARE(record.LevelCount(), power.size());
        taken.open(QIODevice::ReadOnly);
        QCOMPARE(taken.readAll(), QByteArray("mine"));

        if (!Shots().isEmpty()) {
            ShowTab(tabs, panel);
            QTest::qWait(100);
            w.grab().save(Shots() + "/identify_panel.png");
        }
        w.close();
    }

    void withoutADatabaseItSaysSoAndTheSettingsFoldersRebuildTheIndex() {
        QTemporaryDir dir;
        qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());
        const QString db = MakeDatabase(dir);
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        IdentifyPanel* panel = w.IdentifyWindow();
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        ShowTab(tabs, panel);
        const QString none = QString::fromUtf8("没有找到遥控器数据库");
        QVERIFY(QTest::qWaitFor([panel, none] { return panel->Status()->text().startsWith(none); }));
        w.Model().AcceptCaptureMessage(Capture("NEC1 D=107 F=18"));
        QTest::qWait(50);
        QVERIFY(panel->Status()->text().startsWith(none));
        QCOMPARE(panel->Table()->rowCount(), 0);
        // The channel menu's list says it too.
        w.ShowRemoteCandidates(0);
        auto* list = w.LibraryDecodesWindow()->findChild<QListWidget*>("LibraryDecodesList");
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith(none));
        w.LibraryDecodesWindow()->hide();

        // The panel's "remote folders…": a folder added with the list's button.
        QTest::mouseClick(panel->FoldersButton(), Qt::LeftButton);
        auto* dialog = w.findChild<QDialog*>("IdentifyFoldersDialog");
        QVERIFY(dialog && dialog->isVisible());
        auto* dialogBox = dialog->findChild<IdentifyFoldersBox*>();
        SetFileDialogHandler([db](const FileDialogRequest& r) {
            return FileDialogAnswer{r.folder ? db : QString(), 0};
        });
        QTest::mouseClick(dialogBox->findChild<QToolButton*>("AddIdentifyFolderButton"), Qt::LeftButton);
        SetFileDialogHandler({});
        QCOMPARE(dialogBox->List()->count(), 1);
        QCOMPARE(dialogBox->List()->item(0)->text(), QDir::cleanPath(db));
        QCOMPARE(QString::fromStdString(w.Model().GetSettings().window.identifyFolders), QDir::cleanPath(db));
        QCOMPARE(w.IdentifyFolders()->List()->count(), 1);  // the settings tab's list shows it too
        if (!Shots().isEmpty()) {
            QTest::qWait(100);
            dialog->grab().save(Shots() + "/folders_dialog.png");
        }
        dialog->hide();
        // The index follows: the capture shown is now named.
        ShowTab(tabs, panel);
        QVERIFY(QTest::qWaitFor([panel] { return panel->Table()->rowCount() > 0; }));
        QCOMPARE(panel->Table()->item(0, 1)->text(), QString("omega_nec"));

        // A wider window has room on the settings tab for the list: removed there, no database
        // once more.
        w.resize(1100, 700);
        ShowTab(tabs, w.findChild<QWidget*>("TabSheet2"));
        IdentifyFoldersBox* folders = w.IdentifyFolders();
        QVERIFY(QTest::qWaitFor([folders] { return folders->isVisible(); }));
        if (!Shots().isEmpty()) {
            QTest::qWait(100);
            w.grab().save(Shots() + "/settings_folders.png");
        }
        QListWidget* box = folders->List();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(0)).center());
        QTest::mouseClick(folders->findChild<QToolButton*>("RemoveIdentifyFolderButton"), Qt::LeftButton);
        QCOMPARE(folders->List()->count(), 0);
        ShowTab(tabs, panel);
        QVERIFY(QTest::qWaitFor([panel, none] { return panel->Status()->text().startsWith(none); }));

        // English: the panel's words follow the language; the list is kept in ir.ini.
        QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini", dir.filePath("language.ini"));
        w.ChooseLanguage(2);
        QVERIFY(panel->Status()->text().startsWith("No remote database found"));
        QCOMPARE(tabs->tabText(tabs->indexOf(panel)), QString("Remote"));
        SetFileDialogHandler([](const FileDialogRequest&) { return FileDialogAnswer{}; });  // cancelled
        QTest::mouseClick(folders->findChild<QToolButton*>("AddIdentifyFolderButton"), Qt::LeftButton);
        QCOMPARE(folders->List()->count(), 0);
        SetFileDialogHandler([db](const FileDialogRequest&) { return FileDialogAnswer{db, 0}; });
        QTest::mouseClick(folders->findChild<QToolButton*>("AddIdentifyFolderButton"), Qt::LeftButton);
        SetFileDialogHandler({});
        w.close();
        QFile saved(dir.filePath("ir.ini"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(saved.readAll()).contains("IdentifyFolders=" + QDir::cleanPath(db)));
    }
};

QTEST_MAIN(IdentifyWindowTest)
#include "identify_window_test.moc"
