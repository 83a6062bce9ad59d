/*
 * Prints the --list-ports table. It shows each of the kPortCount COM ports with its device from
 * the settings and its access state, then the LIRC receivers, which need reading only. Last come
 * the serial device files in devDir that no port maps to, sorted, each marked "(not mapped)",
 * followed by a hint naming the first of them. It always returns 0.
 */
#include "port_list.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/settings.h"
#include "sampler/device_access.h"
#include "sampler/lirc_receiver.h"

namespace vireo::cli {

namespace {

// Serial devices a sampler may sit on besides the mapped ones: USB adapters and CDC devices.
bool IsSerialDeviceName(std::string_view name) {
    return name.starts_with("ttyUSB") || name.starts_with("ttyACM") || name.starts_with("rfcomm");
}

std::string State(const std::string& path, bool needsWrite) {
    const DeviceAccess a = CheckDeviceAccess(path);
    if (!a.exists) return "missing";
    // Ports need both reading and writing, receivers only reading; anything short of that suggests
    // the group to join.
    if (a.readable && (a.writable || !needsWrite)) return needsWrite ? "readable and writable" : "readable";
    return "no access: join the group " + GroupToJoin(path) + " (sudo usermod -aG " + GroupToJoin(path) +
           " $USER, then log in again)";
}

void Line(std::ostream& out, const std::string& label, const std::string& path, const std::string& state) {
    std::string l = label, p = path;
    // The label is padded to at least 7 characters and always followed by at least one space;
    // "COM1" becomes 7 characters, while a longer label gets a single space. Paths are padded the
    // same way to 16.
    l.resize(std::max<std::size_t>(l.size() + 1, 7), ' ');
    p.resize(std::max<std::size_t>(p.size() + 1, 16), ' ');
    out << l << p << state << '\n';
}

}  // namespace

int ListPorts(std::ostream& out, const std::string& iniPath, const std::string& devDir) {
    const Settings settings = LoadSettings(iniPath);
    out << "port   device          state\n";
    std::set<std::string> mapped;
    for (int i = 0; i < kPortCount; ++i) {
        const std::string& path = settings.sampler.portPaths[std::size_t(i)];
        mapped.insert(path);
        Line(out, "COM" + std::to_string(i + 1), path, State(path, true));
    }
    for (const LircDevice& d : ListLircReceivers(devDir)) Line(out, d.label, d.path, State(d.path, false));

    std::vector<std::string> others;
    std::error_code ec;
    // The error_code form stops at the first error without throwing, so an unreadable or missing
    // devDir just lists no extra devices.
    for (std::filesystem::directory_iterator it(devDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A device counts as mapped only when its full path string equals a port's path exactly.
        if (IsSerialDeviceName(name) && !mapped.count(it->path().string())) others.push_back(it->path().string());
    }
    std::sort(others.begin(), others.end());
    for (const std::string& path : others) Line(out, "-", path, State(path, true) + " (not mapped)");
    if (!others.empty())
        out << "Map a device to a port in the [Ports] section of " << iniPath << ", e.g. COM1=" << others.front()
            << "\n";
    return 0;
}

}  // namespace vireo::cli
