// The main window end to end, headless: a simulated sampler on a pseudo-terminal mapped to COM1,
// captures arriving, decoded, listed and kept in the history, the commands reaching the board,
// close writing the files and a restart reading them back; and bad input at the window staying
// harmless: a port that cannot be opened, a device that disappears, unusable numbers in the
// option boxes, a history file of another version, a file that cannot be written at close.
#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTabWidget>
#include <QTableWidget>

#include "app/qt/message_box.h"
#include "app/qt/rename_dialog.h"
#include "app/qt/main_window.h"
#include "app/qt/wave_view.h"
#include "app/qt/unix_signal_watcher.h"
#include "sampler/qt/serial_link.h"
#include "decode/user_scheme.h"
#include "store/capture_message.h"
#include "store/capture_record.h"
#include "store/lzhuf_encoder.h"
#include "store/qt/capture_message_server.h"
#include "store/qt/local_message_server.h"
#include "store/qt/local_socket_path.h"
#include "ui/qt/my_check_box.h"
#include "ui/qt/my_radio_box.h"
#include "ui/qt/tfm_show.h"
#include "app/qt/analysis_panels.h"
#include <QPushButton>
#include "voice/qt/voice_prompter.h"

using namespace vireo;

namespace {

QString BinDir() { return qEnvironmentVariable("VIREO_BIN_DIR"); }
QString SourceDir() { return qEnvironmentVariable("VIREO_SOURCE_DIR"); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A simulator replaying `textFile` on a pseudo-terminal linked at `link`.
struct Sim {
    QProcess proc;
    QString device;

    bool Start(const QString& link, const QString& log, const QString& textFile, int intervalMs, bool waitOpen = true) {
        QStringList args{"--link", link, "--interval", QString::number(intervalMs), "--log", log};
        if (waitOpen) args << "--wait-open";
        args << "--text" << textFile;
        proc.start(BinDir() + "/vireo-sampler-sim", args);
        if (!proc.waitForStarted(5000)) return false;
        // The first line of output is the terminal's device path.
        for (int i = 0; i < 50 && !proc.canReadLine(); ++i) proc.waitForReadyRead(100);
        device = QString::fromUtf8(proc.readLine()).trimmed();
        return device.startsWith("/dev/");
    }
    ~Sim() {
        if (proc.state() != QProcess::NotRunning) {
            proc.terminate();
            proc.waitForFinished(3000);
        }
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QStringList messages_;
    bool answer_ = true;
    // Socket names of this test run, so no window here answers another program's messages.
    MessageNames names_{"VireoTest-" + QString::number(QCoreApplication::applicationPid()),
                        "PipitTest-" + QString::number(QCoreApplication::applicationPid())};

    QString WriteCaptures(const QTemporaryDir& dir, int count) {
        // The demo set's captures, the first `count` of them.
        QStringList lines;
        for (const QByteArray& l : ReadAll(SourceDir() + "/data/demo-captures.txt").split('\n'))
            if (!l.trimmed().isEmpty() && !l.startsWith('#')) lines << QString::fromUtf8(l);
        QString path = dir.filePath("caps.txt");
        WriteFile(path, lines.mid(0, count).join('\n').toUtf8() + '\n');
        return path;
    }

    // The demo set's captures as records.
    std::vector<CaptureRecord> DemoRecords() {
        std::vector<CaptureRecord> recs;
        for (const QByteArray& l : ReadAll(SourceDir() + "/data/demo-captures.txt").split('\n')) {
            if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
            std::vector<int32_t> levels;
            for (const QByteArray& v : l.split(' '))
                if (!v.isEmpty()) levels.push_back(v.toInt());
            recs.push_back(NewCapture(levels));
        }
        return recs;
    }

    QByteArray ListBytes(const std::vector<CaptureRecord>& recs) {
        QByteArray bytes;
        for (const auto& r : recs) {
            auto b = RecordBytes(r);
            bytes.append(reinterpret_cast<const char*>(b.data()), int(b.size()));
        }
        return bytes;
    }

    void WritePorts(const QTemporaryDir& dir, const QString& com1) {
        WriteFile(dir.filePath("ir.ini"), ("[Ports]\nCOM1=" + com1 + "\n").toUtf8());
    }

private slots:
    void initTestCase() {
        SetMessageHandler([this](MessageKind, const QString& text) {
            messages_ << text;
            return answer_;
        });
    }
    void init() {
        messages_.clear();
        answer_ = true;
    }

    // First start in an empty directory: no message, empty lists, sampler slots, switch off;
    // a run that changed nothing writes nothing at close (older versions wrote the three list
    // files, empty, and ir.ini with the defaults).
    void firstStartAndClose() {
        QTemporaryDir dir;
        {
            MainWindow w(dir.path(), nullptr, names_);
            QCOMPARE(w.Model().GetLibrary().History().Count(), size_t(0));
            QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(0));
            for (int i = 0; i < 4; ++i) QCOMPARE(w.Model().Road().Lane(i).mode, SourceMode::Sampler);
            QVERIFY(!w.Link()->IsOpen());
            QCOMPARE(w.Model().GetSettings().sampler.boardMode, 2);
            QVERIFY(w.findChild<QToolButton*>("ToolButton10"));
            w.close();
            QVERIFY(w.Closed());
        }
        QVERIFY(messages_.isEmpty());
        for (const char* name : {"history", "lib", "userdef"}) QVERIFY2(!QFileInfo::exists(dir.filePath(name)), name);
        // The defaults are written once something changes.
        {
            MainWindow w(dir.path(), nullptr, names_);
            w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560});
            w.findChild<QLineEdit*>("Edit6")->setText("33");
            w.close();
        }
        QCOMPARE(QFileInfo(dir.filePath("history")).size(), qint64(kRecordSize));
        QByteArray ini = ReadAll(dir.filePath("ir.ini"));
        QVERIFY(ini.contains("BoardMode=2"));
        QVERIFY2(ini.contains("SepTime=33"), ini.constData());
    }

