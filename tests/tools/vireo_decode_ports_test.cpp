// vireo-decode --list-ports and --version: what a user runs to see whether the sampler's port
// can be opened, and which version is installed.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/tool_test.h"
#include "vireo_version.h"

namespace vireo {
namespace {

class VireoDecodePorts : public test::ToolTest {
protected:
    VireoDecodePorts() : ToolTest("vireo-decode", "vireo-decode-ports-") {}
};

TEST_F(VireoDecodePorts, ListsEveryPortWithItsDeviceAndState) {
    const test::ToolRun r = Exec("--list-ports");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GE(r.lines.size(), 9u);
    EXPECT_EQ(r.lines[0], "port   device          state");
    for (int i = 0; i < 8; ++i) {
        // COM1..COM8 in order, each with the device ir.ini maps it to (by default /dev/ttyS0..7).
        const std::string& line = r.lines[std::size_t(i) + 1];
        const std::string label = "COM" + std::to_string(i + 1);
        ASSERT_EQ(line.rfind(label, 0), 0u) << line;
        EXPECT_NE(line.find(" /"), std::string::npos) << line;
    }
    // Every device line ends in its state.
    const std::regex state(
        "(missing|readable and writable|readable|no access: join the group \\S+ \\(sudo usermod .*\\))"
        "( \\(not mapped\\))?$");
    for (std::size_t i = 1; i < r.lines.size(); ++i)
        if (r.lines[i].rfind("Map a device", 0) != 0) EXPECT_TRUE(std::regex_search(r.lines[i], state)) << r.lines[i];
}

TEST_F(VireoDecodePorts, VersionIsTheProjectVersion) {
    const test::ToolRun r = Exec("--version");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], std::string("vireo-decode ") + VIREO_VERSION);
}

}  // namespace
}  // namespace vireo
