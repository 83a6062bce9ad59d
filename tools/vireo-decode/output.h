// The output side of vireo-decode: numbers captures across all inputs from 0 and prints one
// line per capture or event in the chosen format.
#pragma once

#include <cstdio>
#include <string>

#include "analysis_output.h"
#include "capture_source.h"
#include "cli_options.h"
#include "decode_session.h"
#include "identify/remote_index.h"
#include "json_writer.h"

namespace vireo::cli {

class Output : public CaptureSink {
public:
    // Every capture is decoded in `session` before it is printed.
    Output(std::FILE* out, OutputFormat format, DecodeSession& session)
        : out_(out), format_(format), session_(session) {}

    void OnCapture(const CaptureItem& item) override;
    void OnEvent(std::string_view event) override;
    void OnSourceEvent(const std::string& source, std::string_view event) override;
    // Table lines end with the capture's levels (--levels); JSON lines always carry them.
    void SetTableLevels(bool on) { tableLevels_ = on; }
    // --analyse: every capture also gets its analysis; --compare: every capture goes to `compare`.
    void SetAnalysis(bool analyse, CompareCollector* compare) {
        analyse_ = analyse;
        compare_ = compare;
    }

    // --identify: JSON lines name the remotes of `index` that send each capture ("remotes"),
    // table lines the best of them.
    void SetIdentify(const RemoteIndex* index) { remotes_ = index; }

    std::size_t Captures() const { return index_; }

    // The pieces OnCapture and OnEvent are made of, for a sink that decodes elsewhere (--jobs):
    // the number of the next capture; the text of a capture's line(s) without the final newline
    // (`header`: the table's header goes first; safe to call from several threads at once); an
    // event's line; writing a line; handing a capture to --compare.
    std::size_t TakeIndex() { return index_++; }
    bool TakeHeader();
    std::string CaptureText(const CaptureItem& item, std::size_t index, const DecodedCapture& d, bool header) const;
    std::string EventText(std::string_view event) const;
    std::string SourceEventText(const std::string& source, std::string_view event) const;
    void WriteLine(const std::string& line);
    void Compare(std::size_t index, const CaptureItem& item, bool airDecoded) {
        if (compare_) compare_->Add(index, item.record, airDecoded);
    }

private:
    // The fields of one capture line; further fields (decode results, ...) go here.
    JsonObject CaptureJson(const CaptureItem& item, std::size_t index, const DecodedCapture& d) const;
    std::string TableLine(std::size_t index, const DecodedCapture& d, bool header) const;

    std::FILE* out_;
    OutputFormat format_;
    DecodeSession& session_;
    std::size_t index_ = 0;
    bool headerWritten_ = false;
    bool tableLevels_ = false;
    bool analyse_ = false;
    CompareCollector* compare_ = nullptr;
    const RemoteIndex* remotes_ = nullptr;
};

}  // namespace vireo::cli
