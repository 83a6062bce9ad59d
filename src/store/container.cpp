#include "store/container.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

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

// Hands a BitReader the next stretch of a container read a chunk at a time: the few bytes the
// reader has not taken move to the chunk's front and the source fills the room behind them.
// Apart from the reader so that the reader's own state can live in registers.
class ChunkFeeder {
public:
    // Bytes asked of the source at a time: large enough that reading costs little per byte,
    // small enough to keep the unpacking's memory a few pages.
    static constexpr std::size_t kChunkSize = 32 * 1024;
    struct Window {
        const uint8_t* p;
        const uint8_t* end;
    };

    explicit ChunkFeeder(const PackedSource& source) : source_(source), chunk_(kChunkSize) {}

    // Reads until `want` bytes are in the chunk or the source ends; the first bytes read.
    Window Start(std::size_t want) {
        Fill(0, want);
        return {chunk_.data(), chunk_.data() + have_};
    }
    // The bytes [p, end) and at least eight more behind them, unless the source has ended.
    [[gnu::noinline]] Window Next(const uint8_t* p, const uint8_t* end) {
        const std::size_t left = std::size_t(end - p);
        std::memmove(chunk_.data(), p, left);
        Fill(left, 8);
        return {chunk_.data(), chunk_.data() + have_};
    }
    bool Ended() const { return ended_; }

private:
    void Fill(std::size_t have, std::size_t want) {
        while (have < want && !ended_) {
            const std::size_t got = source_(std::span<uint8_t>(chunk_.data() + have, kChunkSize - have));
            if (got == 0) ended_ = true;
            have += got;
        }
        have_ = have;
    }

    const PackedSource& source_;
    std::vector<uint8_t> chunk_;
    std::size_t have_ = 0;
    bool ended_ = false;
};

// Bits most significant first, from a 64-bit buffer whose top bit is the next stream bit.
// A refill loads eight bytes at a time straight from the input; within the last eight bytes
// the load goes through a small zero-padded copy instead, since past the end the stream
// continues with zero bytes by definition. The read position stops at the end, where every
// load sees padding. The input is one span, or the windows a ChunkFeeder hands on.
class BitReader {
public:
    // The least number of bits buffered after Refill.
    static constexpr int kRefillBits = 56;

    BitReader(std::span<const uint8_t> in, ChunkFeeder* feeder = nullptr)
        : p_(in.data()), end_(in.data() + in.size()), feeder_(feeder && !feeder->Ended() ? feeder : nullptr) {}

