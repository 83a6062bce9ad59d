/*
 * Turns what the protocol library and the air-conditioner decoders read into interface text, and
 * turns generated signals into captures a lane can take. DecodeWithLibrary runs both decoders on
 * one capture. LibraryDecodeTexts makes one text per decode, brands first, and LibraryResultLine
 * shows only the first of these. BrandGridCells builds (name, value) pairs through
 * BrandSettingName and BrandSettingValue, which look up "sAc_" and "sAcv_" keys and fall back to
 * the text as read. Both generators turn a failure into an error message and pass a success
 * through AsCapture, which drops the final gap and checks the length.
 */
#include "app/library_results.h"

#include "store/capture_record.h"

namespace vireo {

namespace {

// The text of a key when the store holds one, else the fallback as read.
std::string TextOr(const UiTextStore& texts, const std::string& key, const std::string& fallback) {
    // A key that is present but holds an empty text counts as missing: with no text for "sAc_fan",
    // the name "fan" is shown as read.
    return texts.Has(key) && !texts.Get(key).empty() ? texts.Get(key) : fallback;
}

GeneratedCapture AsCapture(std::vector<int32_t> levels, uint32_t carrierHz, const UiTextStore& texts) {
    GeneratedCapture out;
    // A capture ends with its last burst: the final gap is the sampler's silence.
    if (!levels.empty() && levels.size() % 2 == 0) levels.pop_back();
    // The length is checked after the trim, so the message carries the trimmed count, and a signal
    // whose only extra level is its final gap is still accepted.
    if (levels.size() > kMaxLevels) {
        out.error = FillIn(texts.Get("sGenerateTooLong"), {std::to_string(levels.size())});
        return out;
    }
    out.levels = std::move(levels);
    out.carrierHz = carrierHz;
    return out;
}

}  // namespace

// Both decoders read the same levels; the brands are kept apart so their texts can come first.
LibraryDecodes DecodeWithLibrary(std::span<const int32_t> levels) {
    LibraryDecodes out;
    out.brands = aircon::DecodeAirConditioners(levels);
    out.protocols = protocols::DecodeAll(levels);
    return out;
}

std::string ProtocolMatchText(const protocols::ProtocolMatch& m) {
    std::string text = m.protocol;
    for (const protocols::FieldValue& f : m.fields) text += " " + f.name + "=" + std::to_string(f.value);
    // The frame count is added only when more than one frame was read.
    if (m.frames > 1) text += " \xC3\x97" + std::to_string(m.frames);  // ×
    if (m.continues) text += "\xE2\x80\xA6";  // …
    return text;
}

std::string BrandDecodeText(const aircon::AirconDecode& d, const UiTextStore& texts) {
    std::string text = d.brand;
    for (const aircon::Setting& s : d.settings) text += " " + s.name + "=" + s.value.ToText();
    // A passing checksum adds nothing; only a failing one puts its verdict after the settings.
    if (!d.checksumOk) text += " (" + texts.Get("sAcChecksum") + " " + texts.Get("sAcChecksumBad") + ")";
    return text;
}

// Brands come before protocols here, so when any brand decoded, LibraryResultLine names a brand.
std::vector<std::string> LibraryDecodeTexts(const LibraryDecodes& decodes, const UiTextStore& texts) {
    std::vector<std::string> out;
    for (const aircon::AirconDecode& d : decodes.brands) out.push_back(BrandDecodeText(d, texts));
    for (const protocols::ProtocolMatch& m : decodes.protocols) out.push_back(ProtocolMatchText(m));
    return out;
}

std::string LibraryResultLine(const LibraryDecodes& decodes, const UiTextStore& texts) {
    const std::vector<std::string> all = LibraryDecodeTexts(decodes, texts);
    if (all.empty()) return {};
    return texts.Get("sLibraryResult") + ": " + all.front();
}

std::string BrandSettingName(const std::string& name, const UiTextStore& texts) {
    return TextOr(texts, "sAc_" + name, name);
}

std::string BrandSettingValue(const aircon::Setting& setting, const UiTextStore& texts) {
    const aircon::SettingValue& v = setting.value;
    const std::string plain = v.ToText();
    // Only non-number values are looked up for a translation. Numbers stay as read, and only the
    // temperature gets its unit: 24 becomes "24 °C".
    if (v.kind != aircon::SettingValue::Kind::Number) return TextOr(texts, "sAcv_" + plain, plain);
    if (setting.name == "temperature")
        return plain +
               " \xC2\xB0"
               "C";
    return plain;
}

std::vector<std::pair<std::string, std::string>> BrandGridCells(const aircon::AirconDecode& d,
                                                                const UiTextStore& texts) {
    std::vector<std::pair<std::string, std::string>> cells;
    cells.emplace_back(texts.Get("sAcBrand"), d.brand);
    // The checksum cell is always there, showing either the Ok or the Bad text.
    cells.emplace_back(texts.Get("sAcChecksum"), texts.Get(d.checksumOk ? "sAcChecksumOk" : "sAcChecksumBad"));
    for (const aircon::Setting& s : d.settings)
        cells.emplace_back(BrandSettingName(s.name, texts), BrandSettingValue(s, texts));
    return cells;
}

GeneratedCapture GenerateProtocolCapture(const protocols::GenerateRequest& request, const UiTextStore& texts) {
    const protocols::GeneratedSignal g = protocols::Generate(request);
    // On failure the capture has no levels and a carrier of 0, and its error wraps the generator's
    // own reason.
    if (!g.ok) return {{}, 0, FillIn(texts.Get("sGenerateFailed"), {g.error})};
    return AsCapture(g.levels, g.carrierHz, texts);
}

GeneratedCapture GenerateBrandCapture(std::string_view brand,
                                      const std::vector<std::pair<std::string, std::string>>& settings,
                                      const UiTextStore& texts) {
    const aircon::AirconGenerated g = aircon::GenerateAirConditioner(brand, settings);
    // The brand generator reports failure by a non-empty error text rather than a flag.
    if (!g.error.empty()) return {{}, 0, FillIn(texts.Get("sGenerateFailed"), {g.error})};
    return AsCapture(g.levels, uint32_t(g.carrierHz), texts);
}

}  // namespace vireo
