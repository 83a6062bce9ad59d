// The options kept in ir.ini. Each field is the state of one control of the main window or of
// one channel slot; the main window copies them into its controls after LoadSettings and back
// before SaveSettings. Index fields are stored as read, without range checks: an index outside
// a combo box's list leaves that box without a selection, and the window writes -1 back for a
// box without one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/channel.h"

namespace vireo {

class IniFile;

inline constexpr int kColourCount = 16;
inline constexpr int kPortCount = 8;

// The colour list shared by the eight colour combo boxes: the platform's colour names and
// their values, written 0x00BBGGRR (low byte red).
struct NamedColour {
    const char* name;
    uint8_t red, green, blue;
    constexpr uint32_t Value() const { return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16); }
};
extern const std::array<NamedColour, kColourCount> kColourList;

// The eight colour keys of the section "Color", in file order; index into Settings::colours.
enum ColourKey { BGColor, GridColor, WaveColor, FontColor, RulerColor, ABColor, KeywordColor, HintColor };
extern const std::array<const char*, 8> kColourKeys;

struct Settings {
    // Section "System".
    int32_t language = 0;                   // "cmbLahguage" (sic): cmbLanguage index, 0..2
    bool autoStandardDecode = true;         // "CheckBox1"
    bool autoUserDecode = true;             // "CheckBox2"
    bool voicePrompt = true;                // "CheckBox5"
    bool codeAnalysis = true;               // "MyCheckBox1"
    bool autoAirDecode = true;              // "CheckBox6"
    std::string userCoefficient = "1.0";    // "Edit4"
    std::string standardCoefficient = "1.0";// "Edit2"
    std::string averageTolerance = "200";   // "Edit7"
    std::string standardTolerance = "200";  // "Edit8"
    int32_t userDefDecode = 0;              // "UserDefDecode": cmbUserDefDecode index
    int32_t stdDecode = 0;                  // "StdDecode": StdDecodeCmb index
    int32_t airDecode = 0;                  // "AirDecode": AirDecodeCmb index
    int32_t boardMode = 2;                  // "BoardMode": gbBoardMode Tag, 0..3
    int32_t port = 0;                       // "Port": cmbPort index, 0 = COM1 .. 7 = COM8
    std::string sepTime = "32";             // "SepTime": Edit6, cut-off time in ms
    bool invert = false;                    // "Invert"
    // Section "Color": indexes into kColourList, in the order of kColourKeys.
    std::array<int32_t, 8> colours{15, 1, 9, 0, 1, 1, 0, 11};
    // Sections "Mode" and "Average", keys "ch1".."ch4": per channel slot.
    std::array<SourceMode, kLaneCount> channelMode{SourceMode::Sampler, SourceMode::Sampler,
                                                   SourceMode::Sampler, SourceMode::Sampler};
    std::array<bool, kLaneCount> showAverage{};
    // Section "Ports", keys "COM1".."COM8": the device each entry of cmbPort opens.
    std::array<std::string, kPortCount> portPaths{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3",
                                                  "/dev/ttyS4", "/dev/ttyS5", "/dev/ttyS6", "/dev/ttyS7"};

    // Set by LoadSettings: false when the stored "HintColor" was no colour of the list, the
    // loader stopped there and applied the fallback set; the application's hint-window
    // colour is then left as it is.
    bool hintColourApplied = true;

    // The hint-window colour (0x00BBGGRR) when colours[HintColor] selects a list item.
    bool HintColourValue(uint32_t& value) const;
    // The device path for the selected port, or empty when "Port" selects no COM entry.
    std::string PortPath() const;
};

// Reads the settings in the documented order. A missing key or a value that is not an integer
// gives that key's default. When "HintColor" is outside 0..15 the reading stops and the fallback
// set applies to everything but the language, the voice prompt and the code analysis, which keep
// the values already read ("BoardMode" then becomes 0, not its default 2).
Settings LoadSettings(const IniFile& ini);
// The same from a file; a missing or unreadable file gives all defaults.
Settings LoadSettings(const std::string& path);

// Writes every key in the documented order into `ini`, keeping whatever else it holds.
void SaveSettings(const Settings& settings, IniFile& ini);
// Rewrites the file (read first, so unknown sections and keys survive) through a temporary file
// and a rename. False, with a reason in *error, when it cannot be written.
bool SaveSettings(const Settings& settings, const std::string& path, std::string* error = nullptr);

}  // namespace vireo
