#include "interchange/ir_text.h"

#include <cmath>

#include "interchange/duration_list.h"
#include "interchange/flipper_ir.h"
#include "interchange/mode2_text.h"
#include "interchange/pronto.h"
#include "store/gbk_text.h"

namespace vireo {

std::optional<IrFormat> IrFormatFromName(std::string_view name) {
    if (name == "pronto") return IrFormat::Pronto;
    if (name == "mode2") return IrFormat::Mode2;
    if (name == "flipper") return IrFormat::Flipper;
    if (name == "durations") return IrFormat::Durations;
    return std::nullopt;
}

std::string_view IrFormatName(IrFormat format) {
    switch (format) {
        case IrFormat::Pronto: return "pronto";
        case IrFormat::Mode2: return "mode2";
        case IrFormat::Flipper: return "flipper";
        case IrFormat::Durations: return "durations";
    }
    return "";
}

IrReadResult ReadIrText(IrFormat format, std::string_view text, uint32_t cutoffUs) {
    switch (format) {
        case IrFormat::Pronto: return ReadPronto(text);
        case IrFormat::Mode2: return ReadMode2(text, cutoffUs);
        case IrFormat::Flipper: return ReadFlipper(text);
        case IrFormat::Durations: return ReadDurations(text);
    }
    return {};
}

std::string WriteIrText(IrFormat format, std::span<const IrSignal> signals) {
    std::string out;
    switch (format) {
        case IrFormat::Flipper:
            return WriteFlipper(signals);
        case IrFormat::Pronto:
            for (const IrSignal& s : signals) out += WritePronto(s.levels, s.carrierHz) + "\n";
            break;
        case IrFormat::Mode2:
            for (const IrSignal& s : signals) out += WriteMode2(s);
            break;
        case IrFormat::Durations:
            for (const IrSignal& s : signals) out += WriteDurations(s.levels) + "\n";
            break;
    }
    return out;
}

IrSignal SignalFromCapture(const CaptureRecord& record, uint32_t carrierHz) {
    IrSignal s;
    const std::string name = record.NameBytes();
    if (name != "Unknow") s.name = GbkToUtf8(name);
    s.carrierHz = carrierHz;
    s.levels.assign(record.levels.begin(), record.levels.begin() + std::ptrdiff_t(record.LevelCount()));
    return s;
}

uint32_t CarrierHzFromKHz(float carrierKHz) {
    if (!(carrierKHz > 0.0f) || carrierKHz > 1e6f) return 0;
    return uint32_t(std::lround(double(carrierKHz) * 1000.0));
}

}  // namespace vireo
