// Splits one fuzzer input into the values a target needs. Every read is defined for any input:
// past the end, numbers are zero and byte runs are empty, so a short input is just a small case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace vireo::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Remaining() const { return size_ - pos_; }

    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(Byte()) << (8 * i);
        return v;
    }

    // Any float bit pattern: NaN, infinities, denormals and the extremes included.
    float AnyFloat() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    std::span<const uint8_t> Bytes(std::size_t n) {
        n = std::min(n, Remaining());
        std::span<const uint8_t> s(data_ + pos_, n);
        pos_ += n;
        return s;
    }

    // A text of up to maxLength bytes, its length taken from the input.
    std::string Text(std::size_t maxLength) {
        const std::size_t n = std::size_t(Byte()) % (maxLength + 1);
        const auto s = Bytes(n);
        return std::string(s.begin(), s.end());
    }

    std::span<const uint8_t> Rest() { return Bytes(Remaining()); }

    // Level durations: mostly two-byte values (the range real signals use, so decoders get far),
    // sometimes any 32-bit value, at most maxCount of them.
    std::vector<int32_t> Levels(std::size_t maxCount) {
        std::vector<int32_t> levels;
        while (Remaining() > 0 && levels.size() < maxCount) {
            const uint8_t b = Byte();
            if (b >= 0xF8) {
                levels.push_back(int32_t(U32()));
            } else {
                levels.push_back(int32_t((uint32_t(b) << 8) | Byte()) * 2);
            }
        }
        return levels;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A check the target makes about the code under test: failing it stops the fuzzer with a
// reproducer, in the replay build too.
#define VIREO_FUZZ_CHECK(cond)                                                            \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

}  // namespace vireo::fuzz
