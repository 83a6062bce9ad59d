/*
 * Turns mode2 text into IrSignal captures and writes one signal back as mode2 text. ReadMode2 cuts
 * the text into lines and each line into blank-separated tokens, reads a keyword line ("pulse",
 * "space", "timeout", "carrier", "frequency") or a row of +N/-N tokens, checks each value, and
 * hands pulses, spaces, carriers and signal ends to an Assembler. The Assembler holds the signal
 * in progress and appends finished signals and errors to the one IrReadResult it shares with
 * ReadMode2. It keeps the levels alternating burst/gap by merging neighbours of the same kind, and
 * after a refusal it drops everything up to the next end. WriteMode2 writes the long form and
 * splits long gaps so that they survive the cut-off when read back.
 */
#include "interchange/mode2_text.h"

#include <algorithm>
#include <vector>

namespace vireo {

namespace {

// '\n' is not listed because ReadMode2 has already cut the text into lines, so no newline reaches
// Tokens.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Runs of blanks separate tokens, and leading, trailing or repeated blanks give no empty token: "
// pulse\t 560 " yields "pulse" and "560", and a line of blanks yields nothing.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (Blank(line[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && !Blank(line[j])) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The signal being assembled from pulses and spaces.
class Assembler {
public:
    // result_ is a reference, so an Assembler must not outlive the result it writes into; the
    // carrier starts at 0 (none given).
    Assembler(IrReadResult& result, uint32_t cutoffUs) : result_(result), cutoffUs_(cutoffUs) {}

    void Carrier(uint32_t hz) { carrierHz_ = hz; }
    // Even indexes are bursts. An empty signal starts with this pulse. An odd size means the last
    // level is already a burst, so the two merge (560 then 560 gives 1120). Otherwise the pulse
    // follows a gap. While refused, the pulse is dropped so that the rest of a bad signal cannot
    // start a new one.
    void Pulse(int32_t us, int line) {
        if (refused_) return;
        if (levels_.empty()) {
            startLine_ = line;
            levels_.push_back(us);
        } else if (levels_.size() % 2 == 1) {
            Add(levels_.back(), us);
        } else {
            levels_.push_back(us);
        }
        CheckLength(line);
    }
    void Space(int32_t us, int line) {
        // Spaces before the first pulse are idle time and are dropped. While refused the levels
        // are also empty, yet the space must still reach the cut-off test, because only a long
        // space (or a timeout) ends the refusal.
        if (levels_.empty() && !refused_) return;  // idle time before the first pulse
        // A space at or above the cut-off ends the signal and is not stored: with the default,
        // "space 32000" ends it and "space 31999" stays in it.
        if (uint32_t(us) >= cutoffUs_) {
            End();
            return;
        }
        if (refused_) return;
        // An even size means the last level is a gap, so this space is added to it.
        if (levels_.size() % 2 == 0)
            Add(levels_.back(), us);
        else
            levels_.push_back(us);
        CheckLength(line);
    }
    // A bad line: the signal it belongs to is refused; the rest of it is skipped.
    void Refuse(int line, const std::string& why) {
        // Clearing the levels keeps End from emitting the signal. refused_ stays set until End, so
        // later levels of the same signal are ignored.
        result_.errors.push_back({line, why});
        levels_.clear();
        refused_ = true;
    }
    // Emits only an unrefused, non-empty signal, then resets both fields so the next pulse starts
    // afresh. carrierHz_ is kept, so a carrier line also holds for the signals after it.
    void End() {
        if (!refused_ && !levels_.empty()) {
            IrSignal sig;
            sig.line = startLine_;
            sig.carrierHz = carrierHz_;
            // Moving leaves levels_ in an unspecified state; the clear below makes it empty again
            // either way.
            sig.levels = std::move(levels_);
            result_.items.push_back(std::move(sig));
        }
        levels_.clear();
        refused_ = false;
    }

private:
    // Saturating add: two merged levels whose sum passes INT32_MAX stay at INT32_MAX instead of
    // wrapping negative.
    static void Add(int32_t& level, int32_t us) {
        const int64_t sum = int64_t(level) + us;
        level = sum > INT32_MAX ? INT32_MAX : int32_t(sum);
    }
    // Checked after every added level, so the error names the line that went past the limit and
    // the line where the signal began.
    void CheckLength(int line) {
        if (levels_.size() > kMaxSignalLevels)
            Refuse(line,
                   "the signal that began on line " + std::to_string(startLine_) + " holds more than 1024 levels");
    }

