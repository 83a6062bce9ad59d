#include "store/container.h"

#include <algorithm>
#include <cstring>

#include "store/capture_record.h"
#include "store/lzhuf_tree.h"

namespace vireo {

namespace {

using namespace lzhuf;

// Bits most significant first; past the end of the input it yields zero bits, as the stream
// is defined to continue with zero bytes.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> in) : p_(in.data()), end_(in.data() + in.size()) {}

    unsigned Bit() {
        if (count_ == 0) Refill();
        --count_;
        return unsigned(buf_ >> count_) & 1u;
    }
    // n <= 16 bits.
    unsigned Bits(int n) {
        if (count_ < n) Refill();
        count_ -= n;
        return unsigned(buf_ >> count_) & ((1u << n) - 1u);
    }

private:
    void Refill() {
        // Top up to at least 57 bits, one byte at a time.
        while (count_ <= 56) {
            uint8_t byte = p_ < end_ ? *p_++ : 0;
            buf_ = (buf_ << 8) | byte;
            count_ += 8;
        }
    }

    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t buf_ = 0;
    int count_ = 0;
};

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

UnpackResult UnpackContainer(std::span<const uint8_t> input) {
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
    if (size > kMaxContainerSize) {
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
        int c = tree.Son(kRoot);
        while (c < kTableSize) c = tree.Son(c + int(bits.Bit()));
        c -= kTableSize;
        tree.Update(c);

        if (c < 256) {
            out[written++] = static_cast<uint8_t>(c);
            ring[r] = static_cast<uint8_t>(c);
            r = (r + 1) & (kRingSize - 1);
            continue;
        }
        unsigned j = bits.Bits(8);
        unsigned upper = unsigned(pos.code[j]) << 6;
        int more = pos.length[j] - 2;
        j = (j << more) | bits.Bits(more);
        unsigned d = upper | (j & 63u);

        unsigned i = (r - d - 1) & (kRingSize - 1);
        std::size_t len = std::min<std::size_t>(std::size_t(c) - 253, size - written);
        for (std::size_t k = 0; k < len; ++k) {
            uint8_t b = ring[(i + k) & (kRingSize - 1)];
            out[written++] = b;
            ring[r] = b;
            r = (r + 1) & (kRingSize - 1);
        }
    }
    return result;
}

}  // namespace vireo
