// The main window's faults found in use, offscreen: the caption bar and the view follow the
// window's size, the owner-drawn combo boxes open 16 rows, the painted controls are transparent
// over their pages, the owner-drawn lists never scroll sideways, the tolerance message shows once
// and the window opens centred where no window manager places it.
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/qt/message_box.h"
#include "app/qt/data_folder_fixtures.h"
#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"
#include "store/capture_record.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/decode_combo_box.h"

using namespace vireo;

namespace {

using test::Records;
using test::WriteFile;

// The widget's rectangle in the coordinates of `ancestor`.
QRect RectIn(const QWidget* w, const QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

}  // namespace

class PolishTest : public QObject {
    Q_OBJECT

private:
    QStringList messages_;
    MessageNames names_{"VireoPolish-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitPolish-" + QString::number(QCoreApplication::applicationPid())};

private slots:
    void initTestCase() {
        SetMessageHandler([this](MessageKind, const QString& text) {
            messages_ << text;
            return true;
        });
    }
    void init() { messages_.clear(); }

    // The caption bar spans the window's width with its buttons at the right edge, after the
    // window grows and after it shrinks back; the view takes the extra room.
    void captionAndViewFollowTheWindow() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* central = w.centralWidget();
        auto* caption = w.findChild<TCaptionBar*>();
        auto* view = w.findChild<WaveView*>();
        const QSize designed = central->size();
        QCOMPARE(view->size(), QSize(751, 335));
        for (QSize grow : {QSize(300, 200), QSize(0, 0), QSize(622, 0)}) {
            w.resize(w.size() + grow - (central->size() - designed));
            QTRY_COMPARE(central->size(), designed + grow);
            QCOMPARE(caption->width(), central->width());
            const QRect close = RectIn(caption->BtnClose(), central);
            QVERIFY2(close.right() >= central->width() - 8 && close.right() < central->width(),
                     qPrintable(QString("close button at %1 of %2").arg(close.right()).arg(central->width())));
            // The view takes the extra width; the extra height is shared with the panels below.
            QCOMPARE(view->size(), QSize(751 + grow.width(), 335 + grow.height() - grow.height() / 2));
            QCOMPARE(w.ViewImage().size(), view->size());
            auto* tabs2 = w.findChild<QTabWidget*>("PageControl2");
            QCOMPARE(RectIn(tabs2, central).right(), central->width() - 3);
            QCOMPARE(RectIn(tabs2, central).bottom(), central->height() - 3);
            QCOMPARE(tabs2->height(), 169 + grow.height() / 2);
        }
        w.close();
    }

