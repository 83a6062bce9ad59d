/*
 * Reads and writes key-value IR signal files line by line. A "name:" line closes the signal being
 * read through finish and opens a new Pending. Type, frequency and data lines fill it, and
 * repeated data lines append levels. An error on a signal's line marks it refused, so its later
 * lines are skipped and finish drops it without a second error. Otherwise finish accepts only raw
 * signals with data, after dropping the lead-out and checking the length.
 */
#include "interchange/flipper_ir.h"

#include <optional>
#include <vector>

namespace vireo {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// One signal while its lines are read.
struct Pending {
    IrSignal sig;
    std::string type;
    // Stays 0 without a type line, so finish then reports at the name line.
    int typeLine = 0;
    bool hasData = false;
    // Set once an error for this signal is recorded; finish then drops it silently.
    bool refused = false;
};

}  // namespace

IrReadResult ReadFlipper(std::string_view text) {
    IrReadResult result;
    std::optional<Pending> cur;
    auto finish = [&]() {
        if (!cur || cur->refused) return;
        Pending& p = *cur;
        if (p.type != "raw") {
            result.errors.push_back({p.typeLine ? p.typeLine : p.sig.line,
                                     "signal '" + p.sig.name + "' is " +
                                         (p.type.empty() ? std::string("without a type") : "of type '" + p.type + "'") +
                                         "; only raw signals hold timings"});
            return;
        }
        if (!p.hasData) {
            result.errors.push_back({p.sig.line, "signal '" + p.sig.name + "' has no data"});
            return;
        }
        levelrules::DropLeadOut(p.sig.levels);
        const std::string why = levelrules::LengthProblem(p.sig.levels);
        if (!why.empty()) {
            result.errors.push_back({p.sig.line, "signal '" + p.sig.name + "' holds " + why});
            return;
        }
        result.items.push_back(std::move(p.sig));
    };
    std::size_t pos = 0;
    for (int lineNo = 1; pos < text.size(); ++lineNo) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            result.errors.push_back({lineNo, "'" + std::string(line) + "' is not a 'key: value' line"});
            // A line that is not "key: value" also refuses the open signal.
            if (cur) cur->refused = true;
            continue;
        }
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (key == "name") {
            finish();
            cur.emplace();
            cur->sig.name = std::string(value);
            cur->sig.line = lineNo;
            continue;
        }
        if (!cur) {
            // Before the first name only the file's Filetype and Version lines are tolerated.
            if (key != "Filetype" && key != "Version")
                result.errors.push_back({lineNo, "'" + std::string(key) + ":' comes before the first 'name:'"});
            continue;
        }
        if (cur->refused) continue;
        auto refuse = [&](const std::string& why) {
            result.errors.push_back({lineNo, why});
            cur->refused = true;
        };
        if (key == "type") {
            cur->type = std::string(value);
            cur->typeLine = lineNo;
        } else if (key == "frequency") {
            int64_t hz = 0;
            if (!levelrules::ParseDecimal(value, hz) || hz <= 0 || hz > INT32_MAX)
                refuse("frequency '" + std::string(value) + "' is not a positive whole number of hertz");
            else
                cur->sig.carrierHz = uint32_t(hz);
        } else if (key == "data") {
            cur->hasData = true;
            // index continues from the levels already read, so value numbers count across data
            // lines.
            std::size_t i = 0, index = cur->sig.levels.size();
            while (i < value.size() && !cur->refused) {
                if (Blank(value[i])) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < value.size() && !Blank(value[j])) ++j;
                const std::string_view t = value.substr(i, j - i);
                i = j;
                ++index;
                int64_t v = 0;
                if (!levelrules::ParseDecimal(t, v)) {
                    refuse("data value " + std::to_string(index) + " '" + std::string(t) + "' is not a whole number");
                    break;
                }
                const std::string why = levelrules::DurationProblem(v);
                if (!why.empty()) {
                    refuse("data value " + std::to_string(index) + " is " + why);
                    break;
                }
                // As in durations, one level past kMaxSignalLevels is allowed, so a trailing
                // lead-out can still be dropped before the length check.
                if (cur->sig.levels.size() >= kMaxSignalLevels + 1) {
                    refuse("signal '" + cur->sig.name + "' holds more than 1024 levels");
                    break;
                }
                cur->sig.levels.push_back(int32_t(v));
            }
        }
        // Other keys (duty_cycle, protocol, address, command) carry nothing a capture keeps.
    }
    // The last signal has no following name line, so it is finished here.
    finish();
    return result;
}

std::string WriteFlipper(std::span<const IrSignal> all) {
    std::string out = "Filetype: IR signals file\nVersion: 1\n";
    for (std::size_t n = 0; n < all.size(); ++n) {
        const IrSignal& s = all[n];
        const std::string name = levelrules::OneLine(s.name);
        // Each signal starts with a "# " line; a name that is empty after OneLine becomes "signal
        // N", counted from 1.
        out += "# \nname: " + (name.empty() ? "signal " + std::to_string(n + 1) : name) + "\n";
        // A carrier of 0 is written as kDefaultCarrierHz, and the duty cycle is always fixed.
        out += "type: raw\nfrequency: " + std::to_string(s.carrierHz ? s.carrierHz : kDefaultCarrierHz) + "\n";
        out += "duty_cycle: 0.330000\ndata:";
        // Levels go unsigned onto a single data line.
        for (int32_t v : s.levels) out += " " + std::to_string(levelrules::Writable(v));
        out += "\n";
    }
    return out;
}

}  // namespace vireo
