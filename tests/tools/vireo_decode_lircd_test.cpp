// The LIRC configurations vireo-decode writes (--export lircd) are read by LIRC's own irsimsend,
// and what it sends decodes to the same codes as the captures they came from. Skipped where LIRC
// is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "interchange/coded_signal.h"
#include "support/pulse_distance.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

using test::NecLevels;
using test::ShellQuote;
using test::ToolRun;

std::string Joined(const std::vector<int32_t>& L) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? " " : "") + std::to_string(L[i]);
    return s;
}

struct Decoded {
    std::string protocol;
    long custom = 0, key = 0;
    std::vector<int32_t> levels;
};

Decoded FromJson(const std::string& line) {
    Decoded d;
    std::smatch m;
    if (std::regex_search(line, m, std::regex("\"protocol\": \"([^\"]*)\""))) d.protocol = m[1];
    if (std::regex_search(line, m, std::regex("\"custom\": (-?[0-9]+)"))) d.custom = std::stol(m[1]);
    if (std::regex_search(line, m, std::regex("\"key\": (-?[0-9]+)"))) d.key = std::stol(m[1]);
    if (std::regex_search(line, m, std::regex("\"levels\": \\[([^\\]]*)\\]"))) {
        const std::string list = m[1];
        static const std::regex number("[0-9]+");
        for (std::sregex_iterator it(list.begin(), list.end(), number), end; it != end; ++it)
            d.levels.push_back(std::stoi(it->str()));
    }
    return d;
}

// Sony-style: the burst carries the bit.
std::vector<int32_t> SonyLevels(uint32_t value12) {
    std::vector<int32_t> L = {2400, 600};
    for (int i = 11; i >= 0; --i) {
        L.push_back((value12 >> i) & 1 ? 1200 : 600);
        L.push_back(600);
    }
    L.pop_back();
    return L;
}

class VireoDecodeLircd : public test::ToolTest {
protected:
    VireoDecodeLircd() : ToolTest("vireo-decode", "vireo-decode-lircd-") {}
};

TEST_F(VireoDecodeLircd, IrsimsendSendsWhatWasCaptured) {
    if (std::system("command -v irsimsend >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "irsimsend (package lirc) not installed";
    const std::vector<std::vector<int32_t>> captures = {
        NecLevels({0x04, 0xFB, 0x08, 0xF7}),
        NecLevels({0x04, 0xFB, 0x12, 0xED}, 1.04),  // the same remote a little slower
        // Row 1 (SAA3010 RC-5), toggle set: sent as captured, so no toggle mask is written.
        {828, 870, 825, 820, 1697, 815, 828, 1663, 1695, 1669, 843, 826, 850, 867, 1646, 1637, 1700, 1636, 833},
        SonyLevels(0xA90),
        SonyLevels(0x290),
        // Bi-phase with a header and a double-length trailer, 37 bits; no row decodes it.
        {2667, 889, 444, 444, 444, 444, 444, 888, 444, 888, 1333, 888, 444, 444, 444, 444, 444,
         444,  444, 444, 444, 444, 444, 444, 444, 444, 444, 444,  444, 444, 444, 444, 888, 444,
         444,  444, 444, 444, 444, 888, 444, 444, 444, 444, 444,  444, 444, 444, 888, 888, 444,
         444,  444, 444, 444, 444, 444, 444, 444, 444, 888, 444,  444, 888, 444, 444, 444},
        {3000, 1000, 200, 300, 700, 1200, 200, 2500, 900},  // nothing known: a raw code
    };
    std::string text;
    for (const auto& c : captures) text += Joined(c) + "\n";
    WriteScratch("caps.txt", text);
    const std::string caps = ShellQuote(Scratch("caps.txt").string());
    const ToolRun conf = Exec("--durations " + caps + " --export lircd");
    ASSERT_EQ(conf.status, 0) << conf.err;
    WriteScratch("vireo.lircd.conf", conf.out);
    ASSERT_NE(conf.out.find("RAW_CODES"), std::string::npos);
    ASSERT_NE(conf.out.find("RC6"), std::string::npos);

    const std::string cmd = "cd " + ShellQuote(dir.string()) + " && irsimsend vireo.lircd.conf >keys.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << test::ReadText(Scratch("keys.txt"));
    const std::vector<std::string> keys = test::SplitLines(test::ReadText(Scratch("keys.txt")));
    ASSERT_EQ(keys.size(), captures.size());

    const ToolRun direct = Exec("--durations " + caps + " --json");
    const ToolRun sent = Exec("--mode2 " + ShellQuote(Scratch("simsend.out").string()) + " --json");
    ASSERT_EQ(direct.status, 0) << direct.err;
    ASSERT_EQ(sent.status, 0) << sent.err;
    ASSERT_EQ(sent.lines.size(), captures.size());
    int decodedByRow = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        ASSERT_EQ(keys[i].rfind("KEY_", 0), 0u);
        const std::size_t index = std::stoul(keys[i].substr(4)) - 1;
        ASSERT_LT(index, captures.size());
        const Decoded want = FromJson(direct.lines[index]);
        const Decoded got = FromJson(sent.lines[i]);
        EXPECT_EQ(got.protocol, want.protocol);
        EXPECT_EQ(got.custom, want.custom);
        EXPECT_EQ(got.key, want.key);
        decodedByRow += !want.protocol.empty();
        if (want.protocol.empty()) {
            // No row decodes it: the coded description (or the raw levels) must come back.
            const auto a = DescribeCoded(want.levels), b = DescribeCoded(got.levels);
            ASSERT_EQ(a.has_value(), b.has_value());
            if (a)
                EXPECT_EQ(a->value, b->value);
            else
                EXPECT_EQ(got.levels, want.levels);
        }
    }
    EXPECT_GE(decodedByRow, 3);
}

}  // namespace
}  // namespace vireo
