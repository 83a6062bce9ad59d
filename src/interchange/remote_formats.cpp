/*
 * Exports captures to remote-control formats and reads Broadlink packets back. WriteRemoteFormat
 * first makes each capture's name unique and valid for the chosen format. Describe then prepares
 * writable levels, the carrier and, where the levels decode, a coded description and a recognised
 * protocol. Each format writer chooses per capture between a protocol-level send and the raw
 * levels. The lircd writer groups coded captures of matching timing into remotes and moves the
 * leading bits they share into pre data, while all other captures go into one raw remote.
 * BroadlinkPacket, ReadBroadlinkPacket and ReadBroadlinkJson convert levels to and from the
 * blaster's base64 packets.
 */
#include "interchange/remote_formats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "interchange/coded_signal.h"
#include "interchange/lircd_conf.h"

namespace vireo {

namespace {

// capture points into the span given to WriteRemoteFormat and is valid only while that call runs;
// key is the already-unique name for the chosen format.
struct Described {
    const ExportCapture* capture;
    std::string key;  // unique key name for the format
    std::optional<CodedSignal> coded;
    std::optional<KnownCode> known;
    std::vector<int32_t> levels;  // writable levels
    uint32_t carrier;
};

// "%0*llX" pads to minDigits: Hex(0x4, 2) is "0x04" and Hex(0x1234, 2) is "0x1234". Twenty-four
// bytes hold "0x", sixteen digits and the terminator.
std::string Hex(uint64_t v, int minDigits = 1) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%0*llX", minDigits, static_cast<unsigned long long>(v));
    return buf;
}

// Names made valid by `valid`, then numbered where two come out the same.
template <class Valid>
std::vector<std::string> UniqueNames(std::span<const ExportCapture> captures, Valid valid) {
    // Three captures named "Power" become "Power", "Power_2" and "Power_3". Each candidate is
    // checked against every name already given, numbered ones included, and the count goes on
    // until a free name is found.
    std::vector<std::string> names;
    std::set<std::string> used;
    for (std::size_t i = 0; i < captures.size(); ++i) {
        std::string base = valid(captures[i].name, i);
        std::string name = base;
        for (int n = 2; used.count(name); ++n) name = base + "_" + std::to_string(n);
        used.insert(name);
        names.push_back(name);
    }
    return names;
}

// Every byte that is not a letter or digit becomes '_', so "Vol+" becomes "Vol_". A leading digit
// gets "key_" in front ("1" becomes "key_1"), and an empty name becomes "key_<index + 1>".
std::string Identifier(std::string_view name, std::size_t index) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0])))
        out = "key_" + (out.empty() ? std::to_string(index + 1) : out);
    return out;
}

// Control bytes become spaces, so a name cannot break out of the one-line comment or label it is
// written into. An empty name becomes "key <index + 1>".
std::string PrintableName(std::string_view name, std::size_t index) {
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? ' ' : c;
    }
    return out.empty() ? "key " + std::to_string(index + 1) : out;
}

// names must hold one entry per capture. Levels are clipped to the capture limit before decoding,
// a carrier of 0 becomes the default, and protocol recognition is tried only on levels that
// decoded.
std::vector<Described> Describe(std::span<const ExportCapture> captures, const std::vector<std::string>& names) {
    std::vector<Described> out;
    for (std::size_t i = 0; i < captures.size(); ++i) {
        Described d{&captures[i], names[i], std::nullopt, std::nullopt, {}, 0};
        for (int32_t v : captures[i].levels) d.levels.push_back(levelrules::Writable(v));
        if (d.levels.size() > kMaxSignalLevels) d.levels.resize(kMaxSignalLevels);
        d.carrier = captures[i].carrierHz ? captures[i].carrierHz : kDefaultCarrierHz;
        d.coded = DescribeCoded(d.levels);
        if (d.coded) d.known = RecogniseKnown(*d.coded);
        out.push_back(std::move(d));
    }
    return out;
}

