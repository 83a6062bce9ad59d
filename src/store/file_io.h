// Whole-file reading and the crash-safe replacement of a file. Every file the program writes at
// close (settings, lists, user schemes) goes through WriteFileAtomic, so a crash or a full disk
// while writing leaves the previous file intact instead of a truncated one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vireo {

// The whole file, or nullopt when it is missing, cannot be read or is not a regular file (a
// device or pipe could be endless). At most maxBytes are read;
// a longer file is nullopt as well (the caller's bound on outside input).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path,
                                                   std::size_t maxBytes = SIZE_MAX);

// Writes the bytes to a temporary file next to `path`, flushes it to disk and renames it over
// `path`. On failure the old file is untouched, the temporary file is removed, and the reason
// is stored in *error when given. The new file keeps the permissions of the one it replaces.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                     std::string* error = nullptr);

}  // namespace vireo
