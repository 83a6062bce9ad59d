// The live source: captures as they happen, from the sampler board on a serial port or from a
// kernel IR receiver (the entries of the port list after COM1..COM8). It holds the port, the
// receiver, the packet parser with its receive FIFO, the cut-off timing, the bytes that came
// while a capture step ran and a device lost meanwhile; it switches the source on and off and
// sends the board its commands.
//
// A capture goes to the owner (the session), which runs it as a step. While a step runs nothing
// new may start: bytes wait for the next poll, a lost device is handled once the step ended.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/settings.h"
#include "sampler/lirc_receiver.h"
#include "sampler/packet_parser.h"
#include "sampler/sampler_commands.h"
#include "sampler/sampler_port.h"
#include "ui/ui_text.h"

namespace vireo {

// What the live source needs from its owner.
class LiveSourceOwner {
public:
    virtual ~LiveSourceOwner() = default;
    // A capture step is running: nothing new may start.
    virtual bool StepRunning() const = 0;
    // A new capture (level durations in microseconds).
    virtual void LiveCapture(std::span<const int32_t> levels) = 0;
    // The source went off by itself; `message` tells the user why.
    virtual void LiveLost(const std::string& message) = 0;
};

class LiveSource : private PacketListener, private LircCaptureListener {
public:
    // The settings (port, port paths, board mode, cut-off text) and texts are the session's;
    // all three must outlive the source.
    LiveSource(const Settings& settings, const UiTextStore& texts, LiveSourceOwner& owner);

    void SetPort(SamplerPort* port);  // may be null (no sampler); must outlive it

    // On: the sampler's port is open, or a kernel IR receiver.
    bool On() const { return (port_ && port_->IsOpen()) || lirc_.IsOpen(); }
    bool ReceiverOn() const { return lirc_.IsOpen(); }
    const CutoffTiming& Timing() const { return timing_; }
    // The cut-off time in microseconds, as typed (32 ms when the text is no number).
    uint32_t CutoffUs() const;

    // Switches on the selected entry (opens the port and sends timing and board mode, or opens
    // the receiver). Returns "" when it is on, else the message for the user ("" too when
    // nothing is selected).
    std::string SwitchOn(bool* on);
    void SwitchOff();
    // The settings' cut-off text or board mode changed: applied, and sent when the port is open.
    void CutoffChanged();
    void BoardModeChanged() { SendBoardMode(); }
    void SendTiming();
    void SendBoardMode();
    bool SendSelfTest();  // false when the port is not open

    // One poll's bytes from the port: appended to the receive FIFO and one packet parsed.
    void ReceiveBytes(std::span<const uint8_t> bytes);
    // The device went away: every complete packet among the bytes already received (held, in
    // the FIFO, and `lastBytes`) is parsed and placed first, then the port closes and the owner
    // hears why. During a step this waits for ResumeAfterStep.
    void Lost(const std::string& devicePath, std::span<const uint8_t> lastBytes);
    // A step ended: a loss that came during it is handled now.
    void ResumeAfterStep();
    // The kernel receiver's words, every 10 ms while it is on (not during a step).
    void PollReceiver();
    // Closes everything for good; the FIFO and what waited are dropped.
    void Close();

    // ---- kernel IR receivers: entries of the port list after COM1..COM8
    void SetReceivers(std::vector<LircDevice> receivers) { receivers_ = std::move(receivers); }
    const std::vector<LircDevice>& Receivers() const { return receivers_; }
    // The device the selected port entry opens ("" when none).
    std::string SelectedDevicePath() const;

private:
    std::string SwitchReceiverOn(bool* on);
    void DrainReceived();
    // PacketListener
    void OnLevels(std::span<const int32_t> levels) override { owner_.LiveCapture(levels); }
    void OnSendTimingRequested() override { SendTiming(); }
    // LircCaptureListener: the same road as a sampler packet; the carrier is estimated from the
    // levels like any other.
    void OnLircCapture(std::span<const int32_t> levels, uint32_t /*carrierHz*/) override { owner_.LiveCapture(levels); }
    void OnLircGone(const std::string& reason) override;

    const Settings& settings_;
    const UiTextStore& texts_;
    LiveSourceOwner& owner_;
    SamplerPort* port_ = nullptr;
    LircReceiver lirc_;
    std::vector<LircDevice> receivers_;
    PacketParser parser_;
    CutoffTiming timing_;
    bool closed_ = false;
    bool inParse_ = false;
    std::vector<uint8_t> heldBytes_;  // a poll's bytes that came during a step
    std::optional<std::string> lostDevice_;  // the port went away during a step
};

}  // namespace vireo
