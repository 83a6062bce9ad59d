// The history and favourites lists in the window, offscreen: the selected entry is painted on a
// strip of its own and stays on its record while the list scrolls and refills; a deleted
// favourite comes back with Ctrl+Z or through the list's menu.
#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/qt/message_box.h"
#include "app/qt/data_folder_fixtures.h"
#include "app/qt/main_window.h"
#include "store/capture_record.h"
#include "ui/qt/item_painters.h"

using namespace vireo;

namespace {

using test::Records;
using test::WriteFile;

QString Names(const RecordList& list) {
    QStringList names;
    for (const auto& rec : list.Records()) names << QString::fromStdString(rec.NameBytes());
    return names.join(' ');
}

QColor Rgb(uint32_t bbggrr) { return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF); }

// Which rows of the list show the selected strip: the colour of each visible row's top-left
// pixel, read back from what the list painted.
QList<int> RowsPaintedSelected(QListWidget* list) {
    const QImage shot = list->viewport()->grab().toImage();
    const QColor selected = Rgb(kSelectedItemStripCorners.topLeft);
    const QColor plain = Rgb(kItemStripCorners.topLeft);
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row) {
        const QRect r = list->visualItemRect(list->item(row));
        if (r.bottom() < 0 || r.top() >= list->viewport()->height()) continue;
        const QColor c = shot.pixelColor(r.topLeft() * shot.devicePixelRatio());
        if (c == selected)
            rows << row;
        else if (c != plain)
            qWarning("row %d painted %s", row, qPrintable(c.name()));
    }
    return rows;
}

}  // namespace

class ListsTest : public QObject {
    Q_OBJECT

private:
    MessageNames names_{"VireoLists-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitLists-" + QString::number(QCoreApplication::applicationPid())};

    static void ShowPage(MainWindow& w, QListWidget* list) {
        w.findChild<QTabWidget*>("PageControl2")->setCurrentWidget(list->parentWidget());
        QTRY_VERIFY(list->isVisible());
    }
    static void Click(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

private slots:
    void initTestCase() {
        SetMessageHandler([](MessageKind, const QString&) { return true; });
    }

    // The clicked entry is painted selected, also after scrolling away and back, and while a
    // full history drops its oldest record it stays on its record until that record goes.
    void selectionIsPaintedAndFollowsItsRecord() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("history"), Records(500, true));
        WriteFile(dir.filePath("lib"), Records(5, true));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* history = w.findChild<QListWidget*>("lbHistory");
        auto* lib = w.findChild<QListWidget*>("lbLib");

        ShowPage(w, lib);
        // Focus makes the first entry current, but nothing is selected until the user picks.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        lib->setFocus();
        QTRY_VERIFY(lib->hasFocus());
        QCOMPARE(lib->currentRow(), 0);
        QCOMPARE(w.Model().GetLibrary().SelectedFavourite(), -1);
        QCOMPARE(RowsPaintedSelected(lib), QList<int>());
        Click(lib, 3);
        QCOMPARE(w.Model().GetLibrary().SelectedFavourite(), 3);
        QCOMPARE(RowsPaintedSelected(lib), QList<int>{3});

        ShowPage(w, history);
        Click(history, 4);
        QCOMPARE(RowsPaintedSelected(history), QList<int>{4});
        history->verticalScrollBar()->setValue(history->verticalScrollBar()->maximum());
        QCOMPARE(RowsPaintedSelected(history), QList<int>());
        history->verticalScrollBar()->setValue(2);
        QCOMPARE(RowsPaintedSelected(history), QList<int>{4});

        // Each capture drops the oldest record: the selection moves up with its record.
        for (int expected : {3, 2}) {
            w.Model().AcceptCaptureMessage(std::vector<int32_t>{9000, 4500, 560, 1690, 560});
            QCOMPARE(history->currentRow(), expected);
            QCOMPARE(w.Model().GetLibrary().History().At(size_t(expected)).NameBytes(), std::string("k4"));
            QCOMPARE(RowsPaintedSelected(history), QList<int>{expected});
        }
        // The other list kept its own selection.
        ShowPage(w, lib);
        QCOMPARE(RowsPaintedSelected(lib), QList<int>{3});
        w.close();
    }

    // Delete, then Ctrl+Z puts the favourite back at its place and selects it; the menu's
    // undo item is enabled only while there is something to undo, and works like Ctrl+Z.
    void deletedFavouriteComesBack() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("lib"), Records(5, true));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* lib = w.findChild<QListWidget*>("lbLib");
        auto* remove = w.findChild<QToolButton*>("FlatSpeedButton9");
        auto* menu = w.findChild<QMenu*>("PopupMenu6");
        auto* undo = menu->findChild<QAction*>("LibUndo");
        QVERIFY(undo);
        ShowPage(w, lib);
        const QString all = Names(w.Model().GetLibrary().Favourites());

        auto openMenuAt = [lib, menu](int row) {
            const QPoint at = lib->visualItemRect(lib->item(row)).center();
            QTest::mouseClick(lib->viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, lib->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(lib->viewport(), &event);
            QTRY_VERIFY(menu->isVisible());
        };
        openMenuAt(1);
        QCOMPARE(lib->currentRow(), 1);  // the right press selected the entry under it
        QVERIFY(!undo->isEnabled());
        QVERIFY(menu->findChild<QAction*>("LibDelete")->isEnabled());
        menu->hide();

        // Ctrl+Z with nothing to undo changes nothing.
        QTest::keyClick(lib, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Names(w.Model().GetLibrary().Favourites()), all);

        Click(lib, 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(Names(w.Model().GetLibrary().Favourites()), QString("k0 k1 k3 k4"));
        QCOMPARE(lib->count(), 4);
        QCOMPARE(RowsPaintedSelected(lib), QList<int>());
        QTest::keyClick(lib, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Names(w.Model().GetLibrary().Favourites()), all);
        QCOMPARE(lib->count(), 5);
        QCOMPARE(RowsPaintedSelected(lib), QList<int>{2});

        // The same through the list's menu, after two deletions: only the second comes back.
        openMenuAt(0);
        menu->findChild<QAction*>("LibDelete")->trigger();
        menu->hide();
        Click(lib, 3);  // k4
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(Names(w.Model().GetLibrary().Favourites()), QString("k1 k2 k3"));
        openMenuAt(0);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        menu->hide();
        QCOMPARE(Names(w.Model().GetLibrary().Favourites()), QString("k1 k2 k3 k4"));
        QCOMPARE(RowsPaintedSelected(lib), QList<int>{3});
        openMenuAt(0);
        QVERIFY(!undo->isEnabled());
        menu->hide();
        QTest::keyClick(lib, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Names(w.Model().GetLibrary().Favourites()), QString("k1 k2 k3 k4"));
        w.close();
    }
};

QTEST_MAIN(ListsTest)
#include "lists_test.moc"
