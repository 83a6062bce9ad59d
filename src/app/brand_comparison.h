// Comparing lanes that hold frames of one air-conditioner brand: which settings differ between
// them (in the interface language), and which setting each differing bit of the bit comparison
// carries. Plain C++: the comparison window only shows what this computes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aircon/aircon.h"
#include "analysis/bit_comparison.h"
#include "ui/ui_text.h"

namespace vireo {

struct BrandSettingsComparison {
    std::string brand;  // empty: the captures are not frames of one brand
    std::vector<aircon::AirconDecode> decodes;  // one per capture, of that brand
    struct Row {
        std::string setting;  // the setting's own name ("temperature")
        std::string shownName;  // in the interface language
        std::vector<std::string> values;  // per capture, in the interface language ("-" when not read)
    };
    std::vector<Row> differing;  // in the order the brand reads its settings
};

// The brand when the first capture's best reading is a brand and every other capture reads as
// that brand too; then the settings whose values are not the same in all of them.
BrandSettingsComparison CompareBrandSettings(const std::vector<std::vector<int32_t>>& captures,
                                             const UiTextStore& texts);

// Names the table's differing columns by the setting their bits carry (checksum bits by the
// checksum's name), when every row is found among the bits its capture's brand frame sends at
// one place. Returns whether it could.
bool NameBrandBits(BitComparison& table, const BrandSettingsComparison& brand, const UiTextStore& texts);

// The note under the table: "<brand> 的设置有差别：" and a line per differing setting
// ("温度：通道1 24 °C / 通道2 25 °C"), or that every lane has the same settings; empty when the
// captures are not of one brand.
std::string BrandSettingsNote(const BrandSettingsComparison& brand, const std::vector<std::string>& labels,
                              const UiTextStore& texts);

}  // namespace vireo
