/*
 * Turns the key table into a Settings value and back: defaults, loading and saving all walk kKeys
 * in order and reach each field through the row's accessor pointers. The constructor fills every
 * field from the rows' default texts. LoadSettings reads each key from an IniFile over those
 * defaults, and SaveSettings writes each key back into an IniFile that may hold other keys.
 * Integers and booleans pass through the int32_t accessors and texts through the string ones, so
 * an option needs only a field and one table row. A stored hint colour outside the palette
 * switches the rest of the walk into fallback mode.
 */
#include "app/settings.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "decode/decode_options.h"
#include "sampler/sampler_commands.h"
#include "store/ini_file.h"
#include "view/view_colours.h"

namespace vireo {

// Listed in ColourKey order, so kColourKeys[HintColor] is the "HintColor" name that
// IsHintColourKey compares against.
const std::array<const char*, kColourKeyCount> kColourKeys{"BGColor",    "GridColor", "WaveColor",    "FontColor",
                                                           "RulerColor", "ABColor",   "KeywordColor", "HintColor"};

namespace {

// The section most rows of kKeys use.
constexpr const char* kSystem = "System";

// Field accessors: integers and booleans travel as int32_t, texts as strings.
#define VIREO_INT_FIELD(expr)                                     \
    [](const Settings& s) -> int32_t { return int32_t(s.expr); }, \
        [](Settings& s, int32_t v) { s.expr = std::remove_reference_t<decltype(s.expr)>(v); }, nullptr, nullptr
// A boolean travels as 0 or 1, and any nonzero value set back becomes true; the two text accessor
// slots stay null.
#define VIREO_BOOL_FIELD(expr)                                                                                    \
    [](const Settings& s) -> int32_t { return s.expr ? 1 : 0; }, [](Settings& s, int32_t v) { s.expr = v != 0; }, \
        nullptr, nullptr
// Text rows leave both integer accessors null, so every use of a row switches on its kind before
// calling one.
#define VIREO_TEXT_FIELD(expr)                                                        \
    nullptr, nullptr, [](const Settings& s) -> const std::string& { return s.expr; }, \
        [](Settings& s, const std::string& v) { s.expr = v; }

// The default texts live with the code that reads them; these are their C strings.
const char* const kCoefficient = kDefaultCoefficientText.data();
// Both the default and the fallback of "Edit7" and "Edit8".
const char* const kTolerance = kDefaultToleranceText.data();
// Both the default and the fallback of "SepTime".
const char* const kCutoff = kDefaultCutoffText.data();

using K = SettingKind;
// clang-format off
const SettingKey kKeys[] = {
    // section, key, kind, default, range, fallback, read always, field
    {kSystem, "cmbLahguage",   K::Integer, "0",  0, 2,  nullptr, false, VIREO_INT_FIELD(window.language)},
    {kSystem, "CheckBox1",     K::Boolean, "1",  0, 1,  "1",     false, VIREO_BOOL_FIELD(decode.autoStandardDecode)},
    {kSystem, "CheckBox2",     K::Boolean, "1",  0, 1,  "1",     false, VIREO_BOOL_FIELD(decode.autoUserDecode)},
    {kSystem, "CheckBox5",     K::Boolean, "1",  0, 1,  nullptr, false, VIREO_BOOL_FIELD(decode.voicePrompt)},
    {kSystem, "MyCheckBox1",   K::Boolean, "1",  0, 1,  nullptr, false, VIREO_BOOL_FIELD(view.codeAnalysis)},
    {kSystem, "CheckBox6",     K::Boolean, "1",  0, 1,  "1",     false, VIREO_BOOL_FIELD(decode.autoAirDecode)},
    {kSystem, "Edit4",         K::Text, kCoefficient, 0, 0, kCoefficient, false, VIREO_TEXT_FIELD(decode.userCoefficient)},
    {kSystem, "Edit2",         K::Text, kCoefficient, 0, 0, kCoefficient, false, VIREO_TEXT_FIELD(decode.standardCoefficient)},
    {kSystem, "Edit7",         K::Text, kTolerance,   0, 0, kTolerance,   false, VIREO_TEXT_FIELD(decode.averageTolerance)},
    {kSystem, "Edit8",         K::Text, kTolerance,   0, 0, kTolerance,   false, VIREO_TEXT_FIELD(decode.standardTolerance)},
    {kSystem, "UserDefDecode", K::Integer, "0", -1, 499, "0",  false, VIREO_INT_FIELD(decode.userDefDecode)},
    {kSystem, "StdDecode",     K::Integer, "0", -1, 87,  "0",  false, VIREO_INT_FIELD(decode.stdDecode)},
    {kSystem, "AirDecode",     K::Integer, "0", -1, 1,   "0",  false, VIREO_INT_FIELD(decode.airDecode)},
    {kSystem, "BoardMode",     K::Integer, "2",  0, 3,   "0",  false, VIREO_INT_FIELD(sampler.boardMode)},
    {kSystem, "Port",          K::Integer, "0", -1, kPortCount - 1, "0", false, VIREO_INT_FIELD(sampler.port)},
    {"Color", "BGColor",       K::Integer, "15", 0, 15, "15", false, VIREO_INT_FIELD(view.colours[BGColor])},
    {"Color", "GridColor",     K::Integer, "1",  0, 15, "1",  false, VIREO_INT_FIELD(view.colours[GridColor])},
    {"Color", "WaveColor",     K::Integer, "9",  0, 15, "9",  false, VIREO_INT_FIELD(view.colours[WaveColor])},
    {"Color", "FontColor",     K::Integer, "0",  0, 15, "0",  false, VIREO_INT_FIELD(view.colours[FontColor])},
    {"Color", "RulerColor",    K::Integer, "1",  0, 15, "1",  false, VIREO_INT_FIELD(view.colours[RulerColor])},
    {"Color", "ABColor",       K::Integer, "1",  0, 15, "1",  false, VIREO_INT_FIELD(view.colours[ABColor])},
    {"Color", "KeywordColor",  K::Integer, "0",  0, 15, "0",  false, VIREO_INT_FIELD(view.colours[KeywordColor])},
    // A hint colour outside the palette stops the loading here (see LoadSettings).
    {"Color", "HintColor",     K::Integer, "11", 0, 15, "11", false, VIREO_INT_FIELD(view.colours[HintColor])},
    {kSystem, "SepTime",       K::Text, kCutoff, 0, 0, kCutoff, false, VIREO_TEXT_FIELD(sampler.sepTime)},
    {"Mode", "ch1",            K::Integer, "1", 0, 5, "1", false, VIREO_INT_FIELD(view.channelMode[0])},
    {"Average", "ch1",         K::Boolean, "0", 0, 1, "0", false, VIREO_BOOL_FIELD(view.showAverage[0])},
    {"Mode", "ch2",            K::Integer, "1", 0, 5, "1", false, VIREO_INT_FIELD(view.channelMode[1])},
    {"Average", "ch2",         K::Boolean, "0", 0, 1, "0", false, VIREO_BOOL_FIELD(view.showAverage[1])},
    {"Mode", "ch3",            K::Integer, "1", 0, 5, "1", false, VIREO_INT_FIELD(view.channelMode[2])},
    {"Average", "ch3",         K::Boolean, "0", 0, 1, "0", false, VIREO_BOOL_FIELD(view.showAverage[2])},
    {"Mode", "ch4",            K::Integer, "1", 0, 5, "1", false, VIREO_INT_FIELD(view.channelMode[3])},
    {"Average", "ch4",         K::Boolean, "0", 0, 1, "0", false, VIREO_BOOL_FIELD(view.showAverage[3])},
    {kSystem, "Invert",        K::Boolean, "0", 0, 1, "0", false, VIREO_BOOL_FIELD(view.invert)},
    // Not part of older files, read in every case: receiver compensation (off unless turned on)
    // and the device behind each COM entry.
    {kSystem, "ReceiverCompensation", K::Boolean, "0", 0, 1, nullptr, true, VIREO_BOOL_FIELD(decode.receiverCompensation)},
    {"Ports", "COM1", K::Text, "/dev/ttyS0", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[0])},
    {"Ports", "COM2", K::Text, "/dev/ttyS1", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[1])},
    {"Ports", "COM3", K::Text, "/dev/ttyS2", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[2])},
    {"Ports", "COM4", K::Text, "/dev/ttyS3", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[3])},
    {"Ports", "COM5", K::Text, "/dev/ttyS4", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[4])},
    {"Ports", "COM6", K::Text, "/dev/ttyS5", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[5])},
    {"Ports", "COM7", K::Text, "/dev/ttyS6", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[6])},
    {"Ports", "COM8", K::Text, "/dev/ttyS7", 0, 0, nullptr, true, VIREO_TEXT_FIELD(sampler.portPaths[7])},
    // Not part of older files either: where the file dialogs and the file tab start.
    {"Files", "LastFolder", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.lastFolder)},
    // The user's folders of remote files for naming remotes (besides the Debian databases).
    {"Files", "IdentifyFolders", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.identifyFolders)},
    // Not part of older files either: the window's place and size when it last closed (a width
    // of 0: none remembered, the window opens centred at its designed size).
    {"Window", "Left",   K::Integer, "0", INT32_MIN, INT32_MAX, nullptr, true, VIREO_INT_FIELD(window.windowLeft)},
    {"Window", "Top",    K::Integer, "0", INT32_MIN, INT32_MAX, nullptr, true, VIREO_INT_FIELD(window.windowTop)},
    {"Window", "Width",  K::Integer, "0", 0, INT32_MAX, nullptr, true, VIREO_INT_FIELD(window.windowWidth)},
    {"Window", "Height", K::Integer, "0", 0, INT32_MAX, nullptr, true, VIREO_INT_FIELD(window.windowHeight)},
    // Not part of older files either: the splitters between the view and the panels.
    {"Window", "PanelHeight", K::Integer, "0", 0, INT32_MAX, nullptr, true, VIREO_INT_FIELD(window.panelHeight)},
    {"Window", "ListWidth",   K::Integer, "0", 0, INT32_MAX, nullptr, true, VIREO_INT_FIELD(window.listWidth)},
    // Not part of older files either: the files opened last, newest first.
    {"Files", "Recent1", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.recentFiles[0])},
    {"Files", "Recent2", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.recentFiles[1])},
    {"Files", "Recent3", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.recentFiles[2])},
    {"Files", "Recent4", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.recentFiles[3])},
    {"Files", "Recent5", K::Text, "", 0, 0, nullptr, true, VIREO_TEXT_FIELD(window.recentFiles[4])},
};
// clang-format on
#undef VIREO_INT_FIELD
#undef VIREO_BOOL_FIELD
#undef VIREO_TEXT_FIELD

