// The panels below the view, offscreen with real events: the splitters and the panels that grow
// with a taller window, kept in ir.ini; the history's protocol and key, its filter and the
// scroll to a new capture; the file tab's start folder, tree and keyboard; the limit of a
// favourite's name; the coefficient boxes' warning; the hint of the fixed tolerance box.
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include "app/library_results.h"
#include "app/qt/data_folder_fixtures.h"
#include "app/qt/file_tab.h"
#include "app/qt/main_window.h"
#include "app/qt/message_box.h"
#include "app/qt/rename_dialog.h"
#include "app/settings.h"

using namespace vireo;

namespace {

using test::Records;
using test::WriteFile;

std::vector<int32_t> NecKey(int key) {
    return GenerateProtocolCapture({"NEC1", {{"D", 4}, {"F", uint64_t(key)}}, 0}, UiTextStore()).levels;
}

// A left-button drag of a widget from its middle by (dx, dy), as the mouse sends it.
// The widget moves as it is dragged, so each event's place is found from the screen's.
void Drag(QWidget* w, QPoint by) {
    const QPoint from = w->mapToGlobal(w->rect().center());
    auto send = [w](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + by / 2, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

QString ToolTipAt(QWidget* viewport, QPoint at) {
    QHelpEvent e(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &e);
    return QToolTip::text();
}

bool RowShown(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    return !list->isRowHidden(row) && r.height() > 0 && list->viewport()->rect().contains(r);
}

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT

private:
    MessageNames names_{"VireoPanels-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitPanels-" + QString::number(QCoreApplication::applicationPid())};
    QStringList messages_;

    static QRect Geometry(MainWindow& w, const char* name) { return w.findChild<QWidget*>(name)->geometry(); }

private slots:
    void initTestCase() {
        SetMessageHandler([this](MessageKind, const QString& text) {
            messages_ << text;
            return true;
        });
    }

    // At the designed size every part is where it always was; a taller window grows the panels
    // too; the splitter drags the boundary; the dragged place comes back after a restart.
    void splittersAndTallerPanels() {
        QTemporaryDir dir;
        int draggedHeight = 0;
        QRect draggedLists;
        {
            MainWindow w(dir.path(), nullptr, names_);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(Geometry(w, "Panel2"), QRect(12, 56, 755, 356));
            QCOMPARE(Geometry(w, "PageControl1"), QRect(2, 414, 590, 169));
            QCOMPARE(Geometry(w, "PageControl2"), QRect(594, 414, 182, 169));
            QCOMPARE(Geometry(w, "lbHistory"), QRect(0, 0, 177, 116));
            QCOMPARE(Geometry(w, "ListBox2"), QRect(44, 44, 524, 86));
            // The grips draw nothing: the client area looks the same without them.
            QWidget* central = w.centralWidget();
            const QImage with = central->grab().toImage();
            auto* row = w.findChild<QWidget*>("PanelSplitter");
            auto* column = w.findChild<QWidget*>("ListSplitter");
            QVERIFY(row && column);
            row->hide();
            column->hide();
            QCOMPARE(central->grab().toImage(), with);
            row->show();
            column->show();

            // 200 pixels taller: the panels take half, and their lists grow with them.
            w.resize(w.width(), w.height() + 200);
            QTRY_COMPARE(Geometry(w, "PageControl2").height(), 169 + 100);
            QCOMPARE(Geometry(w, "Panel2").height(), 356 + 100);
            QCOMPARE(Geometry(w, "lbHistory").height(), 116 + 100);
            QCOMPARE(Geometry(w, "ListBox2").height(), 86 + 100);
            QCOMPARE(Geometry(w, "FlatSpeedButton7").y(), 118 + 100);
            QCOMPARE(w.Model().View().Frame().height, 335 + 100);
            // The file tab's tree takes most of it (laid out once the tab shows).
            w.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(2);
            QTRY_VERIFY(w.findChild<QTreeView*>("DirectoryListBox1")->height() > 52 + 40);
            w.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(0);

            // Dragging the row splitter 60 pixels up gives the panels 60 more.
            Drag(row, QPoint(0, -60));
            QCOMPARE(Geometry(w, "PageControl2").height(), 169 + 160);
            QCOMPARE(Geometry(w, "Panel2").height(), 356 + 40);
            QCOMPARE(Geometry(w, "PageControl1").y(), Geometry(w, "Panel2").bottom() + 3);
            // Wider, then the column splitter gives the lists 50 pixels of the decoding tabs.
            w.resize(w.width() + 120, w.height());
            QTRY_COMPARE(Geometry(w, "PageControl1").width(), 590 + 120);
            Drag(column, QPoint(-50, 0));
            QCOMPARE(Geometry(w, "PageControl2").width(), 182 + 50);
            QCOMPARE(Geometry(w, "PageControl1").width(), 590 + 70);
            QCOMPARE(Geometry(w, "lbHistory").width(), 177 + 50);
            // Not beyond the decoding tabs' designed width.
            Drag(column, QPoint(-400, 0));
            QCOMPARE(Geometry(w, "PageControl1").width(), 590);
            Drag(column, QPoint(330, 0));
            draggedHeight = Geometry(w, "PageControl2").height();
            draggedLists = Geometry(w, "PageControl2");
            w.close();
        }
        const Settings s = LoadSettings((dir.path() + "/ir.ini").toStdString());
        QCOMPARE(s.window.panelHeight, draggedHeight);
        QCOMPARE(s.window.listWidth, draggedLists.width());
        MainWindow again(dir.path(), nullptr, names_);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTRY_COMPARE(Geometry(again, "PageControl2"), draggedLists);
        // A double click gives the splitter back to the window's size.
        QTest::mouseDClick(again.findChild<QWidget*>("PanelSplitter"), Qt::LeftButton);
        QCOMPARE(Geometry(again, "PageControl2").height(), 169 + 100);
        again.close();
    }

    // Each entry says the protocol and the key the library reads; the filter box keeps the
    // entries with its words; a new capture scrolls into view while the list shows its end.
    void historyReadsFiltersAndFollows() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("history"), Records(40, true));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* history = w.findChild<QListWidget*>("lbHistory");
        w.findChild<QTabWidget*>("PageControl2")->setCurrentWidget(history->parentWidget());
        QTRY_VERIFY(history->isVisible());
        // The newest entry is in view from the start.
        QTRY_VERIFY(RowShown(history, 39));
        w.Model().AcceptCaptureMessage(NecKey(8));
        w.Model().AcceptCaptureMessage(NecKey(9));
        QCOMPARE(history->count(), 42);
        QTRY_VERIFY(RowShown(history, 41));
        const QPoint last = history->visualItemRect(history->item(41)).center();
        const QString entry = ToolTipAt(history->viewport(), last);
        QVERIFY2(entry.startsWith("041: ") && entry.contains("NEC1") && entry.contains("D=4") && entry.contains("F=9"),
                 qPrintable(entry));

        auto* filter = w.findChild<QLineEdit*>("HistoryFilter");
        QVERIFY(filter && filter->isVisible());
        QTest::keyClicks(filter, "nec1 f=8");
        for (int i = 0; i < history->count(); ++i) QCOMPARE(history->isRowHidden(i), i != 40);
        // A capture that passes shows; one that does not stays hidden.
        w.Model().AcceptCaptureMessage(NecKey(8));
        w.Model().AcceptCaptureMessage(NecKey(7));
        QVERIFY(!history->isRowHidden(42));
        QVERIFY(history->isRowHidden(43));
        // Names are searched too; an empty filter shows everything again.
        filter->clear();
        QTest::keyClicks(filter, "k12");
        QVERIFY(!history->isRowHidden(12));
        QVERIFY(history->isRowHidden(13));
        filter->clear();
        for (int i = 0; i < history->count(); ++i) QVERIFY(!history->isRowHidden(i));

        // Scrolled back to the top, a new capture leaves the view where the user put it.
        QTRY_VERIFY(history->verticalScrollBar()->maximum() > 0);
        history->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        w.Model().AcceptCaptureMessage(NecKey(6));
        QCOMPARE(history->verticalScrollBar()->value(), 0);
        w.close();
    }

