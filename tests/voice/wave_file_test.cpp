/*
 * Tests ParseWave on small RIFF/WAVE files built in memory. MakeWave assembles a 12-byte RIFF
 * header, a 16-byte format chunk and a data chunk from a WaveShape. It can put an odd-length LIST
 * chunk first or place the data before the format. The tests check which shapes parse into whole
 * PCM frames, which are refused and with what error text, and that cut or corrupt containers fail
 * with a named reason instead of being read past their end.
 */
#include "voice/wave_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vireo {
namespace {

using Bytes = std::vector<uint8_t>;

// RIFF integers are little-endian, so the low byte goes first: 0x12345678 is written as 78 56 34
// 12.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// The defaults describe a valid mono 16-bit 44100 Hz file with 8 data bytes, which is 4 frames.
// Each test case overrides only the field it is about.
struct WaveShape {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 44100;
    // When dataBytes exceeds dataPresent, the chunk claims more bytes than the file holds. This is
    // how a truncated recording is modelled.
    uint32_t dataBytes = 8;  // what the data chunk claims
    uint32_t dataPresent = 8;  // what really follows
    bool extraChunkFirst = false;  // an odd-length "LIST" chunk before "fmt "
    bool dataFirst = false;
};

Bytes MakeWave(const WaveShape& s) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers must not depend on the RIFF length
    PutTag(b, "WAVE");
    Bytes fmt, data, extra;
    PutTag(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // Byte rate and block align follow from the other fields. For stereo 8 bit at 44100 Hz they
    // are 88200 and 2.
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, uint16_t(s.channels * s.bits / 8));
    Put16(fmt, s.bits);
    PutTag(data, "data");
    Put32(data, s.dataBytes);
    // Samples are numbered from 1, so pcm[0] == 1 proves the parser started at the first byte
    // after the data chunk header.
    for (uint32_t i = 0; i < s.dataPresent; ++i) data.push_back(uint8_t(i + 1));
    PutTag(extra, "LIST");
    // The LIST chunk declares 3 bytes but is followed by a pad byte. A reader must round odd
    // lengths up to even to land on "fmt ".
    Put32(extra, 3);
    extra.insert(extra.end(), {'a', 'b', 'c', 0});  // one pad byte
    if (s.extraChunkFirst) b.insert(b.end(), extra.begin(), extra.end());
    if (s.dataFirst) {
        b.insert(b.end(), data.begin(), data.end());
        b.insert(b.end(), fmt.begin(), fmt.end());
    } else {
        b.insert(b.end(), fmt.begin(), fmt.end());
        b.insert(b.end(), data.begin(), data.end());
    }
    return b;
}

// Frames are PCM bytes divided by channels * bits / 8. Stereo 8 bit has 2-byte frames, so 8 bytes
// give 4 frames. A claimed 1000 bytes with 6 present give 6 bytes and 3 frames. 7 bytes in 2-byte
// frames keep 3 whole frames, which is 6 bytes.
TEST(WaveFile, AcceptsPlayablePcm) {
    const struct {
        const char* what;
        WaveShape shape;
        std::size_t pcmBytes;
        std::size_t frames;
    } cases[] = {
        {"mono 16 bit", {}, 8, 4},
        {"odd chunk before the format", {.extraChunkFirst = true}, 8, 4},
        {"stereo 8 bit", {.channels = 2, .bits = 8}, 8, 4},
        {"data cut short is clipped", {.dataBytes = 1000, .dataPresent = 6}, 6, 3},
        {"partial last frame dropped", {.dataBytes = 7, .dataPresent = 7}, 6, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveParse r = ParseWave(MakeWave(c.shape));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.wave.channels, c.shape.channels);
        EXPECT_EQ(r.wave.sampleRate, int(c.shape.rate));
        EXPECT_EQ(r.wave.bitsPerSample, c.shape.bits);
        EXPECT_EQ(r.wave.pcm.size(), c.pcmBytes);
        EXPECT_EQ(r.wave.FrameCount(), c.frames);
        EXPECT_EQ(r.wave.pcm[0], 1);
    }
}

// Each case changes one field of an otherwise valid file, so the error string pins down the single
// check that refused it.
TEST(WaveFile, RefusesWhatCannotBePlayed) {
    const struct {
        const char* what;
        WaveShape shape;
        const char* error;
    } cases[] = {
        {"compressed", {.format = 2}, "not uncompressed PCM"},
        {"no channels", {.channels = 0}, "not 1 or 2 channels"},
        {"six channels", {.channels = 6}, "not 1 or 2 channels"},
        {"24 bit", {.bits = 24}, "not 8 or 16 bits per sample"},
        {"rate too low", {.rate = 100}, "sample rate outside 4000-192000 Hz"},
        {"rate too high", {.rate = 4000000000u}, "sample rate outside 4000-192000 Hz"},
        {"data first", {.dataFirst = true}, "data before the format chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WaveParse r = ParseWave(MakeWave(c.shape));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(WaveFile, RefusesBrokenContainers) {
    const Bytes good = MakeWave({});
    // The RIFF header is 12 bytes, so 11 bytes are too short and exactly 12 leave no chunks.
    // Prefix 24 is 12 + 8 header bytes + 4 body bytes of "fmt ". Prefix 36 is 12 + 8 + 16, a
    // complete format chunk with nothing after it.
    EXPECT_EQ(ParseWave(nullptr, 0).error, "shorter than a RIFF header");
    EXPECT_EQ(ParseWave(Bytes(good.begin(), good.begin() + 11)).error, "shorter than a RIFF header");
    Bytes notRiff = good;
    std::memcpy(notRiff.data(), "RIFX", 4);
    EXPECT_EQ(ParseWave(notRiff).error, "not a RIFF/WAVE file");
    EXPECT_EQ(ParseWave(Bytes(good.begin(), good.begin() + 12)).error, "no format chunk");
    // Header of the format chunk present, body cut off.
    EXPECT_EQ(ParseWave(Bytes(good.begin(), good.begin() + 24)).error, "format chunk too short");
    // Format complete, no data chunk header.
    EXPECT_EQ(ParseWave(Bytes(good.begin(), good.begin() + 36)).error, "no data chunk");
    // A chunk length that runs past the end must not be followed.
    Bytes runaway = MakeWave({.extraChunkFirst = true});
    // Bytes 16 to 19 are the LIST chunk's length, right after its tag at 12 to 15. Set to
    // 0xFFFFFFFF, the length runs past the end, so the scan stops without reaching "fmt ".
    runaway[16] = 0xFF;
    runaway[17] = 0xFF;
    runaway[18] = 0xFF;
    runaway[19] = 0xFF;
    EXPECT_EQ(ParseWave(runaway).error, "no format chunk");
    // Every truncation of a good file is either refused or yields whole frames.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        const WaveParse r = ParseWave(Bytes(good.begin(), good.begin() + n));
        if (r.ok) {
            EXPECT_EQ(r.wave.pcm.size() % 2, 0u);
        }
    }
}

}  // namespace
}  // namespace vireo
