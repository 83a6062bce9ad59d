/*
 * Routes each interchange format to its own reader and writer through an IrFormat switch, and maps
 * format names both ways. It also turns stored captures and measured carriers into IrSignal
 * values. DetectIrFormat guesses a text's format so the result can go straight to ReadIrText.
 */
#include "interchange/ir_text.h"

#include <cctype>
#include <cmath>

#include "interchange/duration_list.h"
#include "interchange/flipper_ir.h"
#include "interchange/mode2_text.h"
#include "interchange/pronto.h"
#include "store/gbk_text.h"

namespace vireo {

std::optional<IrFormat> IrFormatFromName(std::string_view name) {
    if (name == "pronto") return IrFormat::Pronto;
    if (name == "mode2") return IrFormat::Mode2;
    if (name == "flipper") return IrFormat::Flipper;
    if (name == "durations") return IrFormat::Durations;
    return std::nullopt;
}

std::string_view IrFormatName(IrFormat format) {
    switch (format) {
        case IrFormat::Pronto: return "pronto";
        case IrFormat::Mode2: return "mode2";
        case IrFormat::Flipper: return "flipper";
        case IrFormat::Durations: return "durations";
    }
    return "";
}

IrReadResult ReadIrText(IrFormat format, std::string_view text, uint32_t cutoffUs) {
    switch (format) {
        case IrFormat::Pronto: return ReadPronto(text);
        case IrFormat::Mode2: return ReadMode2(text, cutoffUs);
        case IrFormat::Flipper: return ReadFlipper(text);
        case IrFormat::Durations: return ReadDurations(text);
    }
    return {};
}

std::string WriteIrText(IrFormat format, std::span<const IrSignal> all) {
    std::string out;
    switch (format) {
        case IrFormat::Flipper: return WriteFlipper(all);
        case IrFormat::Pronto:
            // A line end follows each Pronto and durations signal so each takes one line; mode2
            // blocks are appended just as WriteMode2 returns them.
            for (const IrSignal& s : all) out += WritePronto(s.levels, s.carrierHz) + "\n";
            break;
        case IrFormat::Mode2:
            for (const IrSignal& s : all) out += WriteMode2(s);
            break;
        case IrFormat::Durations:
            for (const IrSignal& s : all) out += WriteDurations(s.levels) + "\n";
            break;
    }
    return out;
}

IrSignal SignalFromCapture(const CaptureRecord& record, uint32_t carrierHz) {
    IrSignal s;
    const std::string name = record.NameBytes();
    if (name != "Unknow") s.name = GbkToUtf8(name);
    s.carrierHz = carrierHz;
    // Only the first LevelCount() entries of the record's level array are copied; entries past the
    // count are left out.
    s.levels.assign(record.levels.begin(), record.levels.begin() + std::ptrdiff_t(record.LevelCount()));
    return s;
}

uint32_t CarrierHzFromKHz(float carrierKHz) {
    // !(x > 0) also refuses NaN, and the 10^6 kHz bound keeps the product within uint32_t. E.g.
    // 38.0f gives 38000 and 36.7f rounds to 36700.
    if (!(carrierKHz > 0.0f) || carrierKHz > 1e6f) return 0;
    return uint32_t(std::lround(double(carrierKHz) * 1000.0));
}

namespace {

// A comma counts as a blank, so "9000, 4500" splits into the same words as "9000 4500".
bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ','; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlankChar(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankChar(s.back())) s.remove_suffix(1);
    return s;
}

// Compares the line's start with `word`, which must be given in lower case, ignoring the line's
// case. A non-alphanumeric character or the line end must follow: "Name:" and "data_x" match
// "name" and "data", while "names" does not match "name".
bool StartsWithWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
    return line.size() == word.size() || !std::isalnum(static_cast<unsigned char>(line[word.size()]));
}

bool IsHexWord(std::string_view w) {
    if (w.size() != 4) return false;
    for (char c : w)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<IrFormat> DetectIrFormat(std::string_view text) {
    bool sawFlipperKey = false, sawSigned = false;
    std::size_t pos = 0;
    std::optional<IrFormat> numbersOnly;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = TrimBlanks(text.substr(pos, nl - pos));
        pos = nl + 1;
        // After trimming, a line holding only blanks or commas counts as empty and is skipped like
        // a '#' comment.
        if (line.empty() || line.front() == '#') continue;
        if (StartsWithWord(line, "filetype") || StartsWithWord(line, "version")) return IrFormat::Flipper;
        if (StartsWithWord(line, "name") || StartsWithWord(line, "type") || StartsWithWord(line, "data") ||
            StartsWithWord(line, "frequency") || StartsWithWord(line, "duty_cycle")) {
            if (line.find(':') != std::string_view::npos) sawFlipperKey = true;
            // A key word without ':' falls through to the later tests and, not being a number,
            // ends detection with nullopt.
            if (sawFlipperKey) return IrFormat::Flipper;
        }
        if (StartsWithWord(line, "pulse") || StartsWithWord(line, "space") || StartsWithWord(line, "timeout") ||
            StartsWithWord(line, "carrier"))
            return IrFormat::Mode2;
        // A line opening with the word "0000" is taken as Pronto before the number test, so "0000
        // 006D ..." is never read as a duration list.
        if (line.size() >= 4 && IsHexWord(line.substr(0, 4)) && line.substr(0, 4) == "0000" &&
            (line.size() == 4 || line[4] == ' ' || line[4] == '\t'))
            return IrFormat::Pronto;
        // A line of numbers: ir-ctl's signed form when every number carries a sign, else durations.
        bool numbers = true, allSigned = true;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlankChar(line[i])) ++i;
            if (i >= line.size()) break;
            const bool sign = line[i] == '+' || line[i] == '-';
            if (sign) ++i;
            const std::size_t start = i;
            while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
            // A sign without digits, or digits running into another character, make the line
            // something other than numbers: "+9000 -4500" passes, while "9000us" and "- 4500" do
            // not.
            if (i == start || (i < line.size() && !IsBlankChar(line[i]))) {
                numbers = false;
                break;
            }
            allSigned = allSigned && sign;
        }
        if (!numbers) return std::nullopt;
        sawSigned = sawSigned || allSigned;
        // E.g. "+9000 -4500 +560" gives Mode2, while "9000 4500 560" or a mix such as "+9000 4500"
        // gives Durations.
        if (!numbersOnly) numbersOnly = sawSigned ? IrFormat::Mode2 : IrFormat::Durations;
        // The first line of numbers decides.
        return numbersOnly;
    }
    return std::nullopt;
}

}  // namespace vireo
