/*
 * Compares captures that decode as one air-conditioner brand. CompareBrandSettings decodes every
 * capture and keeps them only when each reads as the first capture's top brand, then gathers the
 * settings whose values differ. NameBrandBits rebuilds each decode's sent bits and finds where the
 * bit table's rows sit in them, to label differing columns by setting. BrandSettingsNote turns the
 * comparison into text. Both later functions return early on an empty brand, so
 * CompareBrandSettings must run first.
 */
#include "app/brand_comparison.h"

#include <algorithm>

#include "app/library_results.h"

namespace vireo {

namespace {

// The returned pointer points into decodes, so it is valid only while that vector lives unchanged.
const aircon::AirconDecode* OfBrand(const std::vector<aircon::AirconDecode>& decodes, const std::string& brand) {
    for (const aircon::AirconDecode& d : decodes)
        if (d.brand == brand) return &d;
    return nullptr;
}

// Where every row lies in its capture's sent bits at the same place (rows that are the
// inverse of the sent bits count too: a brand may send 1 with the shorter space); -1 if none.
long CommonOffset(const std::vector<std::string>& rows, const std::vector<std::string>& sent) {
    // rows[r] is matched against sent[r], so the caller must pass non-empty rows and at least as
    // many sent strings as rows. Example: row "0110" against sent "10110" fails at 0, both plain
    // and inverted, then matches at 1.
    const std::string& first = rows.front();
    if (first.empty() || sent.front().size() < first.size()) return -1;
    for (std::size_t at = 0; at + first.size() <= sent.front().size(); ++at) {
        for (const bool inverted : {false, true}) {
            bool everyRow = true;
            for (std::size_t r = 0; r < rows.size() && everyRow; ++r) {
                const std::string& row = rows[r];
                if (at + row.size() > sent[r].size()) {
                    everyRow = false;
                    break;
                }
                for (std::size_t i = 0; i < row.size() && everyRow; ++i)
                    everyRow = ((row[i] == '1') != inverted) == (sent[r][at + i] == '1');
            }
            if (everyRow) return long(at);
        }
    }
    return -1;
}

}  // namespace

BrandSettingsComparison CompareBrandSettings(const std::vector<std::vector<int32_t>>& captures,
                                             const UiTextStore& texts) {
    BrandSettingsComparison out;
    // With fewer than two captures there is nothing to compare, so brand stays empty.
    if (captures.size() < 2) return out;
    std::vector<aircon::AirconDecode> chosen;
    std::string brand;
    for (const std::vector<int32_t>& levels : captures) {
        const std::vector<aircon::AirconDecode> all = aircon::DecodeAirConditioners(levels);
        if (all.empty()) return out;
        // A later capture with no decode of this brand empties the whole result, even if it reads
        // as another brand.
        if (brand.empty()) brand = all.front().brand;
        const aircon::AirconDecode* mine = OfBrand(all, brand);
        if (mine == nullptr) return out;
        chosen.push_back(*mine);
    }
    out.brand = brand;
    out.decodes = std::move(chosen);
    // Every setting any capture reads, in the order the first one reads them.
    std::vector<std::string> names;
    for (const aircon::AirconDecode& d : out.decodes)
        for (const aircon::Setting& s : d.settings)
            if (std::find(names.begin(), names.end(), s.name) == names.end()) names.push_back(s.name);
    for (const std::string& name : names) {
        BrandSettingsComparison::Row row{name, BrandSettingName(name, texts), {}};
        bool differs = false;
        const aircon::SettingValue* firstValue = out.decodes.front().Find(name);
        for (const aircon::AirconDecode& d : out.decodes) {
            const aircon::SettingValue* v = d.Find(name);
            // A setting differs when some capture lacks it while the first has it (or the
            // reverse), or when both have it with unequal values.
            differs = differs || (v == nullptr) != (firstValue == nullptr) || (v && firstValue && !(*v == *firstValue));
            row.values.push_back(v ? BrandSettingValue({name, *v}, texts) : std::string("-"));
        }
        if (differs) out.differing.push_back(std::move(row));
    }
    return out;
}

bool NameBrandBits(BitComparison& table, const BrandSettingsComparison& brand, const UiTextStore& texts) {
    if (brand.brand.empty() || table.rows.size() != brand.decodes.size() || table.rows.empty()) return false;
    std::vector<std::vector<aircon::SentBit>> sent;
    std::vector<std::string> sentText;
    for (const aircon::AirconDecode& d : brand.decodes) {
        sent.push_back(aircon::SentBits(d.brand, d.state));
        std::string bits;
        for (const aircon::SentBit& b : sent.back()) bits += b.one ? '1' : '0';
        sentText.push_back(std::move(bits));
    }
    const long at = CommonOffset(table.rows, sentText);
    if (at < 0) return false;
    for (std::size_t i = 0; i < table.differing.size() && i < table.names.size(); ++i) {
        // differing[i] is a column of the rows, so adding the common offset maps it into the first
        // capture's sent bits; a column past their end, or a bit with no setting, keeps its name.
        const std::size_t k = std::size_t(at) + std::size_t(table.differing[i]);
        if (k >= sent.front().size()) continue;
        const std::string& setting = sent.front()[k].setting;
        if (setting.empty()) continue;
        table.names[i] = setting == "checksum" ? texts.Get("sAcChecksum") : BrandSettingName(setting, texts);
    }
    return true;
}

std::string BrandSettingsNote(const BrandSettingsComparison& brand, const std::vector<std::string>& labels,
                              const UiTextStore& texts) {
    if (brand.brand.empty()) return {};
    if (brand.differing.empty()) return FillIn(texts.Get("sCompareBrandSame"), {brand.brand});
    std::string out = FillIn(texts.Get("sCompareBrandDiffers"), {brand.brand});
    for (const BrandSettingsComparison::Row& row : brand.differing) {
        std::string values;
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            if (i) values += " / ";
            // When there are fewer labels than values, the extra values are shown without a lane
            // label.
            values += (i < labels.size() ? labels[i] + " " : std::string()) + row.values[i];
        }
        out += "\n" + FillIn(texts.Get("sCompareSettingLine"), {row.shownName, values});
    }
    return out;
}

}  // namespace vireo
