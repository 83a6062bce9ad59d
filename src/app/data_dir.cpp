/*
 * Chooses, and creates when needed, the folder for the program's data files, computing the answer
 * once per process. ExecutableDirectory feeds ResolveDataDirectory, which prefers the executable's
 * own folder and otherwise falls back to the XDG or home data folder. A folder it has just made is
 * seeded from the executable's folder by AdoptOlderFiles. DataFilePath joins names onto the cached
 * result.
 */
#include "app/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vireo {

namespace {

bool IsWritableDirectory(const std::string& dir) {
    struct stat st {};
    // Creating files in a directory needs search permission as well as write permission, hence
    // X_OK beside W_OK.
    return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// mkdir -p; true when the directory exists afterwards.
bool MakeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting the search at pos + 1 skips a leading slash, so "/a/b" creates "/a" and then
        // "/a/b"; once find gives npos, substr takes the whole path and the loop ends.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        // EEXIST lets existing parents pass; the closing stat still rejects a path that exists as
        // a plain file.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& dir) {
    struct stat st {};
    return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// <prefix>/bin of an installed copy has <prefix>/share/vireo beside it. That folder belongs to
// the package, not to a user, even where the user may write to it (root may write to /usr/bin).
bool IsInstalledProgramFolder(const std::string& exeDir) { return IsDirectory(exeDir + "/../share/vireo"); }

// A data folder made just now starts with the files an older version kept in the program's
// folder: copied, never moved, so that copy still has them.
void AdoptOlderFiles(const std::string& exeDir, const std::string& dataDir) {
    if (!IsDirectory(exeDir)) return;
    namespace fs = std::filesystem;
    for (const char* name : kDataFileNames) {
        const fs::path from = fs::path(exeDir) / name;
        std::error_code ec;
        if (!fs::is_regular_file(from, ec)) continue;
        const fs::path to = fs::path(dataDir) / name;
        const fs::path part = fs::path(dataDir) / (std::string(name) + ".part");
        // Copies to a ".part" name and renames only when the target is absent, so a file already
        // in the data folder is never overwritten; the remove clears any leftover part either way.
        if (fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec) && !fs::exists(to, ec))
            fs::rename(part, to, ec);
        fs::remove(part, ec);
    }
}

std::string StripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::string ExecutableDirectory() {
    std::vector<char> buf(4096);
    // readlink adds no terminator, so the path is built from the returned length; "/vireo" yields
    // "/".
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    std::string path(buf.data(), static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ResolveDataDirectory(const std::string& exeDir, const char* xdgDataHome, const char* home) {
    if (IsWritableDirectory(exeDir) && !IsInstalledProgramFolder(exeDir)) return StripTrailingSlashes(exeDir);
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/') {
        base = xdgDataHome;
    } else if (home && home[0] == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    std::string dir = StripTrailingSlashes(base) + "/vireo";
    // Checked before creation, so older files are adopted only into a folder this call has made.
    const bool isNew = !IsDirectory(dir);
    if (!MakeDirectories(dir)) return {};
    if (isNew) AdoptOlderFiles(StripTrailingSlashes(exeDir), dir);
    return dir;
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
    // An empty data folder leaves the bare name, relative to the working directory; the "/" case
    // avoids a double slash.
    return dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
}

}  // namespace vireo
