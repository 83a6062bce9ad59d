// Settings files (ir.ini) as found on disk: read and written back unchanged byte for byte,
// and a value written under any name the writer accepts reads back as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "store/ini_file.h"

namespace {

// A value the profile syntax gives back unchanged: no line break, no blank or quote at either
// end (those are trimmed or unquoted on reading).
bool RoundTrips(std::string_view v) {
    if (v.find_first_of("\r\n") != std::string_view::npos) return false;
    if (v.empty()) return true;
    const std::string_view edge = " \t\v\f\"'";
    return edge.find(v.front()) == std::string_view::npos && edge.find(v.back()) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    fuzz::FuzzInput in(data, size);
    const std::string section = in.Text(12);
    const std::string key = in.Text(12);
    const std::string value = in.Text(24);
    const auto rest = in.Rest();
    const std::string text(rest.begin(), rest.end());

    IniFile ini = IniFile::Parse(text);
    VIREO_FUZZ_CHECK(ini.ToString() == text);
    for (const std::string& s : ini.Sections())
        for (const std::string& k : ini.Keys(s)) (void)ini.ReadInteger(s, k, 7);

    const bool written = ini.WriteString(section, key, value);
    VIREO_FUZZ_CHECK(written == (IniFile::IsValidSectionName(section) && IniFile::IsValidKeyName(key)));
    const IniFile again = IniFile::Parse(ini.ToString());
    if (written && RoundTrips(value)) VIREO_FUZZ_CHECK(again.ReadString(section, key, "\x01") == value);
    VIREO_FUZZ_CHECK(again.ToString() == ini.ToString());
    return 0;
}
