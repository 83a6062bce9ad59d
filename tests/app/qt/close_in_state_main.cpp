// The program closed by a real SIGTERM while something holds the user's attention: a pop-up menu
// in its own event loop, a modal file dialog, a modal message box, the big-digit window. Each run
// is one state (the first argument); it places a capture from the socket, opens the state, sends
// itself SIGTERM and checks that the event loop ended within seconds, every window is gone and the
// capture is in the history file.
//
//     close_in_state menu|dialog|message|bigdigits
//
// Prints "close_in_state STATE: saved" on success (the test passes on that line only, so an end
// by the close's watchdog, which exits with status 0, does not pass).
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include "app/qt/main_window.h"
#include "app/qt/message_box.h"
#include "app/qt/shutdown.h"
#include "app/session.h"
#include "store/capture_record.h"
#include "ui/qt/tfm_show.h"

#include "data_folder_fixtures.h"

namespace {

int Fail(const char* state, const char* why) {
    std::fprintf(stderr, "close_in_state %s: %s\n", state, why);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const char* state = argc > 1 ? argv[1] : "";
    vireo::Shutdown::InstallSignalHandlers();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return Fail(state, "no scratch folder");
    const int stored = 3;
    {
        QFile f(dir.filePath("history"));
        if (!f.open(QIODevice::WriteOnly) || f.write(vireo::test::Records(stored)) < 0)
            return Fail(state, "no history");
    }

    vireo::Shutdown shutdown;
    vireo::MainWindow window(dir.path());
    shutdown.Attach(&window, QFile::encodeName(dir.path()).toStdString(), nullptr);
    window.show();
    // A capture of this run: what the close must not lose.
    window.Model().AcceptCaptureMessage({9000, 4500, 560, 1690, 560, 560, 560});

    bool opened = false;
    QTimer::singleShot(200, &window, [&] {
        // The signal comes while the state's own event loop runs (menus and modal dialogs) or
        // while the window is shown (the big-digit window).
        QTimer::singleShot(500, [] { ::kill(::getpid(), SIGTERM); });
        opened = true;
        if (std::strcmp(state, "menu") == 0) {
            auto menus = window.findChildren<QMenu*>();
            for (QMenu* m : menus)
                if (!m->actions().isEmpty()) {
                    m->exec(window.mapToGlobal(QPoint(200, 200)));
                    return;
                }
            Fail(state, "no menu with items");
        } else if (std::strcmp(state, "dialog") == 0) {
            window.OpenIntoLane(0);
        } else if (std::strcmp(state, "message") == 0) {
            vireo::ShowInformation(&window, QStringLiteral("a message the user has not read"));
        } else if (std::strcmp(state, "bigdigits") == 0) {
            window.BigDigitWindow()->ShowWindow();
        } else {
            Fail(state, "unknown state (menu, dialog, message or bigdigits)");
        }
    });

    QElapsedTimer clock;
    clock.start();
    app.exec();
    if (!opened) return Fail(state, "the state was never opened");
    if (clock.elapsed() > 5000) return Fail(state, "the close took more than 5 s");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return Fail(state, "a window is still shown");
    QFile history(dir.filePath("history"));
    if (!history.open(QIODevice::ReadOnly)) return Fail(state, "history unreadable");
    if (history.size() != qint64((stored + 1) * vireo::kRecordSize)) return Fail(state, "the capture was not saved");
    std::printf("close_in_state %s: saved\n", state);
    std::fflush(stdout);
    std::_Exit(0);
}
