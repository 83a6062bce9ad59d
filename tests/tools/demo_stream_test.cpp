// The demo stream the repository carries must stay what its text form says, and decode to
// its seven captures and one timing request.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(DemoStream, MatchesItsTextAndDecodes) {
    const char* src = std::getenv("VIREO_SOURCE_DIR");
    const char* bin = std::getenv("VIREO_BIN_DIR");
    ASSERT_TRUE(src && bin);
    const fs::path data = fs::path(src) / "data";
    const fs::path tmp = fs::temp_directory_path() / ("vireo-demo-" + std::to_string(::getpid()));
    fs::create_directories(tmp);

    const std::string encode = "'" + (fs::path(bin) / "vireo-encode-stream").string() + "' '" +
                               (data / "demo.txt").string() + "' -o '" + (tmp / "demo.stream").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(encode.c_str()), 0);
    EXPECT_EQ(Slurp(tmp / "demo.stream"), Slurp(data / "demo.stream"))
        << "data/demo.stream is stale: rebuild it with vireo-encode-stream data/demo.txt -o data/demo.stream";

    const std::string decode = "'" + (fs::path(bin) / "vireo-decode").string() + "' --stream '" +
                               (data / "demo.stream").string() + "' --json > '" + (tmp / "out").string() + "'";
    const int raw = std::system(decode.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    const std::string out = Slurp(tmp / "out");
    EXPECT_EQ(Count(out, "\"index\": "), 7) << out;
    EXPECT_EQ(Count(out, "{\"event\": \"send-timing\"}"), 1) << out;
    EXPECT_NE(out.find("\"index\": 6, \"count\": 3, \"levels\": [8999, 2250, 559]"), std::string::npos) << out;
    fs::remove_all(tmp);
}

}  // namespace
