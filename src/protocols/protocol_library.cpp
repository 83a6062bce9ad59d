/*
 * Loads the compiled-in definition text once into a shared library and serves decoding and
 * generation from it. DecodeAll builds one Capture, runs DecodeWith for every definition, sorts
 * the fits with Better and turns the top ones into named field values; DecodeBest keeps only the
 * first. Generate finds a definition by name, checks field names and ranges, fills in defaults and
 * passes the values to GenerateWith. GenerateFromText first splits "NAME FIELD=VALUE ..." text
 * into such a request.
 */
#include "protocols/protocol_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "protocols/protocol_definitions.h"
#include "protocols/protocol_engine.h"

namespace vireo::protocols {

namespace {

struct Library {
    std::vector<ProtocolDef> defs;
    std::vector<ProtocolInfo> infos;
};

const Library& TheLibrary() {
    // A function-local static is built on the first call, with thread-safe initialization, and
    // every later call returns the same read-only object.
    static const Library lib = [] {
        Library l;
        std::string error;
        // The text is ours and tested; a fault in it is a build fault, so it stops loudly.
        if (!ParseDefinitions(DefinitionText(), l.defs, error)) {
            std::fprintf(stderr, "protocol library: %s\n", error.c_str());
            std::abort();
        }
        // One info is pushed per definition, in the same order, so an index into defs is also an
        // index into infos.
        for (const ProtocolDef& d : l.defs) {
            ProtocolInfo info{d.name, d.aliases, d.like, d.carrierHz, {}, !d.repeat.Empty()};
            for (const FieldDef& f : d.fields) info.fields.push_back({f.name, 0, f.max, f.hasDefault});
            l.infos.push_back(std::move(info));
        }
        return l;
    }();
    return lib;
}

struct Ranked {
    // The index into defs, which also serves as the final tie-break so that earlier definitions
    // win.
    std::size_t def;
    EngineMatch m;
};

// More levels explained first. Then, where one timing fits clearly better (the error per level,
// in tolerances, differs by more than a tenth), that one; otherwise the definition with more
// bits and durations that had to be just so, then the closer timing, then library order.
bool Better(const Ranked& a, const Ranked& b) {
    if (a.m.levelsUsed != b.m.levelsUsed) return a.m.levelsUsed > b.m.levelsUsed;
    // The cost per level explained, where max(1, …) avoids dividing by zero. Example: a cost of 2
    // over 20 levels gives 0.1 and a cost of 3 over 20 gives 0.15. They differ by only 0.05, so
    // fixedParts decides.
    const double ca = a.m.cost / std::max(1, a.m.levelsUsed), cb = b.m.cost / std::max(1, b.m.levelsUsed);
    if (std::fabs(ca - cb) > 0.1) return ca < cb;
    if (a.m.fixedParts != b.m.fixedParts) return a.m.fixedParts > b.m.fixedParts;
    if (ca != cb) return ca < cb;
    return a.def < b.def;
}

// Reads decimal, or hexadecimal after 0x/0X. A bare "0x" is too short to count as a prefix, so it
// is read as decimal and fails on the 'x'.
bool ParseValue(std::string_view t, uint64_t& v) {
    if (t.empty()) return false;
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) base = 16, t.remove_prefix(2);
    v = 0;
    for (char ch : t) {
        const char c = char(std::tolower(static_cast<unsigned char>(ch)));
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else {
            return false;
        }
        if (d >= base) return false;
        // Rejects the digit before multiplying if v*base+d would exceed 2^64-1.
        if (v > (~uint64_t(0) - uint64_t(d)) / uint64_t(base)) return false;
        v = v * uint64_t(base) + uint64_t(d);
    }
    return true;
}

}  // namespace

const std::vector<ProtocolInfo>& ListProtocols() { return TheLibrary().infos; }

std::vector<ProtocolMatch> DecodeAll(std::span<const int32_t> levels, std::size_t limit) {
    const Library& lib = TheLibrary();
    std::vector<ProtocolMatch> out;
    if (levels.empty() || limit == 0) return out;
    // A single zero or negative level rejects the whole capture, and the result is empty.
    for (int32_t v : levels)
        if (v <= 0) return out;
    // The running start times are computed once here and shared by every definition tried.
    const Capture capture(levels);
    std::vector<Ranked> found;
    EngineMatch m;
    // m is reused across definitions; it is only copied into found when DecodeWith succeeds.
    for (std::size_t i = 0; i < lib.defs.size(); ++i)
        if (DecodeWith(lib.defs[i], capture, m)) found.push_back({i, m});
    std::sort(found.begin(), found.end(), Better);
    for (const Ranked& r : found) {
        if (out.size() >= limit) break;
        const ProtocolDef& d = lib.defs[r.def];
        ProtocolMatch pm{d.name, {}, r.m.frames, r.m.continues};
        // Field values are indexed in the definition's field order, so names and values pair up by
        // position.
        for (std::size_t f = 0; f < d.fields.size(); ++f) pm.fields.push_back({d.fields[f].name, r.m.fields[f]});
        out.push_back(std::move(pm));
    }
    return out;
}

