/*
 * Turns the line-based script into sampler bytes. Each line is split into tokens. "kind", "echo"
 * and "keys" lines change the settings for the lines after them, and "garbage" lines append
 * pseudo-random filler. Every other line becomes one packet through EncodeLevels. The settings
 * arrive by value, so only this call's copy changes. Work stops at the first refused line: error
 * becomes "line N: ..." and the bytes made so far stay in the result.
 */
#include "stream_script.h"

#include <sstream>
#include <utility>

#include "store/number_text.h"

namespace vireo::tools {

namespace {

// Splits on runs of blanks, tabs, commas and carriage returns and keeps no empty token: "10,
// 20,,30\r" gives "10", "20" and "30".
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto sep = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && sep(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !sep(line[j])) ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Parses with the hex flag set and no blanks allowed. A value outside T's range is refused rather
// than wrapped, so "echo 70000" fails for the 16-bit echo.
template <typename T>
bool Number(std::string_view s, T& v) {
    NumberSyntax syntax;
    syntax.hex = true;
    syntax.blanks = {};
    const std::optional<int64_t> n = ParseInt64(s, syntax);
    if (!n || !std::in_range<T>(*n)) return false;
    v = T(*n);
    return true;
}

}  // namespace

ScriptResult EncodeStreamScript(std::string_view text, ScriptSettings settings) {
    ScriptResult r;
    std::optional<PacketKeys> fixedKeys;
    // A fixed seed makes the same script always produce the same garbage bytes.
    uint32_t noise = 0x1234567u;
    int lineNo = 0;
    std::size_t start = 0;
    auto fail = [&](const std::string& why) {
        r.error = "line " + std::to_string(lineNo) + ": " + why;
        return r;
    };
    // The "<=" lets an empty text, or a last line with no newline, still be read once. The break
    // at the end of the loop stops after the final line, so a trailing newline adds only one empty
    // pass.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        auto tok = Tokens(line);
        // Tokens keeps no empty token, so tok[0] always has a first character to test for '#'.
        if (tok.empty() || tok[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        const std::string_view word = tok[0];
        if (word == "kind") {
            if (tok.size() != 2) return fail("kind needs aa, bb or cc");
            if (tok[1] == "aa")
                settings.kind = PacketKind::Words;
            else if (tok[1] == "bb")
                settings.kind = PacketKind::Deltas;
            else if (tok[1] == "cc")
                settings.kind = PacketKind::Table;
            else
                return fail("kind needs aa, bb or cc");
        } else if (word == "echo") {
            if (tok.size() != 2 || !Number(tok[1], settings.echo)) return fail("echo needs a 16-bit number");
        } else if (word == "keys") {
            PacketKeys k;
            if (tok.size() != 3 || !Number(tok[1], k.k1) || !Number(tok[2], k.k2))
                return fail("keys needs two byte values");
            fixedKeys = k;
        } else if (word == "garbage") {
            uint32_t n = 0;
            // The cap of 1<<24 bytes limits what one garbage line can add.
            if (tok.size() != 2 || !Number(tok[1], n) || n > (1u << 24)) return fail("garbage needs a byte count");
            for (uint32_t i = 0; i < n; ++i) {
                // A linear congruential step; bits 16 to 23 of the state become the byte.
                noise = noise * 1103515245u + 12345u;
                uint8_t b = uint8_t(noise >> 16);
                if (b == 0xAA) b = 0x2A;  // never a sync byte: noise must not look like a header
                r.bytes.push_back(b);
            }
        } else {
            // "badsum" must be the first token; the durations start after it, and every other line
            // starts with its first duration.
            const bool badSum = word == "badsum";
            std::vector<int32_t> levels;
            for (std::size_t i = badSum ? 1 : 0; i < tok.size(); ++i) {
                int32_t v = 0;
                // Each duration must fit int32_t and be zero or more; a negative or overlong token
                // ends the script with its text quoted.
                if (!Number(tok[i], v) || v < 0)
                    return fail("not a duration in microseconds: '" + std::string(tok[i]) + "'");
                levels.push_back(v);
            }
            // Keys vary from packet to packet, as the board's do.
            const PacketKeys keys =
                fixedKeys.value_or(PacketKeys{uint8_t(0x5A + 37 * r.packets), uint8_t(0xC3 + 101 * r.packets)});
            auto packet = EncodeLevels(settings.kind, levels, settings.echo, keys);
            // An empty result means the chosen kind cannot carry these levels.
            if (packet.empty()) return fail("this coding cannot carry these levels");
            // XOR with a nonzero value always changes the last byte, which gives the packet the
            // wrong checksum the script asked for.
            if (badSum) packet.back() ^= 0x5A;
            r.bytes.insert(r.bytes.end(), packet.begin(), packet.end());
            ++r.packets;
        }
        if (end == text.size()) break;
    }
    return r;
}

}  // namespace vireo::tools
