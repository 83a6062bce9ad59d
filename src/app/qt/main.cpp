// The program's entry: the application object, the main window over the data directory, the
// message loop. SIGTERM and SIGINT close the main window through its normal close path, so the
// settings and lists are saved as on any other close.
//
// The program takes no options. One hidden option serves scripted checks of the screen:
// --screenshot FILE switches the sampler on, waits six seconds, saves a picture of the window
// to FILE and closes the window. --first-paint-time prints "first-paint SECONDS" (the monotonic
// clock) once the shown window has painted for the first time and ends the process at once,
// leaving the data folder untouched (bench/startup_time.sh).
#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/data_dir.h"
#include "app/qt/hint_style.h"
#include "app/qt/message_box.h"
#include "app/qt/tfm_main.h"
#include "app/qt/unix_signal_watcher.h"

namespace {
// Reports the first paint event of the program, after the paint pass it belongs to has run.
class FirstPaintProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == "--first-paint-time") app.installEventFilter(&probe);
    QApplication::setApplicationName("Vireo");
    QApplication::setStyle(new vireo::HintStyle);
    vireo::UnixSignalWatcher signalWatcher;

    const std::string& dir = vireo::DataDirectory();
    if (dir.empty()) {
        vireo::ShowInformation(nullptr, QString::fromUtf8("找不到可写的数据目录（程序目录或 ~/.local/share/vireo）。"));
        return 1;
    }
    vireo::TfmMain window(QString::fromStdString(dir));
    QObject::connect(&signalWatcher, &vireo::UnixSignalWatcher::TerminationRequested, &window,
                     [&window](int) { window.close(); });
    window.show();
    const QStringList args = QApplication::arguments();
    int shot = int(args.indexOf("--screenshot"));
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
