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
    const uint32_t carrier = item.carrierHz ? item.carrierHz : CarrierHzFromKHz(EstimateCarrierKHz(item.record));
    signals_.push_back(SignalFromCapture(item.record, carrier));
}

void ExportOutput::OnEvent(std::string_view event) {
    std::fprintf(stderr, "vireo-decode: event: %.*s\n", int(event.size()), event.data());
}

bool ExportOutput::Finish() {
    const std::string text = WriteIrText(format_, signals_);
    return std::fwrite(text.data(), 1, text.size(), out_) == text.size();
}

}  // namespace vireo::cli
