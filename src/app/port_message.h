// The message shown when the sampler's port or a kernel IR receiver cannot be opened. A device
// this user may not open gets the group to join and the command that does it; any other
// failure keeps the plain "cannot open the port" text followed by the device path.
#pragma once

#include <string>

#include "ui/ui_text.h"

namespace vireo {

// `error` is what the port's Open reported (kPortPermissionDenied for a refused device).
std::string PortOpenMessage(const UiTextStore& texts, const std::string& devicePath, const std::string& error);

}  // namespace vireo
