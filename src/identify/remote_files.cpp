/*
 * Reads remote-control definition files into lists of buttons, each with maker, model, button
 * name, carrier, a level sequence and, where a protocol is known, a code text. ReadRemoteFile
 * reads the whole file (at most 4 MiB), takes the maker from the parent directory's name and hands
 * the text to ReadRemoteText. ReadRemoteText picks the reader by content and file name: IRDB CSV
 * first, then kernel keymap TOML, then Flipper .ir, then LIRC configuration. Decoded protocol
 * codes become a KnownCode, which LevelsOf turns into levels; ProtocolCodeText then names the
 * frame by decoding those levels again. A result is readable exactly when it holds a button.
 */
#include "identify/remote_files.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "interchange/coded_signal.h"
#include "interchange/flipper_ir.h"
#include "interchange/irdb_csv.h"
#include "interchange/lircd_conf.h"
#include "protocols/protocol_library.h"

namespace vireo {

namespace {

// Remote files are small; anything larger is no remote file and is not read whole.
constexpr std::uintmax_t kMaxRemoteFileBytes = 4u << 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Unquote(std::string_view s) {
    s = Trim(s);
    // Only a pair of matching quotes is removed, so 'a" keeps both characters; the inside is not
    // trimmed again.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

bool ParseUnsigned(std::string_view s, uint64_t& out) {
    s = Trim(s);
    int base = 10;
    // A 0x prefix counts only with a digit after it, so "0x" alone is read as decimal and fails on
    // the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // At most 16 digits: 16 hex digits fill 64 bits exactly and 16 decimal digits stay below
    // 10^16, so v cannot overflow.
    if (s.empty() || s.size() > 16) return false;
    uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            return false;
        v = v * uint64_t(base) + uint64_t(d);
    }
    out = v;
    return true;
}

std::optional<std::vector<int32_t>> LevelsOf(const KnownCode& k) {
    const auto coded = CodedFromKnown(k);
    // A code CodedFromKnown cannot encode yields no levels.
    if (!coded) return std::nullopt;
    return CodedLevels(*coded);
}

// A protocol's frame as the protocol library names it ("NEC1 D=4 S=251 F=8"): every field, so
// the library generates exactly this frame again. Empty when no protocol reads the whole frame.
std::string ProtocolCodeText(const std::vector<int32_t>& levels) {
    protocols::ProtocolMatch m;
    // A frame the best match does not read to its end gives no text, so no code text names only
    // part of a frame.
    if (!protocols::DecodeBest(levels, m) || m.continues) return {};
    std::string text = m.protocol;
    for (const protocols::FieldValue& f : m.fields) text += " " + f.name + "=" + std::to_string(f.value);
    return text;
}

uint8_t Byte(uint64_t v, int shift) { return uint8_t((v >> shift) & 0xFF); }

// A kernel scancode of a protocol as the kernel's decoders form it.
std::optional<std::vector<int32_t>> KernelScancode(std::string_view protocol, std::string_view variant, uint64_t sc) {
    KnownCode k;
    if (protocol == "nec") {
        uint8_t b[4];
        // The scancode's width picks the NEC layout unless the variant names it: above 24 bits (or
        // nec32) the four bytes are taken as they are; above 16 bits (or necx) a 16-bit address is
        // followed by the command and its inverse; otherwise address and command each get their
        // inverse. E.g. 0x0408 gives bytes 04 FB 08 F7.
        if (variant == "nec32" || sc > 0xFFFFFF) {
            b[0] = Byte(sc, 24), b[1] = Byte(sc, 16), b[2] = Byte(sc, 8), b[3] = Byte(sc, 0);
        } else if (variant == "necx" || sc > 0xFFFF) {
            b[0] = Byte(sc, 16), b[1] = Byte(sc, 8), b[2] = Byte(sc, 0), b[3] = uint8_t(~b[2]);
        } else {
            b[0] = Byte(sc, 8), b[1] = uint8_t(~b[0]), b[2] = Byte(sc, 0), b[3] = uint8_t(~b[2]);
        }
        k.protocol = "NEC";
        k.data = LsbFirstBytes(b);
    } else if (protocol == "rc5" || protocol == "rc-5") {
        k.protocol = "RC5";
        // Address from bits 8..12, command from bits 0..6: e.g. 0x0510 gives address 5, command
        // 0x10.
        k.address = uint32_t((sc >> 8) & 0x1F);
        k.command = uint32_t(sc & 0x7F);
    } else if (protocol == "rc6" || protocol == "rc-6") {
        // An "mce" variant or a scancode above 16 bits selects the 16-bit address and command of
        // RC6_MCE; otherwise both are 8 bits.
        if (variant.find("mce") != std::string_view::npos || sc > 0xFFFF) {
            k.protocol = "RC6_MCE";
            k.address = uint32_t((sc >> 16) & 0xFFFF);
            k.command = uint32_t(sc & 0xFFFF);
        } else {
            k.protocol = "RC6";
            k.address = uint32_t((sc >> 8) & 0xFF);
            k.command = uint32_t(sc & 0xFF);
        }
    } else if (protocol == "sony") {
        // The kernel keeps device << 16 | (extension << 8) | function.
        const int bits = variant == "sony15" ? 15 : variant == "sony20" ? 20 : 12;
        const uint32_t function = uint32_t(sc & 0x7F), device = uint32_t((sc >> 16) & 0xFF),
                       ext = uint32_t((sc >> 8) & 0xFF);
        uint64_t v = 0;
        const auto put = [&](uint32_t field, int n) {
            // put appends a field least significant bit first, so the first bit sent ends up as
            // the most significant bit of v.
            for (int i = 0; i < n; ++i) v = (v << 1) | ((field >> i) & 1u);
        };
        // The frame is the 7-bit function, then 8 device bits for sony15 or 5 otherwise, then 8
        // extension bits only for sony20. E.g. sony12 with 0x010015 puts function 0x15, then
        // device 1, 12 bits in all.
        put(function, 7);
        put(device, bits == 15 ? 8 : 5);
        if (bits == 20) put(ext, 8);
        k.protocol = "SONY";
        k.bits = bits;
        k.data = v;
    } else if (protocol == "jvc") {
        // The high byte of the 16-bit scancode goes first.
        const uint8_t b[2] = {Byte(sc, 8), Byte(sc, 0)};
        k.protocol = "JVC";
        k.data = LsbFirstBytes(b);
    } else {
        // Other protocols give no levels, and the caller skips the scancode.
        return std::nullopt;
    }
    return LevelsOf(k);
}

}  // namespace

RemoteFileRead ReadKeymapToml(std::string_view text, std::string_view maker) {
    // Reads the TOML line by line, without a full parser: settings before a scancodes table fill
    // name, protocol and variant, and each entry inside one becomes a button with the keymap's
    // name as model and a fixed 38 kHz carrier.
    RemoteFileRead out;
    std::string name, protocol, variant;
    bool inScancodes = false;
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[') {
            // Each [[protocols]] block starts clean, so a block without a variant does not inherit
            // the previous block's.
            if (line == "[[protocols]]") name.clear(), protocol.clear(), variant.clear();
            // Any header containing "scancodes" opens scancode entries; every other header closes
            // them.
            inScancodes = line.find("scancodes") != std::string_view::npos;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = line.substr(eq + 1);
        // Only a # after a blank starts a trailing comment; a # directly after other text stays in
        // the value.
        if (const std::size_t hash = value.find(" #"); hash != std::string_view::npos) value = value.substr(0, hash);
        if (!inScancodes) {
            if (key == "name") name = Unquote(value);
            if (key == "protocol") protocol = Unquote(value);
            if (key == "variant") variant = Unquote(value);
            continue;
        }
        uint64_t sc;
        // The key is the scancode, quoted or not, decimal or 0x hexadecimal; the value is the
        // button name.
        if (!ParseUnsigned(Unquote(key), sc)) continue;
        auto levels = KernelScancode(protocol, variant, sc);
        // Scancodes of unsupported protocols, or that encode to no levels, are skipped.
        if (!levels) continue;
        std::string code = ProtocolCodeText(*levels);
        out.buttons.push_back({std::string(maker), name, Unquote(value), 38000, std::move(*levels), std::move(code)});
    }
    out.readable = !out.buttons.empty();
    return out;
}

RemoteFileRead ReadFlipperRemote(std::string_view text, std::string_view model, std::string_view maker) {
    // Raw signals come from ReadFlipper with their own carrier and no code text; a second pass
    // over the text collects parsed signals and converts the protocols it knows.
    RemoteFileRead out;
    for (IrSignal& s : ReadFlipper(text).items)
        out.buttons.push_back({std::string(maker), std::string(model), s.name, s.carrierHz, std::move(s.levels), {}});
    // Parsed signals: name, type: parsed, protocol, address and command as little-endian bytes.
    struct Parsed {
        std::string name, type, protocol;
        std::vector<uint8_t> address, command;
    };
    std::vector<Parsed> parsed;
    std::istringstream in{std::string(text)};
    std::string raw;
    const auto bytes = [](std::string_view v) {
        std::vector<uint8_t> b;
        std::istringstream words{std::string(v)};
        std::string w;
        while (words >> w) {
            uint64_t x;
            // Words longer than two characters are skipped and the list is padded with zeros to
            // four bytes, so "07" and "07 00 00 00" both give 07 00 00 00.
            if (w.size() <= 2 && ParseUnsigned("0x" + w, x)) b.push_back(uint8_t(x));
        }
        while (b.size() < 4) b.push_back(0);
        return b;
    };
    while (std::getline(in, raw)) {
        const std::string_view line = Trim(raw);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        // A name line opens a new entry; keys before the first name are ignored, and a repeated
        // key overwrites the entry's earlier value.
        if (key == "name") parsed.push_back({std::string(value), "", "", {}, {}});
        if (parsed.empty()) continue;
        if (key == "type") parsed.back().type = value;
        if (key == "protocol") parsed.back().protocol = value;
        if (key == "address") parsed.back().address = bytes(value);
        if (key == "command") parsed.back().command = bytes(value);
    }
    for (const Parsed& p : parsed) {
        // An entry without an address or command line keeps an empty vector and is skipped;
        // padding makes any present one at least four bytes.
        if (p.type != "parsed" || p.address.size() < 4 || p.command.size() < 4) continue;
        const auto& a = p.address;
        const auto& c = p.command;
        KnownCode k;
        if (p.protocol == "NEC") {
            // NEC carries one address and one command byte, each followed by its inverse; NECext
            // takes two bytes of each as given.
            const uint8_t b[4] = {a[0], uint8_t(~a[0]), c[0], uint8_t(~c[0])};
            k.protocol = "NEC";
            k.data = LsbFirstBytes(b);
        } else if (p.protocol == "NECext") {
            const uint8_t b[4] = {a[0], a[1], c[0], c[1]};
            k.protocol = "NEC";
            k.data = LsbFirstBytes(b);
        } else if (p.protocol == "Samsung32") {
            // Samsung32 repeats the address byte and inverts the command byte.
            const uint8_t b[4] = {a[0], a[0], c[0], uint8_t(~c[0])};
            k.protocol = "SAMSUNG";
            k.data = LsbFirstBytes(b);
        } else if (p.protocol == "RC5" || p.protocol == "RC5X") {
            k.protocol = "RC5";
            k.address = a[0];
            // RC5X sets command bit 6: e.g. command 0x05 becomes 0x45.
            k.command = c[0] | (p.protocol == "RC5X" ? 0x40 : 0);
        } else if (p.protocol == "RC6") {
            k.protocol = "RC6";
            k.address = a[0];
            k.command = c[0];
        } else if (p.protocol == "SIRC" || p.protocol == "SIRC15" || p.protocol == "SIRC20") {
            const int bits = p.protocol == "SIRC" ? 12 : p.protocol == "SIRC15" ? 15 : 20;
            // The frame is the 7-bit command, then bits - 7 address bits from the first two
            // address bytes, each least significant bit first; SIRC20 thus takes 13 address bits.
            const uint32_t address = uint32_t(a[0]) | uint32_t(a[1]) << 8;
            uint64_t v = 0;
            const auto put = [&](uint32_t field, int n) {
                for (int i = 0; i < n; ++i) v = (v << 1) | ((field >> i) & 1u);
            };
            put(c[0], 7);
            put(address, bits - 7);
            k.protocol = "SONY";
            k.bits = bits;
            k.data = v;
        } else {
            continue;
        }
        // Parsed signals that encode to no levels are dropped; the others get a fixed 38 kHz
        // carrier.
        if (auto levels = LevelsOf(k)) {
            std::string code = ProtocolCodeText(*levels);
            out.buttons.push_back(
                {std::string(maker), std::string(model), p.name, 38000, std::move(*levels), std::move(code)});
        }
    }
    out.readable = !out.buttons.empty();
    return out;
}

RemoteFileRead ReadIrdbRemote(std::string_view text, std::string_view model, std::string_view maker) {
    // Each CSV row is generated from D, S (only when subdevice is not negative) and F, and the
    // code text repeats those fields instead of decoding the levels again.
    RemoteFileRead out;
    for (const IrdbCode& c : ReadIrdbCsv(text).codes) {
        protocols::GenerateRequest request;
        request.protocol = c.protocol;
        request.fields.emplace_back("D", uint64_t(c.device));
        if (c.subdevice >= 0) request.fields.emplace_back("S", uint64_t(c.subdevice));
        request.fields.emplace_back("F", uint64_t(c.function));
        protocols::GeneratedSignal g = protocols::Generate(request);
        if (!g.ok || g.levels.empty()) continue;
        if (g.levels.size() % 2 == 0) g.levels.pop_back();  // the final gap: a capture ends on a burst
        // Frames longer than 1024 levels are skipped, the same limit the LIRC reader applies.
        if (g.levels.size() > 1024) continue;
        std::string code = g.protocol;
        for (const auto& [name, value] : request.fields) code += " " + name + "=" + std::to_string(value);
        // A carrier of 0 from the generator falls back to 38 kHz.
        out.buttons.push_back({std::string(maker), std::string(model), c.name, g.carrierHz ? g.carrierHz : 38000,
                               std::move(g.levels), std::move(code)});
    }
    out.readable = !out.buttons.empty();
    return out;
}

RemoteFileRead ReadRemoteText(std::string_view text, std::string_view fileName, std::string_view maker) {
    // The checks run in this order, so a CSV is recognized by content even if it mentions
    // [[protocols]] or Filetype:, and a .toml name wins over Flipper markers.
    if (LooksLikeIrdbCsv(text)) {
        std::string model(fileName);
        // The model is the file name without ".csv", e.g. "TV.csv" gives "TV".
        if (model.ends_with(".csv")) model.resize(model.size() - 4);
        return ReadIrdbRemote(text, model, maker);
    }
    const bool toml = fileName.ends_with(".toml");
    if (toml || text.find("[[protocols]]") != std::string_view::npos) return ReadKeymapToml(text, maker);
    if (text.find("Filetype:") != std::string_view::npos || fileName.ends_with(".ir")) {
        std::string model(fileName);
        if (model.ends_with(".ir")) model.resize(model.size() - 3);
        return ReadFlipperRemote(text, model, maker);
    }
    RemoteFileRead out;
    // Text without "begin remote" returns with no buttons.
    if (text.find("begin remote") == std::string_view::npos) return out;
    for (const LircRemote& r : ReadLircConfig(text).remotes) {
        // Remotes Sendable rejects are skipped whole; a frequency of 0 falls back to 38 kHz.
        if (!r.Sendable()) continue;
        const uint32_t carrier = r.frequency ? r.frequency : 38000;
        for (const LircCode& c : r.codes) {
            auto levels = LircEncode(r, c.code);
            if (!levels.empty() && levels.size() <= 1024)
                out.buttons.push_back({std::string(maker), r.name, c.name, carrier, std::move(levels), {}});
        }
        for (const LircRawCode& c : r.rawCodes) {
            std::vector<int32_t> levels = c.levels;
            // A raw code with an even number of levels loses its final gap, so it ends on a burst
            // like the generated frames.
            if (levels.size() % 2 == 0 && !levels.empty()) levels.pop_back();
            if (!levels.empty() && levels.size() <= 1024)
                out.buttons.push_back({std::string(maker), r.name, c.name, carrier, std::move(levels), {}});
        }
    }
    out.readable = !out.buttons.empty();
    return out;
}

RemoteFileRead ReadRemoteFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before reading, so a file that cannot be sized or exceeds 4 MiB (4u <<
    // 20) is never loaded.
    if (ec || size > kMaxRemoteFileBytes) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(size, '\0');
    in.read(text.data(), std::streamsize(size));
    // A short read fails the whole file instead of parsing a truncated text.
    if (!in) return {};
    // The maker is the name of the directory holding the file, e.g. remotes/Sony/TV.ir gives maker
    // Sony and, in the Flipper reader, model TV.
    const std::string maker = file.parent_path().filename().string();
    return ReadRemoteText(text, file.filename().string(), maker);
}

}  // namespace vireo
