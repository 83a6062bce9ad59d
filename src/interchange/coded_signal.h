// A raw signal described as remote-control tools describe it: the first frame's symbols (header,
// one, zero, trailing burst, gap) and its bits, as a LIRC configuration writes a coded remote;
// and, where the timings are those of a well-known protocol, its name, address and command as
// home-automation and microcontroller send libraries spell them.
//
// Everything here is measured from the levels alone: a capture that a protocol row decodes is
// described the same way whichever row it was, so the exported text is the same for the same
// signal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vireo {

struct LevelPair {
    int32_t pulse = 0;
    int32_t space = 0;
    bool operator==(const LevelPair&) const = default;
};

enum class CodedKind {
    SpaceEncoded,  // each bit a burst and a gap; one and zero differ in one of them
    Rc5,  // bi-phase, 889 us halves; the first start bit is a lead burst
    Rc6,  // bi-phase with a header and a double-length trailer bit
};

// The first frame of a signal as a coded remote of a LIRC configuration describes it. Bits are
// as sent, first bit the most significant of `value`. For the bi-phase kinds a one is a gap then
// a burst, as LIRC configurations count them.
struct CodedSignal {
    CodedKind kind = CodedKind::SpaceEncoded;
    LevelPair header;  // {0, 0}: none
    int32_t plead = 0;  // a lead burst before the bits (bi-phase start), 0: none
    LevelPair one, zero;
    int32_t ptrail = 0;  // a burst after the bits, 0: none
    int bits = 0;  // 1..64
    uint64_t value = 0;
    int32_t gap = 0;  // the gap after the frame (0 when the capture ends there)
    uint64_t doubleMask = 0;  // bi-phase bits of double length (the trailer of the second kind)
    uint64_t toggleMask = 0;  // the bit a remote flips on each new press, where the kind has one
    // All the frame's bits when there are more than 64 (long air-conditioner frames), first sent
    // first; `bits`/`value` then hold the first 64.
    std::vector<uint8_t> longBits;
    int frameLevels = 0;  // levels of the capture the first frame takes
};

// The first frame as a coded signal; nullopt when the levels are no frame of these kinds (too
// few bits, more than two symbols, symbols that do not keep their length).
std::optional<CodedSignal> DescribeCoded(std::span<const int32_t> levels);

// The levels a coded signal sends (one frame, no lead-out), so a description can be checked
// against the capture it came from.
std::vector<int32_t> CodedLevels(const CodedSignal& coded);

// A well-known protocol the timings match, with its fields as send libraries take them.
struct KnownCode {
    std::string protocol;  // "NEC", "SAMSUNG", "SONY", "RC5", "RC6", "JVC", "PANASONIC"
    uint32_t address = 0;  // device (NEC: 8 or 16 bits; SONY: 5, 8 or 13 bits)
    uint32_t subdevice = 0;  // NEC's second address byte when it is not the complement, else 0;
        // PANASONIC's device; -1 never
    bool hasSubdevice = false;
    uint32_t command = 0;
    int bits = 0;  // the frame's bits as send libraries count them (NEC 32, SONY 12/15/20 ...)
    uint64_t data = 0;  // the frame as send libraries that take one number want it
};

std::optional<KnownCode> RecogniseKnown(const CodedSignal& coded);

// The frame a known protocol sends, with the protocol's usual timings: `data` (the bits as sent,
// first sent most significant) for NEC, SAMSUNG, SONY, JVC and PANASONIC; address and command for
// RC5, RC6 (mode 0) and RC6_MCE (`command` the 16 low bits, `address` the 16 high bits of the
// 32-bit code). nullopt for any other protocol name.
std::optional<CodedSignal> CodedFromKnown(const KnownCode& known);

// The value of bytes sent one after another, each lowest bit first (NEC, SAMSUNG, JVC ...).
uint64_t LsbFirstBytes(std::span<const uint8_t> bytes);

}  // namespace vireo
