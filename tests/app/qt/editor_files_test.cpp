// The scheme editor tab, the file tab, the open and save drop-downs and the help items of the
// main window, offscreen: the 500-scheme limit at the button, delete after its question, a
// rename reaching both scheme lists, invalid numbers stored as -1; the .wir list following its
// folder, a click opening into the file lanes, dropped lanes saved under counted names, a
// hostile protocol name, a folder that cannot be written, the dialogs' paths and failures.
// With VIREO_SHOT_DIR set, pictures of the editor and the file tab are saved there.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "app/qt/file_dialogs.h"
#include "app/qt/file_tab.h"
#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "store/capture_file.h"
#include "ui/qt/link_opener.h"
#include "support/pulse_distance.h"

using namespace vireo;

namespace {

std::vector<int32_t> Nec(uint8_t key) { return test::NecKeyLevels(key); }

struct Messages {
    QStringList shown;
    bool answer = true;
    MessageHandler old;
    Messages() {
        old = SetMessageHandler([this](MessageKind, const QString& text) {
            shown << text;
            return answer;
        });
    }
    ~Messages() { SetMessageHandler(old); }
};

void Shoot(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("VIREO_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + "/" + name);
}

}  // namespace

class EditorFilesTest : public QObject {
    Q_OBJECT
private slots:
    void EditorButtonsAndBoxes() {
        QTemporaryDir dir;
        Messages msg;
        MainWindow w(dir.path());
        auto* add = w.findChild<QToolButton*>("FlatSpeedButton3");
        auto* del = w.findChild<QToolButton*>("FlatSpeedButton4");
        auto* list = w.findChild<QListWidget*>("lbUserDefDecode");
        auto* combo = w.findChild<QComboBox*>("cmbUserDefDecode");
        auto* name = w.findChild<QLineEdit*>("Edit14");
        QVERIFY(add && del && list && combo && name);

        for (int i = 0; i < 3; ++i) add->click();
        QCOMPARE(list->count(), 3);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(name->text(), QString::fromUtf8("未知"));
        // A rename reaches both lists at once.
        name->setText(QString::fromUtf8("电视"));
        QCOMPARE(list->item(2)->text(), QString::fromUtf8("2: 电视"));
        QCOMPARE(combo->itemText(2), QString::fromUtf8("电视"));
        // Invalid numbers are stored as -1; the box keeps the text.
        w.findChild<QLineEdit*>("Edit11")->setText("abc");
        QCOMPARE(w.Model().GetLibrary().Schemes()[2].leadTolerance, -1);
        QCOMPARE(w.findChild<QLineEdit*>("Edit11")->text(), QString("abc"));
        w.findChild<QLineEdit*>("Edit18")->setText("16,16");
        QCOMPARE(w.findChild<QWidget*>("MyLabel1")->property("text").toString(), QString("3"));
        w.findChild<QToolButton*>("FlatSpeedButton5")->click();
        for (int i = 0; i < 3; ++i) QCOMPARE(list->item(i)->checkState(), Qt::Checked);
        QCOMPARE(w.Model().GetLibrary().Schemes()[1].enabled, 1);
        if (auto* tabs = w.findChild<QTabWidget*>("PageControl1"))
            tabs->setCurrentWidget(w.findChild<QWidget*>("TabSheet3"));
        w.resize(w.sizeHint());
        Shoot(&w, "editor.png");

        // Delete: no answer keeps everything; yes removes the selected one and the fields then
        // show the scheme that took its place.
        list->setCurrentRow(1);
        QCOMPARE(name->text(), QString::fromUtf8("未知"));
        msg.answer = false;
        del->click();
        QCOMPARE(list->count(), 3);
        msg.answer = true;
        del->click();
        QCOMPARE(msg.shown.size(), 2);
        QCOMPARE(list->count(), 2);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(name->text(), QString::fromUtf8("电视"));
        w.findChild<QLineEdit*>("Edit9")->setText("9000");
        QCOMPARE(w.Model().GetLibrary().Schemes()[1].leadFirst, 9000);
        QCOMPARE(w.Model().GetLibrary().Schemes()[0].leadFirst, 0);

        // The limit of 500 at the button.
        while (w.Model().GetLibrary().Schemes().size() < 500) add->click();
        const qsizetype before = msg.shown.size();
        add->click();
        QCOMPARE(w.Model().GetLibrary().Schemes().size(), size_t(500));
        QCOMPARE(msg.shown.size(), before + 1);
        QCOMPARE(msg.shown.last(), QString::fromUtf8("记录数量已超过500个,请先删除再添加。"));
    }

