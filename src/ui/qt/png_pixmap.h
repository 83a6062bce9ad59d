// The program's own PNG pictures (caption glyphs, the icon, the language flags), read by the PNG
// reader that Qt carries built in. Read the usual way, by file name, Qt first loads every image
// plugin on the machine to ask whether it reads the file: a few milliseconds of the start-up.
#pragma once

#include <QPixmap>
#include <QString>

namespace vireo {

// A null pixmap when `path` is missing or not a PNG.
QPixmap PngPixmap(const QString& path);

}  // namespace vireo
