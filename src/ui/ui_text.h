// The store of the texts the program builds at run time (the result text of an unrecognised
// capture, the port error, the lane status-line labels, the source-mode names, the hover hint,
// the channel-menu title) and of the interface font, help document and caption title line.
// Every text starts at its built-in Chinese default; the language loader replaces values.
// Users read the value at the moment they build their text (never keep a copy), because a
// language switch changes it. Values are UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "store/channel.h"

namespace vireo {

// One built-in text: its key (the name in the language file) and its default.
struct UiTextDefault {
    std::string_view key;
    std::string_view value;
};

// The texts used by the program's code, in the order the language file documents them.
std::span<const UiTextDefault> BuiltInUiTexts();
// The messages and dialog texts the program adds beyond those (keys of their own, Chinese
// defaults), so a language file can translate every text the window shows.
std::span<const UiTextDefault> BuiltInMessageTexts();
// The protocol library's texts in the window (library_texts.cpp), loaded like the messages.
std::span<const UiTextDefault> BuiltInLibraryTexts();

// The pattern with "%1" ... "%9" replaced by the given parts (a number past the parts drops).
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> parts);

// The three title lines of the caption bar, one per language of the language box.
enum class TitleLine : int { Chinese = 0, TraditionalChinese = 1, English = 2 };

inline constexpr std::string_view kDefaultFontName = "隶书";
inline constexpr int kDefaultFontSize = 9;

class UiTextStore {
public:
    UiTextStore();  // every text at its default, font "隶书" 9, no help file, Chinese title

    // Current value of a text; an unknown key reads as an empty text.
    const std::string& Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Replaces the current value (the language loader). A key that is not built in is added,
    // so the captions and hints the loader applies may be kept here as well.
    void Set(std::string_view key, std::string_view value);
    // Back to every built-in default (texts, font, help file, title). Added keys are removed,
    // so references obtained from Get before a Reset must not be used after it.
    void Reset();
    // Every key currently held (sorted by key).
    std::map<std::string, std::string, std::less<>> const& All() const { return texts_; }

    // Convenience accessors for the texts several subsystems read.
    const std::string& Error() const { return Get("sError"); }
    const std::string& ChannelTitle() const { return Get("sChannel"); }
    // "sMode0".."sMode5" for a source mode; an out-of-range mode reads as empty.
    const std::string& ModeName(SourceMode mode) const;
    // The channel menu's title: sChannel followed by the lane number, that is lane index + 1.
    std::string ChannelMenuTitle(int lane) const;

    const std::string& FontName() const { return fontName_; }
    int FontSize() const { return fontSize_; }
    const std::string& HelpFile() const { return helpFile_; }
    TitleLine Title() const { return title_; }
    // The caption bar's title line for the current Title(), as UTF-8.
    std::string TitleText() const;
    // The maker's contact line that follows the product name in the two Chinese title lines
    // (simplified and traditional characters); a configured text.
    const std::string& ContactLine() const { return contactLine_; }
    const std::string& ContactLineTraditional() const { return contactLineTraditional_; }

    void SetFont(std::string_view name, int size) {
        fontName_ = name;
        fontSize_ = size;
    }
    void SetFontName(std::string_view name) { fontName_ = name; }
    void SetFontSize(int size) { fontSize_ = size; }
    void SetHelpFile(std::string_view file) { helpFile_ = file; }
    void SetTitle(TitleLine line) { title_ = line; }
    void SetContactLine(std::string_view simplified, std::string_view traditional) {
        contactLine_ = simplified;
        contactLineTraditional_ = traditional;
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::string fontName_;
    int fontSize_ = kDefaultFontSize;
    std::string helpFile_;
    TitleLine title_ = TitleLine::Chinese;
    std::string contactLine_;
    std::string contactLineTraditional_;
};

}  // namespace vireo