    IrReadResult& result_;
    uint32_t cutoffUs_;
    uint32_t carrierHz_ = 0;  // the last carrier line
    std::vector<int32_t> levels_;
    int startLine_ = 0;
    bool refused_ = false;
};

}  // namespace

IrReadResult ReadMode2(std::string_view text, uint32_t cutoffUs) {
    IrReadResult result;
    // A cut-off of 0 would make every space end a signal, so 0 selects the default instead.
    Assembler a(result, cutoffUs == 0 ? kMode2DefaultCutoffUs : cutoffUs);
    std::size_t pos = 0;
    // Lines count from 1. A last line with no '\n' runs to the end of the text, and a final '\n'
    // ends the loop because pos then reaches the size.
    for (int lineNo = 1; pos < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) continue;
        // ir-ctl writes its timeout as a comment; any other comment (a signal's name that starts
        // with the word, say) stays a comment.
        int64_t commented = 0;
        // "# timeout 5000" loses its '#' and is then read as a timeout line. "# timeout of the
        // remote" stays a comment because its third token is not a number.
        if (tokens.size() == 3 && tokens[0] == "#" && tokens[1] == "timeout" &&
            levelrules::ParseDecimal(tokens[2], commented))
            tokens.erase(tokens.begin());
        if (tokens[0].starts_with("#")) continue;
        const std::string_view word = tokens[0];
        if (word == "pulse" || word == "space" || word == "timeout" || word == "carrier" || word == "frequency") {
            int64_t v = 0;
            // The arity and number checks apply to timeout lines as well, but a timeout's value
            // then only ends the signal and is never checked as a duration.
            if (tokens.size() != 2 || !levelrules::ParseDecimal(tokens[1], v)) {
                a.Refuse(lineNo, "'" + std::string(word) + "' needs one whole number");
                continue;
            }
            if (word == "timeout") {
                a.End();
                continue;
            }
            // An empty reason means the value is an allowed duration; carrier and frequency values
            // pass the same check, so "carrier 0" is refused.
            const std::string why = levelrules::DurationProblem(v);
            if (!why.empty()) {
                a.Refuse(lineNo, std::string(word) + " holds " + why);
                continue;
            }
            if (word == "pulse")
                a.Pulse(int32_t(v), lineNo);
            else if (word == "space")
                a.Space(int32_t(v), lineNo);
            else
                a.Carrier(uint32_t(v));
            continue;
        }
        // The short form: +N a pulse, -N a space; a '#' ends the values of the line.
        for (std::string_view t : tokens) {
            if (t.starts_with("#")) break;
            int64_t v = 0;
            // t[0] is readable because Tokens never yields an empty token. A second sign, as in
            // "+-560" or "--560", is refused.
            if ((t[0] != '+' && t[0] != '-') || !levelrules::ParseDecimal(t.substr(1), v) ||
                t.substr(1).starts_with("+") || t.substr(1).starts_with("-")) {
                a.Refuse(lineNo, "'" + std::string(t) + "' is neither a mode2 line nor +N/-N");
                break;
            }
            const std::string why = levelrules::DurationProblem(v);
            if (!why.empty()) {
                a.Refuse(lineNo, "'" + std::string(t) + "' holds " + why);
                break;
            }
            if (t[0] == '+')
                a.Pulse(int32_t(v), lineNo);
            else
                a.Space(int32_t(v), lineNo);
        }
    }
    // Emits the last signal when the text ends without a timeout line or a long space.
    a.End();
    return result;
}

std::string WriteMode2(const IrSignal& signal) {
    std::string out;
    if (!signal.name.empty()) out += "# " + levelrules::OneLine(signal.name) + "\n";
    if (signal.carrierHz != 0) out += "carrier " + std::to_string(signal.carrierHz) + "\n";
    // Even indexes are written as pulses and odd ones as spaces, the same alternation the reader
    // rebuilds.
    for (std::size_t i = 0; i < signal.levels.size(); ++i) {
        int32_t v = levelrules::Writable(signal.levels[i]);
        if (i % 2 == 0) {
            out += "pulse " + std::to_string(v) + "\n";
            continue;
        }
        // A gap inside the signal as long as the cut-off would end it when read back: written
        // as spaces in a row, each shorter than the cut-off, which a reader adds up again.
        while (v >= int32_t(kMode2DefaultCutoffUs)) {
            const int32_t piece = std::min<int32_t>(v - 1, kMode2GapPieceUs);
            out += "space " + std::to_string(piece) + "\n";
            v -= piece;
        }
        out += "space " + std::to_string(v) + "\n";
    }
    // The timeout line ends the signal on read-back, so signals written one after another are read
    // as separate signals. A final short space written above it stays part of the signal.
    out += "timeout " + std::to_string(kLeadOutGapUs) + "\n";
    return out;
}

}  // namespace vireo