// Levels with a final burst (a trailing gap is dropped), for formats that list them.
std::vector<int32_t> Bursts(std::vector<int32_t> levels) {
    // An even, non-empty count ends on a gap, so [9000, 4500, 560, 40000] becomes [9000, 4500,
    // 560]. The vector is taken by value, so the caller's levels stay unchanged.
    if (levels.size() % 2 == 0 && !levels.empty()) levels.pop_back();
    return levels;
}

// With signedGaps, odd indexes get a '-', as in "9000, -4500, 560" for ESPHome's raw code.
std::string NumberList(const std::vector<int32_t>& levels, bool signedGaps, std::string_view sep = ", ") {
    std::string out;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i) out += sep;
        if (signedGaps && i % 2) out += '-';
        out += std::to_string(levels[i]);
    }
    return out;
}

// ---- lircd.conf ----------------------------------------------------------------------------

bool SameTiming(const CodedSignal& a, const CodedSignal& b) {
    // Two durations match within the larger of 40 us or a tenth of the larger: 560 and 600 differ
    // by 40 and match; 9000 and 9800 differ by 800, within 980, and match. Both codes must also
    // have, or both lack, a header and a trailing pulse, and share the same double mask.
    const auto near = [](int32_t x, int32_t y) { return std::abs(x - y) <= std::max(40, std::max(x, y) / 10); };
    const auto pair = [&](LevelPair p, LevelPair q) { return near(p.pulse, q.pulse) && near(p.space, q.space); };
    return a.kind == b.kind && a.bits == b.bits && pair(a.header, b.header) && pair(a.one, b.one) &&
           pair(a.zero, b.zero) && near(a.plead, b.plead) && near(a.ptrail, b.ptrail) &&
           (a.header.pulse == 0) == (b.header.pulse == 0) && (a.ptrail == 0) == (b.ptrail == 0) &&
           a.doubleMask == b.doubleMask;
}