bool DecodeBest(std::span<const int32_t> levels, ProtocolMatch& out) {
    auto all = DecodeAll(levels, 1);
    if (all.empty()) return false;
    out = std::move(all.front());
    return true;
}

GeneratedSignal Generate(const GenerateRequest& request) {
    GeneratedSignal g;
    const Library& lib = TheLibrary();
    const ProtocolDef* def = nullptr;
    for (const ProtocolDef& d : lib.defs) {
        // Library order decides which definition answers when more than one does.
        if (d.Answers(request.protocol)) {
            def = &d;
            break;
        }
    }
    if (!def) {
        g.error = "unknown protocol '" + request.protocol + "' (vireo-decode --protocols lists them)";
        return g;
    }
    g.protocol = def->name;
    if (request.repeats < 0 || request.repeats > 100) {
        g.error = def->name + ": repeat=" + std::to_string(request.repeats) + " is out of range 0..100";
        return g;
    }
    FieldValues values{};
    bool given[kMaxFields] = {};
    for (const auto& [name, value] : request.fields) {
        const int f = def->FieldIndex(name);
        if (f < 0) {
            std::string names;
            for (const FieldDef& fd : def->fields) names += (names.empty() ? "" : ", ") + fd.name;
            g.error = def->name + " has no field '" + name + "' (its fields: " + (names.empty() ? "none" : names) + ")";
            return g;
        }
        if (value > def->fields[f].max) {
            g.error = def->name + ": " + def->fields[f].name + "=" + std::to_string(value) + " is out of range 0.." +
                      std::to_string(def->fields[f].max);
            return g;
        }
        // A field given twice keeps its later value.
        values[f] = value;
        given[f] = true;
    }
    for (std::size_t f = 0; f < def->fields.size(); ++f) {
        if (given[f]) continue;
        if (!def->fields[f].hasDefault) {
            g.error = def->name + ": field " + def->fields[f].name + " needs a value (0.." +
                      std::to_string(def->fields[f].max) + ")";
            return g;
        }
        // Defaults are evaluated in field order over the values filled so far, so a default sees
        // the given fields and the earlier defaults. Fields still unset read as 0.
        values[f] = def->fields[f].defaultValue.Eval(values.data()) & def->fields[f].max;
    }
    g.levels = GenerateWith(*def, values, request.repeats);
    g.carrierHz = def->carrierHz;
    g.ok = true;
    return g;
}

GeneratedSignal GenerateFromText(std::string_view text) {
    GenerateRequest req;
    GeneratedSignal g;
    std::size_t p = 0;
    // Skips whitespace and returns the next run of non-space characters. It returns an empty view
    // once the text is used up, which ends the loop below.
    auto word = [&]() {
        while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
        const std::size_t s = p;
        while (p < text.size() && !std::isspace(static_cast<unsigned char>(text[p]))) ++p;
        return text.substr(s, p - s);
    };
    req.protocol = std::string(word());
    if (req.protocol.empty()) {
        g.error = "no protocol named (give \"NAME FIELD=VALUE ...\")";
        return g;
    }
    for (std::string_view w = word(); !w.empty(); w = word()) {
        const auto eq = w.find('=');
        uint64_t v = 0;
        // Rejects a word with no '=', one that starts with '=' (no name), or one whose value is
        // empty or not a whole number.
        if (eq == std::string_view::npos || eq == 0 || !ParseValue(w.substr(eq + 1), v)) {
            g.error = req.protocol + ": '" + std::string(w) + "' is no FIELD=VALUE (a whole number)";
            return g;
        }
        const std::string name(w.substr(0, eq));
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        // The name "repeat" is matched case-insensitively. Its bound is checked here, before the
        // narrowing to int, so a huge value cannot wrap into range. A later repeat overrides an
        // earlier one.
        if (lower == "repeat") {
            if (v > 100) {
                g.error = req.protocol + ": repeat=" + std::to_string(v) + " is out of range 0..100";
                return g;
            }
            req.repeats = int(v);
        } else {
            req.fields.emplace_back(name, v);
        }
    }
    return Generate(req);
}

}  // namespace vireo::protocols
