// Saving the view's picture as a file: BMP (the bitmap as drawn), JPEG with the JPEG library's
// default settings, and PNG for the tools. A failed save leaves the picture untouched and
// reports the documented message.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QImage;

namespace vireo {

enum class PictureFormat { Bmp, Jpeg, Png };

// The message shown when a picture cannot be saved.
inline constexpr std::string_view kPictureSaveFailed = "存盘失败.";

// Format named by a file's extension (.bmp, .jpg, .jpeg, .png, any letter case), or nothing.
std::optional<PictureFormat> PictureFormatOf(std::string_view path);

// The name a picture of `format` is saved under: `path` as typed when it already ends in one of
// the format's extensions, else with ".bmp", ".jpg" or ".png" appended (a file dialog returns
// the typed name, and a JPEG saved without its extension was hidden by the open dialog's filter).
std::string PathWithPictureExtension(const std::string& path, PictureFormat format);

// Writes the picture in the given format under exactly this name (no extension is added).
// An existing file is replaced only once the new one is complete. False, with a reason in
// *error, when anything fails.
bool SavePicture(const QImage& image, const std::string& path, PictureFormat format, std::string* error = nullptr);

// The two menu commands after their save dialogs: write the picture, and on failure pass
// "存盘失败." to `showMessage` (the window shows it in a message box). True when written.
using PictureMessage = std::function<void(std::string_view message)>;
bool ExportBmp(const QImage& image, const std::string& path, const PictureMessage& showMessage);
bool ExportJpeg(const QImage& image, const std::string& path, const PictureMessage& showMessage);
bool ExportPng(const QImage& image, const std::string& path, const PictureMessage& showMessage);

}  // namespace vireo
