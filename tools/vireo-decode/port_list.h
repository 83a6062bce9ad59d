// vireo-decode --list-ports: the program's eight serial ports COM1..COM8 with the device each
// maps to (ir.ini's [Ports] in the data folder), the kernel IR receivers LIRC0.., and the other
// serial devices present (USB adapters) that could be mapped; for each, whether it exists and
// whether this user may read and write it, with the group to join when not.
#pragma once

#include <ostream>
#include <string>

namespace vireo::cli {

// Writes the list for the ports of `iniPath` (defaults when it is missing) and the devices of
// `devDir`. Returns the exit status: 0.
int ListPorts(std::ostream& out, const std::string& iniPath, const std::string& devDir = "/dev");

}  // namespace vireo::cli
