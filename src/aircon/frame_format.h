// How an air-conditioner remote puts its state bytes on the air: a header, pulse-distance bits
// (a fixed mark, then a short space for 0 and a long one for 1), a footer mark and a gap, often
// in several sections. One reader and one writer serve every brand; a brand only describes its
// timings and sections as data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vireo::aircon {

enum class BitOrder : uint8_t { LsbFirst, MsbFirst };

// What a section carries.
enum class SectionKind : uint8_t {
    Data,  // bits of the state, starting at byte `first`
    Copy,  // the same bits as an earlier Data section sent again (must match)
    InvertedCopy,  // the same bits inverted (must match)
    Constant,  // `bits` fixed bits, the low bits of `constant` sent in the brand's bit order
};

struct Section {
    SectionKind kind = SectionKind::Data;
    // Leading durations (mark, space, mark, space ...); 0 ends the list.
    std::array<uint16_t, 4> header{};
    uint16_t first = 0;  // first state byte (Data, Copy, InvertedCopy)
    uint16_t bits = 0;  // how many bits are sent
    uint32_t constant = 0;
    uint16_t footerMark = 0;  // 0: no footer mark; the next section's header follows the last bit
    uint32_t gap = 0;  // the space after the footer mark (needs one; 0 at the end of the frame)
    bool optional = false;  // a reader skips it when it is not there (a leader a receiver may miss)
};

struct FrameFormat {
    uint16_t carrierHz = 38000;
    uint16_t bitMark = 0;
    uint16_t zeroSpace = 0;
    uint16_t oneSpace = 0;
    // Pulse-width brands: a 1 sends this mark instead of bitMark (0: every bit sends bitMark).
    uint16_t oneMark = 0;
    // How far a duration may stray, in per cent (at least 150 us); sloppy remotes need more.
    uint8_t tolerance = 30;
    BitOrder order = BitOrder::LsbFirst;
    std::vector<Section> sections;
    // The whole frame is sent this many times, one `repeatGap` apart, in one press.
    int sends = 1;
    uint32_t repeatGap = 0;
    // Manchester (bi-phase) bits when not 0: a 1 is a half period of space and then one of mark,
    // a 0 the reverse; headers are whole numbers of half periods, halves of the same level run
    // together, the sends follow each other without a gap, and the last section's footer mark
    // closes the press once, after the last send.
    uint16_t halfPeriod = 0;
};

// The number of state bytes the Data sections of a format cover.
std::size_t StateSize(const FrameFormat& format);

// Where a reading stopped.
struct FrameRead {
    bool ok = false;
    std::size_t next = 0;  // the level after the last one read
    int frames = 0;  // whole frames read (a repeat counts when it carries the same state)
    bool copiesOk = true;  // every Copy / InvertedCopy section that was there matched
};

// Reads the frame at levels[start] into state (StateSize bytes, zeroed first). A duration
// matches when it lies within 30 % (and at least 150 us) of the expected one; a bit space is
// 0 or 1 by the nearer of the two. Trailing Copy / InvertedCopy sections and whole repeats that
// the capture lacks are not required.
FrameRead ReadFrame(std::span<const int32_t> levels, std::size_t start, const FrameFormat& format,
                    std::span<uint8_t> state);

// The levels of one press: every send of every section, ending with the last footer mark.
std::vector<int32_t> WriteFrame(const FrameFormat& format, std::span<const uint8_t> state);

// The bit of state at a position in the order it is sent within a section of `bits` bits that
// starts at byte `first`: least significant first fills bytes from bit 0; most significant
// first fills them from bit 7, with a short first byte when `bits` is no multiple of 8.
struct BitPlace {
    std::size_t byte;
    int bit;
};
BitPlace PlaceOfSentBit(BitOrder order, std::size_t first, std::size_t bits, std::size_t index);

}  // namespace vireo::aircon
