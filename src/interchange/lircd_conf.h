// LIRC remote configurations (lircd.conf): read into remotes, turn a remote's code into the
// levels lircd would send, and write remotes back. Coded remotes (space-encoded and the two
// bi-phase kinds) and raw-code remotes are understood; remotes of the rarer kinds (serial, RC-MM,
// XMP, ...) are read but marked unsupported, and send nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/coded_signal.h"
#include "interchange/ir_signal.h"

namespace vireo {

namespace lircflag {
inline constexpr unsigned kRawCodes = 1u << 0;
inline constexpr unsigned kRc5 = 1u << 1;  // also SHIFT_ENC
inline constexpr unsigned kRc6 = 1u << 2;
inline constexpr unsigned kSpaceEnc = 1u << 3;
inline constexpr unsigned kSpaceFirst = 1u << 4;
inline constexpr unsigned kReverse = 1u << 5;
inline constexpr unsigned kConstLength = 1u << 6;
inline constexpr unsigned kUnsupported = 1u << 7;  // a kind this reader cannot send
}  // namespace lircflag

struct LircCode {
    std::string name;
    uint64_t code = 0;
    int line = 0;
};

struct LircRawCode {
    std::string name;
    std::vector<int32_t> levels;  // first a burst
    int line = 0;
};

struct LircRemote {
    std::string name;
    unsigned flags = 0;
    std::string flagText;  // as written, for messages
    int bits = 0;
    LevelPair header, one, zero, pre, post, foot;
    int32_t plead = 0, ptrail = 0;
    int preBits = 0, postBits = 0;
    uint64_t preData = 0, postData = 0;
    int32_t gap = 0;
    uint64_t toggleMask = 0;
    uint64_t rc6Mask = 0;  // 0: the bi-phase default (the fifth bit from the first is the trailer)
    uint32_t frequency = 0;  // 0: not given (38 kHz)
    std::vector<LircCode> codes;
    std::vector<LircRawCode> rawCodes;
    int line = 0;

    bool Sendable() const { return !(flags & lircflag::kUnsupported); }
};

struct LircReadResult {
    std::vector<LircRemote> remotes;
    std::vector<IrReadError> errors;  // lines that could not be read; the rest is still read
};

LircReadResult ReadLircConfig(std::string_view text);

// One frame of `code` as lircd sends it on a first press: header, lead, pre data, bits, post
// data, trail, foot, with adjacent levels of the same kind merged and the toggle bits set
// (lircd flips them before every press, from clear); no final gap. Empty for an unsupported remote.
std::vector<int32_t> LircEncode(const LircRemote& remote, uint64_t code);

// Every button of every remote as a signal named "REMOTE KEY" (raw codes as given).
IrReadResult LircSignals(std::string_view text);

// Writes remotes as one configuration file.
std::string WriteLircConfig(std::span<const LircRemote> remotes);

// A key name lircd accepts: non-empty, no blanks, no '#'; other bytes are kept. Empty names
// become "KEY_<n>".
std::string LircKeyName(std::string_view name, std::size_t index);

}  // namespace vireo
