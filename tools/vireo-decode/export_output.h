// --export: instead of decode lines, every capture read is written in one of the raw IR text
// formats, in the order read. Flipper needs the whole file at once, so the text is written at
// the end.
#pragma once

#include <cstdio>
#include <vector>

#include "capture_source.h"
#include "interchange/ir_text.h"

namespace vireo::cli {

class ExportOutput : public CaptureSink {
public:
    ExportOutput(std::FILE* out, IrFormat format) : out_(out), format_(format) {}

    // The carrier written: the input's, else the capture's carrier estimate, else none (the
    // writers then use 38 kHz). A capture without levels is reported on stderr and left out.
    void OnCapture(const CaptureItem& item) override;
    // Events are no captures; they go to stderr so the exported text stays clean.
    void OnEvent(std::string_view event) override;
    // Writes the text; false when it could not be written.
    bool Finish();

private:
    std::FILE* out_;
    IrFormat format_;
    std::vector<IrSignal> signals_;
};

}  // namespace vireo::cli