// Matches on the key name alone; the only row named "HintColor" is the one in section "Color".
bool IsHintColourKey(const SettingKey& k) { return std::string_view(k.key) == kColourKeys[HintColor]; }

// Defaults and fallbacks are held as text; an integer or boolean row whose text does not parse
// gets 0. For example, "15" gives BGColor 15, and "1" gives CheckBox1 true.
void SetFromText(const SettingKey& k, Settings& s, const char* text) {
    if (k.kind == SettingKind::Text)
        k.setText(s, text);
    else
        k.setInt(s, IniFile::ParseInteger(text).value_or(0));
}

// The field's current value is passed as the reader's default, so a missing key leaves whatever
// the constructor or a fallback put there.
void ReadKey(const SettingKey& k, const IniFile& ini, Settings& s) {
    switch (k.kind) {
        case SettingKind::Integer: k.setInt(s, ini.ReadInteger(k.section, k.key, k.getInt(s))); break;
        case SettingKind::Boolean: k.setInt(s, ini.ReadBool(k.section, k.key, k.getInt(s) != 0) ? 1 : 0); break;
        case SettingKind::Text: {
            // The empty check below is limited to readAlways rows: the "Ports", "Files" and newer
            // rows. An empty stored value there leaves the field as it was instead of overwriting
            // it.
            std::string v = ini.ReadString(k.section, k.key, k.getText(s));
            // An empty device path would open nothing: keep the default one.
            if (k.readAlways && v.empty()) break;
            k.setText(s, v);
            break;
        }
    }
}

}  // namespace

