/*
 * Converts a parsed IR text file into captures for a sink. The parser's errors and each signal's
 * warnings are printed on stderr in line order, interleaved with the captures, and the return
 * value counts the refused signals.
 */
#include "ir_inputs.h"

#include <cstdio>

#include "store/gbk_text.h"
#include "store/shown_text.h"

namespace vireo::cli {

int ReadIrInput(IrFormat format, std::string_view text, const std::string& source, uint32_t cutoffUs,
                CaptureSink& sink) {
    const IrReadResult r = ReadIrText(format, text, cutoffUs);
    // Reports and captures in the order of the file's lines, so a reader of both can match them.
    std::size_t e = 0;
    auto reportErrorsBefore = [&](int line) {
        for (; e < r.errors.size() && (line == 0 || r.errors[e].line < line); ++e)
            std::fprintf(stderr, "vireo-decode: %s:%d: %s; signal skipped\n", ShownText(source).c_str(),
                         r.errors[e].line, ShownText(r.errors[e].message).c_str());
    };
    for (const IrSignal& s : r.items) {
        reportErrorsBefore(s.line);
        for (const std::string& w : s.warnings)
            std::fprintf(stderr, "vireo-decode: %s:%d: %s\n", ShownText(source).c_str(), s.line, ShownText(w).c_str());
        CaptureItem item{source, NewCapture(s.levels)};
        // The record takes its name as GBK bytes, so the UTF-8 signal name is converted first.
        if (!s.name.empty()) item.record.SetNameBytes(Utf8ToGbk(s.name));
        item.carrierHz = s.carrierHz;
        sink.OnCapture(item);
    }
    reportErrorsBefore(0);
    return int(r.errors.size());
}

}  // namespace vireo::cli
