/*
 * Tallies decode outcomes per corpus label and renders them as a fixed-width table or as JSON.
 * Counts::Add puts each capture into exactly one of decoded, compensation-only or undecoded and
 * credits the winning row. Tally keeps one Counts per label in a std::map, so output is ordered by
 * label. Total merges all labels again on each call from Text or Json.
 */
#include "tally.h"

#include <cstdio>

namespace vireo::accuracy {

namespace {

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string CountsJson(const Counts& c) {
    std::string s = "{\"captures\": " + std::to_string(c.captures) + ", \"decoded\": " + std::to_string(c.decoded) +
                    ", \"also\": " + std::to_string(c.also) + ", \"continues\": " + std::to_string(c.continues) +
                    ", \"compensation_only\": " + std::to_string(c.compensationOnly) +
                    ", \"undecoded\": " + std::to_string(c.undecoded) + ", \"rows\": {";
    bool first = true;
    // Row numbers are written as quoted keys because JSON object keys must be strings.
    for (const auto& [row, n] : c.rows) {
        s += (first ? "\"" : ", \"") + std::to_string(row) + "\": " + std::to_string(n);
        first = false;
    }
    return s + "}}";
}

std::string RowsText(const Counts& c) {
    std::string s;
    for (const auto& [row, n] : c.rows) s += (s.empty() ? "" : " ") + std::to_string(row) + ":" + std::to_string(n);
    // "-" marks a label whose captures won no row.
    return s.empty() ? "-" : s;
}

std::string Line(const std::string& label, const Counts& c) {
    char buf[160];
    // "%-22s" pads short labels, but a longer label pushes the later columns right. Output beyond
    // 160 bytes is cut by snprintf.
    std::snprintf(buf, sizeof buf, "%-22s %8llu %8llu %8llu %9llu %8llu %9llu  ", label.c_str(),
                  (unsigned long long)c.captures, (unsigned long long)c.decoded, (unsigned long long)c.also,
                  (unsigned long long)c.continues, (unsigned long long)c.compensationOnly,
                  (unsigned long long)c.undecoded);
    return buf + RowsText(c) + "\n";
}

}  // namespace

void Counts::Add(const Channel& plain, const Channel* compensated) {
    ++captures;
    // also and continues count only plain decodes. A compensation-only capture adds just to
    // compensationOnly and to its row.
    if (plain.protocolRow != 0) {
        ++decoded;
        if (!plain.alsoDecodes.empty()) ++also;
        if (plain.continues) ++continues;
        ++rows[plain.protocolRow];
    } else if (compensated && compensated->protocolRow != 0) {
        ++compensationOnly;
        ++rows[compensated->protocolRow];
    } else {
        ++undecoded;
    }
}

// Rows are summed key by key, so a row won under several labels adds up in the total.
void Counts::Merge(const Counts& o) {
    captures += o.captures;
    decoded += o.decoded;
    also += o.also;
    continues += o.continues;
    compensationOnly += o.compensationOnly;
    undecoded += o.undecoded;
    for (const auto& [row, n] : o.rows) rows[row] += n;
}

void Tally::Add(const std::string& label, const Channel& plain, const Channel* compensated) {
    labels_[label].Add(plain, compensated);
}

Counts Tally::Total() const {
    Counts t;
    for (const auto& [label, c] : labels_) t.Merge(c);
    return t;
}

std::string Tally::Text() const {
    char head[160];
    std::snprintf(head, sizeof head, "%-22s %8s %8s %8s %9s %8s %9s  %s\n", "label", "captures", "decoded", "also",
                  "continues", "comp-only", "undecoded", "rows (row:captures)");
    std::string s = head;
    for (const auto& [label, c] : labels_) s += Line(label, c);
    s += Line("total", Total());
    return s;
}

std::string Tally::Json(uint64_t skipped) const {
    std::string s = "{\"labels\": {";
    bool first = true;
    for (const auto& [label, c] : labels_) {
        s += (first ? "" : ", ") + JsonText(label) + ": " + CountsJson(c);
        first = false;
    }
    return s + "}, \"total\": " + CountsJson(Total()) + ", \"skipped\": " + std::to_string(skipped) + "}";
}

}  // namespace vireo::accuracy
