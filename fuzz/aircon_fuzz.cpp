// Air-conditioner decoding of any levels, and generation from any brand name and settings text:
// every decode reads again the same from its state bytes, and every generated frame decodes
// again to its brand with holding checksums.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "aircon/aircon.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo::aircon;
    vireo::fuzz::FuzzInput in(data, size);
    const std::string brand = in.Text(24);
    const std::string settingsText = in.Text(96);
    const std::vector<int32_t> levels = in.Levels(1024 + 8);

    for (const AirconDecode& d : DecodeAirConditioners(levels)) {
        VIREO_FUZZ_CHECK(d.levelsUsed <= levels.size());
        VIREO_FUZZ_CHECK(d.frames >= 1);
        const AirconDecode again = DecodeState(d.brand, d.state);
        VIREO_FUZZ_CHECK(again.brand == d.brand);
        VIREO_FUZZ_CHECK(again.settings == d.settings);
        VIREO_FUZZ_CHECK(!SentBits(d.brand, d.state).empty());
    }

    // "name=value name=value ..." as the command line passes them.
    std::vector<std::pair<std::string, std::string>> settings;
    std::istringstream words(settingsText);
    std::string word;
    while (words >> word) {
        const std::size_t eq = word.find('=');
        settings.emplace_back(word.substr(0, eq), eq == std::string::npos ? "" : word.substr(eq + 1));
    }
    const AirconGenerated g = GenerateAirConditioner(brand, settings);
    if (g.error.empty()) {
        VIREO_FUZZ_CHECK(!g.levels.empty() && g.levels.size() <= 1024);
        for (int32_t level : g.levels) VIREO_FUZZ_CHECK(level > 0);
        bool found = false;
        for (const AirconDecode& d : DecodeAirConditioners(g.levels))
            if (d.state == g.state && d.checksumOk) found = true;
        VIREO_FUZZ_CHECK(found);
    } else {
        VIREO_FUZZ_CHECK(g.levels.empty());
    }
    return 0;
}