// An empty remote name gives "vireo". Coded captures are grouped into remotes; every other capture
// goes into one raw remote named "<base>_raw".
RemoteExport Lircd(std::vector<Described>& all, std::string_view remoteName) {
    const std::string base = remoteName.empty() ? "vireo" : LircKeyName(remoteName, 0);
    std::vector<LircRemote> remotes;
    std::vector<std::vector<const Described*>> members;
    LircRemote raw;
    raw.name = base + "_raw";
    raw.flags = lircflag::kRawCodes;
    for (const Described& d : all) {
        // A capture counts as coded only when its value fits one number (no long bit list) and it
        // was decoded when captured or matches a known protocol; everything else is written raw.
        const bool coded = d.coded && d.coded->longBits.empty() && (d.capture->decoded || d.known);
        if (!coded) {
            // A raw code keeps its levels without the final gap. The raw remote takes the carrier
            // of the first raw capture and the largest gap any of them measured.
            raw.rawCodes.push_back({d.key, Bursts(d.levels), 0});
            if (!raw.frequency) raw.frequency = d.carrier;
            raw.gap = std::max(raw.gap, d.coded ? d.coded->gap : 0);
            continue;
        }
        std::size_t k = 0;
        while (k < members.size() && !SameTiming(*members[k].front()->coded, *d.coded)) ++k;
        if (k == members.size()) members.emplace_back();
        members[k].push_back(&d);
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
        const CodedSignal& c = *members[k].front()->coded;
        LircRemote r;
        // One group takes the base name; several become base_1, base_2 and so on.
        r.name = members.size() == 1 ? base : base + "_" + std::to_string(k + 1);
        r.flags = (c.kind == CodedKind::Rc5   ? lircflag::kRc5
                   : c.kind == CodedKind::Rc6 ? lircflag::kRc6
                                              : lircflag::kSpaceEnc);
        r.header = c.header;
        r.one = c.one;
        r.zero = c.zero;
        r.plead = c.plead;
        r.ptrail = c.ptrail;
        r.rc6Mask = c.doubleMask;
        r.frequency = members[k].front()->carrier;
        r.gap = 0;
        for (const Described* d : members[k]) r.gap = std::max(r.gap, d->coded->gap);
        // When no member measured a gap, 40000 us is used for space-encoded codes and 90000 us for
        // the bi-phase kinds.
        if (r.gap == 0) r.gap = c.kind == CodedKind::SpaceEncoded ? 40000 : 90000;
        // The leading bits every code shares become the pre data, as LIRC's own tools write it
        // (but the toggle bit is never shared: it changes between presses).
        int shared = 0;
        const int bits = c.bits;
        const uint64_t toggle = c.toggleMask;
        // Counts the top bits all members share: with 32 bits and the first 16 common, shared is
        // 16, giving 16 pre bits and 16 code bits. Stopping at bits - 1 leaves at least one bit in
        // every code.
        while (shared < bits - 1) {
            const uint64_t bit = uint64_t(1) << (bits - 1 - shared);
            if (bit & toggle) break;
            bool same = true;
            for (const Described* d : members[k]) same = same && ((d->coded->value & bit) == (c.value & bit));
            if (!same) break;
            ++shared;
        }
        // An RC6 remote moves nothing into pre data if fewer than five code bits would remain.
        if (c.kind == CodedKind::Rc6 && shared > bits - 5) shared = 0;
        r.bits = bits - shared;
        r.preBits = shared;
        // The first code's top bits: value 0x20DF10EF with 32 bits and 16 shared gives pre data
        // 0x20DF.
        r.preData = shared ? c.value >> (bits - shared) : 0;
        // Keeps the low r.bits bits; the 64-bit case is apart because shifting a 64-bit value by
        // 64 is undefined.
        const uint64_t mask = r.bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << r.bits) - 1;
        // lircd keeps the toggle bits apart and flips them on every press: codes are written with
        // them clear, as LIRC's own tools write them.
        r.toggleMask = toggle & mask;
        // Each code keeps only its own low bits, with the toggle bits cleared.
        for (const Described* d : members[k]) r.codes.push_back({d->key, d->coded->value & mask & ~r.toggleMask, 0});
        remotes.push_back(std::move(r));
    }
    if (!raw.rawCodes.empty()) remotes.push_back(std::move(raw));
    return {WriteLircConfig(remotes), {}};
}

// ---- Broadlink -----------------------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard base64 with '=' padding: every 3 bytes give 4 characters, and a last group of 2 bytes
// gives 3 characters and one '='.
std::string Base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = (uint32_t(bytes[i]) << 16) | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// '=' and white space are skipped wherever they stand; any other character outside the alphabet
// fails the whole text. Leftover bits short of a byte at the end are dropped, and the bits that
// overflow acc are never read.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || std::isspace(static_cast<unsigned char>(c))) continue;
        const char* p = std::find(kBase64, kBase64 + 64, c);
        if (p == kBase64 + 64) return std::nullopt;
        acc = (acc << 6) | uint32_t(p - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

// The blaster counts in units of 8192/269 us (about 30.45 us).
constexpr double kBroadlinkUnitUs = 8192.0 / 269.0;

// A JSON object mapping each key to its packet. Keys had '"' and '\' replaced when they were
// named, so they need no escaping, and commas go only between entries.
RemoteExport Broadlink(const std::vector<Described>& all) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        out += "  \"" + all[i].key + "\": \"" + BroadlinkPacket(all[i].levels) + "\"";
        out += i + 1 < all.size() ? ",\n" : "\n";
    }
    return {out + "}\n", {}};
}

// ---- send statements -----------------------------------------------------------------------

