// vireo-decode on capture-message containers (--container, --unpack), --levels, and the name
// and stamp of captures read from capture files and record lists.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/capture_file.h"
#include "store/capture_message.h"
#include "store/capture_record.h"
#include "store/gbk_text.h"
#include "store/lzhuf_encoder.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// NEC-style frame: lead, the bytes lowest bit first, stop burst.
std::vector<int32_t> Nec(std::vector<uint8_t> bytes) {
    std::vector<int32_t> L{9080, 4420};
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i) {
            L.push_back(640);
            L.push_back((b >> i) & 1 ? 1600 : 480);
        }
    L.push_back(640);
    return L;
}

std::string LevelsJson(const std::vector<int32_t>& L) {
    std::string s = "\"levels\": [";
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? ", " : "") + std::to_string(L[i]);
    return s + "]";
}

class VireoDecodeContainer : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::string out, err;
        std::vector<std::string> lines;
    };

    void SetUp() override {
        const char* bin = std::getenv("VIREO_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "VIREO_BIN_DIR not set";
        exe = fs::path(bin) / "vireo-decode";
        ASSERT_TRUE(fs::exists(exe)) << exe;
        dir = fs::temp_directory_path() / ("vireo-decode-container-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Run Exec(const std::string& args) {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd =
            Quote(exe.string()) + " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int raw = std::system(cmd.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        std::size_t a = 0, b;
        while ((b = r.out.find('\n', a)) != std::string::npos) {
            r.lines.push_back(r.out.substr(a, b - a));
            a = b + 1;
        }
        return r;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }

    fs::path exe, dir;
};

TEST_F(VireoDecodeContainer, ACaptureMessageIsUnpackedAndDecoded) {
    const std::vector<int32_t> levels = Nec({0x00, 0xFF, 0x45, 0xBA});
    const std::vector<uint8_t> payload = EncodeCaptureMessagePayload(levels, 0x5A5AA5A5);
    const std::string file = Write("message.lzh", PackContainer(payload));

    Run r = Exec("--container " + Quote(file) + " --json --unpack " + Quote(Path("payload.bin")));
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rfind("{\"source\": \"" + file + "\", \"index\": 0, \"count\": 67, " + LevelsJson(levels), 0), 0u)
        << r.lines[0];
    EXPECT_NE(r.lines[0].find("\"key\": 69"), std::string::npos) << r.lines[0];
    EXPECT_EQ(r.lines[0].find("\"name\""), std::string::npos);  // a new capture, not a stored one
    const std::string unpacked = Slurp(Path("payload.bin"));
    EXPECT_EQ(std::vector<uint8_t>(unpacked.begin(), unpacked.end()), payload);

    // More than 1024 levels: the capture keeps the first 1024, as the program does.
    const std::vector<int32_t> many(1500, 560);
    r = Exec("--container " + Quote(Write("many.lzh", PackContainer(EncodeCaptureMessagePayload(many, 7)))) + " --json");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].find("\"count\": 1024"), std::string::npos);
}

TEST_F(VireoDecodeContainer, PayloadWithoutLevelCountIsAnEvent) {
    const std::vector<uint8_t> tiny{1, 2, 3};
    const std::string file = Write("tiny.lzh", PackContainer(tiny));
    Run r = Exec("--container " + Quote(file) + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "{\"source\": \"" + file + "\", \"event\": \"no-capture\"}");
}

TEST_F(VireoDecodeContainer, RejectedContainersAreErrors) {
    std::vector<uint8_t> badMagic = PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{1, 2}, 3));
    badMagic[9] = 'X';
    std::vector<uint8_t> huge{'Z', 'e', 'm', 'L', 'Z', 'H', '1', '.', '0', '0', 0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<uint8_t> good = PackContainer(EncodeCaptureMessagePayload(std::vector<int32_t>{9000, 4500}, 1));
    struct Case { const char* name; std::vector<uint8_t> bytes; const char* why; };
    for (const Case& c : {Case{"magic.lzh", badMagic, "magic"}, Case{"huge.lzh", huge, "16 MiB"},
                          Case{"short.lzh", {'Z', 'e', 'm'}, "magic"}}) {
        const std::string file = Write(c.name, c.bytes);
        Run r = Exec("--container " + Quote(file) + " --container " + Quote(Write("good.lzh", good)) + " --json");
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("rejected"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(r.lines.size(), 1u) << c.name;  // the good container is still decoded
    }
    Run r = Exec("--records " + Quote(Write("empty", {})) + " --unpack " + Quote(Path("x")));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--unpack needs a --container input"), std::string::npos) << r.err;
}

TEST_F(VireoDecodeContainer, StoredCapturesCarryNameAndStamp) {
    CaptureRecord rec = NewCapture(Nec({0x00, 0xFF, 0x12, 0xED}));
    rec.SetNameBytes(Utf8ToGbk("遥控器"));
    rec.month = 3; rec.day = 15; rec.hour = 14; rec.minute = 2; rec.second = 9; rec.hundredths = 47;
    const std::string wir = Write("named.wir", CaptureFileBytes(rec));
    const auto recBytes = RecordBytes(rec);
    const std::string lib = Write("lib", std::vector<uint8_t>(recBytes.begin(), recBytes.end()));

    for (const std::string& input : {Quote(wir), "--records " + Quote(lib)}) {
        Run r = Exec(input + " --json");
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NE(r.lines[0].find("\"name\": \"遥控器\", \"taken\": \"03-15 14:02:09:47\""), std::string::npos)
            << r.lines[0];
    }
    // --levels puts the levels into the table too.
    Run r = Exec(Quote(wir) + " --levels");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[1].find("levels: 9080 4420 640"), std::string::npos) << r.lines[1];
}

}  // namespace
}  // namespace vireo
