#include "voice/alsa/alsa_prompt_player.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "voice/voice_queue.h"

namespace vireo {
namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SourceDir() {
    const char* dir = std::getenv("VIREO_SOURCE_DIR");
    return dir ? dir : ".";
}

// A mono 16-bit WAVE file of the given samples.
std::vector<uint8_t> MakeWave(const std::vector<uint8_t>& pcm, int rate) {
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> 8 * i));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    tag("RIFF");
    u32(uint32_t(36 + pcm.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(uint32_t(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

// A committed English recording followed by 300 ms of silence, so that the recordings of an
// announcement can be told apart in what the sink heard however close the queue starts them.
std::vector<uint8_t> SpacedPrompt(const std::string& name) {
    WaveParse parsed = ParseWave(ReadAll(SourceDir() + "/resources/voice/en/" + name + ".wav"));
    EXPECT_TRUE(parsed.ok) << name << ": " << parsed.error;
    std::vector<uint8_t> pcm = parsed.wave.pcm;
    pcm.resize(pcm.size() + std::size_t(parsed.wave.sampleRate) * 2 * 3 / 10, 0);
    return MakeWave(pcm, parsed.wave.sampleRate);
}

// Runs of 10 ms windows louder than -30 dBFS, joined across pauses shorter than 150 ms (the
// stops inside one spoken word), at least 50 ms long.
int CountBursts(const std::vector<uint8_t>& raw, int rate) {
    const std::size_t window = std::size_t(rate) / 100;
    const std::size_t samples = raw.size() / 2;
    int bursts = 0, loudRun = 0, quietRun = 1000;
    bool inBurst = false;
    for (std::size_t at = 0; at + window <= samples; at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) {
            const int16_t s = int16_t(raw[2 * i] | raw[2 * i + 1] << 8);
            sum += double(s) * s;
        }
        const bool loud = std::sqrt(sum / window) > 32768.0 * 0.0316;
        if (loud) {
            quietRun = 0;
            ++loudRun;
            if (!inBurst && loudRun >= 5) {
                inBurst = true;
                ++bursts;
            }
        } else if (++quietRun >= 15) {
            inBurst = false;
            loudRun = 0;
        }
    }
    return bursts;
}

class NullSink : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::system("command -v pulseaudio >/dev/null && command -v parec >/dev/null") != 0) {
            why_ = "pulseaudio or parec is not installed (scripts/setup.sh installs them)";
            return;
        }
        char tmpl[] = "/tmp/vireo-pulse-XXXXXX";
        if (!mkdtemp(tmpl)) {
            why_ = "no temporary folder";
            return;
        }
        dir_ = tmpl;
        chmod(dir_.c_str(), 0700);
        // A server of our own: its own runtime folder, home and socket, so a desktop's sound
        // server is neither used nor disturbed. Root is allowed (with a warning) when not
        // running system-wide.
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (dir_ + "/pulse").c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + dir_ + "/native").c_str(), 1);
        const std::string start =
            "timeout 15 pulseaudio --daemonize=yes --exit-idle-time=-1 -n"
            " --load='module-null-sink sink_name=null rate=44100 channels=1'"
            " --load='module-native-protocol-unix socket=" +
            dir_ +
            "/native'"
            " >" +
            dir_ + "/pulse.log 2>&1";
        struct stat st {};
        if (std::system(start.c_str()) != 0 || stat((dir_ + "/native").c_str(), &st) != 0) {
            why_ = "pulseaudio did not start; see " + dir_ + "/pulse.log";
            return;
        }
        started_ = true;
    }

    static void TearDownTestSuite() {
        if (!started_) return;
        std::ifstream pidFile(dir_ + "/pulse/pid");
        pid_t pid = 0;
        if (pidFile >> pid && pid > 0) kill(pid, SIGTERM);
        std::system(("rm -rf " + dir_).c_str());
    }

    void SetUp() override {
        if (!started_) GTEST_SKIP() << "PulseAudio null sink unavailable: " << why_;
    }

    // Records the null sink's monitor into a raw file until StopRecording.
    void StartRecording() {
        raw_ = dir_ + "/monitor.raw";
        recorder_ = fork();
        if (recorder_ == 0) {
            execlp("parec", "parec", "-d", "null.monitor", "--format=s16le", "--rate=44100", "--channels=1",
                   "--latency-msec=20", "--file-format=raw", raw_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // parec needs a moment to connect; sound played before would be lost.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::vector<uint8_t> StopRecording() {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(recorder_, SIGINT);
        int status = 0;
        waitpid(recorder_, &status, 0);
        return ReadAll(raw_);
    }

    static inline bool started_ = false;
    static inline std::string why_;
    static inline std::string dir_;
    pid_t recorder_ = -1;
    std::string raw_;
};

TEST_F(NullSink, WholeAnnouncementReachesTheSink) {
    AlsaPromptPlayer player("pulse");
    for (const char* name : {"S1", "SA", "S2"}) {
        std::string error;
        ASSERT_TRUE(player.AddPrompt(name, SpacedPrompt(name), &error)) << error;
    }
    VoiceQueue queue(&player);
    StartRecording();
    queue.SpeakText("1A2");
    int ticks = 0;
    bool refused = false;
    // The program's timer: one tick per 100 ms while the queue has text (bounded, so a broken
    // player ends the test instead of hanging it).
    while (queue.Active() && ticks < 100) {
        std::this_thread::sleep_for(std::chrono::milliseconds(VoiceQueue::kTickMs));
        const std::size_t before = queue.Position();
        queue.Tick();
        if (queue.Active() && queue.Position() == before && before < queue.Text().size()) refused = true;
        ++ticks;
    }
    EXPECT_FALSE(queue.Active());
    EXPECT_TRUE(refused) << "each recording is longer than a tick: some ticks must be refused";
    player.WaitUntilIdle();
    const std::vector<uint8_t> raw = StopRecording();
    ASSERT_GT(raw.size(), 44100u * 2) << "parec recorded less than a second";
    EXPECT_EQ(CountBursts(raw, 44100), 3);
}

TEST_F(NullSink, RefusesWhilePlayingAndStartsAgainAfterwards) {
    AlsaPromptPlayer player("pulse");
    ASSERT_TRUE(player.AddPrompt("S7", SpacedPrompt("S7")));
    EXPECT_EQ(player.Play("S7"), PromptOutcome::Started);
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(player.Play("S7"), PromptOutcome::Refused);
    player.WaitUntilIdle();
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.Play("S7"), PromptOutcome::Started);
    EXPECT_EQ(player.Play("SX"), PromptOutcome::Refused);  // busy comes first
    player.WaitUntilIdle();
    EXPECT_EQ(player.Play("SX"), PromptOutcome::Failed);  // no such recording
}

