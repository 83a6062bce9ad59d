// Runs vireo-sampler-sim as a program: its first line names the terminal, the link points to it,
// it waits for the first timing command, sends the captures in the chosen coding with the echo
// of that timing, logs every command (also one split across writes), and exits after the
// inputs; bad command lines exit with status 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sampler/packet_parser.h"
#include "store/capture_record.h"
#include "sampler/sampler_commands.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Collect : PacketListener {
    std::vector<std::vector<int32_t>> captures;
    int timingRequests = 0;
    void OnLevels(std::span<const int32_t> l) override { captures.emplace_back(l.begin(), l.end()); }
    void OnSendTimingRequested() override { ++timingRequests; }
};

class SamplerSim : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VIREO_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        exe = fs::path(bin) / "vireo-sampler-sim";
        ASSERT_TRUE(fs::exists(exe)) << exe;
        dir = fs::temp_directory_path() / ("vireo-sim-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Status(const std::string& args) {
        std::string cmd = exe.string() + " " + args + " >/dev/null 2>&1";
        int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path exe, dir;
};

TEST_F(SamplerSim, RefusesBadCommandLines) {
    std::ofstream(dir / "caps.txt") << "900 900 1800\n";
    std::ofstream(dir / "empty.txt") << "# nothing\n";
    const std::string caps = (dir / "caps.txt").string();
    EXPECT_EQ(Status(""), 2);                                        // no input
    EXPECT_EQ(Status("--kind dd --text " + caps), 2);                // unknown coding
    EXPECT_EQ(Status("--interval 0 --text " + caps), 2);             // no interval
    EXPECT_EQ(Status("--interval x --text " + caps), 2);
    EXPECT_EQ(Status("--text " + (dir / "missing.txt").string()), 2);  // unreadable input
    EXPECT_EQ(Status("--text " + (dir / "empty.txt").string()), 2);    // no capture in it
    EXPECT_EQ(Status("--bogus --text " + caps), 2);
}

TEST_F(SamplerSim, ReplaysCapturesInEveryCodingAndLogsCommands) {
    const std::vector<std::vector<int32_t>> sent = {{9000, 4500, 560, 560, 560, 1690, 560},
                                                    {900, 900, 1800, 900, 900}};
    std::ofstream(dir / "caps.txt") << "9000 4500 560 560 560 1690 560\n# a comment\n900,900,1800,900,900\n";
    struct Case { const char* kind; int32_t tolerance; };
    for (const Case& c : {Case{"aa", 3}, Case{"bb", 2}, Case{"cc", 32}}) {
        SCOPED_TRACE(c.kind);
        const fs::path link = dir / "ttySIM", log = dir / "sim.log";
        std::string cmd = exe.string() + " --link " + link.string() + " --kind " + c.kind +
                          " --interval 40 --wait-open --log " + log.string() + " --text " + (dir / "caps.txt").string();
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[256] = {};
        ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
        std::string device(line);
        device.erase(device.find_last_not_of("\r\n") + 1);
        EXPECT_EQ(device.rfind("/dev/", 0), 0u) << device;
        ASSERT_EQ(fs::read_symlink(link).string(), device);

        int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
        // Nothing comes before the first timing command; the command arrives in two pieces.
        pollfd pfd{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&pfd, 1, 150), 0);
        CutoffTiming timing = CutoffFromText("32");
        auto tc = TimingCommand(timing);
        ASSERT_EQ(::write(fd, tc.data(), 4), 4);
        ::usleep(20000);
        ASSERT_EQ(::write(fd, tc.data() + 4, 6), 6);
        auto bm = BoardModeCommand(3);
        ASSERT_EQ(::write(fd, bm.data(), bm.size()), ssize_t(bm.size()));
        auto st = SelfTestCommand();
        ASSERT_EQ(::write(fd, st.data(), st.size()), ssize_t(st.size()));

        Collect got;
        PacketParser parser(&got);
        parser.SetTiming(timing);
        uint8_t buf[4096];
        for (;;) {
            pollfd r{fd, POLLIN, 0};
            if (::poll(&r, 1, 3000) <= 0) break;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;  // the simulator ended: the terminal hangs up
            parser.Append(std::span<const uint8_t>(buf, size_t(n)));
        }
        ::close(fd);
        while (parser.ParseOnePacket().outcome != ParseOutcome::Waiting) {}
        EXPECT_EQ(::pclose(p), 0);
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

        ASSERT_EQ(got.captures.size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            ASSERT_GE(got.captures[i].size(), sent[i].size());
            for (size_t k = 0; k < sent[i].size(); ++k)
                EXPECT_NEAR(got.captures[i][k], sent[i][k], c.tolerance) << "capture " << i << " level " << k;
        }
        EXPECT_EQ(got.timingRequests, 0);  // the packets echo the timing that was sent
        EXPECT_EQ(Slurp(log), "timing 36044 32537\nboard-mode 3\nself-test\n");
    }
}

// Capture files and record lists replay their records' levels (bit 31 of a level cleared as
// capture files are read); a record list's partial tail and its empty records are skipped.
TEST_F(SamplerSim, ReadsCaptureFilesAndRecordLists) {
    CaptureRecord a = NewCapture(std::vector<int32_t>{9000, 4500, 560, 560, 560});
    CaptureRecord b = NewCapture(std::vector<int32_t>{900, 900, 1800});
    CaptureRecord empty = NewCapture(std::vector<int32_t>{});
    a.levels[2] |= int32_t(0x80000000u);  // as a file of the other platform may hold it
    auto put = [](std::ofstream& out, const CaptureRecord& r) {
        auto bytes = RecordBytes(r);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    {
        std::ofstream wir(dir / "a.wir", std::ios::binary);
        wir.write("\x57\x00\x04\x00\x00", 5);
        put(wir, a);
        std::ofstream list(dir / "history", std::ios::binary);
        put(list, b);
        put(list, empty);
        put(list, b);
        list.write("partial", 7);
    }
    const fs::path link = dir / "ttySIM";
    std::string cmd = exe.string() + " --link " + link.string() + " --interval 30 --wait-open --log " +
                      (dir / "log").string() + " " + (dir / "a.wir").string() + " --records " + (dir / "history").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
    int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    CutoffTiming timing = CutoffFromText("32");
    auto tc = TimingCommand(timing);
    ASSERT_EQ(::write(fd, tc.data(), tc.size()), ssize_t(tc.size()));
    Collect got;
    PacketParser parser(&got);
    parser.SetTiming(timing);
    uint8_t buf[4096];
    for (;;) {
        pollfd r{fd, POLLIN, 0};
        if (::poll(&r, 1, 3000) <= 0) break;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        parser.Append(std::span<const uint8_t>(buf, size_t(n)));
    }
    ::close(fd);
    while (parser.ParseOnePacket().outcome != ParseOutcome::Waiting) {}
    EXPECT_EQ(::pclose(p), 0);
    ASSERT_EQ(got.captures.size(), 3u);
    EXPECT_EQ(got.captures[0].size(), 5u);
    EXPECT_NEAR(got.captures[0][2], 560, 2);
    EXPECT_EQ(got.captures[1].size(), 3u);
    EXPECT_EQ(got.captures[2].size(), 3u);
}

}  // namespace
}  // namespace vireo