RemoteExport Arduino(const std::vector<Described>& all) {
    // Captures of a recognised protocol get the library's protocol call with address and command;
    // others get their bursts as raw data, with the carrier rounded to kHz: 38000 gives 38 and
    // 36700 gives 37.
    std::string out =
        "// Written by Vireo: send functions for the Arduino IRremote library (version 3 or later).\n"
        "// Call IrSender.begin() in setup() first.\n#include <IRremote.hpp>\n";
    for (const Described& d : all) {
        out += "\n// " + (d.capture->name.empty() ? d.key : PrintableName(d.capture->name, 0)) + "\nvoid send_" +
               d.key + "() {\n";
        const KnownCode* k = d.known ? &*d.known : nullptr;
        if (k && k->protocol == "NEC")
            out += "  IrSender.sendNEC(" + Hex(k->address, 2) + ", " + Hex(k->command, 2) + ", 0);\n";
        else if (k && k->protocol == "SAMSUNG")
            // The library sends the 16-bit address first byte lowest.
            out += "  IrSender.sendSamsung(" + Hex(k->address | k->subdevice << 8, 4) + ", " + Hex(k->command, 2) +
                   ", 0);\n";
        else if (k && k->protocol == "SONY" && !k->hasSubdevice)
            out += "  IrSender.sendSony(" + Hex(k->address, 2) + ", " + Hex(k->command, 2) + ", 0, " +
                   std::to_string(k->bits) + ");\n";
        else if (k && k->protocol == "RC5")
            out += "  IrSender.sendRC5(" + Hex(k->address, 2) + ", " + Hex(k->command, 2) + ", 0, true);\n";
        else if (k && k->protocol == "RC6")
            out += "  IrSender.sendRC6(" + Hex(k->address, 2) + ", " + Hex(k->command, 2) + ", 0, true);\n";
        else if (k && k->protocol == "JVC")
            out += "  IrSender.sendJVC(" + Hex(k->address, 2) + ", " + Hex(k->command, 2) + ", 0);\n";
        else {
            const auto levels = Bursts(d.levels);
            out += "  static const uint16_t raw[] = {" + NumberList(levels, false) + "};\n";
            out += "  IrSender.sendRaw(raw, " + std::to_string(levels.size()) + ", " +
                   std::to_string((d.carrier + 500) / 1000) + ");\n";
        }
        out += "}\n";
    }
    return {out, {}};
}

// An empty string comes back for a protocol not listed here. RC5 commands of 64 or more use the
// extended encoder and bit count.
std::string Esp8266Known(const KnownCode& k) {
    const std::string bits = std::to_string(k.bits);
    if (k.protocol == "NEC") return "irsend.sendNEC(" + Hex(k.data, 8) + "ULL, 32);";
    if (k.protocol == "SAMSUNG") return "irsend.sendSAMSUNG(" + Hex(k.data, 8) + "ULL, 32);";
    if (k.protocol == "SONY") return "irsend.sendSony(" + Hex(k.data) + "ULL, " + bits + ", 2);";
    if (k.protocol == "JVC") return "irsend.sendJVC(" + Hex(k.data, 4) + ", 16);";
    if (k.protocol == "PANASONIC") return "irsend.sendPanasonic64(" + Hex(k.data, 12) + "ULL, 48);";
    if (k.protocol == "RC5")
        return k.command >= 64 ? "irsend.sendRC5(irsend.encodeRC5X(" + Hex(k.address, 2) + ", " + Hex(k.command, 2) +
                                     "), kRC5XBits);"
                               : "irsend.sendRC5(irsend.encodeRC5(" + Hex(k.address, 2) + ", " + Hex(k.command, 2) +
                                     "), kRC5Bits);";
    if (k.protocol == "RC6")
        return "irsend.sendRC6(irsend.encodeRC6(" + Hex(k.address, 2) + ", " + Hex(k.command, 2) +
               ", kRC6Mode0Bits), kRC6Mode0Bits);";
    if (k.protocol == "RC6_MCE") return "irsend.sendRC6(" + Hex(k.data, 9) + "ULL, kRC6_36Bits);";
    return "";
}

