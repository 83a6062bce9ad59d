// The program's entry: the application object, the main window over the data directory, the
// message loop. SIGTERM, SIGINT, SIGHUP, the session's logout and the window's × all close
// through Shutdown (shutdown.h), which saves from whatever state the program is in. Before the
// lists are read, the journals of runs that never closed are replayed onto them; while the
// window runs, the run's own journal keeps its captures on disk as they come.
//
// --help and --version answer on standard output without opening a window (or needing a display).
// --lang en|zh-CN|zh-TW chooses the language at start, as a choice in the language box would
// (and is stored with the settings). Hidden options serve scripted checks of the screen:
// --screenshot FILE switches the sampler on, waits six seconds, saves a picture of the window
// to FILE and closes the window; --splash-screenshot FILE saves the splash as it shows;
// --about-screenshot FILE opens the about box, saves its picture and closes the window;
// --sampler-on switches the sampler on once the window is up (for unattended runs such as
// bench/soak.sh); --first-paint-time prints "first-paint SECONDS" (the monotonic clock) once the
// main window has painted for the first time and ends the process at once, leaving the data
// folder untouched (bench/startup_time.sh).
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/close_report.h"
#include "app/data_dir.h"
#include "app/qt/hint_style.h"
#include "app/qt/message_box.h"
#include "app/qt/main_window.h"
#include "app/qt/shutdown.h"
#include "app/run_journal.h"
#include "store/descriptor_reserve.h"
#include "store/qt/capture_message_server.h"
#include "ui/language_file.h"
#include "ui/qt/tfm_about.h"
#include "ui/ui_text.h"
#include "vireo_version.h"

namespace {

const char kUsage[] =
    "Usage: vireo [--lang en|zh-CN|zh-TW] [FILE...]\n"
    "An analyser for infrared remote-control signals: captures from a sampler on a serial port or a\n"
    "kernel IR receiver, decoded against the built-in protocols and the user's own schemes.\n"
    "\n"
    "  FILE         a capture file (.wir) or a signal file (Pronto, mode2, Flipper .ir, durations)\n"
    "               opened in lane 1, the next in lane 2, and so on (at most four)\n"
    "  --lang TAG   start in this language (stored like a choice in the language box)\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Settings, history and favourites live in the data directory: the program's folder when it is\n"
    "writable and not an installed copy's, else $XDG_DATA_HOME/vireo (~/.local/share/vireo).\n";

}  // namespace

namespace {
// Reports the main window's first paint event, after the paint pass it belongs to has run. The
// splash paints before the main window is even built, so its paint does not count.
class FirstPaintProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("fmMain")) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                std::printf("first-paint %.6f\n", double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};
}  // namespace