    // Tops the buffer up to kRefillBits or more. Eight bytes from the read position are OR-ed
    // in just below the buffered bits, but the position only moves past the whole bytes that
    // fit; the few bits of the next byte that also landed are loaded again, at the same place
    // and with the same values, by the next refill, so the OR leaves them intact.
    void Refill() {
        if (feeder_ && end_ - p_ < 8) [[unlikely]] {
            const ChunkFeeder::Window w = feeder_->Next(p_, end_);
            p_ = w.p;
            end_ = w.end;
            if (feeder_->Ended()) feeder_ = nullptr;
        }
        buf_ |= Load() >> count_;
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
    uint64_t Load() const {
        uint64_t v = 0;
        if (end_ - p_ >= 8) {
            std::memcpy(&v, p_, sizeof v);
        } else {
            uint8_t tail[8] = {};
            if (end_ != p_) std::memcpy(tail, p_, std::size_t(end_ - p_));
            std::memcpy(&v, tail, sizeof v);
        }
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t buf_ = 0;
    unsigned count_ = 0;  // bits of buf_ that are stream bits not yet taken
    ChunkFeeder* feeder_;  // null for a span, and once the source has ended
};
static_assert(kMaxSymbolBits <= BitReader::kRefillBits);

}  // namespace

const char* ContainerStatusText(ContainerStatus status) {
    switch (status) {
        case ContainerStatus::Accepted: return "accepted";
        case ContainerStatus::BadMagic: return "wrong magic (not a ZemLZH1.00 container)";
        case ContainerStatus::Truncated: return "size field missing (container shorter than 14 bytes)";
        case ContainerStatus::TooLarge: return "declared size above the limit";
        case ContainerStatus::SinkFailed: return "the unpacked bytes could not be written";
    }
    return "unknown";
}

ContainerStatus ReadContainerHeader(std::span<const uint8_t> input, uint32_t* declaredSize, uint32_t maxSize) {
    if (input.size() < kContainerMagic.size() ||
        std::memcmp(input.data(), kContainerMagic.data(), kContainerMagic.size()) != 0)
        return ContainerStatus::BadMagic;
    if (input.size() < kContainerHeaderSize) return ContainerStatus::Truncated;
    const uint32_t size = GetU32(input.data() + kContainerMagic.size());
    if (declaredSize) *declaredSize = size;
    return size > maxSize ? ContainerStatus::TooLarge : ContainerStatus::Accepted;
}

namespace {

// The symbol loop: `size` bytes from the stream in `bits` to the sink.
ContainerStatus Unpack(BitReader bits, uint32_t size, const UnpackSink& sink) {
    // The ring is the output buffer as well: each stretch of it is handed to the sink when the
    // write position wraps and at the end, so nothing is written twice and nothing zero-filled.
    std::array<uint8_t, kRingSize> ring;
    std::memset(ring.data(), ' ', kInitialFill);
    std::memset(ring.data() + kInitialFill, 0, kRingSize - kInitialFill);
    unsigned r = kInitialPos;
    unsigned flushed = r;  // ring[flushed .. r) not yet handed on
    std::size_t written = 0;
    bool more = true;
    auto put = [&](uint8_t b) {
        ring[r] = b;
        r = (r + 1) & (kRingSize - 1);
        if (r == 0) {
            more = more && sink(std::span<const uint8_t>(ring.data() + flushed, kRingSize - flushed));
            flushed = 0;
        }
    };

    Tree tree;
    const PositionTables& pos = Positions();

    while (written < size && more) {
        // One refill per symbol covers its path and position code (kMaxSymbolBits).
        bits.Refill();
        const int c = tree.DecodeSymbol([&bits] { return bits.Bit(); });
        tree.Update(c);

        if (c < 256) {
            ++written;
            put(static_cast<uint8_t>(c));
            continue;
        }
        unsigned j = bits.Bits(8);
        const unsigned upper = unsigned(pos.code[j]) << 6;
        const unsigned more6 = pos.length[j] - 2u;  // 1..6
        j = (j << more6) | bits.Bits(more6);
        const unsigned d = upper | (j & 63u);

        const unsigned i = (r - d - 1) & (kRingSize - 1);
        const std::size_t len = std::min<std::size_t>(std::size_t(c) - 253, size - written);
        written += len;
        for (std::size_t k = 0; k < len; ++k) put(ring[(i + k) & (kRingSize - 1)]);
    }
    if (more && r != flushed) more = sink(std::span<const uint8_t>(ring.data() + flushed, r - flushed));
    return more ? ContainerStatus::Accepted : ContainerStatus::SinkFailed;
}

}  // namespace

ContainerStatus UnpackContainerTo(std::span<const uint8_t> input, const UnpackSink& sink, uint32_t* declaredSize,
                                  uint32_t maxSize) {
    uint32_t size = 0;
    const ContainerStatus status = ReadContainerHeader(input, &size, maxSize);
    if (declaredSize) *declaredSize = size;
    if (status != ContainerStatus::Accepted || size == 0) return status;
    return Unpack(BitReader(input.subspan(kContainerHeaderSize)), size, sink);
}

ContainerStatus UnpackContainerFrom(const PackedSource& source, const UnpackSink& sink, uint32_t* declaredSize,
                                    uint32_t maxSize) {
    // The header first: read until it is whole or the source ends, then judge what came.
    ChunkFeeder feeder(source);
    const ChunkFeeder::Window first = feeder.Start(kContainerHeaderSize);
    const std::span<const uint8_t> read(first.p, first.end);
    uint32_t size = 0;
    const ContainerStatus status = ReadContainerHeader(read, &size, maxSize);
    if (declaredSize) *declaredSize = size;
    if (status != ContainerStatus::Accepted || size == 0) return status;
    return Unpack(BitReader(read.subspan(kContainerHeaderSize), &feeder), size, sink);
}

UnpackResult UnpackContainer(std::span<const uint8_t> input, uint32_t maxSize) {
    UnpackResult result;
    result.status = ReadContainerHeader(input, &result.declaredSize, maxSize);
    if (result.status != ContainerStatus::Accepted) return result;
    result.bytes.reserve(result.declaredSize);
    UnpackContainerTo(
        input,
        [&result](std::span<const uint8_t> piece) {
            result.bytes.insert(result.bytes.end(), piece.begin(), piece.end());
            return true;
        },
        nullptr, maxSize);
    return result;
}

}  // namespace vireo
