// The committed recordings: both sets complete, each a playable 44100 Hz mono 16-bit PCM WAVE
// lasting 0.29-0.56 s, and not silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "voice/prompt_set.h"
#include "voice/wave_file.h"

namespace vireo {
namespace {

TEST(PromptRecordings, BothSetsCompleteAndWithinLimits) {
    // Resource paths are built from this directory, so the test fails at once when it is not set.
    const char* source = std::getenv("VIREO_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "VIREO_SOURCE_DIR not set (run through ctest)";
    // A missing or unparsable file ends the whole test, since ASSERT returns from the test body.
    for (PromptSet set : {PromptSet::Mandarin, PromptSet::English}) {
        for (std::string_view name : kPromptNames) {
            const std::string path = std::string(source) + "/resources/voice/" + std::string(PromptSetFolder(set)) +
                                     "/" + std::string(name) + ".wav";
            SCOPED_TRACE(path);
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << "missing";
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            const WaveParse r = ParseWave(bytes);
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.wave.channels, 1);
            EXPECT_EQ(r.wave.sampleRate, 44100);
            EXPECT_EQ(r.wave.bitsPerSample, 16);
            EXPECT_GE(r.wave.Seconds(), 0.29);
            EXPECT_LE(r.wave.Seconds(), 0.56);
            double sum = 0;
            // Samples are little-endian 16-bit, and the i + 1 bound skips a trailing odd byte.
            for (std::size_t i = 0; i + 1 < r.wave.pcm.size(); i += 2) {
                const int16_t s = int16_t(r.wave.pcm[i] | r.wave.pcm[i + 1] << 8);
                sum += double(s) * s;
            }
            // For mono data the frame count equals the sample count, so this is the RMS as a
            // fraction of full scale; 0.05 is about −26 dBFS.
            const double rms = std::sqrt(sum / double(r.wave.FrameCount())) / 32768.0;
            EXPECT_GT(rms, 0.05) << "too quiet to hear";
        }
    }
}

// Only language 2 selects English; every other value tried, including out-of-range ones, falls
// back to Mandarin.
TEST(PromptRecordings, LanguageChoosesTheSet) {
    EXPECT_EQ(PromptSetForLanguage(0), PromptSet::Mandarin);
    EXPECT_EQ(PromptSetForLanguage(1), PromptSet::Mandarin);
    EXPECT_EQ(PromptSetForLanguage(2), PromptSet::English);
    EXPECT_EQ(PromptSetForLanguage(-1), PromptSet::Mandarin);
    EXPECT_EQ(PromptSetForLanguage(7), PromptSet::Mandarin);
}

}  // namespace
}  // namespace vireo
