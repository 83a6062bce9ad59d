/*
 * Builds the place list in a fixed order: home, then the data folder unless it is the home folder,
 * then each mount root's subfolders sorted by path, and finally "/".
 */
#include "app/file_places.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vireo {

namespace {

namespace fs = std::filesystem;

bool IsDir(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::vector<std::string> SubFolders(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // An unreadable root, or a failed step, ends the listing quietly and keeps what was found so
    // far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<Place> ListPlaces(const std::string& home, const std::string& dataDir, const std::string& user,
                              const std::vector<std::string>& mountRoots) {
    std::vector<Place> places;
    if (IsDir(home)) places.push_back({PlaceKind::Home, home});
    if (IsDir(dataDir) && dataDir != home) places.push_back({PlaceKind::Data, dataDir});
    for (const std::string& root : mountRoots) {
        for (const std::string& dir : SubFolders(root)) {
            // Only in the first root is the folder named after the user replaced by its own
            // subfolders, so with the default roots /media/<user>/STICK appears as a volume rather
            // than /media/<user>.
            if (!user.empty() && fs::path(dir).filename() == user && root == mountRoots.front()) {
                for (const std::string& vol : SubFolders(dir)) places.push_back({PlaceKind::Volume, vol});
                continue;
            }
            places.push_back({PlaceKind::Volume, dir});
        }
    }
    places.push_back({PlaceKind::Root, "/"});
    return places;
}

}  // namespace vireo
