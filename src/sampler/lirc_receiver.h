// A Linux kernel IR receiver as a second live source beside the sampler: its LIRC character
// device (/dev/lirc0 ...) read in mode2, where every 32-bit word is a pulse, a space, a timeout
// or a carrier report. Complete captures (level durations in microseconds, first a burst) go to a
// listener, which hands them to the capture road as the sampler's packets are.
//
// A FIFO or a regular file of mode2 words is read the same way (the device controls are then
// skipped), which is how the tests and a demo drive it without hardware.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vireo {

// One receiver for the port box: "LIRC0" and "/dev/lirc0".
struct LircDevice {
    std::string label;
    std::string path;
};

// The lirc* character devices of `devDir`, by number.
std::vector<LircDevice> ListLircReceivers(const std::string& devDir = "/dev");
// "/dev/lirc3" for "LIRC3" (letters in any case); "" when the label is not LIRC and a number.
std::string LircDevicePath(std::string_view label, const std::string& devDir = "/dev");

class LircCaptureListener {
public:
    virtual ~LircCaptureListener() = default;
    // A complete capture: at most 1024 levels, first a burst; carrierHz 0 when the driver gave
    // no carrier report for it.
    virtual void OnLircCapture(std::span<const int32_t> levels, uint32_t carrierHz) = 0;
    // The device went away or could not be read any more; the receiver has closed it.
    virtual void OnLircGone(const std::string& reason) = 0;
};

class LircReceiver {
public:
    LircReceiver() = default;
    ~LircReceiver();
    LircReceiver(const LircReceiver&) = delete;
    LircReceiver& operator=(const LircReceiver&) = delete;

    // Opens `path` without blocking. On a character device: asks for its features, refuses one
    // that cannot record mode2, switches it to mode2, sets its timeout to the cut-off (clamped to
    // what the driver allows) where it can, and turns on carrier reports where it offers them.
    // On a FIFO or a regular file these controls are skipped. False with a reason on failure
    // (nothing stays open).
    bool Open(const std::string& path, uint32_t cutoffUs, std::string& error);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The descriptor to watch for readability (e.g. with a socket notifier); -1 when closed.
    int Fd() const { return fd_; }
    // Whether the open path is a character device (then the controls applied).
    bool IsDevice() const { return device_; }
    // LIRC_GET_FEATURES of the device; 0 for a FIFO or file.
    uint32_t Features() const { return features_; }
    // Whether the driver took the cut-off as its own timeout.
    bool DriverTimeout() const { return driverTimeout_; }

    // A new cut-off (the settings' cut-off time in us): ends captures at longer spaces from now
    // on and, on a device that can, becomes its timeout.
    void SetCutoff(uint32_t cutoffUs);

    // Reads every word available now and hands over the captures they complete. A capture ends at
    // a timeout word, at a space longer than the cut-off, at the end of a FIFO's or file's data,
    // and, on a device whose driver sets no timeout, when no word came for longer than the
    // cut-off. A read error (or the end of data) on a character device closes the receiver and
    // reports it gone. Returns the number of captures handed over.
    int Poll(LircCaptureListener& listener);

    // One mode2 word, as Poll applies each word it reads.
    void FeedWord(uint32_t word, LircCaptureListener& listener);
    // Ends the capture being collected, if any, and hands it over.
    void EndCapture(LircCaptureListener& listener);

private:
    void ApplyTimeout();

    int fd_ = -1;
    bool device_ = false;
    uint32_t features_ = 0;
    bool driverTimeout_ = false;
    uint32_t cutoffUs_ = 32000;
    std::vector<uint8_t> partial_;  // bytes of a word not yet complete
    std::vector<int32_t> levels_;  // the capture being collected
    bool full_ = false;  // it reached 1024 levels; further levels are dropped
    uint32_t carrierHz_ = 0;
    int delivered_ = 0;
    std::chrono::steady_clock::time_point lastWord_{};
};

}  // namespace vireo