TEST(AlsaPromptPlayer, NoSoundDeviceFailsAtOnceAndSilently) {
    const std::vector<uint8_t> wav = MakeWave(std::vector<uint8_t>(4410 * 2, 0), 44100);
    // A card that does not exist, and a sound server that is not there.
    setenv("PULSE_SERVER", "unix:/nonexistent/vireo/native", 1);
    for (const char* device : {"hw:CARD=VireoNoSuchCard", "pulse"}) {
        SCOPED_TRACE(device);
        testing::internal::CaptureStderr();
        {
            AlsaPromptPlayer player(device);
            ASSERT_TRUE(player.AddPrompt("S1", wav));
            VoiceQueue queue(&player);
            queue.SpeakText("11");
            for (int i = 0; i < 5; ++i) EXPECT_TRUE(queue.Tick());
            EXPECT_EQ(queue.Position(), 0u);  // retried, not skipped
            EXPECT_FALSE(player.Playing());
            queue.SpeakText("1");  // a later text replaces it; the program runs on
            EXPECT_EQ(queue.Text(), "1");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST(AlsaPromptPlayer, RefusedRecordingKeepsThePreviousOne) {
    AlsaPromptPlayer player("hw:CARD=VireoNoSuchCard");
    const std::vector<uint8_t> good = MakeWave(std::vector<uint8_t>(200, 0), 8000);
    ASSERT_TRUE(player.AddPrompt("S1", good));
    std::string error;
    EXPECT_FALSE(player.AddPrompt("S1", {'R', 'I', 'F', 'F'}, &error));
    EXPECT_EQ(error, "shorter than a RIFF header");
    EXPECT_TRUE(player.HasPrompt("S1"));
    EXPECT_FALSE(player.AddPrompt("S2", {}, &error));
    EXPECT_FALSE(player.HasPrompt("S2"));
}

}  // namespace
}  // namespace vireo
