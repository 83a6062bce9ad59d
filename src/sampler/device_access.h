// What this user may do with a device file (a serial port, a kernel IR receiver), and who may
// do more: what the port-open message and `vireo-decode --list-ports` say when access is missing.
#pragma once

#include <string>

namespace vireo {

struct DeviceAccess {
    bool exists = false;
    bool readable = false;
    bool writable = false;
    std::string group;  // the group that owns the file; empty when unknown
};

// Checked with access(2) for the real user, as an open by this process would be.
DeviceAccess CheckDeviceAccess(const std::string& path);

// The group to join for access to `path`: its owning group when that is a group users join (not
// root), else "dialout", which owns serial ports on Debian.
std::string GroupToJoin(const std::string& path);

}  // namespace vireo