    // The combo boxes open their row count (16 for the decode boxes), not the whole list.
    void comboPopupsOpenSixteenRows() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const char* name : {"StdDecodeCmb", "AirDecodeCmb", "cmbBGColor", "cmbLanguage", "cmbZoom"}) {
            auto* combo = w.findChild<QComboBox*>(name);
            QVERIFY2(combo, name);
            auto* tabs = w.findChild<QTabWidget*>("PageControl1");
            for (QWidget* p = combo; p; p = p->parentWidget())
                if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
            combo->showPopup();
            auto* view = combo->view();
            QTRY_VERIFY(view->isVisible());
            const int row = view->sizeHintForRow(0);
            QVERIFY(row > 0);
            const int shown = std::min(combo->count(), combo->maxVisibleItems());
            if (qobject_cast<TDecodeComboBox*>(combo)) QCOMPARE(combo->maxVisibleItems(), 16);
            const int rows = view->viewport()->height() / row;
            QVERIFY2(rows == shown, qPrintable(QString("%1: %2 rows of %3").arg(name).arg(rows).arg(shown)));
            combo->hidePopup();
        }
        w.close();
    }

    // Labels, check boxes, radio buttons and group boxes show the page they sit on.
    void paintedControlsAreTransparent() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        struct Spot {
            const char* page;
            const char* control;
            QPoint at;
        };
        // Points of each control away from its text and frame.
        const Spot spots[] = {{"TabSheet2", "Label8", {-1, -1}},      {"TabSheet2", "CheckBox5", {-1, -1}},
                              {"TabSheet2", "MyRadioBox4", {-1, -1}}, {"TabSheet2", "gbBoardMode", {-8, -8}},
                              {"TabSheet3", "Label24", {-1, -1}},     {"TabSheet3", "CheckBox3", {-1, -1}}};
        for (const Spot& s : spots) {
            auto* page = w.findChild<QWidget*>(s.page);
            tabs->setCurrentWidget(page);
            QTRY_VERIFY(page->isVisible());
            const QImage shot = w.grab().toImage();
            const QRect pageRect = RectIn(page, &w);
            const QColor pageColour = shot.pixelColor(pageRect.topLeft() + QPoint(2, 2));
            auto* control = page->findChild<QWidget*>(s.control);
            QVERIFY2(control, s.control);
            const QRect r = RectIn(control, &w);
            const QPoint at = r.bottomRight() + s.at + QPoint(1, 1);
            QVERIFY2(
                shot.pixelColor(at) == pageColour,
                qPrintable(
                    QString("%1: %2 over a page of %3").arg(s.control, shot.pixelColor(at).name(), pageColour.name())));
        }
        w.close();
    }

    // 500 stored records after a restart: the history shows seven full rows and no sideways
    // scroll bar; neither do the result lists.
    void listsNeverScrollSideways() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("history"), Records(500));
        WriteFile(dir.filePath("lib"), Records(500));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Model().GetLibrary().History().Count(), size_t(500));
        auto* tabs2 = w.findChild<QTabWidget*>("PageControl2");
        for (const char* name : {"lbHistory", "lbLib"}) {
            auto* list = w.findChild<QListWidget*>(name);
            tabs2->setCurrentWidget(list->parentWidget());
            QTRY_VERIFY(list->isVisible());
            QCOMPARE(list->count(), 500);
            QVERIFY2(!list->horizontalScrollBar()->isVisible(), name);
            QCOMPARE(list->viewport()->height() / list->sizeHintForRow(0), 7);
        }
        auto* results = w.findChild<QListWidget*>("ListBox2");
        for (int i = 0; i < 12; ++i) results->addItem(QString(200, QChar('W')));
        QTest::qWait(50);
        QVERIFY(!results->horizontalScrollBar()->isVisible());
        w.close();
    }

    // A tolerance from ir.ini that is not a number, with captures arriving back to back: one
    // message, and the box back to its default.
    void toleranceMessageOnce() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("ir.ini"), "[System]\nEdit7=abc\n");
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 4; ++i)
            w.Model().AcceptCaptureMessage(std::vector<int32_t>{9000, 4500, 560, 560, 560, 1690, 560});
        QTest::qWait(200);
        QCOMPARE(messages_.count(QString::fromUtf8("平均处理误差时间无效,将使用默认值200us.")), 1);
        QCOMPARE(w.Model().GetSettings().decode.averageTolerance, std::string("200"));
        w.close();
    }

    // Without a window manager the window opens in the middle of the screen.
    void opensCentred() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->availableGeometry();
        const QPoint offset = w.frameGeometry().center() - screen.center();
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(QString("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
        w.close();
    }

    // The window's place and size survive a restart through ir.ini; a place no screen shows any
    // more (or nonsense) opens centred instead.
    void placeRememberedInIni() {
        QTemporaryDir dir;
        QRect place;
        {
            MainWindow w(dir.path(), nullptr, names_);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.setGeometry(QRect(QPoint(10, 20), w.size() + QSize(200, 100)));
            QTRY_COMPARE(w.geometry().topLeft(), QPoint(10, 20));
            place = w.geometry();
            w.close();
        }
        QFile ini(dir.filePath("ir.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("[Window]"));
        ini.close();
        {
            MainWindow w(dir.path(), nullptr, names_);
            QCOMPARE(w.geometry(), place);
            w.close();
        }
        for (const char* bad :
             {"Left=-90000\nTop=-90000\nWidth=1000\nHeight=700", "Left=5\nTop=5\nWidth=12\nHeight=-3"}) {
            WriteFile(dir.filePath("ir.ini"), QByteArray("[Window]\n") + bad + "\n");
            MainWindow w(dir.path(), nullptr, names_);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const QPoint offset = w.frameGeometry().center() - w.screen()->availableGeometry().center();
            QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1, bad);
            QVERIFY(w.centralWidget()->width() >= 778);
            w.close();
        }
        QVERIFY(messages_.isEmpty());
    }
};

QTEST_MAIN(PolishTest)
#include "polish_test.moc"
