// vireo-glyphs DIR: writes icon.png, btn_min.png, btn_centre.png and btn_close.png into DIR
// (the repository's resources/ui). Run it again after changing glyph_art.cpp.
#include <cstdio>

#include <QGuiApplication>
#include <QString>

#include "glyph_art.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vireo-glyphs DIR\n");
        return 2;
    }
    // The directory argument is read in the local 8-bit encoding and joined to each file name with
    // '/'.
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // All four images are painted before any file is written, each kept with its name, and the
    // loop saves them in this order.
    const struct {
        const char* name;
        QImage image;
    } files[] = {{"icon.png", vireo::art::Icon()},
                 {"btn_min.png", vireo::art::MinGlyph()},
                 {"btn_centre.png", vireo::art::CentreGlyph()},
                 {"btn_close.png", vireo::art::CloseGlyph()}};
    for (const auto& f : files) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(f.name);
        // The first file that cannot be saved ends the run with status 1, and files written before
        // it stay.
        if (!f.image.save(path, "PNG")) {
            std::fprintf(stderr, "vireo-glyphs: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