RemoteExport Esp8266(const std::vector<Described>& all) {
    std::string out =
        "// Written by Vireo: send functions for the IRremoteESP8266 library.\n"
        "#include <IRremoteESP8266.h>\n#include <IRsend.h>\n\nextern IRsend irsend;  // begun in setup()\n";
    for (const Described& d : all) {
        out += "\n// " + (d.capture->name.empty() ? d.key : PrintableName(d.capture->name, 0)) + "\nvoid send_" +
               d.key + "() {\n";
        if (d.known) {
            out += "  " + Esp8266Known(*d.known) + "\n}\n";
            continue;
        }
        const CodedSignal* c = d.coded ? &*d.coded : nullptr;
        // Taken as one air-conditioner frame only when it is space-encoded with at least 64 bits
        // in whole bytes and the capture holds no more than that frame plus one gap.
        if (c && c->kind == CodedKind::SpaceEncoded && c->longBits.size() >= 64 && c->longBits.size() % 8 == 0 &&
            int(d.levels.size()) <= c->frameLevels + 1) {
            // An air-conditioner frame: its state bytes, first bit sent the lowest of each byte.
            std::vector<int32_t> bytes;
            for (std::size_t i = 0; i < c->longBits.size(); i += 8) {
                int32_t b = 0;
                // Bits 1,0,1,1,0,0,0,0 in sending order give 1 + 4 + 8 = 0x0D.
                for (int k = 0; k < 8; ++k) b |= int32_t(c->longBits[i + k]) << k;
                bytes.push_back(b);
            }
            std::string list;
            for (std::size_t i = 0; i < bytes.size(); ++i) list += (i ? ", " : "") + Hex(uint64_t(bytes[i]), 2);
            out += "  static const uint8_t state[" + std::to_string(bytes.size()) + "] = {" + list + "};\n";
            // A frame with no measured gap is sent with a 40000 us gap.
            out += "  irsend.sendGeneric(" + std::to_string(c->header.pulse) + ", " + std::to_string(c->header.space) +
                   ", " + std::to_string(c->one.pulse) + ", " + std::to_string(c->one.space) + ", " +
                   std::to_string(c->zero.pulse) + ", " + std::to_string(c->zero.space) + ", " +
                   std::to_string(c->ptrail) + ", " + std::to_string(c->gap ? c->gap : 40000) + ", state, " +
                   std::to_string(bytes.size()) + ", " + std::to_string(d.carrier) + ", false, 0, 50);\n}\n";
            continue;
        }
        // Everything else is sent raw, without its final gap.
        const auto levels = Bursts(d.levels);
        out += "  static const uint16_t rawData[" + std::to_string(levels.size()) + "] = {" +
               NumberList(levels, false) + "};\n";
        out += "  irsend.sendRaw(rawData, " + std::to_string(levels.size()) + ", " +
               std::to_string((d.carrier + 500) / 1000) + ");\n}\n";
    }
    return {out, {}};
}

