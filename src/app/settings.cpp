#include "app/settings.h"

#include "store/ini_file.h"

namespace vireo {

const std::array<NamedColour, kColourCount> kColourList{{
    {"clBlack", 0, 0, 0},       {"clMaroon", 128, 0, 0},   {"clGreen", 0, 128, 0},
    {"clOlive", 128, 128, 0},   {"clNavy", 0, 0, 128},     {"clPurple", 128, 0, 128},
    {"clTeal", 0, 128, 128},    {"clGray", 128, 128, 128}, {"clSilver", 192, 192, 192},
    {"clRed", 255, 0, 0},       {"clLime", 0, 255, 0},     {"clYellow", 255, 255, 0},
    {"clBlue", 0, 0, 255},      {"clFuchsia", 255, 0, 255},{"clAqua", 0, 255, 255},
    {"clWhite", 255, 255, 255},
}};

const std::array<const char*, 8> kColourKeys{"BGColor",   "GridColor",  "WaveColor",    "FontColor",
                                             "RulerColor", "ABColor",   "KeywordColor", "HintColor"};

namespace {

constexpr const char* kSystem = "System";
constexpr const char* kColor = "Color";
constexpr const char* kMode = "Mode";
constexpr const char* kAverage = "Average";
constexpr const char* kPorts = "Ports";

std::string SlotKey(int i) { return "ch" + std::to_string(i + 1); }
std::string PortKey(int i) { return "COM" + std::to_string(i + 1); }

// The set that replaces everything after a failed step; language, voice prompt and code
// analysis are kept as read.
void ApplyFallback(Settings& s) {
    Settings d;
    s.autoStandardDecode = true;
    s.autoUserDecode = true;
    s.autoAirDecode = true;
    s.userCoefficient = "1.0";
    s.standardCoefficient = "1.0";
    s.averageTolerance = "200";
    s.standardTolerance = "200";
    s.userDefDecode = 0;
    s.stdDecode = 0;
    s.airDecode = 0;
    s.boardMode = 0;
    s.port = 0;
    s.colours = d.colours;
    s.sepTime = "32";
    s.channelMode = d.channelMode;
    s.showAverage = d.showAverage;
    s.invert = false;
}

}  // namespace

bool Settings::HintColourValue(uint32_t& value) const {
    int32_t i = colours[HintColor];
    if (i < 0 || i >= kColourCount) return false;
    value = kColourList[i].Value();
    return true;
}

std::string Settings::PortPath() const {
    if (port < 0 || port >= kPortCount) return {};
    return portPaths[port];
}

Settings LoadSettings(const IniFile& ini) {
    Settings s;
    // 1.
    s.language = ini.ReadInteger(kSystem, "cmbLahguage", s.language);
    s.autoStandardDecode = ini.ReadBool(kSystem, "CheckBox1", s.autoStandardDecode);
    s.autoUserDecode = ini.ReadBool(kSystem, "CheckBox2", s.autoUserDecode);
    s.voicePrompt = ini.ReadBool(kSystem, "CheckBox5", s.voicePrompt);
    s.codeAnalysis = ini.ReadBool(kSystem, "MyCheckBox1", s.codeAnalysis);
    s.autoAirDecode = ini.ReadBool(kSystem, "CheckBox6", s.autoAirDecode);
    // 2.
    s.userCoefficient = ini.ReadString(kSystem, "Edit4", s.userCoefficient);
    s.standardCoefficient = ini.ReadString(kSystem, "Edit2", s.standardCoefficient);
    s.averageTolerance = ini.ReadString(kSystem, "Edit7", s.averageTolerance);
    s.standardTolerance = ini.ReadString(kSystem, "Edit8", s.standardTolerance);
    // 3. - 5.
    s.userDefDecode = ini.ReadInteger(kSystem, "UserDefDecode", s.userDefDecode);
    s.stdDecode = ini.ReadInteger(kSystem, "StdDecode", s.stdDecode);
    s.airDecode = ini.ReadInteger(kSystem, "AirDecode", s.airDecode);
    s.boardMode = ini.ReadInteger(kSystem, "BoardMode", s.boardMode);
    s.port = ini.ReadInteger(kSystem, "Port", s.port);
    // 6. The hint colour must name a colour of the list; otherwise the rest is not read.
    for (int i = 0; i < 8; ++i) s.colours[i] = ini.ReadInteger(kColor, kColourKeys[i], s.colours[i]);
    uint32_t hint = 0;
    if (!s.HintColourValue(hint)) {
        ApplyFallback(s);
        s.hintColourApplied = false;
    } else {
        // 7. - 9.
        s.sepTime = ini.ReadString(kSystem, "SepTime", s.sepTime);
        for (int i = 0; i < kLaneCount; ++i) {
            s.channelMode[i] = static_cast<SourceMode>(
                ini.ReadInteger(kMode, SlotKey(i), static_cast<int32_t>(s.channelMode[i])));
            s.showAverage[i] = ini.ReadBool(kAverage, SlotKey(i), s.showAverage[i]);
        }
        s.invert = ini.ReadBool(kSystem, "Invert", s.invert);
    }
    // Not part of the steps above: the port map is read in every case.
    for (int i = 0; i < kPortCount; ++i) {
        std::string path = ini.ReadString(kPorts, PortKey(i), s.portPaths[i]);
        if (!path.empty()) s.portPaths[i] = path;
    }
    return s;
}

Settings LoadSettings(const std::string& path) {
    IniFile ini;
    ini.Load(path);
    return LoadSettings(ini);
}

void SaveSettings(const Settings& s, IniFile& ini) {
    ini.WriteInteger(kSystem, "cmbLahguage", s.language);
    ini.WriteBool(kSystem, "CheckBox1", s.autoStandardDecode);
    ini.WriteBool(kSystem, "CheckBox2", s.autoUserDecode);
    ini.WriteBool(kSystem, "CheckBox5", s.voicePrompt);
    ini.WriteBool(kSystem, "MyCheckBox1", s.codeAnalysis);
    ini.WriteBool(kSystem, "CheckBox6", s.autoAirDecode);
    ini.WriteString(kSystem, "Edit4", s.userCoefficient);
    ini.WriteString(kSystem, "Edit2", s.standardCoefficient);
    ini.WriteString(kSystem, "Edit7", s.averageTolerance);
    ini.WriteString(kSystem, "Edit8", s.standardTolerance);
    ini.WriteInteger(kSystem, "UserDefDecode", s.userDefDecode);
    ini.WriteInteger(kSystem, "StdDecode", s.stdDecode);
    ini.WriteInteger(kSystem, "AirDecode", s.airDecode);
    ini.WriteInteger(kSystem, "BoardMode", s.boardMode);
    ini.WriteInteger(kSystem, "Port", s.port);
    for (int i = 0; i < 8; ++i) ini.WriteInteger(kColor, kColourKeys[i], s.colours[i]);
    ini.WriteString(kSystem, "SepTime", s.sepTime);
    for (int i = 0; i < kLaneCount; ++i) {
        ini.WriteInteger(kMode, SlotKey(i), static_cast<int32_t>(s.channelMode[i]));
        ini.WriteBool(kAverage, SlotKey(i), s.showAverage[i]);
    }
    ini.WriteInteger(kSystem, "Invert", s.invert ? 1 : 0);
    for (int i = 0; i < kPortCount; ++i) ini.WriteString(kPorts, PortKey(i), s.portPaths[i]);
}

bool SaveSettings(const Settings& s, const std::string& path, std::string* error) {
    IniFile ini;
    ini.Load(path);
    SaveSettings(s, ini);
    return ini.Save(path, error);
}

}  // namespace vireo
