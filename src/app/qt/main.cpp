// The program's entry: the application object, the main window over the data directory, the
// message loop. SIGTERM and SIGINT close the main window through its normal close path, so the
// settings and lists are saved as on any other close.
#include <QApplication>
#include <QString>

#include "app/data_dir.h"
#include "app/qt/message_box.h"
#include "app/qt/tfm_main.h"
#include "app/qt/unix_signal_watcher.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vireo");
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
    try {
        return app.exec();
    } catch (const std::exception& e) {
        vireo::ShowInformation(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
