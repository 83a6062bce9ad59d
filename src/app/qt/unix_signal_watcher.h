// Turns SIGTERM and SIGINT (a logout, Ctrl+C in the terminal) into a Qt signal on the event
// loop, through a self-pipe, so the main window closes through its normal close path and
// saves everything instead of the process dying mid-way.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace vireo {

class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for SIGTERM and SIGINT. One watcher per process.
    explicit UnixSignalWatcher(QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

signals:
    void TerminationRequested(int signalNumber);

private:
    void OnReadable();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vireo
