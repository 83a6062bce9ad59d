// --export: instead of decode lines, every capture read is written in one of the raw IR text
// formats or one of the remote tools' formats, in the order read. Some formats need the whole
// set at once (Flipper, a lircd.conf), so the text is written at the end.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "capture_source.h"
#include "decode_session.h"
#include "interchange/ir_text.h"
#include "interchange/remote_formats.h"

namespace vireo::cli {

class ExportOutput : public CaptureSink {
public:
    ExportOutput(std::FILE* out, IrFormat format) : out_(out), format_(format) {}
    // A remote tool's format; `session` tells which captures a protocol row decodes.
    ExportOutput(std::FILE* out, RemoteFormat format, DecodeSession& session)
        : out_(out), remoteFormat_(format), session_(&session) {}

    // The carrier written: the input's, else the capture's carrier estimate, else none (the
    // writers then use 38 kHz). A capture without levels is reported on stderr and left out.
    void OnCapture(const CaptureItem& item) override;
    // Events are no captures; they go to stderr so the exported text stays clean.
    void OnEvent(std::string_view event) override;
    // Writes the text; false when it could not be written.
    bool Finish();

private:
    std::FILE* out_;
    IrFormat format_ = IrFormat::Pronto;
    std::optional<RemoteFormat> remoteFormat_;
    DecodeSession* session_ = nullptr;
    std::vector<IrSignal> signals_;
    std::vector<ExportCapture> captures_;
};

}  // namespace vireo::cli
