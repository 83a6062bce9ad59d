// The program's entry: the application object, the main window over the data directory, the
// message loop. SIGTERM and SIGINT close the main window through its normal close path, so the
// settings and lists are saved as on any other close.
//
// --lang en|zh-CN|zh-TW chooses the language at start, as a choice in the language box would
// (and is stored with the settings). One hidden option serves scripted checks of the screen:
// --screenshot FILE switches the sampler on, waits six seconds, saves a picture of the window
// to FILE and closes the window.
#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include "app/data_dir.h"
#include "app/qt/hint_style.h"
#include "app/qt/message_box.h"
#include "app/qt/tfm_main.h"
#include "app/qt/unix_signal_watcher.h"
#include "ui/language_file.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    window.show();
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
