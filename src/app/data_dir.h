// Where the program keeps "history", "lib", "userdef" and ir.ini: next to the executable when
// that directory is writable (a portable copy, or the build tree), otherwise in the user's data
// directory $XDG_DATA_HOME/vireo (by default ~/.local/share/vireo), created on first use.
#pragma once

#include <string>

namespace vireo {

// The directory of the running executable (from /proc/self/exe), without a trailing slash;
// empty when it cannot be found.
std::string ExecutableDirectory();

// The rule itself, with its inputs passed in so it can be tested: exeDir is used when it is a
// writable directory; otherwise xdgDataHome (when set to an absolute path, as the XDG rules
// ask) or home + "/.local/share", followed by "/vireo", which is created with its parents when
// missing. Empty when no directory can be found or created.
std::string ResolveDataDirectory(const std::string& exeDir, const char* xdgDataHome, const char* home);

// The data directory of this process (the rule above with the real executable and environment).
// Computed once and kept.
const std::string& DataDirectory();

// DataDirectory() + "/" + name, e.g. DataFilePath("history").
std::string DataFilePath(const std::string& name);

}  // namespace vireo
