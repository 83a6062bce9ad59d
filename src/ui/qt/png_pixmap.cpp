#include "ui/qt/png_pixmap.h"

#include <QImage>
#include <QImageReader>

namespace vireo {

QPixmap PngPixmap(const QString& path) {
    QImageReader reader(path, "png");
    // The format is known: no guessing, which is what asks the plugins.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace vireo
