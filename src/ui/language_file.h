// The language file language.ini: one section per entry of the language box, each replacing any
// of the texts of the text store, the captions and hints of the main window's controls (by
// control name), the interface font and the help document's name.
//
// Reading rule: every text key is read with the value in use as its default, so a missing file,
// section or key keeps the text in use (possibly the previous language's). A key present with an
// empty value makes the text empty. FontSize alone falls back to 9 when missing or not an
// integer; FontName keeps the face in use. The title line follows the section name, whatever
// the file holds.
//
// Encodings: the file may be UTF-8. A section whose bytes are not valid UTF-8 is read in its own
// code page: GBK for "Chinese", Big5 for "TraditionalChinese", Windows-1252 for any other.
//
// A language.ini that exists but is not a regular file, cannot be read or is larger than 1 MiB is
// refused: the texts in use stay (the font size too) and the caller is given a message to show.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/ui_text.h"

namespace vireo {

inline constexpr std::size_t kLanguageFileMaxBytes = 1024 * 1024;
inline constexpr std::string_view kLanguageFileName = "language.ini";
inline constexpr int kLanguageCount = 3;

// A text written into a control: the key in the language file, the object name of the control
// or menu item it goes to, and its built-in Chinese text.
struct ControlTextKey {
    std::string_view key;
    std::string_view control;
    std::string_view value;
};

// Hints (tool tips) and captions of the main window, in the order the language file lists them.
std::span<const ControlTextKey> HintKeys();
std::span<const ControlTextKey> CaptionKeys();

// "Chinese", "TraditionalChinese", "English" for the box's index 0..2; empty for any other.
std::string_view LanguageSection(int index);
// The index of a language tag given on the command line: "zh-CN", "zh-TW", "en" (also with "_"
// and in any case); nullopt for anything else.
std::optional<int> LanguageIndexFromTag(std::string_view tag);

// Puts every caption and hint key that the store does not hold yet at its built-in text, so
// the store holds the text in use of each control (the window shows what the store holds).
void SeedControlTexts(UiTextStore& texts);

enum class LanguageLoad {
    NoSelection,  // index outside the list: nothing loaded, nothing changed
    NoFile,  // no language.ini: texts stay, FontSize 9, title of the selected language
    Loaded,  // the section (or its absence) read
    Refused,  // the file is unusable: texts and font stay, title switched; message says why
};

struct LanguageLoadResult {
    LanguageLoad outcome = LanguageLoad::NoSelection;
    std::string message;  // for Refused: ready to show (UTF-8, from the store's sLanguageFileRefused)
};

// Loads the section of the box's `index` from the file at `path` into `texts`.
LanguageLoadResult LoadLanguage(UiTextStore& texts, const std::string& path, int index);
// The same from the file's bytes (already read); exposed for tests and tools.
void LoadLanguageSection(UiTextStore& texts, std::string_view fileBytes, std::string_view section);

}  // namespace vireo
