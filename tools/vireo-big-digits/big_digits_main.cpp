// vireo-big-digits [--row TEXT] [--result TEXT] [--speak DIGITS] [--language 0|1|2]
//                  [--screenshot FILE]
// Shows the big-digit window as a capture would fill it. --speak queues the digits (or "r") on
// the voice prompt in the recordings of the given interface language and exits when they have
// been spoken (or fails after a few seconds when nothing can play them); --screenshot saves the whole screen once the window is up and exits.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "ui/qt/tfm_show.h"
#include "voice/qt/voice_prompter.h"

using namespace vireo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString row = QStringLiteral("NEC");
    QString result = QStringLiteral("NEC 00FF 1A2");
    QString screenshot;
    QString speak;
    int language = 0;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--row") && hasValue)
            row = QString::fromUtf8(argv[++i]);
        else if (!std::strcmp(argv[i], "--result") && hasValue)
            result = QString::fromUtf8(argv[++i]);
        else if (!std::strcmp(argv[i], "--speak") && hasValue)
            speak = QString::fromUtf8(argv[++i]);
        else if (!std::strcmp(argv[i], "--language") && hasValue)
            language = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--screenshot") && hasValue)
            screenshot = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: vireo-big-digits [--row TEXT] [--result TEXT] "
                         "[--speak DIGITS] [--language 0|1|2] [--screenshot FILE]\n");
            return 2;
        }
    }

    TfmShow window;
    window.SetTexts(row, result);
    window.ShowWindow();

    VoicePrompter prompter;
    if (!speak.isEmpty()) {
        prompter.SetLanguage(language);
        prompter.SpeakText(speak.toStdString());
        auto* done = new QTimer(&app);
        QObject::connect(done, &QTimer::timeout, [&] {
            if (!prompter.TimerActive() && !prompter.Player().Playing()) app.quit();
        });
        done->start(100);
        // With no sound device the queue retries for ever, as the program does; the tool
        // gives up after a while and says so.
        QTimer::singleShot(3000 + 1000 * int(speak.size()), [&] {
            std::fprintf(stderr, "vireo-big-digits: the prompt could not be played (no sound device?)\n");
            app.exit(1);
        });
    }
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(800, [&] {
            const QPixmap shot = window.screen()->grabWindow(0);
            if (!shot.save(screenshot)) {
                std::fprintf(stderr, "vireo-big-digits: cannot write %s\n", qPrintable(screenshot));
                app.exit(1);
                return;
            }
            if (speak.isEmpty()) app.quit();
        });
    }
    return app.exec();
}
