// What every input of vireo-decode produces, in order: captures (as the program would hold
// them) and events (such as the sampler asking for the timing command). Each input reader
// pushes into a CaptureSink; the output side implements it.
#pragma once

#include <string>
#include <string_view>

#include "store/capture_record.h"

namespace vireo::cli {

struct CaptureItem {
    std::string source;  // the input it came from (the file name as given)
    CaptureRecord record;  // count <= 1024
    bool stored = false;  // read from a capture file or a record list: its name and stamp are shown
    uint32_t carrierHz = 0;  // the carrier its input gave (Pronto, mode2, Flipper); 0 when none
};

class CaptureSink {
public:
    virtual ~CaptureSink() = default;
    virtual void OnCapture(const CaptureItem& item) = 0;
    // An event of the input, e.g. "send-timing".
    virtual void OnEvent(std::string_view event) = 0;
    // An event that belongs to one input, e.g. "no-capture" for a container without a capture.
    virtual void OnSourceEvent(const std::string& source, std::string_view event) {
        (void)source;
        OnEvent(event);
    }
};

// Opens an input path for reading, where "-" is standard input (descriptor 0). -1 (with a reason)
// when it cannot be opened or is a directory; the caller closes any other descriptor.
int OpenInput(const std::string& path, std::string& error);
// Reads a whole file into bytes. False (with a reason) when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);
// The same for an input path, where "-" is standard input.
bool ReadInputBytes(const std::string& path, std::string& bytes, std::string& error);

}  // namespace vireo::cli
