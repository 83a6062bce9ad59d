// Runs vireo-sampler-sim as a program: its first line names the terminal, the link points to it,
// it waits for the first timing command, sends the captures in the chosen coding with the echo
// of that timing, logs every command (also one split across writes), and exits after the
// inputs; bad command lines exit with status 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sampler/packet_parser.h"
#include "store/capture_record.h"
#include "sampler/sampler_commands.h"
#include "support/tool_test.h"

namespace vireo {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::ShellQuote;

struct Collect : PacketListener {
    std::vector<std::vector<int32_t>> captures;
    int timingRequests = 0;
    void OnLevels(std::span<const int32_t> l) override { captures.emplace_back(l.begin(), l.end()); }
    void OnSendTimingRequested() override { ++timingRequests; }
};

// The sampler end of the simulated link, raw as the program opens it.
int OpenRaw(const fs::path& link) {
    int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fd;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// Reads until the simulator hangs up (or stays silent for 3 s), closes `fd` and parses every
// packet that came.
void ReadAllPackets(int fd, const CutoffTiming& timing, Collect& got) {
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
    while (parser.ParseOnePacket().outcome != ParseOutcome::Waiting) {
    }
}

class SamplerSim : public test::ToolTest {
protected:
    SamplerSim() : ToolTest("vireo-sampler-sim", "vireo-sim-test-") {}

    int Status(const std::string& args) const { return Exec(args).status; }

    // Starts the simulator in the background with stdout piped back: the caller reads its
    // first line (the terminal's name) and pcloses it.
    FILE* Start(const std::string& args) const { return ::popen((ShellQuote(exe.string()) + " " + args).c_str(), "r"); }
    std::string Arg(const std::string& name) const { return ShellQuote(Scratch(name).string()); }
};

TEST_F(SamplerSim, RefusesBadCommandLines) {
    WriteScratch("caps.txt", std::string("900 900 1800\n"));
    WriteScratch("empty.txt", std::string("# nothing\n"));
    const std::string caps = Arg("caps.txt");
    EXPECT_EQ(Status(""), 2);  // no input
    EXPECT_EQ(Status("--kind dd --text " + caps), 2);  // unknown coding
    EXPECT_EQ(Status("--interval 0 --text " + caps), 2);  // no interval
    EXPECT_EQ(Status("--interval x --text " + caps), 2);
    EXPECT_EQ(Status("--text " + Arg("missing.txt")), 2);  // unreadable input
    EXPECT_EQ(Status("--text " + Arg("empty.txt")), 2);  // no capture in it
    EXPECT_EQ(Status("--bogus --text " + caps), 2);
}

TEST_F(SamplerSim, ReplaysCapturesInEveryCodingAndLogsCommands) {
    const std::vector<std::vector<int32_t>> sent = {{9000, 4500, 560, 560, 560, 1690, 560}, {900, 900, 1800, 900, 900}};
    WriteScratch("caps.txt", std::string("9000 4500 560 560 560 1690 560\n# a comment\n900,900,1800,900,900\n"));
    struct Case {
        const char* kind;
        int32_t tolerance;
    };
    for (const Case& c : {Case{"aa", 3}, Case{"bb", 2}, Case{"cc", 32}}) {
        SCOPED_TRACE(c.kind);
        const fs::path link = Scratch("ttySIM"), log = Scratch("sim.log");
        FILE* p = Start("--link " + Arg("ttySIM") + " --kind " + c.kind + " --interval 40 --wait-open --log " +
                        Arg("sim.log") + " --text " + Arg("caps.txt"));
        ASSERT_NE(p, nullptr);
        char line[256] = {};
        ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
        std::string device(line);
        device.erase(device.find_last_not_of("\r\n") + 1);
        EXPECT_EQ(device.rfind("/dev/", 0), 0u) << device;
        ASSERT_EQ(fs::read_symlink(link).string(), device);

        int fd = OpenRaw(link);
        ASSERT_GE(fd, 0);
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
        ReadAllPackets(fd, timing, got);
        EXPECT_EQ(::pclose(p), 0);
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

        ASSERT_EQ(got.captures.size(), sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            ASSERT_GE(got.captures[i].size(), sent[i].size());
            for (size_t k = 0; k < sent[i].size(); ++k)
                EXPECT_NEAR(got.captures[i][k], sent[i][k], c.tolerance) << "capture " << i << " level " << k;
        }
        EXPECT_EQ(got.timingRequests, 0);  // the packets echo the timing that was sent
        EXPECT_EQ(ReadText(log), "timing 36044 32537\nboard-mode 3\nself-test\n");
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
        std::ofstream wir(Scratch("a.wir"), std::ios::binary);
        wir.write("\x57\x00\x04\x00\x00", 5);
        put(wir, a);
        std::ofstream list(Scratch("history"), std::ios::binary);
        put(list, b);
        put(list, empty);
        put(list, b);
        list.write("partial", 7);
    }
    const fs::path link = Scratch("ttySIM");
    FILE* p = Start("--link " + Arg("ttySIM") + " --interval 30 --wait-open --log " + Arg("log") + " " + Arg("a.wir") +
                    " --records " + Arg("history"));
    ASSERT_NE(p, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
    int fd = OpenRaw(link);
    ASSERT_GE(fd, 0);
    CutoffTiming timing = CutoffFromText("32");
    auto tc = TimingCommand(timing);
    ASSERT_EQ(::write(fd, tc.data(), tc.size()), ssize_t(tc.size()));
    Collect got;
    ReadAllPackets(fd, timing, got);
    EXPECT_EQ(::pclose(p), 0);
    ASSERT_EQ(got.captures.size(), 3u);
    EXPECT_EQ(got.captures[0].size(), 5u);
    EXPECT_NEAR(got.captures[0][2], 560, 2);
    EXPECT_EQ(got.captures[1].size(), 3u);
    EXPECT_EQ(got.captures[2].size(), 3u);
}

}  // namespace
}  // namespace vireo