    void FileTabAndMenus() {
        QTemporaryDir dir, waves;
        Messages msg;
        MainWindow w(dir.path());
        w.Model().AcceptCaptureMessage(Nec(0x1A));
        FileTab* tab = w.FileTabWidget();
        QVERIFY(tab);
        tab->SetDirectory(waves.path());
        QCOMPARE(tab->FolderLabel()->toolTip(), QDir(waves.path()).absolutePath());
        QVERIFY(tab->FileNames().isEmpty());

        // Dropped lanes: counted names in the shown folder, the list follows.
        w.LaneDroppedOnFileList(0);
        w.LaneDroppedOnFileList(0);
        const QString stem = QString::fromStdString(w.Model().Road().Lane(0).protocolName) + " 0000FF00 1A";
        QCOMPARE(tab->FileNames(), QStringList({stem + "_0.wir", stem + "_1.wir"}));
        // A hostile protocol name stays in the folder.
        w.Model().Road().Lane(1).protocolName = "../x/y";
        w.LaneDroppedOnFileList(1);
        QCOMPARE(tab->FileNames().size(), 3);
        QVERIFY(msg.shown.isEmpty());

        // The save drop-down with its dialog: the request, the written file, a failure.
        FileDialogRequest seen;
        QString answer = waves.filePath("menu.wir");
        auto old = SetFileDialogHandler([&](const FileDialogRequest& r) {
            seen = r;
            return FileDialogAnswer{answer, 0};
        });
        w.SaveLane(0);
        QCOMPARE(seen.objectName, QString("SaveDialog1"));
        QVERIFY(seen.save);
        QCOMPARE(seen.defaultSuffix, QString("wir"));
        QCOMPARE(seen.filters, QStringList{QString::fromUtf8("波形文件(*.wir)")});
        QCOMPARE(QFileInfo(answer).size(), qint64(kCaptureFileSize));
        QCOMPARE(tab->FileNames().size(), 4);
        answer = waves.filePath("menu.wir") + "/below-a-file.wir";
        w.SaveLane(0);
        QCOMPARE(msg.shown, QStringList{QString::fromUtf8("存盘失败！")});
        // The dialogs start where the last one was used, and the folder is kept in ir.ini.
        QCOMPARE(QString::fromStdString(w.Model().GetSettings().window.lastFolder), QDir(waves.path()).absolutePath());

        // The open drop-down switches its lane to File; a click in the list reaches File lanes.
        answer = waves.filePath("menu.wir");
        w.OpenIntoLane(3);
        QCOMPARE(seen.objectName, QString("OpenDialog1"));
        QCOMPARE(w.Model().Road().Lane(3).mode, SourceMode::File);
        QCOMPARE(w.Model().Road().Lane(3).keyCode, 0x1A);
        w.Model().Lanes().SetMenuLane(3);
        w.Model().Lanes().Clear();
        auto* files = tab->FileList();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QCOMPARE(w.Model().Road().Lane(3).keyCode, 0x1A);
        SetFileDialogHandler(old);

        // The save menu offers only lanes that hold a capture.
        w.Model().Lanes().ClearAll();
        w.findChild<QToolButton*>("ToolButton2")->click();
        auto* menu = w.findChild<QMenu*>("PopupMenu3");
        for (QAction* a : menu->actions()) QVERIFY(!a->isEnabled());
        menu->hide();

        if (auto* tabs = w.findChild<QTabWidget*>("PageControl2"))
            tabs->setCurrentWidget(w.findChild<QWidget*>("TabSheet6"));
        Shoot(&w, "filetab.png");

        // The folder vanishes and a file takes its name: the drop is refused and told.
        const QString gone = waves.filePath("sub");
        QDir().mkdir(gone);
        tab->SetDirectory(gone);
        QDir(gone).removeRecursively();
        QFile f(gone);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w.Model().AcceptCaptureMessage(Nec(0x2B));
        w.LaneDroppedOnFileList(0);
        QCOMPARE(msg.shown.size(), 2);
        QCOMPARE(msg.shown.last(), QString::fromUtf8("存盘失败！"));
    }

    void HelpItemsOpenLinks() {
        QTemporaryDir dir;
        MainWindow w(dir.path());
        QList<QUrl> opened;
        auto old = SetLinkHandler([&opened](const QUrl& u) { opened << u; });
        auto* menu = w.findChild<QMenu*>("PopupMenu4");
        // N1, the help document, is covered with the language file's tests.
        for (const char* name : {"N20", "N22"}) menu->findChild<QAction*>(name)->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].scheme(), QString("https"));
        QCOMPARE(opened[1].scheme(), QString("mailto"));
        SetLinkHandler(old);
    }
};

QTEST_MAIN(EditorFilesTest)
#include "editor_files_test.moc"
