// The four interchange formats behind one switch: read a text into signals, write signals into
// one text, and turn a stored capture into a signal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "interchange/ir_signal.h"
#include "store/capture_record.h"

namespace vireo {

enum class IrFormat { Pronto, Mode2, Flipper, Durations };

// "pronto", "mode2", "flipper", "durations"; nullopt for any other name.
std::optional<IrFormat> IrFormatFromName(std::string_view name);
std::string_view IrFormatName(IrFormat format);

// Which of the four a text is, from its first meaningful line: Flipper files start with their
// "Filetype:" header or hold "type:"/"data:" lines; Pronto is four-digit hexadecimal words
// beginning "0000"; mode2 has "pulse"/"space" lines or ir-ctl's "+N -N"; anything made of numbers
// only is a duration list. nullopt when the text is none of them (e.g. prose on the clipboard).
std::optional<IrFormat> DetectIrFormat(std::string_view text);

// Reads a text of that format (mode2 signals end at gaps of at least `cutoffUs`).
IrReadResult ReadIrText(IrFormat format, std::string_view text, uint32_t cutoffUs = 32000);

// All signals in one text: Pronto and durations one line each, mode2 one block each (apart by
// their timeout lines), Flipper one file. Pronto and Flipper give a signal without a carrier
// 38 kHz.
std::string WriteIrText(IrFormat format, std::span<const IrSignal> all);

// The capture's levels (count bounded to 0..1024) with its name (as UTF-8; "" for the default
// "Unknow") and the given carrier.
IrSignal SignalFromCapture(const CaptureRecord& record, uint32_t carrierHz);

// The carrier to write for a lane: its measured carrier in kHz when there is one, else 0 (which
// the writers turn into 38 kHz).
uint32_t CarrierHzFromKHz(float carrierKHz);

}  // namespace vireo
