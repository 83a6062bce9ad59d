#include "store/container.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "store/capture_record.h"
#include "store/lzhuf_tree.h"

namespace vireo {

namespace {

using namespace lzhuf;

// The deepest leaf the decoder can meet. The tree keeps its nodes sorted by frequency with
// siblings side by side, which makes it a Huffman tree: walking up from a leaf, each node
// weighs at least as much as the two below it on the path together, so a leaf at depth d needs
// a root of at least Fibonacci(d + 2). The root stays at or below kMaxFreq = 32768 <
// Fibonacci(24), hence d <= 21 whatever the input.
constexpr int kMaxDepth = 21;
// The most bits one symbol takes: its path, then for a match 8 position bits and up to 6 more.
constexpr int kMaxSymbolBits = kMaxDepth + 8 + 6;

// Bits most significant first, from a 64-bit buffer whose top bit is the next stream bit.
// The stream is copied once with zero padding behind it, so a refill loads eight bytes at a
// time with no end check in the symbol loop: past the end the stream continues with zero
// bytes by definition, and the read position simply stops at the end, where it sees padding.
class BitReader {
public:
    // The least number of bits buffered after Refill.
    static constexpr int kRefillBits = 56;

    explicit BitReader(std::span<const uint8_t> in) : data_(in.size() + sizeof(uint64_t), 0) {
        if (!in.empty()) std::memcpy(data_.data(), in.data(), in.size());
        p_ = data_.data();
        end_ = p_ + in.size();
    }

    // Tops the buffer up to kRefillBits or more. Eight bytes from the read position are OR-ed
    // in just below the buffered bits, but the position only moves past the whole bytes that
    // fit; the few bits of the next byte that also landed are loaded again, at the same place
    // and with the same values, by the next refill, so the OR leaves them intact. Once the
    // position would pass the end it stays there, and every load from there sees padding.
    void Refill() {
        buf_ |= LoadBigEndian(p_) >> count_;
        p_ = std::min(p_ + ((63 - count_) >> 3), end_);
        count_ |= 56;  // count_ + 8 x the bytes just taken: 56..63
    }

    unsigned Bit() {
        const unsigned bit = unsigned(buf_ >> 63);
        buf_ <<= 1;
        --count_;
        return bit;
    }
    // 1 <= n <= 16 bits, as an unsigned number.
    unsigned Bits(unsigned n) {
        const unsigned v = unsigned(buf_ >> (64 - n));
        buf_ <<= n;
        count_ -= n;
        return v;
    }

private:
    static uint64_t LoadBigEndian(const uint8_t* p) {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }

    std::vector<uint8_t> data_;
    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t buf_ = 0;
    unsigned count_ = 0;  // bits of buf_ that are stream bits not yet taken
};
static_assert(kMaxSymbolBits <= BitReader::kRefillBits);

}  // namespace

const char* ContainerStatusText(ContainerStatus status) {
    switch (status) {
        case ContainerStatus::Accepted: return "accepted";
        case ContainerStatus::BadMagic: return "wrong magic (not a ZemLZH1.00 container)";
        case ContainerStatus::Truncated: return "size field missing (container shorter than 14 bytes)";
        case ContainerStatus::TooLarge: return "declared size above the 16 MiB limit";
    }
    return "unknown";
}

UnpackResult UnpackContainer(std::span<const uint8_t> input, uint32_t maxSize) {
    UnpackResult result;
    if (input.size() < kContainerMagic.size() ||
        std::memcmp(input.data(), kContainerMagic.data(), kContainerMagic.size()) != 0) {
        result.status = ContainerStatus::BadMagic;
        return result;
    }
    if (input.size() < kContainerHeaderSize) {
        result.status = ContainerStatus::Truncated;
        return result;
    }
    const uint32_t size = GetU32(input.data() + kContainerMagic.size());
    result.declaredSize = size;
    if (size > maxSize) {
        result.status = ContainerStatus::TooLarge;
        return result;
    }
    result.status = ContainerStatus::Accepted;
    if (size == 0) return result;

    result.bytes.resize(size);
    uint8_t* out = result.bytes.data();
    std::size_t written = 0;

    std::array<uint8_t, kRingSize> ring;
    std::memset(ring.data(), ' ', kInitialFill);
    std::memset(ring.data() + kInitialFill, 0, kRingSize - kInitialFill);
    unsigned r = kInitialPos;

    Tree tree;
    BitReader bits(input.subspan(kContainerHeaderSize));
    const PositionTables& pos = Positions();

    while (written < size) {
        // One refill per symbol covers its path and position code (kMaxSymbolBits).
        bits.Refill();
        const int c = tree.DecodeSymbol([&bits] { return bits.Bit(); });
        tree.Update(c);

        if (c < 256) {
            out[written++] = static_cast<uint8_t>(c);
            ring[r] = static_cast<uint8_t>(c);
            r = (r + 1) & (kRingSize - 1);
            continue;
        }
        unsigned j = bits.Bits(8);
        const unsigned upper = unsigned(pos.code[j]) << 6;
        const unsigned more = pos.length[j] - 2u;  // 1..6
        j = (j << more) | bits.Bits(more);
        const unsigned d = upper | (j & 63u);

        const unsigned i = (r - d - 1) & (kRingSize - 1);
        const std::size_t len = std::min<std::size_t>(std::size_t(c) - 253, size - written);
        for (std::size_t k = 0; k < len; ++k) {
            const uint8_t b = ring[(i + k) & (kRingSize - 1)];
            out[written++] = b;
            ring[r] = b;
            r = (r + 1) & (kRingSize - 1);
        }
    }
    return result;
}

}  // namespace vireo
