/*
 * Collects the captures handed to this sink and writes them all at once in Finish. For a raw IR
 * text format each capture becomes an IrSignal; for a remote tool's format each becomes an export
 * capture marked by whether the session's decode found a protocol row. Nothing reaches the output
 * until Finish, so Finish must be called after the last capture.
 */
#include "export_output.h"

#include <string>

#include "decode/averaging.h"
#include "store/shown_text.h"

namespace vireo::cli {

void ExportOutput::OnCapture(const CaptureItem& item) {
    if (item.record.LevelCount() == 0) {
        std::fprintf(stderr, "vireo-decode: %s: a capture without levels is not exported\n",
                     ShownText(item.source).c_str());
        return;
    }
    // A carrierHz of 0 from the input means it gave none, so the capture's own carrier estimate is
    // used.
    const uint32_t carrier = item.carrierHz ? item.carrierHz : CarrierHzFromKHz(EstimateCarrierKHz(item.record));
    IrSignal signal = SignalFromCapture(item.record, carrier);
    if (remoteFormat_) {
        // The capture is decoded here because the remote writer needs a per-capture flag; a
        // protocolRow of 0 means the standard decoder matched no row.
        const bool decoded = session_->Decode(item.record).scratch.protocolRow != 0;
        captures_.push_back({std::move(signal.name), signal.carrierHz, std::move(signal.levels), decoded});
        return;
    }
    signals_.push_back(std::move(signal));
}

void ExportOutput::OnEvent(std::string_view event) {
    std::fprintf(stderr, "vireo-decode: event: %.*s\n", int(event.size()), event.data());
}

bool ExportOutput::Finish() {
    std::string text;
    if (remoteFormat_) {
        RemoteExport exported = WriteRemoteFormat(*remoteFormat_, captures_);
        for (const std::string& note : exported.notes) std::fprintf(stderr, "vireo-decode: %s\n", note.c_str());
        text = std::move(exported.text);
    } else {
        text = WriteIrText(format_, signals_);
    }
    return std::fwrite(text.data(), 1, text.size(), out_) == text.size();
}

}  // namespace vireo::cli
