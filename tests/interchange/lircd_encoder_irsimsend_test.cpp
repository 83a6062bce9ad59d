// Our encoder of lircd's semantics against lircd's own: for the remote configurations Debian
// ships (package lirc-compat-remotes), a first press of a button as LIRC's irsimsend sends it is
// exactly the frame LircEncode gives. Skipped where LIRC or the configurations are not installed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/lircd_conf.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The levels of irsimsend's output (pulse N / space N lines), in order.
std::vector<int32_t> SentLevels(const std::string& text) {
    std::vector<int32_t> levels;
    std::istringstream in(text);
    std::string word;
    long value;
    while (in >> word >> value) levels.push_back(int32_t(value));
    return levels;
}

TEST(LircEncoder, FirstPressesMatchIrsimsendOnDebiansRemotes) {
    const fs::path remotes = "/usr/share/lirc/remotes";
    if (std::system("command -v irsimsend >/dev/null 2>&1") != 0 || !fs::is_directory(remotes))
        GTEST_SKIP() << "irsimsend (lirc) or the remote configurations (lirc-compat-remotes) not installed";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(remotes))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("lircd.conf"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    test::TempDir dir;
    int compared = 0;
    for (const fs::path& file : files) {
        const LircReadResult read = ReadLircConfig(ReadAll(file));
        // The first code of the first remote of each file: every kind of remote is met, in a
        // time a test can take (each press is a process of its own, so each is a first press).
        if (read.remotes.empty() || !read.remotes[0].Sendable()) continue;
        const LircRemote& remote = read.remotes[0];
        for (std::size_t k = 0; k < std::min<std::size_t>(1, remote.codes.size()); ++k) {
            const LircCode& code = remote.codes[k];
            SCOPED_TRACE(file.string() + " " + code.name);
            const std::string cmd = "cd " + Quote(dir.path()) + " && rm -f simsend.out && irsimsend -k " +
                                    Quote(code.name) + " " + Quote(file.string()) + " >/dev/null 2>&1";
            // irsimsend refuses a few names it takes for something else ("No such key"); the
            // button is then not compared.
            if (std::system(cmd.c_str()) != 0) continue;
            const std::vector<int32_t> sent = SentLevels(ReadAll(fs::path(dir.path()) / "simsend.out"));
            const std::vector<int32_t> ours = LircEncode(remote, code.code);
            ASSERT_GE(sent.size(), ours.size());
            EXPECT_TRUE(std::equal(ours.begin(), ours.end(), sent.begin()));
            ++compared;
        }
    }
    EXPECT_GE(compared, 15);
}

}  // namespace
}  // namespace vireo
