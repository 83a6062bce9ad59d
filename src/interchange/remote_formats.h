// Exports of a set of captures for the tools that send them: a LIRC configuration, the packets
// of Broadlink-style learning blasters, send statements for the Arduino IRremote and
// IRremoteESP8266 libraries, ESPHome remote_transmitter YAML, Tasmota IRsend commands and an
// irdb-style CSV. Each capture is described from its levels (coded_signal.h): a well-known
// protocol is written as that protocol's call, anything else as raw timings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/ir_signal.h"

namespace vireo {

enum class RemoteFormat { Lircd, Broadlink, Arduino, Esp8266, Esphome, Tasmota, Irdb };

inline constexpr RemoteFormat kRemoteFormats[] = {RemoteFormat::Lircd,   RemoteFormat::Broadlink, RemoteFormat::Arduino,
                                                  RemoteFormat::Esp8266, RemoteFormat::Esphome,   RemoteFormat::Tasmota,
                                                  RemoteFormat::Irdb};

// "lircd", "broadlink", "arduino", "esp8266", "esphome", "tasmota", "irdb".
std::optional<RemoteFormat> RemoteFormatFromName(std::string_view name);
std::string_view RemoteFormatName(RemoteFormat format);
// The file name ending an export menu offers ("lircd.conf", ".json", ".ino", ...).
std::string_view RemoteFormatSuffix(RemoteFormat format);

struct ExportCapture {
    std::string name;  // "" when the capture has no name of its own
    uint32_t carrierHz = 0;  // 0: 38 kHz
    std::vector<int32_t> levels;
    // A protocol row of the decoder accepted it: a LIRC export writes it as a coded remote when
    // its timings can be described, even when the protocol is not one of the well-known ones.
    bool decoded = false;
};

// A lane's or a list's capture as SignalFromCapture (ir_text.h) gives it, with whether a protocol
// row decodes it.
ExportCapture ExportCaptureOf(const IrSignal& signal, bool decoded);

struct RemoteExport {
    std::string text;
    std::vector<std::string> notes;  // captures a format could not carry (e.g. raw ones in irdb)
};

// `remoteName` names the remote where a format has one (LIRC; "vireo" when empty).
RemoteExport WriteRemoteFormat(RemoteFormat format, std::span<const ExportCapture> captures,
                               std::string_view remoteName = {});

// The Broadlink packet of one signal, base64 (durations in units of 8192/269 us, a 0x0D05 end).
std::string BroadlinkPacket(const std::vector<int32_t>& levels);
// Reads a packet back (base64); nullopt when it is no IR packet. The final end gap is dropped.
std::optional<std::vector<int32_t>> ReadBroadlinkPacket(std::string_view base64);
// Reads the JSON object of names and packets that the export writes.
IrReadResult ReadBroadlinkJson(std::string_view text);

}  // namespace vireo
