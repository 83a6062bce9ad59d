// vireo-decode --identify: each JSON line names the remotes of the databases that send the
// capture, best first, at most five; the index is cached under $XDG_CACHE_HOME/vireo.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tool_test.h"

namespace vireo {
namespace {

using test::ShellQuote;
using test::ToolRun;

// An NEC-timed remote with a code no installed database holds.
const char kConf[] =
    "begin remote\n  name  Omega_Box\n  bits 16\n  flags SPACE_ENC\n  header 9000 4500\n  one 560 1690\n"
    "  zero 560 560\n  ptrail 560\n  pre_data_bits 16\n  pre_data 0x5A3C\n  gap 108000\n"
    "  begin codes\n    KEY_OK 0x21DE\n  end codes\nend remote\n";

// Emits the 9000 4500 header, then the 32 bits most significant first as 560 560 for a 0 and 560
// 1690 for a 1, then the 560 trailer: 67 values. 0x5A starts with the bits 0101, so the first pair
// is 560 560.
std::string OmegaOk() {
    // 0x5A3C21DE as sent, first bit first.
    const uint32_t v = 0x5A3C21DE;
    std::string s = "9000 4500";
    for (int i = 31; i >= 0; --i) s += (v >> i) & 1 ? " 560 1690" : " 560 560";
    return s + " 560\n";
}

class VireoDecodeIdentify : public test::ToolTest {
protected:
    VireoDecodeIdentify() : ToolTest("vireo-decode", "vireo-decode-identify-") {}
    // Pointing the cache at the scratch folder gives each test an empty cache, so the first run
    // cannot report a cached index.
    void SetUp() override {
        ToolTest::SetUp();
        ::setenv("XDG_CACHE_HOME", Scratch("cache").c_str(), 1);
    }
};

TEST_F(VireoDecodeIdentify, JsonLinesNameTheBestRemotesAndTheIndexIsCached) {
    // The maker reported, omega, matches both the folder name and the file suffix.
    std::filesystem::create_directories(Scratch("db/omega"));
    WriteScratch("db/omega/lircd.conf.omega", kConf);
    WriteScratch("caps.txt", OmegaOk());
    const std::string args = "--durations " + ShellQuote(Scratch("caps.txt").string()) +
                             " --json --identify --identify-db " + ShellQuote(Scratch("db").string());
    const ToolRun first = Exec(args);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.lines.size(), 1u);
    const std::string best =
        "\"remotes\": [{\"maker\": \"omega\", \"model\": \"Omega_Box\", \"button\": \"KEY_OK\", \"score\": ";
    const std::size_t at = first.lines[0].find(best);
    ASSERT_NE(at, std::string::npos) << first.lines[0];
    // The five characters after "score": are read as a number, and only a close match exceeds 0.9.
    EXPECT_GT(std::stod(first.lines[0].substr(at + best.size(), 5)), 0.9);  // matched by its codes
    std::size_t entries = 0;
    // Each "maker" key counts as one entry, and the search resumes one character past each hit.
    for (std::size_t at = 0; (at = first.lines[0].find("\"maker\"", at)) != std::string::npos; ++at) ++entries;
    EXPECT_LE(entries, 5u);
    EXPECT_EQ(first.err.find("cached"), std::string::npos) << first.err;
    // A second run with the same arguments reads the cached index and must print the same lines.
    const ToolRun again = Exec(args);
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_NE(again.err.find("cached"), std::string::npos) << again.err;

    const ToolRun plain = Exec("--durations " + ShellQuote(Scratch("caps.txt").string()) + " --json");
    EXPECT_EQ(plain.out.find("\"remotes\""), std::string::npos);
    // A missing database folder only produces a warning, and the run still exits 0.
    const ToolRun missing = Exec("--durations " + ShellQuote(Scratch("caps.txt").string()) + " --json --identify-db " +
                                 ShellQuote(Scratch("nowhere").string()));
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.err.find("nowhere: no such folder"), std::string::npos) << missing.err;
}

TEST_F(VireoDecodeIdentify, WithoutAnyDatabaseCapturesAreDecodedAndTheToolSaysSo) {
    WriteScratch("caps.txt", OmegaOk());
    ::setenv("VIREO_REMOTE_DATABASES", "", 1);  // no Debian databases, whatever is installed
    // setenv changes this process's environment, which the tool's process inherits. The variable
    // is unset right after, so other tests search the usual places.
    const ToolRun run = Exec("--durations " + ShellQuote(Scratch("caps.txt").string()) + " --json --identify");
    ::unsetenv("VIREO_REMOTE_DATABASES");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    // Identifying with no database gives an empty list rather than a missing key, and the ordinary
    // decode keys still follow.
    EXPECT_NE(run.lines[0].find("\"remotes\": []"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("\"protocol\""), std::string::npos) << run.lines[0];  // decoded all the same
    EXPECT_NE(run.err.find("no remote database"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vireo