namespace {

// The messages of the start that wait for the window: the report of the last close, what the
// replay of a run that never closed restored, a capture server held by another instance.
QStringList StartMessages(vireo::MainWindow& window, const std::string& dir, const vireo::JournalRecovery& recovery,
                          const std::string& lastReport) {
    const vireo::UiTextStore& t = window.Model().Texts();
    auto fill = [](std::string text, const std::vector<std::string>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string mark = "%" + std::to_string(i + 1);
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), parts[i]);
        }
        return QString::fromStdString(text);
    };
    QStringList out;
    if (!lastReport.empty()) out << fill(t.Get("sLastCloseReport"), {lastReport});
    if (recovery.historyAdded > 0 || recovery.favouritesRestored)
        out << fill(t.Get("sRunRecovered"), {std::to_string(recovery.historyAdded)});
    if (!recovery.saved) out << fill(t.Get("sCannotWriteFile"), {dir, recovery.error});
    const auto* server = window.findChild<vireo::CaptureMessageServer*>();
    if (server && !server->IsListening()) {
        std::fprintf(stderr, "vireo: no capture server: %s\n", qPrintable(server->errorString()));
        out << fill(t.Get("sNoCaptureServer"), {server->errorString().toStdString()});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a SIGTERM at any later moment of the start-up closes the program properly.
    vireo::Shutdown::InstallSignalHandlers();
    // Answered before the application object exists, so they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vireo %s\n", VIREO_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == "--first-paint-time") app.installEventFilter(&probe);
    QApplication::setApplicationName("Vireo");
    QGuiApplication::setDesktopFileName(QStringLiteral("vireo"));
    QApplication::setStyle(new vireo::HintStyle);
    vireo::Shutdown shutdown;
    // Nothing is read yet, so nothing can be lost: a termination ends the start here.
    if (vireo::Shutdown::TerminationRequested()) return 0;

    const std::string& dir = vireo::DataDirectory();
    if (dir.empty()) {
        vireo::ShowInformation(nullptr, QString::fromUtf8("找不到可写的数据目录（程序目录或 ~/.local/share/vireo）。"));
        return 1;
    }
    // Descriptors for the save at close, whatever the run does with the rest.
    vireo::ProcessDescriptorReserve().Take(vireo::kCloseDescriptors);
    // The captures of a run that was killed or crashed go back into the lists before they are read.
    const vireo::JournalRecovery recovery = vireo::RecoverJournals(dir, std::time(nullptr));
    const std::string lastReport = vireo::TakeCloseReport(dir);
    if (vireo::Shutdown::TerminationRequested()) return 0;
    // The splash covers the start-up: shown and painted before the main window is built, in
    // the built-in texts (the language is applied when the main window first shows, which also
    // hides the splash).
    const vireo::UiTextStore splashTexts;
    vireo::TfmAbout splash(splashTexts);
    splash.ShowSplash();
    vireo::MainWindow window(QString::fromStdString(dir));
    window.SetSplash(&splash);
    // This run's journal, fed from the lists a few times a second.
    // (--first-paint-time ends the process at once and leaves the data folder as it was.)
    vireo::RunJournal journal;
    if (!QApplication::arguments().contains("--first-paint-time") &&
        !journal.Start(dir, window.Model().GetLibrary().History(), window.Model().GetLibrary().Favourites()))
        std::fprintf(stderr, "vireo: no journal, captures are kept in memory until close: %s\n",
                     journal.Error().c_str());
    // A placed capture is journalled at once; the timer syncs what was written within a second
    // and catches any change that came without a notification.
    const auto observe = [&window, &journal](bool favouritesToo) {
        if (!window.Model().Closed())
            journal.Observe(window.Model().GetLibrary().History(), window.Model().GetLibrary().Favourites(),
                            favouritesToo);
    };
    window.SetListsChangedHook(observe);
    // The window outlives the journal: it stops calling the hook before the journal goes.
    struct Unhook {
        vireo::MainWindow& window;
        ~Unhook() { window.SetListsChangedHook({}); }
    } unhook{window};
    QTimer journalTimer;
    journalTimer.setInterval(250);
    QObject::connect(&journalTimer, &QTimer::timeout, &window, [observe] { observe(true); });
    journalTimer.start();
    shutdown.Attach(&window, dir, &journal);
    if (vireo::Shutdown::TerminationRequested()) {
        shutdown.Run();
        return 0;
    }
    const QStringList startMessages = StartMessages(window, dir, recovery, lastReport);
    if (!startMessages.isEmpty())
        QTimer::singleShot(0, &window, [&window, startMessages] {
            for (const QString& m : startMessages) vireo::ShowInformation(&window, m);
        });
    const QStringList args = QApplication::arguments();
    const int lang = int(args.indexOf("--lang"));
    if (lang > 0 && lang + 1 < args.size()) {
        const auto index = vireo::LanguageIndexFromTag(args[lang + 1].toStdString());
        if (!index) {
            std::fprintf(stderr, "vireo: --lang takes en, zh-CN or zh-TW\n");
            return 2;
        }
        window.ChooseLanguage(*index);
    }
    // --splash-screenshot FILE: a picture of the splash as it covers the start-up.
    int splashShot = int(args.indexOf("--splash-screenshot"));
    if (splashShot > 0 && splashShot + 1 < args.size()) splash.grab().save(args[splashShot + 1]);
    // --about-screenshot FILE: a picture of the about box, then the window closes.
    int aboutShot = int(args.indexOf("--about-screenshot"));
    if (aboutShot > 0 && aboutShot + 1 < args.size()) {
        QString file = args[aboutShot + 1];
        QTimer::singleShot(300, &window, [&window, file] {
            QTimer::singleShot(300, &window, [&window, file] {
                window.AboutWindow()->grab().save(file);
                window.AboutWindow()->done(0);
                window.close();
            });
            window.AboutWindow()->ShowAbout();
        });
    }
    window.show();
    // Files named on the command line (a double-click in the file manager) open in the lanes in
    // order, once the window is up, as the open drop-down would.
    QStringList files;
    for (int i = 1; i < args.size(); ++i) {
        static const QStringList withValue = {"--lang", "--screenshot", "--splash-screenshot", "--about-screenshot"};
        if (withValue.contains(args[i]))
            ++i;
        else if (!args[i].startsWith('-') && files.size() < 4)
            files << QFileInfo(args[i]).absoluteFilePath();
    }
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] {
            for (int lane = 0; lane < files.size(); ++lane)
                window.Model().Lanes().OpenCaptureFile(QFile::encodeName(files[lane]).toStdString(), lane);
        });
    int shot = int(args.indexOf("--screenshot"));
    if (args.contains("--sampler-on")) QTimer::singleShot(500, &window, [&window] { window.SetSamplerSwitch(true); });
    if (shot > 0 && shot + 1 < args.size()) {
        QString file = args[shot + 1];
        QTimer::singleShot(500, &window, [&window] { window.SetSamplerSwitch(true); });
        QTimer::singleShot(6000, &window, [&window, file] {
            window.grab().save(file);
            window.close();
        });
    }
    try {
        return app.exec();
    } catch (const std::exception& e) {
        vireo::ShowInformation(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
