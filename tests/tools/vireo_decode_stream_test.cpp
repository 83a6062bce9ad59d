// Runs the vireo-decode program on small sampler streams and checks its lines and exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sampler/packet_encoder.h"
#include "sampler/sampler_commands.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class VireoDecodeStream : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VIREO_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "VIREO_BIN_DIR not set";
        exe = fs::path(bin) / "vireo-decode";
        ASSERT_TRUE(fs::exists(exe)) << exe;
        dir = fs::temp_directory_path() / ("vireo-decode-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun Exec(const std::string& args) {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd = Quote(exe.string()) + " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int raw = std::system(cmd.c_str());
        ToolRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }
    static std::vector<std::string> Lines(const std::string& s) {
        std::vector<std::string> v;
        std::size_t a = 0, b;
        while ((b = s.find('\n', a)) != std::string::npos) {
            v.push_back(s.substr(a, b - a));
            a = b + 1;
        }
        return v;
    }

    fs::path exe, dir;
};

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(VireoDecodeStream, CapturesAndTimingEventsInOrder) {
    const uint16_t reload = uint16_t(CutoffFromText("32").reload);
    const std::vector<uint16_t> repeat{4147, 1037, 258};  // 8999, 2250, 559 us
    const auto stream = Concat({
        {0x01, 0x02, 0x03},                                     // noise
        EncodeWordsPacket(repeat, reload, {0x10, 0x20}),        // capture 0
        EncodeWordsPacket(std::vector<uint16_t>{50}, 7, {}),    // no capture, but wrong echo
        EncodeWordsPacket(repeat, 7, {0x30, 0x40}),             // capture 1, then send-timing
    });
    const auto file = Write("s.stream", stream);
    const ToolRun r = Exec("--stream " + Quote(file.string()) + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    const std::string src = "{\"source\": \"" + file.string() + "\", ";
    EXPECT_EQ(lines[0].rfind(src + "\"index\": 0, \"count\": 3, \"levels\": [8999, 2250, 559]", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "{\"event\": \"send-timing\"}");
    EXPECT_EQ(lines[2].rfind(src + "\"index\": 1, \"count\": 3, ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "{\"event\": \"send-timing\"}");
}

TEST_F(VireoDecodeStream, CutoffChangesTheEchoTest) {
    const uint16_t reload100 = uint16_t(CutoffFromText("100").coarse);
    const auto file = Write("c.stream", EncodeWordsPacket(std::vector<uint16_t>{100, 100, 100}, reload100, {}));
    const ToolRun dflt = Exec("--stream " + Quote(file.string()) + " --json");
    EXPECT_EQ(Lines(dflt.out).size(), 2u);  // capture + send-timing at 32 ms
    const ToolRun at100 = Exec("--stream " + Quote(file.string()) + " --cutoff-ms 100 --json");
    EXPECT_EQ(at100.status, 0);
    EXPECT_EQ(Lines(at100.out).size(), 1u);
}

TEST_F(VireoDecodeStream, SourceNameIsEscaped) {
    const auto file = Write("we\"ird\\name.stream", EncodeWordsPacket(std::vector<uint16_t>{100, 100, 100}, 36044, {}));
    const ToolRun r = Exec("--stream " + Quote(file.string()) + " --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("we\\\"ird\\\\name.stream\""), std::string::npos) << r.out;
}

TEST_F(VireoDecodeStream, RefusedCommandLinesAndInputs) {
    struct Case {
        const char* name;
        std::string args;
        const char* stderrHas;
    };
    const Case cases[] = {
        {"missing file", "--stream " + Quote((dir / "nope.stream").string()) + " --json", "nope.stream"},
        {"directory", "--stream " + Quote(dir.string()), "cannot read"},
        {"unknown option", "--bogus", "unknown option"},
        {"no value", "--stream", "needs a value"},
        {"bad cut-off", "--stream x --cutoff-ms abc", "--cutoff-ms"},
        {"no input", "--json", "no input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = Exec(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(VireoDecodeStream, EmptyStreamIsFine) {
    const auto file = Write("empty.stream", {});
    const ToolRun r = Exec("--stream " + Quote(file.string()) + " --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace vireo
