/*
 * Stores, loads and applies user-defined pulse-distance schemes. Each scheme is one 184-byte
 * little-endian record: eight 32-bit durations in bytes 0..31, the 48-byte name, the enabled and
 * reserved bytes, the 100-byte split text, then the two flag bytes at 182 and 183.
 * ParseUserSchemes and SerializeUserSchemes turn an array of such records into a vector and back.
 * DecodeUserScheme scales the durations by the coefficient, checks the optional lead pair, then
 * reads burst/gap pairs into the fields ParseSplit takes from the split text and prints each field
 * in hexadecimal.
 */
#include "decode/user_scheme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "decode/decode_options.h"
#include "store/file_io.h"
#include "store/gbk_text.h"

namespace vireo {

namespace {

constexpr std::size_t kNameOffset = 32;
constexpr std::size_t kEnabledOffset = 80;
constexpr std::size_t kReservedOffset = 81;
constexpr std::size_t kSplitOffset = 82;
constexpr std::size_t kLsbOffset = 182;
constexpr std::size_t kIgnoreOffset = 183;

std::size_t BoundedLength(const char* p, std::size_t max) {
    std::size_t n = 0;
    while (n < max && p[n] != '\0') ++n;
    return n;
}

int32_t Scale(int32_t value, float coefficient) {
    // The product is taken in long double so it cannot overflow; NaN gives 0 and results beyond
    // the int32 range saturate. E.g. 563 with coefficient 1.5 gives 844.5, truncated to 844.
    const long double p = (long double)value * (long double)coefficient;
    if (std::isnan(p)) return 0;
    if (p >= 2147483647.0L) return INT32_MAX;
    if (p <= -2147483648.0L) return INT32_MIN;
    return int32_t(p);  // toward zero
}

int64_t Distance(int32_t a, int32_t b) {
    // Taken in 64 bits so levels near INT32_MIN and INT32_MAX cannot overflow the difference.
    const int64_t d = int64_t(a) - int64_t(b);
    return d < 0 ? -d : d;
}

// |level - nominal| < tol as one unsigned comparison (false for every level when tol <= 0).
inline bool Within(int32_t level, int32_t nominal, int32_t tol) {
    // Adding tol - 1 maps the open range (-tol, tol) onto 0..2tol-2, and any smaller difference
    // wraps to a huge unsigned value. E.g. tol 3: differences -2..2 give 0..4, below 5; -3 gives
    // -1, which wraps and fails; 3 gives 5, not below 5.
    return tol > 0 && uint64_t(int64_t(level) - int64_t(nominal) + int64_t(tol) - 1) < uint64_t(2 * int64_t(tol) - 1);
}

}  // namespace

std::string UserScheme::NameBytes() const {
    // Stops at the first NUL within 47 bytes, so a stored field with no NUL still yields at most
    // 47 bytes.
    return std::string(schemeName.data(), BoundedLength(schemeName.data(), kSchemeNameSize - 1));
}

void UserScheme::SetNameBytes(std::string_view gbk) {
    const std::size_t n = GbkCutLength(gbk, kSchemeNameSize - 1);
    // Zeroing the whole field first leaves no bytes of a longer earlier name behind and guarantees
    // the terminating NUL.
    schemeName.fill('\0');
    for (std::size_t i = 0; i < n; ++i) schemeName[i] = gbk[i];
}

std::string_view UserScheme::SplitText() const {
    return std::string_view(splitText.data(), BoundedLength(splitText.data(), kSplitTextSize - 1));
}

void UserScheme::SetSplitText(std::string_view text) {
    // A NUL inside text ends the copy there, as it would end the stored text anyway.
    const std::size_t n = std::min(BoundedLength(text.data(), text.size()), kSplitTextSize - 1);
    splitText.fill('\0');
    for (std::size_t i = 0; i < n; ++i) splitText[i] = text[i];
}

bool ReadUserScheme(std::span<const uint8_t> bytes, UserScheme& out) {
    if (bytes.size() < kUserSchemeSize) return false;
    const uint8_t* p = bytes.data();
    out.leadFirst = GetI32(p + 0);
    out.leadSecond = GetI32(p + 4);
    out.leadTolerance = GetI32(p + 8);
    out.zeroFirst = GetI32(p + 12);
    out.zeroSecond = GetI32(p + 16);
    out.oneFirst = GetI32(p + 20);
    out.oneSecond = GetI32(p + 24);
    out.bitTolerance = GetI32(p + 28);
    for (std::size_t i = 0; i < kSchemeNameSize; ++i) out.schemeName[i] = char(p[kNameOffset + i]);
    out.enabled = p[kEnabledOffset];
    out.reserved = p[kReservedOffset];
    for (std::size_t i = 0; i < kSplitTextSize; ++i) out.splitText[i] = char(p[kSplitOffset + i]);
    out.lsbFirst = p[kLsbOffset];
    out.ignoreErrorBits = p[kIgnoreOffset];
    return true;
}

void WriteUserScheme(const UserScheme& s, std::span<uint8_t, kUserSchemeSize> bytes) {
    uint8_t* p = bytes.data();
    PutI32(p + 0, s.leadFirst);
    PutI32(p + 4, s.leadSecond);
    PutI32(p + 8, s.leadTolerance);
    PutI32(p + 12, s.zeroFirst);
    PutI32(p + 16, s.zeroSecond);
    PutI32(p + 20, s.oneFirst);
    PutI32(p + 24, s.oneSecond);
    PutI32(p + 28, s.bitTolerance);
    for (std::size_t i = 0; i < kSchemeNameSize; ++i) p[kNameOffset + i] = uint8_t(s.schemeName[i]);
    p[kEnabledOffset] = s.enabled;
    p[kReservedOffset] = s.reserved;
    for (std::size_t i = 0; i < kSplitTextSize; ++i) p[kSplitOffset + i] = uint8_t(s.splitText[i]);
    p[kLsbOffset] = s.lsbFirst;
    p[kIgnoreOffset] = s.ignoreErrorBits;
}

std::vector<UserScheme> ParseUserSchemes(std::span<const uint8_t> bytes) {
    // One record per whole 184 bytes: 400 bytes give two schemes and the last 32 bytes are
    // ignored. ReadUserScheme cannot fail here, since each subspan is exactly 184 bytes.
    std::vector<UserScheme> out(bytes.size() / kUserSchemeSize);
    for (std::size_t i = 0; i < out.size(); ++i)
        ReadUserScheme(bytes.subspan(i * kUserSchemeSize, kUserSchemeSize), out[i]);
    return out;
}

std::vector<uint8_t> SerializeUserSchemes(std::span<const UserScheme> schemes) {
    std::vector<uint8_t> bytes(schemes.size() * kUserSchemeSize);
    for (std::size_t i = 0; i < schemes.size(); ++i)
        WriteUserScheme(schemes[i],
                        std::span<uint8_t, kUserSchemeSize>(bytes.data() + i * kUserSchemeSize, kUserSchemeSize));
    return bytes;
}

std::vector<UserScheme> LoadUserSchemes(const std::string& path) {
    // The limit admits a full 500-record file plus up to 183 trailing bytes, which
    // ParseUserSchemes drops; no bytes gives an empty vector.
    auto bytes = ReadWholeFile(path, kUserSchemesMaxBytes + (kUserSchemeSize - 1));
    return bytes ? ParseUserSchemes(*bytes) : std::vector<UserScheme>{};
}

bool SaveUserSchemes(const std::string& path, std::span<const UserScheme> schemes, std::string* error) {
    return WriteFileAtomic(path, SerializeUserSchemes(schemes), error);
}

bool ParseSplit(std::string_view text, FieldWidths& widths) {
    // count is reset first, so after a failure widths holds only the pieces read before the bad
    // one.
    widths.count = 0;
    std::size_t start = 0;
    while (true) {
        // E.g. "8,16," yields 8 then 16 and stops at the final comma; "8,,8" fails on the empty
        // middle piece.
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        int32_t w = -1;
        // w is set back to -1 whenever ReadDecimalInt rejects the piece, so an unparsable piece
        // fails the range check below.
        if (!ReadDecimalInt(text.substr(start, end - start), w)) w = -1;
        if (w < 0 || w > 32) return false;
        // A 65th piece fails instead of writing past the fixed array.
        if (widths.count >= FieldWidths::kCapacity) return false;
        widths.width[std::size_t(widths.count++)] = uint8_t(w);
        // The piece that ends at the end of the text is the last; so is the one before a
        // comma that ends the text.
        if (comma == std::string_view::npos || comma + 1 == text.size()) return true;
        start = comma + 1;
    }
}

bool DecodeUserScheme(const UserScheme& s, const CaptureRecord& record, float coefficient, std::string_view errorText,
                      std::string& resultText) {
    auto fail = [&] {
        resultText.assign(errorText);
        return false;
    };
    const int count = int(record.LevelCount());
    const int32_t* L = record.levels.data();
    int pos = 0;
    // Every failure gives the same answer, so the cheap lead test goes first: with many
    // schemes it is what turns most of them away.
    if (s.leadFirst != 0 && s.leadSecond != 0) {
        // The lead needs its two levels plus at least a final burst.
        if (count < 3) return fail();
        const int32_t leadFirst = Scale(s.leadFirst, coefficient);
        const int32_t leadSecond = Scale(s.leadSecond, coefficient);
        const int32_t leadTol = Scale(s.leadTolerance, coefficient);
        // The lead test accepts a level exactly leadTolerance away.
        if (Distance(L[0], leadFirst) > leadTol || Distance(L[1], leadSecond) > leadTol) return fail();
        pos = 2;
    }
    FieldWidths widths;
    // The split text is parsed on each call, after the lead test; a bad split text fails every
    // capture.
    if (!ParseSplit(s.SplitText(), widths)) return fail();
    const int32_t zeroFirst = Scale(s.zeroFirst, coefficient);
    const int32_t zeroSecond = Scale(s.zeroSecond, coefficient);
    const int32_t oneFirst = Scale(s.oneFirst, coefficient);
    const int32_t oneSecond = Scale(s.oneSecond, coefficient);
    const int32_t bitTol = Scale(s.bitTolerance, coefficient);

    std::string text;
    char digits[16];
    for (int f = 0; f < widths.count; ++f) {
        const int w = widths.width[std::size_t(f)];
        uint32_t acc = 0;
        int bits = 0;
        while (bits < w) {
            // A pair needs two levels, and the final burst must remain after the last pair.
            if (pos >= count - 2) return fail();
            const int32_t a = L[pos];
            const int32_t b = L[pos + 1];
            int x = -1;
            // When the zero and one windows overlap, a pair matching both counts as 0.
            if (Within(a, zeroFirst, bitTol) && Within(b, zeroSecond, bitTol))
                x = 0;
            else if (Within(a, oneFirst, bitTol) && Within(b, oneSecond, bitTol))
                x = 1;
            if (x >= 0) {
                // MSB first shifts each bit in at the bottom; LSB first puts it at bit 31 and
                // moves earlier bits down.
                acc = s.lsbFirst ? (acc >> 1) | (uint32_t(x) << 31) : (acc << 1) | uint32_t(x);
                ++bits;
            } else if (!s.ignoreErrorBits) {
                return fail();
            }
            // pos advances over a skipped pair too, so with ignoreErrorBits a field takes as many
            // pairs as it needs to gather w good bits, or fails on running out.
            pos += 2;
        }
        // After w LSB-first bits the field sits in the top w bits, and shifting by 32 - w brings
        // it down. E.g. w 8 with bits 1,0,0,0,0,0,0,0 leaves the 1 at bit 24, and >> 24 gives
        // 0x01. w 32 needs no shift; with w 0, acc stays 0.
        if (s.lsbFirst && w != 0 && w != 32) acc >>= (32 - w);
        // One hex digit per four bits, rounded up, and at least one: w 12 prints three digits, w 1
        // one, w 0 a single 0. The 16-byte buffer holds eight digits, the blank and the NUL.
        const int minDigits = w == 0 ? 1 : (w + 3) / 4;
        std::snprintf(digits, sizeof digits, "%0*X ", minDigits, unsigned(acc));
        text += digits;
        // With no lead and only zero-width fields no pair is read, so this check turns away an
        // empty capture (pos 0, count 0).
        if (pos >= count) return fail();
    }
    // resultText changes only here or in fail, so a caller never sees a partial field list.
    resultText = std::move(text);
    return true;
}

bool DecodeUserScheme(std::span<const UserScheme> schemes, int index, const CaptureRecord& record, float coefficient,
                      std::string_view errorText, std::string& resultText) {
    // An index outside the block gives the same answer as a scheme that does not match.
    if (index < 0 || std::size_t(index) >= schemes.size()) {
        resultText.assign(errorText);
        return false;
    }
    return DecodeUserScheme(schemes[std::size_t(index)], record, coefficient, errorText, resultText);
}

}  // namespace vireo
