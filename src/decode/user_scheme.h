// User-defined decoding schemes: a pulse-distance protocol described by the user (an optional
// lead pulse, the two levels of logic 0 and logic 1, tolerances, how the bits split into fields
// and the bit order). Up to 500 of them are kept in the file "userdef" as a plain array of
// 184-byte records, which older versions of the program wrote the same way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/capture_record.h"

namespace vireo {

inline constexpr std::size_t kUserSchemeSize = 184;
inline constexpr int kMaxUserSchemes = 500;
// The largest "userdef" file read at start; a larger one is refused.
inline constexpr std::size_t kUserSchemesMaxBytes = std::size_t(kMaxUserSchemes) * kUserSchemeSize;
inline constexpr std::size_t kSchemeNameSize = 48;
inline constexpr std::size_t kSplitTextSize = 100;

struct UserScheme {
    // Durations in microseconds; -1 where the user left a box invalid. "first" is the burst
    // (even index of a pair), "second" the gap after it.
    int32_t leadFirst = 0;
    int32_t leadSecond = 0;
    int32_t leadTolerance = 0;
    int32_t zeroFirst = 0;
    int32_t zeroSecond = 0;
    int32_t oneFirst = 0;
    int32_t oneSecond = 0;
    int32_t bitTolerance = 0;
    std::array<char, kSchemeNameSize> schemeName{};  // NUL-terminated GBK bytes
    uint8_t enabled = 0;  // checked in the scheme list: takes part in automatic decoding
    uint8_t reserved = 0;  // 0 in new records, never read
    std::array<char, kSplitTextSize> splitText{};  // field widths, e.g. "8,8,8,8", NUL-terminated
    uint8_t lsbFirst = 0;  // bits of a field arrive least significant first
    uint8_t ignoreErrorBits = 0;  // pairs that match neither logic value are skipped

    // The name up to its NUL (at most 47 bytes are ever taken), as raw GBK bytes.
    std::string NameBytes() const;
    // At most 47 bytes, a double-byte character is never split; the rest of the field is zeroed.
    void SetNameBytes(std::string_view gbk);
    // The split text up to its NUL (at most 99 bytes).
    std::string_view SplitText() const;
    // At most 99 bytes; the rest of the field is zeroed.
    void SetSplitText(std::string_view text);
};

// Field-by-field conversion at the record's offsets (little-endian). Reading needs 184 bytes.
bool ReadUserScheme(std::span<const uint8_t> bytes, UserScheme& out);
void WriteUserScheme(const UserScheme& scheme, std::span<uint8_t, kUserSchemeSize> bytes);

// The schemes block of a file's bytes: one scheme per whole 184 bytes; trailing bytes that do
// not make a whole record are dropped, so records appended later stay aligned.
std::vector<UserScheme> ParseUserSchemes(std::span<const uint8_t> bytes);
std::vector<uint8_t> SerializeUserSchemes(std::span<const UserScheme> schemes);

// Reads the file "userdef" (or any path), never blocking. A missing or unreadable file, one that
// is not a regular file or one larger than kUserSchemesMaxBytes (plus a partial record) gives an
// empty block. The program itself uses LoadStoredFile with ParseUserSchemes and
// SerializeUserSchemes with SaveStoredFile.
std::vector<UserScheme> LoadUserSchemes(const std::string& path);
// Writes the block to a temporary file next to path and renames it over path, so a failed
// write never destroys the schemes already stored. Returns false on any failure, with the
// reason in *error when given.
bool SaveUserSchemes(const std::string& path, std::span<const UserScheme> schemes, std::string* error = nullptr);

// Field widths from a split text: decimal widths 0..32 separated by commas; one comma at the
// very end adds no field. An empty text, an empty piece, a piece that is not a decimal number or
// a width above 32 fail.
struct FieldWidths {
    static constexpr int kCapacity = 64;  // a 99-character text holds at most 50 pieces
    std::array<uint8_t, kCapacity> width{};
    int count = 0;
};
bool ParseSplit(std::string_view splitText, FieldWidths& widths);

// Decodes `record` with `scheme`; its eight durations are scaled by coefficient (truncated toward
// zero). On success resultText is one upper-case hexadecimal value per field, each followed by a
// blank; on failure it is errorText (the current "sError") and false is returned.
bool DecodeUserScheme(const UserScheme& scheme, const CaptureRecord& record, float coefficient,
                      std::string_view errorText, std::string& resultText);
// The same by index into the schemes block; an index outside the block fails.
bool DecodeUserScheme(std::span<const UserScheme> schemes, int index, const CaptureRecord& record, float coefficient,
                      std::string_view errorText, std::string& resultText);

}  // namespace vireo
