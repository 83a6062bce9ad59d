// The files opened last, newest first, for the open menu's "recent files" (ir.ini, section
// "Files", keys "Recent1".."Recent5"; an empty key is no entry).
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vireo {

inline constexpr std::size_t kRecentFileCount = 5;
using RecentFiles = std::array<std::string, kRecentFileCount>;

// Puts the file (made absolute) first; an entry for the same file moves up instead of
// repeating, and the oldest falls off a full list.
void RememberRecentFile(RecentFiles& files, const std::string& path);
// The entries in order, without the empty ones.
std::size_t RecentFileCount(const RecentFiles& files);

}  // namespace vireo
