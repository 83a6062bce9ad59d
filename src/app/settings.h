// The options kept in ir.ini, as one plain struct and one table of keys. Each field is one option
// the user sets or one lane's setting; the session holds the live copy, the window shows it and
// reports the user's changes back. Older versions named many keys after the controls that held
// them ("Edit2"); those key names stay, because files rely on them. The table (section, key, kind,
// default, range, what the fallback does) is the only place that knows the file: loading,
// saving and the defaults all walk it.
//
// Index fields are stored as read, without range checks: an index outside a list selects
// nothing, and -1 is written back for a list without a selection.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/recent_files.h"
#include "decode/decode_options.h"
#include "store/channel.h"

namespace vireo {

class IniFile;

inline constexpr int kPortCount = 8;
inline constexpr int kColourKeyCount = 8;

// The eight colour keys of the section "Color", in file order; index into Settings::colours.
enum ColourKey { BGColor, GridColor, WaveColor, FontColor, RulerColor, ABColor, KeywordColor, HintColor };
extern const std::array<const char*, kColourKeyCount> kColourKeys;

// The settings by area. Most keys are in section "System"; older versions named many after the
// controls that held them, and those names stay.
struct DecodeSettings {
    bool autoStandardDecode;  // key "CheckBox1": try every standard row
    bool autoUserDecode;  // key "CheckBox2": try every checked user scheme
    bool autoAirDecode;  // key "CheckBox6"
    std::string userCoefficient;  // key "Edit4"
    std::string standardCoefficient;  // key "Edit2"
    // The air-conditioner coefficient is not kept: every run starts at the default.
    std::string airCoefficient{kDefaultCoefficientText};
    std::string averageTolerance;  // key "Edit7"
    std::string standardTolerance;  // key "Edit8"
    int32_t userDefDecode;  // key "UserDefDecode": the selected user scheme
    int32_t stdDecode;  // key "StdDecode": the selected standard row - 1
    int32_t airDecode;  // key "AirDecode": the selected air-conditioner row - 1
    bool receiverCompensation;  // key "ReceiverCompensation": retry unmatched captures
    bool voicePrompt;  // key "CheckBox5": speak each result

    bool operator==(const DecodeSettings&) const = default;
};

struct SamplerSettings {
    int32_t boardMode;  // key "BoardMode": the sampler's reception mode, 0..3
    int32_t port;  // key "Port": the port entry, 0 = COM1 .. 7 = COM8, then kernel receivers
    std::string sepTime;  // key "SepTime": the cut-off time in ms, as typed
    // Section "Ports", keys "COM1".."COM8": the device each port entry opens.
    std::array<std::string, kPortCount> portPaths;

    // The device path for the selected port, or empty when "Port" selects no COM entry.
    std::string PortPath() const;
    bool operator==(const SamplerSettings&) const = default;
};

struct ViewSettings {
    bool codeAnalysis;  // key "MyCheckBox1": bit labels drawn
    bool invert;  // key "Invert"
    // Section "Color": palette indexes (view/view_colours.h), in the order of kColourKeys.
    std::array<int32_t, kColourKeyCount> colours;
    // Sections "Mode" and "Average", keys "ch1".."ch4": per lane.
    std::array<SourceMode, kLaneCount> channelMode;
    std::array<bool, kLaneCount> showAverage;

    bool operator==(const ViewSettings&) const = default;
};

struct WindowSettings {
    int32_t language;  // key "cmbLahguage" (sic): the language, 0..2
    // Section "Files", key "LastFolder": the folder the file dialogs and the file tab last used.
    std::string lastFolder;
    // Section "Files", key "IdentifyFolders": the user's folders of remote files that name the
    // remote of a capture, besides the Debian databases; separated by ';' (app/remote_identifier.h).
    std::string identifyFolders;
    // Section "Window", keys "Left", "Top", "Width", "Height": the window's place and size at the
    // last close; a width or height of 0 when none is remembered.
    int32_t windowLeft, windowTop, windowWidth, windowHeight;
    // Keys "PanelHeight" and "ListWidth": where the splitters were dragged (app/panel_layout.h);
    // 0 when they were not.
    int32_t panelHeight, listWidth;
    // Section "Files", keys "Recent1".."Recent5": the files opened last (app/recent_files.h).
    RecentFiles recentFiles;

    bool operator==(const WindowSettings&) const = default;
};

struct Settings {
    Settings();  // every key at its default from the table

    DecodeSettings decode;
    SamplerSettings sampler;
    ViewSettings view;
    WindowSettings window;

    // Set by LoadSettings: false when the stored "HintColor" was no colour of the list, the
    // loader stopped there and applied the fallback set; the application's hint-window colour
    // is then left as it is.
    bool hintColourApplied = true;

    // The hint-window colour (0x00BBGGRR) when view.colours[HintColor] selects a palette colour.
    bool HintColourValue(uint32_t& value) const;
    // The device path for the selected port (see SamplerSettings).
    std::string PortPath() const { return sampler.PortPath(); }

    bool operator==(const Settings&) const = default;
};

// One key of ir.ini.
enum class SettingKind { Integer, Boolean, Text };
struct SettingKey {
    const char* section;
    const char* key;
    SettingKind kind;
    const char* defaultText;  // the default as the file would hold it ("1", "1.0", "/dev/ttyS0")
    int32_t minimum, maximum;  // the meaningful range of an integer (informational: kept as read)
    // What a failed load puts here instead: nullptr keeps the value read before the failure,
    // otherwise this text (usually the default; "BoardMode" falls back to 0, not to 2).
    const char* fallbackText;
    bool readAlways;  // read even after a failed step ("Ports")
    // Access to the field, as text for Text keys and as an integer for the others.
    int32_t (*getInt)(const Settings&);
    void (*setInt)(Settings&, int32_t);
    const std::string& (*getText)(const Settings&);
    void (*setText)(Settings&, const std::string&);
};

// Every key in file order, which is also the order of loading and saving.
std::span<const SettingKey> SettingKeys();

// Reads the settings in the table's order. A missing key or a value that is not an integer
// gives that key's default. When "HintColor" is outside 0..15 the reading stops and the fallback
// texts apply to everything after and before it that has one (language, voice prompt and code
// analysis keep the values already read; "BoardMode" becomes 0); "Ports" is read in every case.
Settings LoadSettings(const IniFile& ini);
// The same from a file; a missing or unreadable file gives all defaults.
Settings LoadSettings(const std::string& path);

// Writes every key in the table's order into `ini`, keeping whatever else it holds.
void SaveSettings(const Settings& settings, IniFile& ini);
// Rewrites the file (read first, so unknown sections and keys survive) through a temporary file
// and a rename. False, with a reason in *error, when it cannot be written.
bool SaveSettings(const Settings& settings, const std::string& path, std::string* error = nullptr);

}  // namespace vireo
