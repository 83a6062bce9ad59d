#include "app/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vireo {

namespace {

bool IsWritableDirectory(const std::string& dir) {
    struct stat st {};
    return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// mkdir -p; true when the directory exists afterwards.
bool MakeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string StripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::string ExecutableDirectory() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    std::string path(buf.data(), static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ResolveDataDirectory(const std::string& exeDir, const char* xdgDataHome, const char* home) {
    if (IsWritableDirectory(exeDir)) return StripTrailingSlashes(exeDir);
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/') {
        base = xdgDataHome;
    } else if (home && home[0] == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    std::string dir = StripTrailingSlashes(base) + "/vireo";
    return MakeDirectories(dir) ? dir : std::string();
}

const std::string& DataDirectory() {
    static const std::string dir = [] {
        const char* home = std::getenv("HOME");
        std::string pwHome;
        if (!home || home[0] != '/') {
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
                pwHome = pw->pw_dir;
                home = pwHome.c_str();
            }
        }
        return ResolveDataDirectory(ExecutableDirectory(), std::getenv("XDG_DATA_HOME"), home);
    }();
    return dir;
}

std::string DataFilePath(const std::string& name) {
    const std::string& dir = DataDirectory();
    return dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
}

}  // namespace vireo
