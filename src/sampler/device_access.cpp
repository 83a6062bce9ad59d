/*
 * Stats a device file, tests read and write access with access(2), and resolves the owning group's
 * name; GroupToJoin reuses that lookup to choose a group.
 */
#include "sampler/device_access.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vireo {

DeviceAccess CheckDeviceAccess(const std::string& path) {
    DeviceAccess a;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return a;
    a.exists = true;
    a.readable = ::access(path.c_str(), R_OK) == 0;
    a.writable = ::access(path.c_str(), W_OK) == 0;
    std::vector<char> buf(4096);
    group g{};
    group* found = nullptr;
    if (::getgrgid_r(st.st_gid, &g, buf.data(), buf.size(), &found) == 0 && found && found->gr_name)
        a.group = found->gr_name;
    return a;
}

std::string GroupToJoin(const std::string& path) {
    const std::string group = CheckDeviceAccess(path).group;
    // An empty group (no such file or an unknown gid) and root both fall back to dialout.
    return group.empty() || group == "root" ? "dialout" : group;
}

}  // namespace vireo