// One template button per capture. A recognised protocol gets its transmit action, and everything
// else gets transmit_raw with the carrier and signed levels.
RemoteExport Esphome(const std::vector<Described>& all) {
    std::string out = "# Written by Vireo: one button per capture for ESPHome's remote_transmitter.\nbutton:\n";
    for (const Described& d : all) {
        std::string name = (d.capture->name.empty() ? d.key : PrintableName(d.capture->name, 0));
        std::string quoted;
        // '"' and '\' are escaped so the name fits YAML's double quotes; a capture without a name
        // uses its key, which holds neither.
        for (char c : name) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        out +=
            "  - platform: template\n    name: \"" + (d.capture->name.empty() ? d.key : quoted) + "\"\n    on_press:\n";
        const KnownCode* k = d.known ? &*d.known : nullptr;
        const CodedSignal* c = d.coded ? &*d.coded : nullptr;
        // A known protocol is only looked for in coded levels, so c is set here. Bit 31 of the
        // value (the first sent) becomes bit 0 of the address, and bit 15 becomes bit 0 of the
        // command.
        if (k && k->protocol == "NEC") {
            // ESPHome takes both 16-bit halves as received, first bit lowest.
            const uint64_t v = c->value;
            uint32_t a = 0, m = 0;
            for (int i = 0; i < 16; ++i) {
                a |= uint32_t((v >> (31 - i)) & 1u) << i;
                m |= uint32_t((v >> (15 - i)) & 1u) << i;
            }
            out += "      - remote_transmitter.transmit_nec:\n          address: " + Hex(a, 4) +
                   "\n          command: " + Hex(m, 4) + "\n";
        } else if (k && k->protocol == "SAMSUNG") {
            out += "      - remote_transmitter.transmit_samsung:\n          data: " + Hex(k->data, 8) + "\n";
        } else if (k && k->protocol == "SONY") {
            out += "      - remote_transmitter.transmit_sony:\n          data: " + Hex(k->data) +
                   "\n          nbits: " + std::to_string(k->bits) + "\n";
        } else if (k && k->protocol == "RC5") {
            out += "      - remote_transmitter.transmit_rc5:\n          address: " + Hex(k->address, 2) +
                   "\n          command: " + Hex(k->command, 2) + "\n";
        } else if (k && k->protocol == "RC6") {
            out += "      - remote_transmitter.transmit_rc6:\n          address: " + Hex(k->address, 2) +
                   "\n          command: " + Hex(k->command, 2) + "\n";
        } else if (k && k->protocol == "JVC") {
            out += "      - remote_transmitter.transmit_jvc:\n          data: " + Hex(k->data, 4) + "\n";
        } else {
            out +=
                "      - remote_transmitter.transmit_raw:\n          carrier_frequency: " + std::to_string(d.carrier) +
                "Hz\n";
            out += "          code: [" + NumberList(Bursts(d.levels), true) + "]\n";
        }
    }
    return {out, {}};
}

// One line per capture after a '#' name line: JSON IRsend for five protocols, otherwise the
// carrier followed by the bursts, all comma-separated.
RemoteExport Tasmota(const std::vector<Described>& all) {
    std::string out;
    for (const Described& d : all) {
        out += "# " + (d.capture->name.empty() ? d.key : PrintableName(d.capture->name, 0)) + "\n";
        const KnownCode* k = d.known ? &*d.known : nullptr;
        if (k && (k->protocol == "NEC" || k->protocol == "SAMSUNG" || k->protocol == "SONY" || k->protocol == "JVC" ||
                  k->protocol == "PANASONIC")) {
            out += "IRsend {\"Protocol\":\"" + k->protocol + "\",\"Bits\":" + std::to_string(k->bits) + ",\"Data\":\"" +
                   Hex(k->data) + "\"}\n";
        } else {
            out += "IRsend " + std::to_string(d.carrier) + "," + NumberList(Bursts(d.levels), false, ",") + "\n";
        }
    }
    return {out, {}};
}

// CSV rows only for captures with a protocol name here; the rest become notes and write no row. A
// subdevice of -1 is written for codes without one.
RemoteExport Irdb(const std::vector<Described>& all) {
    RemoteExport r;
    r.text = "functionname,protocol,device,subdevice,function\n";
    for (const Described& d : all) {
        const KnownCode* k = d.known ? &*d.known : nullptr;
        if (!k) {
            r.notes.push_back(d.key + ": no known protocol; an irdb file holds no raw signals");
            continue;
        }
        std::string protocol;
        long subdevice = -1;
        uint32_t device = k->address;
        if (k->protocol == "NEC") {
            protocol = k->address > 0xFF ? "NEC1" : "NEC1";
            // An NEC address above one byte is split: 0x7F80 gives device 128 (0x80) and subdevice
            // 127 (0x7F).
            if (k->address > 0xFF) {
                device = k->address & 0xFF;
                subdevice = long(k->address >> 8);
            }
        } else if (k->protocol == "SAMSUNG") {
            protocol = "NECx1";
            subdevice = long(k->subdevice);
        } else if (k->protocol == "SONY") {
            protocol = "Sony" + std::to_string(k->bits);
            if (k->hasSubdevice) subdevice = long(k->subdevice);
        } else if (k->protocol == "RC5") {
            protocol = "RC5";
        } else if (k->protocol == "RC6") {
            protocol = "RC6";
        } else if (k->protocol == "JVC") {
            protocol = "JVC";
        } else if (k->protocol == "PANASONIC" && k->address == 0x2002) {
            protocol = "Panasonic";
            device = k->subdevice & 0xFF;
            subdevice = -1;
        } else {
            r.notes.push_back(d.key + ": " + k->protocol + " has no irdb protocol name here");
            continue;
        }
        std::string name = (d.capture->name.empty() ? d.key : PrintableName(d.capture->name, 0));
        // A name holding a comma or a quote is quoted with its quotes doubled: He said "hi"
        // becomes "He said ""hi""".
        if (name.find_first_of(",\"") != std::string::npos) {
            std::string q = "\"";
            for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
            name = q + "\"";
        }
        r.text += name + "," + protocol + "," + std::to_string(device) + "," + std::to_string(subdevice) + "," +
                  std::to_string(k->command) + "\n";
    }
    return r;
}

}  // namespace

