/*
 * Keeps the fixed-size recent-files array: remembering normalises the path, removes blanks and the
 * same path, and puts it first.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vireo {

void RememberRecentFile(RecentFiles& files, const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
    // When the path cannot be made absolute, the text given is kept unchanged.
    if (ec) full = path;
    // Drop the empty entries and this file, then put it first.
    auto end =
        std::remove_if(files.begin(), files.end(), [&full](const std::string& f) { return f.empty() || f == full; });
    std::fill(end, files.end(), std::string());
    // The last slot is rotated to the front and overwritten: it is a blank when anything was
    // removed, otherwise the oldest entry. Remembering c in [a,b,c,d,e] gives [a,b,d,e,""], then
    // ["",a,b,d,e], then [c,a,b,d,e].
    std::rotate(files.begin(), files.end() - 1, files.end());
    files[0] = full;
}

std::size_t RecentFileCount(const RecentFiles& files) {
    return std::size_t(std::count_if(files.begin(), files.end(), [](const std::string& f) { return !f.empty(); }));
}

}  // namespace vireo
