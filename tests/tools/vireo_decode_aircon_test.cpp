// vireo-decode and the air-conditioner brands: their entries in "extended" (state, checksum,
// settings), --generate of a brand's settings, and the brands in --protocols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tool_test.h"

namespace vireo {
namespace {

using test::ShellQuote;
using test::ToolRun;

// Every test runs vireo-decode, with its scratch files under the "vireo-decode-aircon-" prefix.
class VireoDecodeAircon : public test::ToolTest {
protected:
    VireoDecodeAircon() : ToolTest("vireo-decode", "vireo-decode-aircon-") {}
};

TEST_F(VireoDecodeAircon, ARealCaptureListsItsStateAndSettings) {
    // An LG remote's frame with the newer header (IRremoteESP8266's test TestDecodeLG2.RealLG2Example).
    const std::string lg2 =
        "3154 9834 520 1634 424 606 424 568 462 570 462 1564 508 568 458 544 500 546 508 530 508 532 506 566 464 568 "
        "460 578 464 568 464 532 506 552 474 1592 506 568 460 570 462 1564 506 606 424 1640 424 616 422 570 462 "
        "1616 460 1584 500 544 506 1598 490\n";
    // The capture is written as one text line of levels and decoded with JSON output.
    const ToolRun r = Exec("--text " + ShellQuote(WriteScratch("lg2.txt", lg2).string()) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // "fields" are the protocol's raw fields (temperature 9, fan 4), while "settings" read the
    // same four state bytes as the brand's settings (24 degrees, fan max). "checksum_ok" says that
    // the frame's own check matched.
    EXPECT_NE(r.out.find("\"extended\": [{\"protocol\": \"LG2-AC\", \"fields\": {\"power\": 0, \"mode\": 0, "
                         "\"temperature\": 9, \"fan\": 4}, \"frames\": 1, \"continues\": false, \"state\": \"08 80 "
                         "09 4D\", \"checksum_ok\": true, \"settings\": {\"power\": true, \"mode\": \"cool\", "
                         "\"temperature\": 24, \"fan\": \"max\"}}"),
              std::string::npos)
        << r.out;
}

TEST_F(VireoDecodeAircon, GenerateTakesTheSamePathAsTheLibrary) {
    // A --generate text is a brand name followed by name=value settings, and the half degree must
    // come back unchanged in the decoded settings as 22.5.
    ToolRun r = Exec("--generate 'Daikin power=1 mode=cool temperature=22.5 fan=3' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // One generated capture gives exactly one JSON line.
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.out.find("\"source\": \"Daikin power=1 mode=cool temperature=22.5 fan=3\""), std::string::npos);
    EXPECT_NE(r.out.find("\"extended\": [{\"protocol\": \"Daikin\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"checksum_ok\": true, \"settings\": {\"power\": true, \"mode\": \"cool\", \"temperature\": "
                         "22.5, \"fan\": \"3\""),
              std::string::npos)
        << r.out;
    // Several brands in one run, names in any case; the brand's carrier in the Pronto code.
    r = Exec("--generate 'gree mode=heat' --generate 'MITSUBISHI-AC power=0' --json");
    // Each --generate gives its own line, in command-line order, and the brand is printed in its
    // canonical spelling whatever case was typed.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[0].find("{\"protocol\": \"Gree\""), std::string::npos);
    EXPECT_NE(r.lines[1].find("{\"protocol\": \"Mitsubishi-AC\""), std::string::npos);
    // The generated Mitsubishi-AC capture decodes as two frames.
    EXPECT_NE(r.lines[1].find("\"frames\": 2"), std::string::npos);
    EXPECT_NE(r.lines[1].find("\"power\": false"), std::string::npos);
    // LG-AC is also a library protocol of raw fields: its fields still generate through the library.
    r = Exec("--generate 'LG-AC mode=heat temperature=30' --generate 'LG-AC D=0x0B14' --json");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[0].find("\"mode\": \"heat\", \"temperature\": 30"), std::string::npos) << r.lines[0];
    EXPECT_NE(r.lines[1].find("\"state\": \"08 80 B1 40\""), std::string::npos) << r.lines[1];
    // With no settings, the brand's defaults are generated. The second Pronto word is the carrier
    // period in units of about 0.2412 us, so 0x0071 (113) gives about 36.7 kHz.
    r = Exec("--generate 'Daikin2' --export pronto");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("0000 0071 ", 0), 0u) << r.out;  // 36.7 kHz
}

TEST_F(VireoDecodeAircon, BadSettingsNameTheBrandOrTheSetting) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message names the brand first, then quotes the offending word or value. The Coolix case
    // is matched only up to "is not one of", so the list of allowed values may change.
    const std::vector<Case> cases = {
        {"Daikin temperature=40", "Daikin: temperature '40' is out of range 10..32"},
        {"Gree colour=red", "Gree: unknown setting 'colour'"},
        {"Gree heat", "Gree: 'heat' is not name=value"},
        {"Coolix mode=boil", "Coolix: mode 'boil' is not one of"},
        {"LG-AC colour=red", "LG-AC: unknown setting 'colour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ToolRun r = Exec("--generate " + ShellQuote(c.text) + " --json");
        // Bad settings exit with status 2 and print nothing on standard output.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(VireoDecodeAircon, ProtocolsListsTheBrandsAndTheirSettings) {
    ToolRun r = Exec("--protocols --json");
    ASSERT_EQ(r.status, 0) << r.err;
    int brands = 0;
    std::string daikin;
    for (const auto& line : r.lines) {
        // Brands are counted by their air_conditioner flag. 30 is only a lower bound, so adding
        // brands keeps the test passing.
        if (line.find("\"air_conditioner\": true") != std::string::npos) ++brands;
        // The comma after the closing quote stops a line for a longer name such as Daikin2 from
        // matching.
        if (line.rfind("{\"protocol\": \"Daikin\",", 0) == 0) daikin = line;
    }
    EXPECT_GE(brands, 30);
    // The range 10..32 with step 0.5 matches both the out-of-range message in
    // BadSettingsNameTheBrandOrTheSetting and the 22.5 generated above.
    EXPECT_NE(daikin.find("{\"name\": \"temperature\", \"min\": 10, \"max\": 32, \"step\": 0.5, \"default\": \"24\"}"),
              std::string::npos)
        << daikin;
    EXPECT_NE(daikin.find("{\"name\": \"mode\", \"values\": [\"auto\", \"dry\", \"cool\", \"heat\", \"fan\"]"),
              std::string::npos)
        << daikin;
    EXPECT_NE(daikin.find("\"carrier\": 38000"), std::string::npos);
    // Without --json each brand is a text line. Gree's mode values are joined by '|' in the order
    // this string expects, which differs from the order of Daikin's JSON list.
    r = Exec("--protocols");
    bool listed = false;
    for (const auto& line : r.lines)
        if (line.rfind("Gree ", 0) == 0 && line.find("mode=auto|cool|dry|fan|heat") != std::string::npos) listed = true;
    EXPECT_TRUE(listed) << r.out;
}

}  // namespace
}  // namespace vireo