// Looks up through RemoteFormatName itself, so a name and its lookup always agree for the listed
// formats.
std::optional<RemoteFormat> RemoteFormatFromName(std::string_view name) {
    for (RemoteFormat f : kRemoteFormats)
        if (RemoteFormatName(f) == name) return f;
    return std::nullopt;
}

std::string_view RemoteFormatName(RemoteFormat format) {
    switch (format) {
        case RemoteFormat::Lircd: return "lircd";
        case RemoteFormat::Broadlink: return "broadlink";
        case RemoteFormat::Arduino: return "arduino";
        case RemoteFormat::Esp8266: return "esp8266";
        case RemoteFormat::Esphome: return "esphome";
        case RemoteFormat::Tasmota: return "tasmota";
        case RemoteFormat::Irdb: return "irdb";
    }
    // Every listed format returns above; a value outside the enumeration gets an empty name.
    return "";
}

std::string_view RemoteFormatSuffix(RemoteFormat format) {
    switch (format) {
        case RemoteFormat::Lircd: return ".lircd.conf";
        case RemoteFormat::Broadlink: return ".json";
        case RemoteFormat::Arduino: return ".ino";
        case RemoteFormat::Esp8266: return ".ino";
        case RemoteFormat::Esphome: return ".yaml";
        case RemoteFormat::Tasmota: return ".txt";
        case RemoteFormat::Irdb: return ".csv";
    }
    return "";
}

RemoteExport WriteRemoteFormat(RemoteFormat format, std::span<const ExportCapture> captures,
                               std::string_view remoteName) {
    // Arduino and ESP8266 keys become parts of C function names, so they must be identifiers.
    // Other formats use lircd key names with '"' and '\' replaced by '_', so the key can stand
    // inside JSON or YAML quotes unescaped.
    const bool cNames = format == RemoteFormat::Arduino || format == RemoteFormat::Esp8266;
    const std::vector<std::string> names =
        cNames ? UniqueNames(captures, Identifier) : UniqueNames(captures, [](std::string_view n, std::size_t i) {
            std::string s = LircKeyName(n, i);
            for (char& c : s)
                if (c == '"' || c == '\\') c = '_';
            return s;
        });
    std::vector<Described> all = Describe(captures, names);
    switch (format) {
        case RemoteFormat::Lircd: return Lircd(all, remoteName);
        case RemoteFormat::Broadlink: return Broadlink(all);
        case RemoteFormat::Arduino: return Arduino(all);
        case RemoteFormat::Esp8266: return Esp8266(all);
        case RemoteFormat::Esphome: return Esphome(all);
        case RemoteFormat::Tasmota: return Tasmota(all);
        case RemoteFormat::Irdb: return Irdb(all);
    }
    return {};
}

