// Reading a RIFF/WAVE recording held in memory, for the prompt player. Only what the player can
// send to a sound device is accepted: uncompressed PCM, 1 or 2 channels, 8 or 16 bits, a sample
// rate from 4000 to 192000 Hz. Every length is checked against the bytes that are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vireo {

struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<uint8_t> pcm;  // the sample bytes, whole frames only, little-endian

    std::size_t FrameCount() const {
        const std::size_t frame = static_cast<std::size_t>(channels) * (bitsPerSample / 8);
        return frame ? pcm.size() / frame : 0;
    }
    double Seconds() const { return sampleRate ? double(FrameCount()) / sampleRate : 0.0; }
};

struct WaveParse {
    bool ok = false;
    std::string error;  // why the bytes were refused, when !ok
    WaveData wave;
};

// A data chunk that claims more bytes than follow is cut to what is there (files written by a
// program that stopped early); a partial last frame is dropped. Everything else that does not
// fit the description above is refused with a reason.
WaveParse ParseWave(const uint8_t* bytes, std::size_t size);
inline WaveParse ParseWave(const std::vector<uint8_t>& bytes) { return ParseWave(bytes.data(), bytes.size()); }

}  // namespace vireo