    // The file tab starts in the data folder; moving in its tree with the keys lists that
    // folder's files.
    void fileTabStartsInDataFolderAndFollowsKeys() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("a");
        QDir(dir.path()).mkpath("b");
        WriteFile(dir.filePath("b/one.wir"), QByteArray());
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        FileTab* tab = w.FileTabWidget();
        QTRY_COMPARE(tab->Directory(), QDir(dir.path()).absolutePath());
        QTreeView* tree = tab->FolderTree();
        w.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(2);
        QTRY_VERIFY(tree->isVisible());
        // The folder model fills in the background.
        QTRY_VERIFY(tree->model()->rowCount(tree->currentIndex()) == 2);
        tree->setFocus();
        // The folders are sorted by name once the model has read them.
        QTRY_COMPARE(tree->model()->index(0, 0, tree->currentIndex()).data().toString(), QString("a"));
        const QModelIndex a = tree->model()->index(0, 0, tree->currentIndex());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(a).center());
        QTRY_COMPARE(tab->Directory(), QDir(dir.filePath("a")).absolutePath());
        QCOMPARE(tab->FileNames(), QStringList());
        QTest::keyClick(tree, Qt::Key_Down);
        QTRY_COMPARE(tab->Directory(), QDir(dir.filePath("b")).absolutePath());
        QCOMPARE(tab->FileNames(), QStringList{"one.wir"});
        QTest::keyClick(tree, Qt::Key_Up);
        QTRY_COMPARE(tab->Directory(), QDir(dir.filePath("a")).absolutePath());
        QCOMPARE(tab->FileNames(), QStringList());
        w.close();
    }

    // The rename dialog says the limit, and in red when the name is longer; the name is still
    // kept up to the limit.
    void favouriteNameSaysItsLimit() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("lib"), Records(2, true));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* lib = w.findChild<QListWidget*>("lbLib");
        w.findChild<QTabWidget*>("PageControl2")->setCurrentWidget(lib->parentWidget());
        QTRY_VERIFY(lib->isVisible());
        lib->setCurrentRow(1);
        QString shortHint, longHint, longStyle;
        QTimer::singleShot(0, &w, [&] {
            auto* dialog = w.findChild<RenameDialog*>();
            auto* hint = dialog->findChild<QLabel*>("RenameLimit");
            QVERIFY(hint && hint->isVisible());
            shortHint = hint->text();
            dialog->NameBox()->selectAll();
            QTest::keyClicks(dialog->NameBox(), "A remote with a name far longer than it may be");
            longHint = hint->text();
            longStyle = hint->styleSheet();
            dialog->accept();
        });
        QTest::mouseClick(w.findChild<QToolButton*>("FlatSpeedButton8"), Qt::LeftButton);
        QVERIFY2(shortHint.contains("29"), qPrintable(shortHint));
        QVERIFY2(longHint.contains("29") && longHint.contains("46"), qPrintable(longHint));
        QVERIFY(!longStyle.isEmpty());
        QCOMPARE(w.Model().GetLibrary().Favourites().At(1).NameBytes(), std::string("A remote with a name far long"));
        w.close();
    }

    // A coefficient no decode can use stays in its box but is marked, with a hint; the fixed
    // standard tolerance says why it is inactive.
    void suspiciousValuesAndInactiveBoxAreExplained() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* box = w.findChild<QLineEdit*>("Edit2");
        QVERIFY(box->toolTip().isEmpty());
        for (const char* text : {"0", "-1", "abc", "5000"}) {
            box->selectAll();
            QTest::keyClicks(box, text);
            QCOMPARE(box->text(), QString::fromLatin1(text));
            QVERIFY2(!box->toolTip().isEmpty() && !box->styleSheet().isEmpty(), text);
        }
        box->selectAll();
        QTest::keyClicks(box, "1.05");
        QVERIFY(box->toolTip().isEmpty());
        QVERIFY(box->styleSheet().isEmpty());
        // Decoding still reads what the box holds.
        box->selectAll();
        QTest::keyClicks(box, "0");
        QCOMPARE(w.Model().GetSettings().decode.standardCoefficient, std::string("0"));

        auto* tolerance = w.findChild<QLineEdit*>("Edit8");
        QVERIFY(!tolerance->isEnabled());
        QVERIFY(!tolerance->toolTip().isEmpty());
        w.close();
    }

    // The lanes shown at close are back after a restart; the files opened last are in the
    // open menu, after a restart too, and open again from there.
    void lanesAndRecentFilesComeBack() {
        QTemporaryDir dir;
        const QString wir = dir.filePath("key.wir");
        {
            MainWindow w(dir.path(), nullptr, names_);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.Model().AcceptCaptureMessage(NecKey(0x21));
            QVERIFY(w.Model().Lanes().SaveLaneToFile(0, wir.toStdString()));
            QVERIFY(w.Model().Lanes().OpenCaptureFile(wir.toStdString(), 2));
            QCOMPARE(w.Model().Road().Lane(2).capture.count, w.Model().Road().Lane(0).capture.count);
            w.close();
        }
        QVERIFY(QFile::exists(dir.filePath("lanes")));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int levels = int(NecKey(0x21).size());
        QCOMPARE(w.Model().Road().Lane(0).capture.count, levels);
        QCOMPARE(w.Model().Road().Lane(2).capture.count, levels);
        QCOMPARE(w.Model().Road().Lane(0).protocolName, w.Model().Road().Lane(2).protocolName);
        QVERIFY(!w.Model().Road().Lane(0).protocolName.empty());
        // The restored lanes are drawn: the lane's picture is not the empty one.
        const QImage shown = w.ViewImage();
        w.Model().Lanes().SetMenuLane(0);
        w.Model().Lanes().ClearAll();
        QVERIFY(w.ViewImage() != shown);

        auto* open = w.findChild<QMenu*>("PopupMenu2");
        QVERIFY(open);
        emit open->aboutToShow();
        auto* recent = open->findChild<QMenu*>("RecentFiles");
        QVERIFY(recent && recent->isEnabled());
        QAction* first = recent->findChild<QAction*>("RecentFile1");
        QVERIFY(first);
        QVERIFY(first->text().contains("key.wir"));
        first->trigger();
        // Lane 3 shows files since it was opened into: the file goes there.
        QCOMPARE(w.Model().Road().Lane(2).capture.count, levels);
        // A file gone since is told, not silently skipped.
        QVERIFY(QFile::remove(wir));
        messages_.clear();
        first->trigger();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_.first().contains("key.wir"));
        w.close();
    }

    // The news tab shows this version's notes from the program's files, in the chosen language;
    // self-test says what became of it.
    void newsAndSelfTestShowSomething() {
        QTemporaryDir dir;
        const QString source = qEnvironmentVariable("VIREO_SOURCE_DIR");
        QVERIFY(QFile::copy(source + "/resources/language.ini", dir.filePath("language.ini")));
        QDir(dir.path()).mkdir("help");
        for (const char* name : {"news-en.txt", "news-zh-CN.txt", "news-zh-TW.txt"})
            QVERIFY(QFile::copy(source + "/resources/help/" + name, dir.filePath(QString("help/") + name)));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* news = w.findChild<QPlainTextEdit*>("NewsText");
        QVERIFY(news);
        QVERIFY2(news->toPlainText().startsWith("Vireo 5.0") && news->toPlainText().contains("本版新增"),
                 qPrintable(news->toPlainText()));
        w.ChooseLanguage(2);
        QVERIFY(news->toPlainText().contains("New in this version"));

        auto* selfTest = w.findChild<QToolButton*>("FlatSpeedButton2");
        QVERIFY(selfTest->toolTip().isEmpty());
        w.findChild<QTabWidget*>("PageControl1")->setCurrentWidget(w.findChild<QWidget*>("TabSheet2"));
        QTRY_VERIFY(selfTest->isVisible());
        QTest::mouseClick(selfTest, Qt::LeftButton);
        QVERIFY(selfTest->toolTip().contains("sampler is off"));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), selfTest->toolTip());
        w.close();
    }

    // A file found unreadable at start is told in the language of the settings.
    void startMessagesInTheLanguageOfTheSettings() {
        const QString source = qEnvironmentVariable("VIREO_SOURCE_DIR");
        for (int language : {2, 1}) {
            QTemporaryDir dir;
            QVERIFY(QFile::copy(source + "/resources/language.ini", dir.filePath("language.ini")));
            WriteFile(dir.filePath("ir.ini"),
                      QByteArray("[System]\ncmbLahguage=") + QByteArray::number(language) + "\n");
            WriteFile(dir.filePath("history"), QByteArray(100, 'x'));  // a part of a record
            messages_.clear();
            MainWindow w(dir.path(), nullptr, names_);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTRY_COMPARE(messages_.size(), 1);
            const QString expected = language == 2 ? "could not be read" : QString::fromUtf8("無法讀取");
            QVERIFY2(messages_.first().contains(expected), qPrintable(messages_.first()));
            w.close();
        }
    }
};

QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
