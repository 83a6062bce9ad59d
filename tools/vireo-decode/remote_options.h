// The options for exports to remote tools and for naming the remote that sent a capture, kept
// apart from the other options so each group stays in a file of its own.
#pragma once

#include <string>

#include "cli_options.h"
#include "interchange/remote_formats.h"

namespace vireo::cli {

// "lircd, broadlink, ..., irdb".
std::string RemoteFormatList();
// The usage lines of these options.
std::string RemoteUsageText();
// Reads the option at argv[i] when it is one of these: 1 when read (i moved past its value),
// -1 when refused (error set), 0 when it is none of them.
int ParseRemoteOption(int argc, char** argv, int& i, Options& out, std::string& error);

}  // namespace vireo::cli
