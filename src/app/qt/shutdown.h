// Closing from any state. A termination signal (SIGTERM from a logout or a kill, SIGINT from a
// terminal, SIGHUP when the terminal goes), the session's logout and the window's × all end in
// Run(), which saves and ends the process within a few seconds whatever is open: message boxes,
// dialogs, menus, the big-digit window, the splash, any moment of start-up.
//
// - The signal handlers are installed first thing in main(), before the application object:
//   a signal that comes before there is anything to save ends the start-up at the next check
//   (TerminationRequested), and one that comes later is read from a self-pipe by the event
//   loop, also by the nested loop of a modal box or menu.
// - Run() closes pop-up menus, lets go of the capture server's connections and of the
//   descriptors kept in reserve, saves through the workbench, writes the close-time report to
//   the log (shown at the next start, never in a box now), removes the run's journal when the
//   lists are safe, and ends every event loop. A watchdog ends the process if all that has not
//   happened within kDeadlineMs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <string>

class QSocketNotifier;
class QWidget;

namespace vireo {

class RunJournal;
class MainWindow;

class Shutdown : public QObject {
    Q_OBJECT
public:
    static constexpr int kDeadlineMs = 8000;

    // Handlers for SIGTERM, SIGINT and SIGHUP. Call once, before anything else in main().
    static void InstallSignalHandlers();
    // A termination signal has come.
    static bool TerminationRequested();

    // Watches the self-pipe (needs the application object) and the session's logout.
    explicit Shutdown(QObject* parent = nullptr);
    ~Shutdown() override;

    // The window whose workbench holds what is saved, its data folder and the run's journal
    // (may be null). Its × close goes through Run() from now on.
    void Attach(MainWindow* window, std::string dataDir, RunJournal* journal);

    // Saves and ends every event loop; later calls do nothing. Safe from a nested loop.
    void Run();
    bool Running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSignal();
    void Save();

    QSocketNotifier* notifier_ = nullptr;
    QPointer<MainWindow> window_;
    const QObject* windowObject_ = nullptr;  // what the event filter compares with
    // Where the window first showed: a place the user did not change is no change to save.
    QRect shownPlace_;
    bool shown_ = false;
    std::string dataDir_;
    RunJournal* journal_ = nullptr;
    bool running_ = false;
    bool saved_ = false;
};

}  // namespace vireo
