// The device the sampler is on, as the rest of the program sees it: the workbench decides when
// to open, close and write; the window's serial link is the real one, a test may use its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vireo {

// What Open puts into *error when the device is there but this user may not open it (EACCES,
// usually a serial port of the group dialout): the caller then says how to get access.
inline constexpr std::string_view kPortPermissionDenied = "permission denied";

class SamplerPort {
public:
    virtual ~SamplerPort() = default;
    // Opens the device; false, with a reason in *error (may be null), when it cannot be opened.
    virtual bool Open(const std::string& devicePath, std::string* error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Queues the bytes for sending; never waits.
    virtual void Write(std::span<const uint8_t> bytes) = 0;
};

}  // namespace vireo
