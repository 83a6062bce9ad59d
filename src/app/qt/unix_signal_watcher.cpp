/*
 * Forwards SIGTERM and SIGINT to the event loop. The handler writes the signal number as one byte
 * into a shared non-blocking pipe, a socket notifier wakes on its read end, and OnReadable emits
 * TerminationRequested once per byte.
 */
#include "app/qt/unix_signal_watcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <QSocketNotifier>

namespace vireo {

namespace {
// Created by the first watcher and not closed here; a later watcher reuses it.
int gPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int sig) {
    unsigned char b = static_cast<unsigned char>(sig);
    // Only async-signal-safe calls here; a full pipe means a close is already pending.
    ssize_t r = ::write(gPipe[1], &b, 1);
    (void)r;
}
}  // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject* parent) : QObject(parent) {
    if (gPipe[0] < 0) {
        // If the pipe cannot be made, neither the notifier nor the handlers are installed.
        if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    }
    notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UnixSignalWatcher::OnReadable);
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// Restores the default action, so a signal arriving after the watcher is gone ends the process.
UnixSignalWatcher::~UnixSignalWatcher() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// Drains every pending byte; the read end is non-blocking, so the loop stops when the pipe is
// empty instead of waiting.
void UnixSignalWatcher::OnReadable() {
    unsigned char b = 0;
    while (::read(gPipe[0], &b, 1) == 1) emit TerminationRequested(int(b));
}

}  // namespace vireo
