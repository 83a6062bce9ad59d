// Where the program keeps "history", "lib", "userdef" and ir.ini: next to the executable when
// that directory is writable and is no installed copy's (a portable copy, or the build tree),
// otherwise in the user's data directory $XDG_DATA_HOME/vireo (by default ~/.local/share/vireo),
// created on first use with copies of the files older versions kept next to the executable.
#pragma once

#include <string>

namespace vireo {

// The files of the data directory that hold what the user kept.
inline constexpr const char* kDataFileNames[] = {"ir.ini", "history", "lib", "userdef"};

// The directory of the running executable (from /proc/self/exe), without a trailing slash;
// empty when it cannot be found.
std::string ExecutableDirectory();

// The rule itself, with its inputs passed in so it can be tested: exeDir is used when it is a
// writable directory without an installed share directory beside it (exeDir/../share/vireo);
// otherwise xdgDataHome (when set to an absolute path, as the XDG rules ask) or home +
// "/.local/share", followed by "/vireo", which is created with its parents when missing. A
// directory created here receives a copy of each of kDataFileNames that exeDir holds. Empty
// when no directory can be found or created.
std::string ResolveDataDirectory(const std::string& exeDir, const char* xdgDataHome, const char* home);

// The data directory of this process (the rule above with the real executable and environment).
// Computed once and kept.
const std::string& DataDirectory();

// DataDirectory() + "/" + name, e.g. DataFilePath("history").
std::string DataFilePath(const std::string& name);

}  // namespace vireo
