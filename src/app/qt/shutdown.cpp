#include "app/qt/shutdown.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <thread>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "app/close_report.h"
#include "app/qt/main_window.h"
#include "app/run_journal.h"
#include "app/session.h"
#include "store/descriptor_reserve.h"
#include "store/qt/capture_message_server.h"

namespace vireo {

namespace {

int gPipe[2] = {-1, -1};
volatile std::sig_atomic_t gRequested = 0;

extern "C" void OnShutdownSignal(int sig) {
    gRequested = 1;
    const unsigned char b = static_cast<unsigned char>(sig);
    // Only async-signal-safe calls here; a full pipe means a close is already pending.
    const ssize_t r = ::write(gPipe[1], &b, 1);
    (void)r;
}

// Ends the process if the close has not ended it in time: whatever hangs (a full disk on a
// network mount, a stuck nested loop) must not keep a logout waiting for the kill.
void ArmWatchdog(int milliseconds, int status) {
    std::thread([milliseconds, status] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        std::_Exit(status);
    }).detach();
}

}  // namespace

void Shutdown::InstallSignalHandlers() {
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnShutdownSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

bool Shutdown::TerminationRequested() { return gRequested != 0; }

Shutdown::Shutdown(QObject* parent) : QObject(parent) {
    if (gPipe[0] >= 0) {
        notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Shutdown::OnSignal);
    }
    // A logout with a session manager: save while it waits for us, then end.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Run(); });
}

Shutdown::~Shutdown() {
    if (window_) window_->removeEventFilter(this);
}

void Shutdown::Attach(MainWindow* window, std::string dataDir, RunJournal* journal) {
    window_ = window;
    windowObject_ = window;
    dataDir_ = std::move(dataDir);
    journal_ = journal;
    if (window_) window_->installEventFilter(this);
    if (gRequested) QMetaObject::invokeMethod(this, &Shutdown::Run, Qt::QueuedConnection);
}

void Shutdown::OnSignal() {
    unsigned char b = 0;
    while (::read(gPipe[0], &b, 1) == 1) {
    }
    Run();
}

bool Shutdown::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the window's own destruction sends events here too (children removed),
    // when it is no longer a MainWindow and must not be looked at as one.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Close || type == QEvent::Show) && watched == windowObject_ && window_) {
        // The window's × (or any close of it): the same close as a signal's.
        if (type == QEvent::Close && !running_) Run();
        if (type == QEvent::Show && !shown_) {
            shown_ = true;
            // Once the first show has settled (the language is applied on it, which may size
            // the window again).
            QTimer::singleShot(1000, this, [this] {
                if (window_) shownPlace_ = window_->geometry();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void Shutdown::Save() {
    if (saved_ || !window_) return;
    saved_ = true;
    Session& model = window_->Model();
    if (model.Closed()) return;
    // What the close needs first: the server's clients go (their descriptors with them) and the
    // reserve is given back, so the saves find descriptors even at the process's limit.
    if (auto* server = window_->findChild<CaptureMessageServer*>()) server->Close();
    ProcessDescriptorReserve().Release();
    // The window's place is kept when the user moved or sized it (an idle run changes no file).
    const QRect place =
        window_->isMaximized() || window_->isFullScreen() ? window_->normalGeometry() : window_->geometry();
    if (window_->isVisible() && shownPlace_.isValid() && place != shownPlace_) {
        WindowSettings window = model.GetSettings().window;
        window.windowLeft = place.x();
        window.windowTop = place.y();
        window.windowWidth = place.width();
        window.windowHeight = place.height();
        model.SetWindowSettings(window);
    }
    if (journal_) journal_->Observe(model.GetLibrary().History(), model.GetLibrary().Favourites());
    const std::time_t now = std::time(nullptr);
    const std::string report = model.Close(now);
    if (journal_) journal_->Finish(ListsSaved(model));
    RecordCloseReport(dataDir_, report, now);
}

void Shutdown::Run() {
    if (running_) return;
    // During the window's construction there is nothing to save yet: Attach runs the close.
    if (!window_) return;
    running_ = true;
    ArmWatchdog(kDeadlineMs, 1);
    // Menus and pop-ups grab the input: they go first.
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
    Save();
    // Every other window (the big-digit window, the splash, boxes and dialogs) goes with the
    // main window, and every event loop, nested ones included, returns.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->hide();
    QCoreApplication::exit(0);
    // Once saved, nothing is left to lose: a loop that does not unwind in time is cut short.
    ArmWatchdog(2000, 0);
}

}  // namespace vireo
