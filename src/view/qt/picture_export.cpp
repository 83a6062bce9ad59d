/*
 * Chooses picture formats from file names and writes a QImage through QSaveFile, which makes the
 * new content final only on commit. SavePicture does the checks and the writing. ExportBmp,
 * ExportJpeg and ExportPng reach it through Export, which passes the fixed failure message to a
 * callback. PictureFormatOf and PathWithPictureExtension work on names alone.
 */
#include "view/qt/picture_export.h"

#include <algorithm>
#include <cctype>

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

namespace vireo {

namespace {

// Compares the trailing bytes with ASCII case folding, so ".JPG" matches ".jpg". The cast to
// uint8_t keeps tolower away from negative char values.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), s.end() - std::ptrdiff_t(suffix.size()),
                      [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); });
}

// The name handed to QImageWriter. The return after the switch covers values outside the enum.
const char* FormatName(PictureFormat f) {
    switch (f) {
        case PictureFormat::Bmp: return "bmp";
        case PictureFormat::Jpeg: return "jpeg";
        case PictureFormat::Png: return "png";
    }
    return "bmp";
}

// The detailed error is not requested. Only the fixed message reaches the user, and only when a
// callback is set.
bool Export(const QImage& image, const std::string& path, PictureFormat format, const PictureMessage& showMessage) {
    if (SavePicture(image, path, format)) return true;
    if (showMessage) showMessage(kPictureSaveFailed);
    return false;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
    if (EndsWithNoCase(path, ".bmp")) return PictureFormat::Bmp;
    // Both spellings map to JPEG.
    if (EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg")) return PictureFormat::Jpeg;
    if (EndsWithNoCase(path, ".png")) return PictureFormat::Png;
    return std::nullopt;
}

std::string PathWithPictureExtension(const std::string& path, PictureFormat format) {
    // "shot.PNG" saved as Png is returned unchanged, while "shot.jpeg" saved as Png becomes
    // "shot.jpeg.png".
    if (PictureFormatOf(path) == format) return path;
    switch (format) {
        case PictureFormat::Bmp: return path + ".bmp";
        case PictureFormat::Jpeg: return path + ".jpg";
        case PictureFormat::Png: return path + ".png";
    }
    return path;
}

bool SavePicture(const QImage& image, const std::string& path, PictureFormat format, std::string* error) {
    // Fills *error only when a pointer was given, and always yields false, so each check can
    // return its result directly.
    auto fail = [&](const QString& why) {
        if (error) *error = "cannot write " + path + ": " + why.toStdString();
        return false;
    };
    if (image.isNull()) return fail(QStringLiteral("no picture"));
    if (path.empty()) return fail(QStringLiteral("no file name"));
    const QString name = QString::fromStdString(path);
    // The new file replaces the old one by renaming; a file the user may not write stays as
    // it is, as writing into it would have failed.
    const QFileInfo existing(name);
    // A directory or a read-only file at that name is refused before anything is written.
    if (existing.exists() && (!existing.isFile() || !existing.isWritable()))
        return fail(QStringLiteral("the file cannot be replaced"));
    QSaveFile file(name);
    // A file in a directory we may not create files in can still be replaced in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    QImageWriter writer(&file, FormatName(format));
    // JPEG quality and options stay at the library's defaults.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        file.cancelWriting();
        return fail(writer.errorString());
    }
    // Only the commit makes the written content final, and a failure there is reported like any
    // other.
    if (!file.commit()) return fail(file.errorString());
    return true;
}

bool ExportBmp(const QImage& image, const std::string& path, const PictureMessage& showMessage) {
    return Export(image, path, PictureFormat::Bmp, showMessage);
}

bool ExportJpeg(const QImage& image, const std::string& path, const PictureMessage& showMessage) {
    return Export(image, path, PictureFormat::Jpeg, showMessage);
}

bool ExportPng(const QImage& image, const std::string& path, const PictureMessage& showMessage) {
    return Export(image, path, PictureFormat::Png, showMessage);
}

}  // namespace vireo
