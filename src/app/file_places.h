// The places of the file tab's box (where the drive box of older versions stood): the home
// folder, the program's data folder, mounted volumes under /media and /mnt, and the root.
#pragma once

#include <string>
#include <vector>

namespace vireo {

enum class PlaceKind { Home, Data, Volume, Root };

struct Place {
    PlaceKind kind;
    std::string path;
};

// Volumes are the folders directly in each mount root, except that a folder named after the
// user in /media (where desktops mount removable media) stands for the folders inside it.
// Missing folders are left out; the root is always there.
std::vector<Place> ListPlaces(const std::string& home, const std::string& dataDir, const std::string& user,
                              const std::vector<std::string>& mountRoots = {"/media", "/mnt"});

}  // namespace vireo
