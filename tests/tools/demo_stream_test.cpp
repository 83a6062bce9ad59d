// The demo stream the repository carries must stay what its text form says, and decode to
// its seven captures and one timing request.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_tool.h"
#include "support/whole_file.h"

namespace {

namespace fs = std::filesystem;

using vireo::test::ReadText;
using vireo::test::RunTool;
using vireo::test::ShellQuote;
using vireo::test::ToolPath;

// Counts the places `what` occurs in `s`, restarting the search one character past each hit, so
// overlapping matches count too: Count("aaa", "aa") is 2.
int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// Both directories come from the environment; without either one, the test stops at the first
// assertion.
TEST(DemoStream, MatchesItsTextAndDecodes) {
    const char* src = std::getenv("VIREO_SOURCE_DIR");
    const char* bin = std::getenv("VIREO_BIN_DIR");
    ASSERT_TRUE(src && bin);
    const fs::path data = fs::path(src) / "data";
    // The scratch directory is named after the process id, so runs in parallel processes do not
    // share it.
    const fs::path tmp = fs::temp_directory_path() / ("vireo-demo-" + std::to_string(::getpid()));
    fs::create_directories(tmp);

    const auto encode =
        RunTool(ToolPath("vireo-encode-stream"),
                ShellQuote((data / "demo.txt").string()) + " -o " + ShellQuote((tmp / "demo.stream").string()), tmp);
    ASSERT_EQ(encode.status, 0) << encode.err;
    // Re-encodes the checked-in text and compares it byte for byte with the checked-in stream, so
    // an edit to demo.txt that is not followed by a rebuild of demo.stream fails here.
    EXPECT_EQ(ReadText(tmp / "demo.stream"), ReadText(data / "demo.stream"))
        << "data/demo.stream is stale: rebuild it with vireo-encode-stream data/demo.txt -o data/demo.stream";

    const auto decode =
        RunTool(ToolPath("vireo-decode"), "--stream " + ShellQuote((data / "demo.stream").string()) + " --json", tmp);
    EXPECT_EQ(decode.status, 0) << decode.err;
    const std::string& out = decode.out;
    // Each capture prints one "index" key, so seven keys means seven captures.
    EXPECT_EQ(Count(out, "\"index\": "), 7) << out;
    EXPECT_EQ(Count(out, "{\"event\": \"send-timing\"}"), 1) << out;
    // The last capture, index 6, must hold exactly these three levels.
    EXPECT_NE(out.find("\"index\": 6, \"count\": 3, \"levels\": [8999, 2250, 559]"), std::string::npos) << out;
    fs::remove_all(tmp);
}

}  // namespace
