/*
 * Checks one real-remote case. The state bytes are decoded directly for the brand when there is no
 * capture; otherwise the capture is decoded and the best-ranked result is taken. A holding
 * checksum is then required, and each name=value pair in settings is compared with the decode.
 */
#include "capture_case.h"

#include <gtest/gtest.h>

#include <sstream>

#include "aircon/aircon.h"

namespace vireo::aircon::test {

void ExpectCase(const CaptureCase& c) {
    SCOPED_TRACE(c.brand + " (" + c.source + ")");
    AirconDecode d;
    if (c.levels.empty()) {
        d = DecodeState(c.brand, c.state);
        ASSERT_EQ(d.brand, c.brand);
    } else {
        const std::vector<AirconDecode> found = DecodeAirConditioners(c.levels);
        ASSERT_FALSE(found.empty());
        d = found[0];
        ASSERT_EQ(d.brand, c.brand);
        if (!c.state.empty()) EXPECT_EQ(StateHex(d.state), StateHex(c.state));
    }
    EXPECT_TRUE(d.checksumOk);
    std::istringstream in(c.settings);
    std::string item;
    while (in >> item) {
        const std::size_t eq = item.find('=');
        const std::string name = item.substr(0, eq), value = item.substr(eq + 1);
        const SettingValue* got = d.Find(name);
        // The assertion ends the case at a setting the decode lacks, since got is dereferenced on
        // the next line.
        ASSERT_NE(got, nullptr) << name;
        EXPECT_EQ(got->ToText(), value) << name;
    }
}

}  // namespace vireo::aircon::test