std::string BroadlinkPacket(const std::vector<int32_t>& levels) {
    std::vector<uint8_t> data;
    for (int32_t v : Bursts(levels)) {
        // Units of about 30.45 us, clamped to 1..65535: 560 us gives 18, and 9000 us gives 296,
        // which is written as 0x00, 0x01, 0x28 because it passes one byte.
        const long units = std::clamp(std::lround(double(levelrules::Writable(v)) / kBroadlinkUnitUs), 1L, 65535L);
        if (units < 256) {
            data.push_back(uint8_t(units));
        } else {
            data.push_back(0);
            data.push_back(uint8_t(units >> 8));
            data.push_back(uint8_t(units & 0xFF));
        }
    }
    data.push_back(0x0D);  // the end mark
    data.push_back(0x05);
    // Four header bytes: the marker, a zero byte, then the data length, low byte first.
    std::vector<uint8_t> packet = {0x26, 0x00, uint8_t(data.size() & 0xFF), uint8_t(data.size() >> 8)};
    packet.insert(packet.end(), data.begin(), data.end());
    while (packet.size() % 16) packet.push_back(0);  // the blaster takes whole blocks
    return Base64(packet);
}

std::optional<std::vector<int32_t>> ReadBroadlinkPacket(std::string_view base64) {
    const auto bytes = FromBase64(base64);
    // Refused when the base64 does not decode, is shorter than the header, or has another first
    // byte. The length (bytes 2 and 3, low first) must fit in the bytes present.
    if (!bytes || bytes->size() < 4 || (*bytes)[0] != 0x26) return std::nullopt;
    const std::size_t length = std::size_t((*bytes)[2]) | std::size_t((*bytes)[3]) << 8;
    if (length + 4 > bytes->size()) return std::nullopt;
    std::vector<int32_t> levels;
    for (std::size_t i = 4; i < 4 + length;) {
        // The end mark counts only as the last two bytes inside the length; the same bytes earlier
        // are read as durations.
        if (i + 2 == 4 + length && (*bytes)[i] == 0x0D && (*bytes)[i + 1] == 0x05) break;  // the end mark
        long units = (*bytes)[i++];
        // A zero byte introduces a two-byte count, high byte first; a count cut short fails the
        // packet, and a count of zero is skipped.
        if (units == 0) {
            if (i + 2 > 4 + length) return std::nullopt;
            units = long((*bytes)[i]) << 8 | (*bytes)[i + 1];
            i += 2;
            if (units == 0) continue;
        }
        // 18 units read back as 18 x 30.4535 = 548 us.
        levels.push_back(int32_t(std::lround(units * kBroadlinkUnitUs)));
    }
    // The lead-out is dropped before the length check, and any length problem refuses the packet.
    levelrules::DropLeadOut(levels);
    if (!levelrules::LengthProblem(levels).empty()) return std::nullopt;
    return levels;
}

// Each quoted string is collected in order, and the strings are taken in pairs as name then
// packet; a final unpaired string is ignored. A backslash keeps the character after it as it
// stands, so \" does not end a string. Every signal gets the default carrier, since a packet holds
// none.
IrReadResult ReadBroadlinkJson(std::string_view text) {
    IrReadResult out;
    int line = 1;
    std::vector<std::string> strings;
    std::vector<int> lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        if (text[i] != '"') continue;
        std::string s;
        std::size_t j = i + 1;
        for (; j < text.size() && text[j] != '"'; ++j) {
            if (text[j] == '\\' && j + 1 < text.size()) ++j;
            s += text[j];
        }
        strings.push_back(s);
        lines.push_back(line);
        // i stops on the closing quote, and the loop's increment then steps past it.
        i = j;
    }
    for (std::size_t k = 0; k + 1 < strings.size(); k += 2) {
        const auto levels = ReadBroadlinkPacket(strings[k + 1]);
        if (!levels) {
            out.errors.push_back({lines[k], strings[k] + ": no IR packet"});
            continue;
        }
        out.items.push_back({strings[k], kDefaultCarrierHz, *levels, {}, lines[k]});
    }
    return out;
}

}  // namespace vireo
