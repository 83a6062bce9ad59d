/*
 * Walks a RIFF/WAVE image held in memory chunk by chunk. A "fmt " chunk fills the format fields,
 * and a later one overwrites them. The first "data" chunk after a format ends the walk: its bytes,
 * cut to whole frames, become the PCM. Every refusal goes through Refuse, which leaves ok false
 * and the wave empty.
 */
#include "voice/wave_file.h"

#include <cstring>

namespace vireo {

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

WaveParse Refuse(const char* why) {
    WaveParse r;
    r.error = why;
    return r;
}

}  // namespace

WaveParse ParseWave(const uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 12) return Refuse("shorter than a RIFF header");
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Refuse("not a RIFF/WAVE file");

    bool haveFormat = false;
    WaveParse r;
    std::size_t pos = 12;
    // Chunks follow each other, each padded to an even length; unknown ones are skipped.
    while (size - pos >= 8) {
        const uint8_t* head = bytes + pos;
        const uint32_t length = Le32(head + 4);
        const std::size_t bodyAt = pos + 8;
        const std::size_t available = size - bodyAt;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) return Refuse("format chunk too short");
            const uint8_t* f = bytes + bodyAt;
            if (Le16(f) != 1) return Refuse("not uncompressed PCM");
            r.wave.channels = Le16(f + 2);
            // Rates above 192000 become 0, so the check below refuses them along with those under
            // 4000, and the cast to int only ever sees values up to 192000.
            r.wave.sampleRate = static_cast<int>(Le32(f + 4) > 192000 ? 0 : Le32(f + 4));
            r.wave.bitsPerSample = Le16(f + 14);
            if (r.wave.channels < 1 || r.wave.channels > 2) return Refuse("not 1 or 2 channels");
            if (r.wave.bitsPerSample != 8 && r.wave.bitsPerSample != 16) return Refuse("not 8 or 16 bits per sample");
            if (r.wave.sampleRate < 4000) return Refuse("sample rate outside 4000-192000 Hz");
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return Refuse("data before the format chunk");
            const std::size_t frame = std::size_t(r.wave.channels) * (r.wave.bitsPerSample / 8);
            // Example: 2 channels of 16 bits give a 4-byte frame. A data chunk claiming 2000 bytes
            // with only 1001 present takes 1001, then drops the last byte to keep 1000.
            std::size_t n = length < available ? length : available;
            n -= n % frame;
            r.wave.pcm.assign(bytes + bodyAt, bytes + bodyAt + n);
            r.ok = true;
            return r;
        }
        // A chunk that runs past the end cannot be stepped over, so the walk stops and the refusal
        // below reports which chunk was never found.
        if (length > available) break;
        // Odd lengths are padded by one byte: a 9-byte chunk whose header is at 12 puts the next
        // header at 12 + 8 + 9 + 1 = 30.
        pos = bodyAt + length + (length & 1u);
        if (pos > size) break;
    }
    return Refuse(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace vireo
