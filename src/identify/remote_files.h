// Remote files as the index reads them: LIRC configurations, Flipper-style .ir files (raw and
// parsed signals) and the kernel's .toml keymaps. Every button becomes levels: LIRC codes through
// our own encoder of lircd's semantics, protocol codes through the known protocols' timings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

struct RemoteButton {
    std::string maker;  // the folder the file lies in
    std::string model;  // the remote's name (LIRC, keymap) or the file's name (Flipper)
    std::string button;
    uint32_t carrierHz = 0;
    std::vector<int32_t> levels;
    // The button as a protocol library code ("NEC1 D=4 S=251 F=8") when the file gives it as a
    // protocol's code (keymaps, parsed Flipper signals, irdb rows): importing the remote generates
    // it through the library. Empty for LIRC's own timings and raw signals.
    std::string code;
};

struct RemoteFileRead {
    std::vector<RemoteButton> buttons;
    bool readable = false;  // false: not a remote file of these kinds, or nothing in it could be sent
};

// irdb-style CSV (functionname, protocol, device, subdevice, function): each row generated
// through the protocol library; the model is the file's name.
RemoteFileRead ReadIrdbRemote(std::string_view text, std::string_view model, std::string_view maker);

// Reads one file (the kind from its text, not its name). `maker` names the folder it lies in.
RemoteFileRead ReadRemoteText(std::string_view text, std::string_view fileName, std::string_view maker);
RemoteFileRead ReadRemoteFile(const std::filesystem::path& file);

// The kernel keymap form: "[[protocols]]" tables with name, protocol, variant and scancodes.
RemoteFileRead ReadKeymapToml(std::string_view text, std::string_view maker);
// Flipper-style .ir: raw signals as they are, parsed ones (NEC, NECext, Samsung32, RC5, RC5X,
// RC6, SIRC, SIRC15, SIRC20) generated.
RemoteFileRead ReadFlipperRemote(std::string_view text, std::string_view model, std::string_view maker);

}  // namespace vireo
