// The language switch in the main window, offscreen: with the shipped language.ini, English
// leaves no Chinese character in any caption or hint of any control or menu item, and each
// Chinese section shows Chinese wherever English had words; a missing file keeps the captions
// and still switches the title; the help command opens only a document inside the folder.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt/language_apply.h"
#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "ui/qt/link_opener.h"
#include "ui/qt/caption_bar.h"
#include "ui/qt/my_label.h"

using namespace vireo;

namespace {

bool HasCjk(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// Every caption and hint of the window, by "object name/what".
QMap<QString, QString> Walk(MainWindow& w) {
    QMap<QString, QString> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const QString n = c->objectName();
        if (n.isEmpty()) continue;
        if (!c->toolTip().isEmpty()) out[n + "/hint"] = c->toolTip();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) out[n + "/caption"] = b->text();
        if (auto* l = qobject_cast<TMyLabel*>(c)) out[n + "/caption"] = l->text();
        if (auto* l = qobject_cast<QLabel*>(c)) out[n + "/caption"] = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(c)) out[n + "/caption"] = g->title();
        // The places box names its fixed places in words; a mounted volume shows its own name.
        if (n == "DriveComboBox1")
            for (int i = 0; i < static_cast<QComboBox*>(c)->count(); ++i)
                if (const QString item = static_cast<QComboBox*>(c)->itemText(i); !item.contains("(/"))
                    out[n + "/item" + QString::number(i)] = item;
        if (auto* t = qobject_cast<QTabWidget*>(c))
            for (int i = 0; i < t->count(); ++i) out[t->widget(i)->objectName() + "/caption"] = t->tabText(i);
    }
    for (QAction* a : w.findChildren<QAction*>()) {
        if (a->objectName().isEmpty() || a->isSeparator()) continue;
        out[a->objectName() + "/caption"] = a->text();
    }
    return out;
}

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        SetMessageHandler([this](MessageKind, const QString& text) {
            messages << text;
            return true;
        });
    }

    void everyCaptionAndHintFollowsTheLanguage() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini",
                            dir.filePath("language.ini")));
        MainWindow w(dir.path());
        w.show();
        auto* box = w.findChild<QComboBox*>("cmbLanguage");
        QVERIFY(box);
        auto* lists = w.findChild<QTabWidget*>("PageControl2");
        QVERIFY(lists);
        const auto tabRects = [lists] {
            QList<QRect> r;
            for (int i = 0; i < lists->count(); ++i) r << lists->tabBar()->tabRect(i);
            return r;
        };
        const QList<QRect> chineseTabs = tabRects();
        box->setCurrentIndex(2);
        // The longer English captions still leave every list tab in view, none cut.
        const QTabBar* bar = lists->tabBar();
        QVERIFY2(tabRects().last().right() < lists->width(), qPrintable(QString::number(tabRects().last().right())));
        for (int i = 0; i < lists->count(); ++i)
            QVERIFY(bar->fontMetrics().horizontalAdvance(bar->tabText(i)) < tabRects()[i].width());
        const auto english = Walk(w);
        QVERIFY(english.size() > 120);
        for (auto it = english.begin(); it != english.end(); ++it)
            QVERIFY2(!HasCjk(it.value()), qPrintable(it.key() + ": " + it.value()));
        QCOMPARE(english.value("BMPS1/caption"), QString("Save view as &JPEG picture"));
        QCOMPARE(english.value("MyRadioBox3/caption"), QString("Without carrier"));
        QCOMPARE(english.value("btnClose/hint"), QString("Close"));
        auto* caption = w.findChild<TTitlePaintBox*>();
        QVERIFY(caption);
        QCOMPARE(caption->TitleText(), QString("Vireo, Version: 5.0"));
        QCOMPARE(w.Model().GetSettings().window.language, 2);

        const QRegularExpression word("[A-Za-z]{2,}");
        for (int index : {0, 1}) {
            box->setCurrentIndex(index);
            const auto chinese = Walk(w);
            for (auto it = english.begin(); it != english.end(); ++it) {
                // Texts that are names or units in every language stay as they are.
                if (!it.value().contains(word) || it.value() == "Caption" || it.value() == "ms") continue;
                if (it.value() == "Pronto" || it.value() == "LIRC mode2" || it.value() == "Flipper .ir") continue;
                if (it.key().startsWith("ExportFor_")) continue;  // the tools' format names (lircd, esphome, ...)
                if (it.value().startsWith(QLatin1Char('/'))) continue;  // the file tab shows paths
                QVERIFY2(HasCjk(chinese.value(it.key())), qPrintable(it.key() + ": " + chinese.value(it.key())));
            }
            QVERIFY(HasCjk(caption->TitleText()));
            QCOMPARE(tabRects(), chineseTabs);  // captions that fit keep their tabs as drawn
        }
        QCOMPARE(w.findChild<QAction*>("N12")->text(), QString("加入收藏夾(&A)"));
        QCOMPARE(w.Model().Texts().Error(), std::string("錯誤"));
        w.close();
    }

    void withoutALanguageFileCaptionsStayAndTheTitleSwitches() {
        QTemporaryDir dir;
        MainWindow w(dir.path());
        w.Model().SetLanguageFile(dir.filePath("language.ini").toStdString());
        w.show();
        w.ChooseLanguage(2);
        QCOMPARE(w.findChild<QAction*>("N12")->text(), QString("添加到收藏夹(&A)"));
        QCOMPARE(w.findChild<TTitlePaintBox*>()->TitleText(), QString("Vireo, Version: 5.0"));
        QCOMPARE(w.Model().GetSettings().window.language, 2);
        w.close();
    }

    void aSectionWithAnEmptyCaptionAndASeparatorTurnedIntoAnItem() {
        QTemporaryDir dir;
        QFile f(dir.filePath("language.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[English]\nN12=\nN25=Pictures\nFontSize=12\n[Chinese]\nN25=-\n");
        f.close();
        MainWindow w(dir.path());
        w.show();
        w.ChooseLanguage(2);
        QCOMPARE(w.findChild<QAction*>("N12")->text(), QString());
        QAction* n25 = w.findChild<QAction*>("N25");
        QVERIFY(!n25->isSeparator());
        QCOMPARE(n25->text(), QString("Pictures"));
        QCOMPARE(w.findChild<TMyLabel*>("Label4")->font().pointSize(), 12);
        w.ChooseLanguage(0);
        QVERIFY(n25->isSeparator());
        QCOMPARE(w.findChild<TMyLabel*>("Label4")->font().pointSize(), 9);
        w.close();
    }

    // The Chinese channel menu had two items on (R); the English settings tab cut "Receiver
    // compensation" and the descenders of its g.
    void acceleratorsAndTheCompensationBoxInEveryLanguage() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini",
                            dir.filePath("language.ini")));
        MainWindow w(dir.path());
        w.show();
        auto* box = w.findChild<QComboBox*>("cmbLanguage");
        auto* menu = w.findChild<QMenu*>("PopupMenu1");
        auto* check = w.findChild<QWidget*>("ReceiverCompensation");
        auto* colours = w.findChild<QWidget*>("GroupBox3");  // the view colours, right of the box
        QVERIFY(box && menu && check && colours);
        for (int index : {0, 1, 2}) {
            box->setCurrentIndex(index);
            QHash<QChar, QString> seen;
            for (QAction* a : menu->actions()) {
                const QString t = a->text();
                const int amp = t.indexOf(QLatin1Char('&'));
                if (amp < 0 || amp + 1 >= t.size()) continue;
                const QChar key = t[amp + 1].toUpper();
                QVERIFY2(!seen.contains(key), qPrintable(t + " / " + seen.value(key)));
                seen.insert(key, t);
            }
            QVERIFY2(check->width() >= check->sizeHint().width(),
                     qPrintable(QString("%1 < %2").arg(check->width()).arg(check->sizeHint().width())));
            QVERIFY(check->height() >= check->fontMetrics().height());
            // Wide enough is not enough: the colours' group box, drawn over it, cut it too.
            QVERIFY2(
                check->x() + check->sizeHint().width() <= colours->x(),
                qPrintable(QString("%1 + %2 > %3").arg(check->x()).arg(check->sizeHint().width()).arg(colours->x())));
        }
        w.close();
    }

    // The tool bar's end holds the measuring tools' buttons and the markers' readout: while
    // measuring at the designed width the buttons step aside so each line of the readout shows
    // whole, in every language; in a wider window, or out of the measuring mode, they are there.
    void theMarkerReadoutFitsBesideTheToolButtons() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini",
                            dir.filePath("language.ini")));
        MainWindow w(dir.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560, 40000});
        auto* box = w.findChild<QComboBox*>("cmbLanguage");
        auto* readout = w.findChild<QLabel*>("lbMeasure");
        auto* view = w.findChild<QWidget*>("Image1");
        auto* fit = w.findChild<QAbstractButton*>("ZoomFitButton");
        QVERIFY(box && readout && view && fit);
        QVERIFY(fit->isVisible());
        QTest::mouseClick(w.findChild<QAbstractButton*>("tbTest"), Qt::LeftButton);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(25, 100));  // A at 1000 us
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(700, 100));  // B at 34750 us
        auto linesFit = [readout, fit] {
            for (const QString& line : readout->text().split(QLatin1Char('\n')))
                if (readout->fontMetrics().horizontalAdvance(line) > readout->width()) return false;
            return fit->isHidden() || readout->x() > fit->geometry().right();  // nothing under the readout
        };
        for (int index : {0, 1, 2}) {
            box->setCurrentIndex(index);
            QTRY_VERIFY(readout->isVisible() && readout->text().contains(QString::fromUtf8("Δt")));
            QVERIFY2(linesFit(), qPrintable(readout->text() + QString(" in %1").arg(readout->width())));
        }
        w.resize(w.size() + QSize(300, 0));
        QTRY_VERIFY(fit->isVisible());
        QVERIFY2(linesFit(), qPrintable(readout->text()));
        w.resize(w.size() - QSize(300, 0));
        QTRY_VERIFY(!fit->isVisible());
        QTest::mouseClick(w.findChild<QAbstractButton*>("tbNormal"), Qt::LeftButton);
        QTRY_VERIFY(fit->isVisible());
        w.close();
    }

    // Help with no document to open says so instead of doing nothing.
    void helpWithoutItsDocumentSaysSo() {
        QTemporaryDir dir;
        // The language file in the data folder makes it the folder Help looks in (otherwise the
        // program's own folder is, which holds the documents in a build); no help beside it.
        QVERIFY(QFile::copy(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/resources/language.ini",
                            dir.filePath("language.ini")));
        MainWindow w(dir.path());
        messages.clear();
        QList<QUrl> opened;
        SetLinkHandler([&opened](const QUrl& u) { opened << u; });
        w.findChild<QAction*>("N1")->trigger();
        QCOMPARE(opened.size(), 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QString::fromStdString(w.Model().Texts().HelpFile())), qPrintable(messages[0]));
        SetLinkHandler({});
    }

    void helpOpensOnlyDocumentsInsideTheFolder() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("help");
        QFile doc(dir.filePath("help/en.html"));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("<html></html>");
        doc.close();
        QList<QUrl> opened;
        SetLinkHandler([&opened](const QUrl& u) { opened << u; });
        QVERIFY(OpenHelpDocument(dir.path(), "help/en.html"));
        QVERIFY(!OpenHelpDocument(dir.path(), "../etc/passwd"));
        QVERIFY(!OpenHelpDocument(dir.path(), "/etc/passwd"));
        QVERIFY(!OpenHelpDocument(dir.path(), ""));
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].isLocalFile());
        SetLinkHandler({});
    }

private:
    QStringList messages;
};

}  // namespace

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