// Exposes the table itself, in file order, without copying it.
std::span<const SettingKey> SettingKeys() { return kKeys; }

// Defaults go through the same text parsing as fallbacks. For example, "BoardMode" starts at 2,
// while its fallback is 0.
Settings::Settings() {
    for (const SettingKey& k : kKeys) SetFromText(k, *this, k.defaultText);
}

// Returns false and leaves `value` untouched for an index outside 0..kPaletteSize-1. An index of
// 11 returns kPalette[11].
bool Settings::HintColourValue(uint32_t& value) const {
    const int32_t i = view.colours[HintColor];
    if (i < 0 || i >= kPaletteSize) return false;
    value = kPalette[std::size_t(i)];
    return true;
}

// A port of -1, or 8 and above (the kernel receivers), selects no COM entry and gives an empty
// path.
std::string SamplerSettings::PortPath() const {
    if (port < 0 || port >= kPortCount) return {};
    return portPaths[std::size_t(port)];
}

Settings LoadSettings(const IniFile& ini) {
    Settings s;
    // Once set, only readAlways rows are still read; the others keep what the fallback pass gave
    // them.
    bool failed = false;
    for (const SettingKey& k : kKeys) {
        if (failed && !k.readAlways) continue;
        ReadKey(k, ini, s);
        // Checked after each row, but only the HintColor row can trigger it, and it can do so
        // once, since the table holds it once.
        uint32_t hint = 0;
        if (IsHintColourKey(k) && !s.HintColourValue(hint)) {
            // The hint colour must name a palette colour; otherwise the rest is not read and
            // the fallback set applies.
            failed = true;
            // Tells the caller to leave the application's hint-window colour alone.
            s.hintColourApplied = false;
            // The fallback covers rows already read as well as rows not yet reached; a row with no
            // fallback keeps its current value. For a file with HintColor=20, BoardMode=3 and
            // cmbLahguage=2, loading ends with BoardMode 0, Port 0, HintColor 11 and language 2,
            // while "ReceiverCompensation" and "Ports" are still read afterwards.
            for (const SettingKey& f : kKeys)
                if (f.fallbackText) SetFromText(f, s, f.fallbackText);
        }
    }
    return s;
}

Settings LoadSettings(const std::string& path) {
    // Load's outcome is not checked here; whatever the IniFile holds afterwards is read as in the
    // overload above.
    IniFile ini;
    ini.Load(path);
    return LoadSettings(ini);
}

// Writes every row, including those a failed load skipped, so the file always gains the newer
// keys.
void SaveSettings(const Settings& s, IniFile& ini) {
    for (const SettingKey& k : kKeys) {
        switch (k.kind) {
            // Integer rows are written as held, with no range check, so an index of -1 is stored
            // as -1.
            case SettingKind::Integer: ini.WriteInteger(k.section, k.key, k.getInt(s)); break;
            case SettingKind::Boolean: ini.WriteBool(k.section, k.key, k.getInt(s) != 0); break;
            case SettingKind::Text: ini.WriteString(k.section, k.key, k.getText(s)); break;
        }
    }
}

bool SaveSettings(const Settings& s, const std::string& path, std::string* error) {
    IniFile ini;
    // Reading the existing file first lets sections and keys outside the table survive; the
    // table's keys then replace their old values.
    ini.Load(path);
    SaveSettings(s, ini);
    // Success or failure comes from IniFile::Save, which also fills `error`.
    return ini.Save(path, error);
}

}  // namespace vireo
