// The protocol library and the air-conditioner brands as the window shows them: the result line
// for a capture that no built-in row decodes, the list of every library decode of a lane, a
// brand frame's settings as grid cells in the interface language, and generated signals as
// captures a lane can take. Plain C++: everything here is tested without a window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aircon/aircon.h"
#include "protocols/protocol_library.h"
#include "ui/ui_text.h"

namespace vireo {

// What the library reads in one capture, best first: air-conditioner brands (long frames with
// state) before the protocols.
struct LibraryDecodes {
    std::vector<aircon::AirconDecode> brands;
    std::vector<protocols::ProtocolMatch> protocols;
    bool Empty() const { return brands.empty() && protocols.empty(); }
};
LibraryDecodes DecodeWithLibrary(std::span<const int32_t> levels);

// "NEC1 D=4 F=8", with " ×N" for N frames read and "…" when the capture goes on after them.
std::string ProtocolMatchText(const protocols::ProtocolMatch& m);
// "Daikin power=on mode=cool temperature=24 ...", with the checksum's verdict when it fails.
std::string BrandDecodeText(const aircon::AirconDecode& d, const UiTextStore& texts);
// Every decode as one text each, in the order above.
std::vector<std::string> LibraryDecodeTexts(const LibraryDecodes& decodes, const UiTextStore& texts);
// The line the standard result list gets for a capture no row decodes: "<sLibraryResult>: best";
// empty when the library names nothing either.
std::string LibraryResultLine(const LibraryDecodes& decodes, const UiTextStore& texts);

// A setting's name and value in the interface language ("温度", "24 °C", "制冷"); a name or value
// without a text of its own is shown as read.
std::string BrandSettingName(const std::string& name, const UiTextStore& texts);
std::string BrandSettingValue(const aircon::Setting& setting, const UiTextStore& texts);

// A brand frame's settings for the air-conditioner tab's brand grid, as (name, value) pairs in
// the interface language: the brand and the checksum first, then every setting in the order
// the brand reads them. Names and values without a text of their own are shown as read.
std::vector<std::pair<std::string, std::string>> BrandGridCells(const aircon::AirconDecode& d,
                                                                const UiTextStore& texts);

// A generated signal as a lane takes it: no final gap, at most 1024 levels. `error` (in the
// interface language) is set instead when it cannot be generated or is too long.
struct GeneratedCapture {
    std::vector<int32_t> levels;
    uint32_t carrierHz = 0;
    std::string error;
};
GeneratedCapture GenerateProtocolCapture(const protocols::GenerateRequest& request, const UiTextStore& texts);
GeneratedCapture GenerateBrandCapture(std::string_view brand,
                                      const std::vector<std::pair<std::string, std::string>>& settings,
                                      const UiTextStore& texts);

}  // namespace vireo