    // A cut-off time that is not a number counts as 32 ms and is kept as typed; out-of-range
    // values are clamped.
    void cutoffText() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        auto* edit = w.findChild<QLineEdit*>("Edit6");
        const CutoffTiming at32 = w.Model().Live().Timing();
        QCOMPARE(at32.reload, 36044u);
        edit->setText("abc");
        QCOMPARE(w.Model().Live().Timing(), at32);
        edit->setText("-5");
        QCOMPARE(w.Model().Live().Timing(), CutoffFromText("1"));
        edit->setText("5000");
        QCOMPARE(w.Model().Live().Timing(), CutoffFromText("4000"));
        edit->setText("abc");
        w.close();
        QVERIFY(ReadAll(dir.filePath("ir.ini")).contains("SepTime=abc"));
        QVERIFY(messages_.isEmpty());
    }

    // The whole road: switch on, captures arrive and are decoded, listed, drawn and kept; the
    // commands reach the board; switch off; close writes; a restart reads the lists back.
    void liveSamplerEndToEnd() {
        QTemporaryDir dir;
        // Five captures are awaited; two more follow, so the simulator is still there when the
        // switch goes off however slow the machine is.
        const size_t n = 5;
        QString caps = WriteCaptures(dir, int(n) + 2);
        QString link = dir.filePath("ttySIM");
        QString log = dir.filePath("sim.log");
        Sim sim;
        QVERIFY(sim.Start(link, log, caps, 400));
        WritePorts(dir, link);
        size_t kept = 0;
        {
            MainWindow w(dir.path(), nullptr, names_);
            QCOMPARE(QString::fromStdString(w.Model().GetSettings().PortPath()), link);
            w.SetSamplerSwitch(true);
            QVERIFY(w.Link()->IsOpen());
            auto* port = w.findChild<QComboBox*>("cmbPort");
            QVERIFY(!port->isEnabled());
            // Board-mode radio, self-test and a new cut-off reach the board while it is on.
            QTRY_VERIFY_WITH_TIMEOUT(w.Model().GetLibrary().History().Count() >= 1, 10000);
            w.findChild<TMyRadioBox*>("MyRadioBox4")->click();
            QCOMPARE(w.Model().GetSettings().sampler.boardMode, 3);
            QTest::mouseClick(w.findChild<QToolButton*>("FlatSpeedButton2"), Qt::LeftButton);
            w.findChild<QLineEdit*>("Edit6")->setText("100");

            QTRY_VERIFY_WITH_TIMEOUT(w.Model().GetLibrary().History().Count() >= n, 10000);
            w.SetSamplerSwitch(false);
            QVERIFY(!w.Link()->IsOpen());
            QVERIFY(port->isEnabled());
            kept = w.Model().GetLibrary().History().Count();
            QVERIFY(kept == n || kept == n + 1);

            // Every capture went through the lanes and the result list.
            auto* results = w.findChild<QListWidget*>("ListBox2");
            QCOMPARE(size_t(results->count()), kept);
            QCOMPARE(size_t(w.findChild<QListWidget*>("lbHistory")->count()), kept);
            QCOMPARE(w.Model().Road().Lane(0).capture.count, w.Model().GetLibrary().History().At(kept - 1).count);
            QVERIFY(!w.ViewImage().isNull());
            // The first capture is the demo's row-7 remote (uPD6121G), the fifth and sixth row 23.
            QCOMPARE(w.Model().GetLibrary().History().At(0).count, 67);
            QVERIFY2(results->item(0)->text().startsWith("uPD6121G: "), qPrintable(results->item(0)->text()));
            QCOMPARE(w.Model().Road().Lane(0).protocolName, std::string("LC7464M Panasonic"));
            QCOMPARE(w.Model().Road().Lane(0).protocolRow, 23);
            w.close();
        }
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('|')));
        QStringList logLines = QString::fromUtf8(ReadAll(log)).split('\n', Qt::SkipEmptyParts);
        QVERIFY(logLines.size() >= 5);
        QCOMPARE(logLines[0], QString("timing 36044 32537"));  // the 32 ms default, sent on open
        QCOMPARE(logLines[1], QString("board-mode 2"));
        QVERIFY(logLines.contains("board-mode 3"));
        QVERIFY(logLines.contains("self-test"));
        QVERIFY(logLines.contains("timing 32000 32047"));
        QCOMPARE(QFileInfo(dir.filePath("history")).size(), qint64(kept * kRecordSize));
        QByteArray ini = ReadAll(dir.filePath("ir.ini"));
        QVERIFY(ini.contains("BoardMode=3"));
        QVERIFY(ini.contains("SepTime=100"));
        QVERIFY(ini.contains("COM1=" + link.toUtf8()));  // the port mapping survives the save

        // A restart reads everything back.
        MainWindow again(dir.path(), nullptr, names_);
        QCOMPARE(again.Model().GetLibrary().History().Count(), kept);
        QCOMPARE(size_t(again.findChild<QListWidget*>("lbHistory")->count()), kept);
        QCOMPARE(again.Model().GetSettings().sampler.boardMode, 3);
        QCOMPARE(again.Model().Live().Timing().coarse, 32047u);
        again.close();
    }

    // A port that cannot be opened: the message names the device; the switch pops back up.
    void unopenablePort() {
        QTemporaryDir dir;
        WritePorts(dir, "/nonexistent/ttyNONE");
        MainWindow w(dir.path(), nullptr, names_);
        w.SetSamplerSwitch(true);
        QVERIFY(!w.Link()->IsOpen());
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0], QString::fromUtf8("不能打开串行口：/nonexistent/ttyNONE"));
        QVERIFY(!w.findChild<QToolButton*>("ToolButton10")->isChecked());
        QVERIFY(w.findChild<QComboBox*>("cmbPort")->isEnabled());
        // Alt+P tries again, with the same message.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(messages_.size(), 2);
        QVERIFY(!w.findChild<QToolButton*>("ToolButton10")->isChecked());
        w.close();
    }

    // The simulator exits while the port is open: the switch goes off with a message and the
    // captures already taken stay.
    void deviceDisappears() {
        QTemporaryDir dir;
        QString caps = WriteCaptures(dir, 2);
        QString link = dir.filePath("ttySIM");
        Sim sim;
        QVERIFY(sim.Start(link, dir.filePath("sim.log"), caps, 200));
        WritePorts(dir, link);
        MainWindow w(dir.path(), nullptr, names_);
        QSignalSpy lost(&w, &MainWindow::SamplerLost);
        w.SetSamplerSwitch(true);
        QVERIFY(w.Link()->IsOpen());
        QTRY_COMPARE_WITH_TIMEOUT(w.Model().GetLibrary().History().Count(), size_t(2), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(sim.proc.state(), QProcess::NotRunning, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(!w.Link()->IsOpen());
        QVERIFY(!w.findChild<QToolButton*>("ToolButton10")->isChecked());
        QVERIFY(w.findChild<QComboBox*>("cmbPort")->isEnabled());
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains(link));
        QCOMPARE(w.Model().GetLibrary().History().Count(), size_t(2));
        w.close();
        QCOMPARE(QFileInfo(dir.filePath("history")).size(), qint64(2 * kRecordSize));
    }

    // A tolerance that is not a number: the message once, the box back to 200, the capture still
    // placed.
    void nonNumericTolerance() {
        QTemporaryDir dir;
        CaptureRecord rec = NewCapture(std::vector<int32_t>{9000, 4500, 560, 560, 560});
        auto one = RecordBytes(rec);
        WriteFile(dir.filePath("history"), QByteArray(reinterpret_cast<const char*>(one.data()), int(one.size())));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().Road().Lane(0).mode = SourceMode::History;
        w.findChild<QLineEdit*>("Edit7")->setText("abc");
        auto* list = w.findChild<QListWidget*>("lbHistory");
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0], QString::fromUtf8("平均处理误差时间无效,将使用默认值200us."));
        QCOMPARE(w.findChild<QLineEdit*>("Edit7")->text(), QString("200"));
        QCOMPARE(w.Model().Road().Lane(0).capture.count, 5);  // placed all the same
        QCOMPARE(w.ResultLines(true).size(), 1);
        w.close();
    }

    // A click in the history places the capture into a History lane: the standard result line,
    // the lane's decode and the air-conditioner grid reach the screen.
    void historyClickDecodes() {
        QTemporaryDir dir;
        auto recs = DemoRecords();
        QVERIFY(recs.size() >= 7);
        WriteFile(dir.filePath("history"), ListBytes({recs[0], recs[6]}));
        // One user scheme for the pulse-distance remote of the first capture, checked.
        UserScheme nec;
        nec.leadFirst = 9000;
        nec.leadSecond = 4500;
        nec.leadTolerance = 1000;
        nec.zeroFirst = 560;
        nec.zeroSecond = 560;
        nec.oneFirst = 560;
        nec.oneSecond = 1690;
        nec.bitTolerance = 200;
        nec.SetNameBytes("NEC");
        nec.SetSplitText("8,8,8,8");
        nec.lsbFirst = 1;
        nec.enabled = 1;
        auto block = SerializeUserSchemes(std::vector<UserScheme>{nec});
        WriteFile(dir.filePath("userdef"), QByteArray(reinterpret_cast<const char*>(block.data()), int(block.size())));
        MainWindow w(dir.path(), nullptr, names_);
        QCOMPARE(w.findChild<QComboBox*>("cmbUserDefDecode")->count(), 1);
        QCOMPARE(w.findChild<QListWidget*>("lbUserDefDecode")->item(0)->checkState(), Qt::Checked);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Model().Road().Lane(2).mode = SourceMode::History;
        auto* list = w.findChild<QListWidget*>("lbHistory");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(w.Model().Road().Lane(2).protocolName, std::string("uPD6121G"));
        QVERIFY(w.ResultLines(true).value(0).startsWith("uPD6121G: "));
        QCOMPARE(w.ResultLines(false).value(0), QString("NEC: 00 FF 12 ED "));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        auto* grid = w.findChild<QTableWidget*>("StringGrid1");
        QCOMPARE(grid->item(1, 0)->text(), QString::fromUtf8("开关状态"));
        QCOMPARE(grid->item(1, 1)->text(), QString::fromUtf8("开"));
        QCOMPARE(grid->item(1, 3)->text(), QString::fromUtf8("制冷"));
        QCOMPARE(grid->item(1, 5)->text(), QString("26"));
        QCOMPARE(grid->item(5, 3)->text(), QString::fromUtf8("1小时30分"));
        QCOMPARE(w.ResultLines(true).size(), 2);
        QVERIFY(messages_.isEmpty());
        w.close();
    }

    // Every placement feeds the big-digit window, also while it is hidden; the voice prompt
    // queues the key code and its timer runs; Alt+S shows the window. Without a sound device
    // nothing is said to the user.
    void bigDigitsAndVoice() {
        QTemporaryDir dir;
        auto recs = DemoRecords();
        WriteFile(dir.filePath("history"), ListBytes({recs[0]}));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.BigDigitWindow()->isVisible());
        auto* list = w.findChild<QListWidget*>("lbHistory");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(w.BigDigitWindow()->RowText(), QString("uPD6121G"));
        QVERIFY(w.BigDigitWindow()->ResultText().startsWith("00 FF 12"));
        QCOMPARE(QString::fromStdString(w.Model().Voice().Text()), QString("12"));
        QVERIFY(w.Prompter()->TimerActive());
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(w.BigDigitWindow()->isVisible());
        // Switched off: the next capture is not announced.
        w.findChild<TMyCheckBox*>("CheckBox5")->click();
        QVERIFY(!w.Model().GetSettings().decode.voicePrompt);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(messages_.isEmpty());
        w.close();
        QVERIFY(ReadAll(dir.filePath("ir.ini")).contains("CheckBox5=0"));
    }

    // The channel menu analyses a lane: the panel shows the timings and the bits, and its button
    // adds the proposed scheme to both scheme lists; compare needs two lanes with captures.
    void analysisAndCompare() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        std::vector<int32_t> nec{9000, 4500};
        for (uint8_t b : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x1A), uint8_t(0xE5)})
            for (int i = 0; i < 8; ++i) nec.insert(nec.end(), {560, (b >> i) & 1 ? 1690 : 560});
        nec.push_back(560);
        w.findChild<QAction*>("CompareLanes")->trigger();
        QCOMPARE(messages_.size(), 1);  // no lane holds a capture yet
        w.Model().AcceptCaptureMessage(nec);  // every lane is a sampler lane
        w.ShowAnalysis(0);
        QVERIFY(w.AnalysisWindow()->isVisible());
        QVERIFY(w.AnalysisWindow()->ReportText().contains("00 FF 1A E5"));
        QVERIFY(w.AnalysisWindow()->AddButton()->isEnabled());
        QTest::mouseClick(w.AnalysisWindow()->AddButton(), Qt::LeftButton);
        QCOMPARE(w.findChild<QComboBox*>("cmbUserDefDecode")->count(), 1);
        QCOMPARE(w.findChild<QListWidget*>("lbUserDefDecode")->count(), 1);
        w.findChild<QAction*>("CompareLanes")->trigger();
        QVERIFY(w.CompareWindow() && w.CompareWindow()->isVisible());
        QCOMPARE(w.CompareWindow()->Table()->rowCount(), 4);
        QCOMPARE(w.CompareWindow()->Table()->columnCount(), 32);
        w.close();
    }

    // Three air-conditioner frames that differ in their temperature bits, compared: the table
    // marks the differing columns. With VIREO_SHOT_DIR set the panels are saved as pictures.
    void airConditionerComparison() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QFile demo(qEnvironmentVariable("VIREO_SOURCE_DIR") + "/data/demo-captures.txt");
        QVERIFY(demo.open(QIODevice::ReadOnly));
        std::vector<int32_t> frame;
        for (const QByteArray& line : demo.readAll().split('\n'))
            if (line.startsWith("6000 ")) {
                for (const QByteArray& v : line.simplified().split(' ')) frame.push_back(v.toInt());
                break;
            }
        QVERIFY(frame.size() > 100);
        w.Model().Road().Lane(0).mode = SourceMode::None;
        for (int lane = 1; lane < kLaneCount; ++lane) w.Model().Road().Lane(lane).mode = SourceMode::Scroll;
        // Data bit k is the gap at level 3 + 2k; of the 96 bits, 76..79 carry the temperature.
        auto flip = [](std::vector<int32_t> f, int bit) {
            int32_t& gap = f[std::size_t(3 + 2 * bit)];
            gap = gap < 2400 ? 3400 : 1400;
            return f;
        };
        for (const auto& f : {frame, flip(frame, 76), flip(flip(frame, 76), 77)}) w.Model().AcceptCaptureMessage(f);
        w.findChild<QAction*>("CompareLanes")->trigger();
        QVERIFY(w.CompareWindow() && w.CompareWindow()->isVisible());
        QCOMPARE(w.CompareWindow()->Table()->rowCount(), 3);
        const LaneComparison c = w.Model().Lanes().Compare();
        QCOMPARE(c.table.differing, (std::vector<int>{76, 77}));
        w.ShowAnalysis(1);
        const QString shots = qEnvironmentVariable("VIREO_SHOT_DIR");
        if (!shots.isEmpty()) {
            w.CompareWindow()->grab().save(shots + "/compare.png");
            w.AnalysisWindow()->grab().save(shots + "/analysis.png");
        }
        w.close();
    }

    // A coefficient that does not fit a float: the message, its tab in front, the box back to
    // "1.0"; a coefficient made of letters reads as 0 without a message.
    void invalidCoefficient() {
        QTemporaryDir dir;
        auto recs = DemoRecords();
        WriteFile(dir.filePath("history"), ListBytes({recs[0]}));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* list = w.findChild<QListWidget*>("lbHistory");
        auto* coef = w.findChild<QLineEdit*>("Edit2");
        auto* pages = w.findChild<QTabWidget*>("PageControl1");
        pages->setCurrentIndex(4);
        coef->setText("abc");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(coef->text(), QString("abc"));
        QVERIFY(messages_.isEmpty());
        coef->setText("1e50");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0], QString::fromUtf8("标准解码系数无效,将使用默认值1.0"));
        QCOMPARE(coef->text(), QString("1.0"));
        QCOMPARE(pages->currentWidget()->objectName(), QString("TabSheet1"));
        w.close();
    }

    // Each option box whose text can be rejected is shown on its own tab.
    void rejectedBoxPlaces() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        const struct {
            OptionBox box;
            const char* tab;
            const char* edit;
        } places[] = {{OptionBox::StdCoefficient, "TabSheet1", "Edit2"},
                      {OptionBox::AirCoefficient, "TabSheet9", "Edit3"},
                      {OptionBox::UserCoefficient, "TabSheet8", "Edit4"},
                      {OptionBox::AverageTolerance, "TabSheet2", "Edit7"}};
        for (const auto& p : places) {
            const OptionBoxPlace place = w.PlaceOf(p.box);
            QVERIFY(place.tab && place.box);
            QCOMPARE(place.tab->objectName(), QString(p.tab));
            QCOMPARE(place.box->objectName(), QString(p.edit));
        }
        w.close();
    }

    // A capture message from another program enters the road like a sampler capture, and the
    // companion program receives the result notice.
    void captureMessageAndNotice() {
        QTemporaryDir dir;
        QString tag = QString::number(QCoreApplication::applicationPid());
        MessageNames names{"VireoTest" + tag, "PipitTest" + tag};
        QLocalServer pipit;
        QVERIFY(pipit.listen(LocalSocketPath(names.noticePeer)));
        QByteArray notice;
        connect(&pipit, &QLocalServer::newConnection, this, [&] {
            QLocalSocket* s = pipit.nextPendingConnection();
            connect(s, &QLocalSocket::readyRead, this, [s, &notice] { notice += s->readAll(); });
        });
        MainWindow w(dir.path(), nullptr, names);
        QVERIFY(w.MessageServer()->IsListening());
        auto recs = DemoRecords();
        std::vector<int32_t> levels(recs[0].levels.begin(), recs[0].levels.begin() + recs[0].count);
        auto payload = EncodeCaptureMessagePayload(levels, 0x1234ABCDu);
        auto container = PackContainer(payload);
        QLocalSocket sender;
        sender.connectToServer(w.MessageServer()->fullPath());
        QVERIFY(sender.waitForConnected(2000));
        sender.write(FrameMessage(reinterpret_cast<const char*>(container.data()), qsizetype(container.size())));
        sender.flush();
        QTRY_COMPARE_WITH_TIMEOUT(w.Model().GetLibrary().History().Count(), size_t(1), 5000);
        QCOMPARE(w.Model().GetLibrary().History().At(0).count, 67);
        QCOMPARE(w.Model().Road().Lane(0).protocolName, std::string("uPD6121G"));
        // Length 100, then keyCode, customCode and the protocol name.
        QTRY_COMPARE_WITH_TIMEOUT(notice.size(), 104, 5000);
        QCOMPARE(notice.mid(12, 8), QByteArray("uPD6121G"));
        w.close();
    }

    // The channel menu, favourites (add, drop, rename, delete), the lane copy, the result-list
    // menu and the zoom buttons, as the user drives them.
    void channelMenuFavouritesAndLists() {
        QTemporaryDir dir;
        auto recs = DemoRecords();
        WriteFile(dir.filePath("history"), ListBytes({recs[0]}));
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CaptureRoad& a = w.Model().Road();
        a.Lane(0).mode = SourceMode::History;
        auto* history = w.findChild<QListWidget*>("lbHistory");
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualItemRect(history->item(0)).center());
        QCOMPARE(a.Lane(0).capture.count, 67);

        // A right press on lane 0 opens the channel menu with its title, checks and enables.
        auto* image = w.findChild<QWidget*>("Image1");
        QTest::mousePress(image, Qt::RightButton, {}, QPoint(50, 30));
        auto* menu = w.findChild<QMenu*>("PopupMenu1");
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->findChild<QAction*>("Caption1")->text(), QString::fromUtf8("通道1"));
        QVERIFY(menu->findChild<QAction*>("N10")->isChecked());
        QVERIFY(menu->findChild<QAction*>("N12")->isEnabled());
        QVERIFY(menu->findChild<QAction*>("N26")->isEnabled());
        menu->hide();

        // Add to favourites: named after the protocol, favourites tab in front.
        menu->findChild<QAction*>("N12")->trigger();
        QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(1));
        QCOMPARE(w.Model().GetLibrary().Favourites().At(0).NameBytes(), std::string("uPD6121G"));
        QCOMPARE(w.findChild<QTabWidget*>("PageControl2")->currentWidget()->objectName(), QString("TabSheet7"));

        // A lane dropped on the favourites list adds it too.
        auto* lib = w.findChild<QListWidget*>("lbLib");
        QVERIFY(lib->viewport()->acceptDrops());
        w.LaneDroppedOnFavourites(0);
        QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(2));
        QCOMPARE(lib->count(), 2);

        // Rename through the dialog; the name keeps at most 29 bytes.
        lib->setCurrentRow(1);
        QTimer::singleShot(0, &w, [&w] {
            auto* edit = w.findChild<RenameDialog*>();
            edit->NameBox()->setText("A remote with a name far longer than it may be");
            edit->accept();
        });
        QTest::mouseClick(w.findChild<QToolButton*>("FlatSpeedButton8"), Qt::LeftButton);
        QCOMPARE(w.Model().GetLibrary().Favourites().At(1).NameBytes(), std::string("A remote with a name far long"));

        // Delete the first without asking.
        lib->setCurrentRow(0);
        QTest::mouseClick(w.findChild<QToolButton*>("FlatSpeedButton9"), Qt::LeftButton);
        QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(1));
        QCOMPARE(w.Model().GetLibrary().Favourites().At(0).NameBytes(), std::string("A remote with a name far long"));
        QVERIFY(messages_.isEmpty());

        // Copy lane 0 onto lane 2 by dropping it on the view.
        emit static_cast<WaveView*>(image)->LaneDropped(0, QPoint(10, 170));
        QCOMPARE(a.Lane(2).capture.count, 67);
        QCOMPARE(a.Lane(2).protocolName, std::string("uPD6121G"));

        // The result list's menu copies the last line.
        auto* results = w.findChild<QListWidget*>("ListBox2");
        QVERIFY(results->count() >= 1);
        emit results->customContextMenuRequested(QPoint(2, 2));
        auto* menu5 = w.findChild<QMenu*>("PopupMenu5");
        QTRY_VERIFY(menu5->isVisible());
        QVERIFY(menu5->findChild<QAction*>("N27")->isEnabled());
        menu5->hide();
        menu5->findChild<QAction*>("N27")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), results->item(results->count() - 1)->text());
        menu5->findChild<QAction*>("N33")->trigger();
        QCOMPARE(results->count(), 0);

        // Zoom in from 100% keeps the combo box in step.
        QTest::mouseClick(w.findChild<QToolButton*>("ToolButton3"), Qt::LeftButton);
        QCOMPARE(w.findChild<QComboBox*>("cmbZoom")->currentIndex(), 4);
        QCOMPARE(w.Model().GetView().Axis().Scale(), 20);
        w.close();
    }

    // A history file whose size is no multiple of the record is no list this version wrote: it
    // is not read, the user is told once the window shows, and it is kept at close (this run's
    // history goes beside it).
    void historyOfAnotherVersion() {
        QTemporaryDir dir;
        CaptureRecord rec = NewCapture(std::vector<int32_t>{900, 900, 1800});
        auto one = RecordBytes(rec);
        QByteArray bytes;
        for (int i = 0; i < 3; ++i) bytes.append(reinterpret_cast<const char*>(one.data()), int(one.size()));
        bytes.append(QByteArray(100, '\x7f'));
        WriteFile(dir.filePath("history"), bytes);
        MainWindow w(dir.path(), nullptr, names_);
        QCOMPARE(w.Model().GetLibrary().History().Count(), size_t(0));
        QVERIFY(messages_.isEmpty());  // not before the window is there
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains(dir.filePath("history")));
        w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560});
        w.close();
        QCOMPARE(messages_.size(), 2);  // where this run's history went
        QVERIFY(messages_[1].contains(".unread-"));
        QCOMPARE(QFileInfo(dir.filePath("history")).size(), qint64(bytes.size()));
    }

    // A list that cannot be written at close is reported; the other files are still written.
    void closeWriteFailure() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("lib"));  // "lib" is a directory: it cannot be replaced
        MainWindow w(dir.path(), nullptr, names_);
        messages_.clear();  // "lib" could not be read
        w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560});
        w.Model().AddLaneToFavourites(0);
        w.close();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains("lib"));
        QVERIFY(QFileInfo(dir.filePath("history")).isFile());
        QVERIFY(QFileInfo(dir.filePath("ir.ini")).isFile());
        QVERIFY(!QFileInfo::exists(dir.filePath("userdef")));  // empty as it began: nothing to keep
    }

    // SIGTERM closes the window through its close path, which saves the files.
    void terminationSignalCloses() {
        QTemporaryDir dir;
        MainWindow w(dir.path(), nullptr, names_);
        w.show();
        UnixSignalWatcher watcher;
        connect(&watcher, &UnixSignalWatcher::TerminationRequested, &w, [&w](int) { w.close(); });
        w.Model().AcceptCaptureMessage({9000, 4500, 560, 560, 560, 1690, 560});
        ::raise(SIGTERM);
        QTRY_VERIFY(w.Closed());
        QVERIFY(QFileInfo(dir.filePath("ir.ini")).isFile());
        QVERIFY(QFileInfo(dir.filePath("history")).isFile());
    }

    // Delete all asks first; No keeps the list.
    void deleteAllAsks() {
        QTemporaryDir dir;
        CaptureRecord rec = NewCapture(std::vector<int32_t>{900, 900, 1800});
        auto one = RecordBytes(rec);
        WriteFile(dir.filePath("lib"), QByteArray(reinterpret_cast<const char*>(one.data()), int(one.size())));
        MainWindow w(dir.path(), nullptr, names_);
        QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(1));
        answer_ = false;
        QTest::mouseClick(w.findChild<QToolButton*>("FlatSpeedButton10"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0], QString::fromUtf8("你确实要删除全部记录?"));
        QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(1));
        answer_ = true;
        QTest::mouseClick(w.findChild<QToolButton*>("FlatSpeedButton10"), Qt::LeftButton);
        QCOMPARE(w.Model().GetLibrary().Favourites().Count(), size_t(0));
        QCOMPARE(w.findChild<QListWidget*>("lbLib")->count(), 0);
        w.close();
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
