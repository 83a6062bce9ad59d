/*
 * Turns each capture into one output line: the record is decoded through the shared session, laid
 * out as a JSON object or a padded table row, and written with its newline. Captures are numbered
 * by a running index in arrival order, and the table header appears once, before the first capture
 * line only. The layout functions are const and write nothing, so a sink that decodes elsewhere
 * can build lines with CaptureText or EventText and write them later, in order, with WriteLine.
 * OnCapture does all of these steps on one thread.
 */
#include "output.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "decode/code_text.h"
#include "identify_output.h"
#include "decode/protocol_table.h"
#include "protocol_output.h"
#include "store/gbk_text.h"
#include "store/record_list.h"

namespace vireo::cli {

namespace {

// Gives null when the air decode failed; otherwise {"row": name, "grid": [...]} with kAirGridRows
// arrays of kAirGridColumns strings, each read with the column first.
std::string AirJson(const DecodedCapture& d, std::string_view rowName) {
    if (!d.airDecoded) return "null";
    std::string grid = "[";
    for (int row = 0; row < kAirGridRows; ++row) {
        grid += row ? ", [" : "[";
        for (int col = 0; col < kAirGridColumns; ++col) {
            if (col) grid += ", ";
            grid += JsonString(d.airGrid.Cell(col, row));
        }
        grid += "]";
    }
    grid += "]";
    return JsonObject().Add("row", rowName).AddRaw("grid", grid).Str();
}

std::string AlsoJson(const Channel& ch) {
    std::string list = "[";
    // A list longer than the single opening bracket already holds an entry and needs a separator;
    // an empty channel list gives "[]".
    for (const RowDecode& a : ch.alsoDecodes) {
        if (list.size() > 1) list += ", ";
        list += JsonObject()
                    .Add("row", a.row)
                    .Add("protocol", a.protocolName)
                    .Add("custom", a.customCode)
                    .Add("key", a.keyCode)
                    .Add("result", a.resultText)
                    .Add("continues", a.continues)
                    .Str();
    }
    return list + "]";
}

// Width of the protocol column: the longest row name.
std::size_t ProtocolWidth() {
    // Starting at 8, the length of the header "protocol", keeps the column at least as wide as its
    // header.
    std::size_t w = 8;
    for (int row = 1; row <= kProtocolRowCount; ++row) w = std::max(w, ProtocolRowName(row).size());
    return w;
}

std::string Pad(std::string s, std::size_t width) {
    // Longer strings are never cut, so an overlong value pushes the rest of the line to the right.
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

}  // namespace

// Only the first LevelCount() levels go into "levels" and "extended". "name" and "taken" appear
// only for stored records, with the name converted from GBK to UTF-8.
JsonObject Output::CaptureJson(const CaptureItem& item, std::size_t index, const DecodedCapture& d) const {
    const auto& rec = item.record;
    const std::size_t n = rec.LevelCount();
    JsonObject o;
    o.Add("source", item.source)
        .Add("index", uint64_t(index))
        .Add("count", uint64_t(n))
        .Add("levels", std::span<const int32_t>(rec.levels.data(), n));
    if (item.stored) o.Add("name", GbkToUtf8(rec.NameBytes())).Add("taken", TakenText(rec));
    const Channel& ch = d.scratch;
    char carrier[32];
    // The carrier is written unquoted with two decimals, so 37.9 kHz becomes 37.90.
    std::snprintf(carrier, sizeof carrier, "%.2f", double(d.carrierKHz));
    o.Add("protocol", ch.protocolName)
        .Add("row", ch.protocolRow)
        .Add("custom", ch.customCode)
        .Add("key", ch.keyCode)
        .Add("result", ch.resultText)
        .AddRaw("carrier", carrier)
        .AddRaw("air", AirJson(d, AirRowName(session_.State().options.airIndex + 1)))
        .AddRaw("also", AlsoJson(ch))
        .Add("continues", ch.continues)
        .Add("compensation", ch.compensationUs)
        .AddRaw("extended", ExtendedJson(std::span<const int32_t>(rec.levels.data(), n)));
    // The "user" object appears only when a user scheme was tried on this capture.
    if (d.userTried) {
        o.AddRaw("user", JsonObject()
                             .Add("index", d.userIndex)
                             .Add("name", d.userName)
                             .Add("result", d.userResult)
                             .Add("matched", d.userMatched)
                             .Str());
    }
    if (analyse_) o.AddRaw("analysis", AnalysisJson(rec));
    if (remotes_) o.AddRaw("remotes", RemotesJson(*remotes_, rec));
    return o;
}

std::string Output::TableLine(std::size_t index, const DecodedCapture& d, bool header) const {
    // The width is computed once, on the first call, from every protocol row name.
    static const std::size_t protocolWidth = ProtocolWidth();
    std::string line;
    if (header)
        line = Pad("index", 7) + Pad("protocol", protocolWidth + 2) + Pad("custom", 10) + Pad("key", 5) + "result\n";
    const Channel& ch = d.scratch;
    char idx[16];
    // The index is right-aligned in 5 characters and padded to 7, so 12 becomes "   12" followed
    // by two spaces.
    std::snprintf(idx, sizeof idx, "%5zu", index);
    line += Pad(idx, 7) + Pad(ch.protocolName.empty() ? "-" : ch.protocolName, protocolWidth + 2) +
            Pad(CustomCodeText(ch.customCode), 10) + Pad(KeyCodeText(ch.keyCode), 5) + ch.resultText;
    if (ch.continues) line += "...";
    if (ch.compensationUs != 0) line += " (compensation " + std::to_string(ch.compensationUs) + " us)";
    return line;
}

bool Output::TakeHeader() {
    // Only table output gets a header, and only the first caller receives true; JSON output never
    // has one.
    if (format_ != OutputFormat::Table || headerWritten_) return false;
    headerWritten_ = true;
    return true;
}

std::string Output::CaptureText(const CaptureItem& item, std::size_t index, const DecodedCapture& d,
                                bool header) const {
    switch (format_) {
        case OutputFormat::JsonLines: return CaptureJson(item, index, d).Str();
        case OutputFormat::Table: break;
    }
    std::string line = TableLine(index, d, header);
    if (tableLevels_) {
        line += "  levels:";
        // The levels are written for all LevelCount() entries, each preceded by a space.
        for (std::size_t i = 0; i < item.record.LevelCount(); ++i) line += " " + std::to_string(item.record.levels[i]);
    }
    if (remotes_) line += RemotesTableText(*remotes_, item.record);
    if (analyse_) {
        line += "\n" + AnalysisBlock(item.record);
        line.pop_back();  // WriteLine ends the line
    }
    return line;
}

void Output::OnCapture(const CaptureItem& item) {
    // The index is taken before decoding, so numbering follows arrival order.
    const std::size_t index = TakeIndex();
    const DecodedCapture d = session_.Decode(item.record);
    WriteLine(CaptureText(item, index, d, TakeHeader()));
    Compare(index, item, d.airDecoded);
}

std::string Output::EventText(std::string_view event) const {
    switch (format_) {
        case OutputFormat::JsonLines: return JsonObject().Add("event", event).Str();
        case OutputFormat::Table: break;
    }
    return "event: " + std::string(event);
}

std::string Output::SourceEventText(const std::string& source, std::string_view event) const {
    switch (format_) {
        case OutputFormat::JsonLines: return JsonObject().Add("source", source).Add("event", event).Str();
        case OutputFormat::Table: break;
    }
    return "event: " + std::string(event) + " (" + source + ")";
}

void Output::OnEvent(std::string_view event) { WriteLine(EventText(event)); }

void Output::OnSourceEvent(const std::string& source, std::string_view event) {
    WriteLine(SourceEventText(source, event));
}

// The line may itself hold newlines, such as an analysis block; only the final one is added here.
void Output::WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
}

}  // namespace vireo::cli
