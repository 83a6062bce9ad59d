#include "app/live_source.h"

#include <utility>

#include "app/port_message.h"
#include "sampler/sampler_port.h"
#include "store/number_text.h"

namespace vireo {

LiveSource::LiveSource(const Settings& settings, const UiTextStore& texts, LiveSourceOwner& owner)
    : settings_(settings), texts_(texts), owner_(owner), parser_(static_cast<PacketListener*>(this)) {
    timing_ = CutoffFromText(settings_.sampler.sepTime);
    parser_.SetTiming(timing_);
}

void LiveSource::SetPort(SamplerPort* port) { port_ = port; }

uint32_t LiveSource::CutoffUs() const {
    return CutoffMicroseconds(ParseBoxInteger(settings_.sampler.sepTime).value_or(kDefaultCutoffMs));
}

std::string LiveSource::SelectedDevicePath() const {
    if (settings_.sampler.port < kPortCount) return settings_.sampler.PortPath();
    const std::size_t i = std::size_t(settings_.sampler.port - kPortCount);
    return i < receivers_.size() ? receivers_[i].path : std::string();
}

std::string LiveSource::SwitchOn(bool* on) {
    *on = On();
    if (closed_ || *on) return {};
    // Entries after COM1..COM8 are kernel IR receivers.
    if (settings_.sampler.port >= kPortCount) return SwitchReceiverOn(on);
    if (!port_) return {};
    const std::string path = settings_.sampler.PortPath();
    if (path.empty()) return {};  // no COM entry selected
    std::string error;
    if (!port_->Open(path, &error)) return PortOpenMessage(texts_, path, error);
    SendTiming();
    SendBoardMode();
    *on = true;
    return {};
}

std::string LiveSource::SwitchReceiverOn(bool* on) {
    const std::string path = SelectedDevicePath();
    if (path.empty()) return {};
    std::string error;
    if (!lirc_.Open(path, CutoffUs(), error))
        return error == kPortPermissionDenied
                   ? PortOpenMessage(texts_, path, error)
                   : texts_.Get("sCanNotOpenThePort") + path + (error.empty() ? "" : " (" + error + ")");
    *on = true;
    return {};
}

void LiveSource::SwitchOff() {
    if (port_) port_->Close();
    lirc_.Close();
}

void LiveSource::CutoffChanged() {
    timing_ = CutoffFromText(settings_.sampler.sepTime);
    parser_.SetTiming(timing_);
    lirc_.SetCutoff(CutoffUs());
    SendTiming();
}

void LiveSource::SendTiming() {
    if (!port_ || !port_->IsOpen()) return;
    const auto cmd = TimingCommand(timing_);
    port_->Write(cmd);
}

void LiveSource::SendBoardMode() {
    if (!port_ || !port_->IsOpen()) return;
    const auto cmd = BoardModeCommand(settings_.sampler.boardMode);
    port_->Write(cmd);
}

bool LiveSource::SendSelfTest() {
    if (!port_ || !port_->IsOpen()) return false;
    const auto cmd = SelfTestCommand();
    port_->Write(cmd);
    return true;
}

void LiveSource::ReceiveBytes(std::span<const uint8_t> bytes) {
    if (closed_) return;
    if (owner_.StepRunning() || inParse_) {
        // A step is still running (a nested event loop): keep the bytes for the next poll.
        heldBytes_.insert(heldBytes_.end(), bytes.begin(), bytes.end());
        return;
    }
    if (!heldBytes_.empty()) {
        parser_.Append(heldBytes_);
        heldBytes_.clear();
    }
    parser_.Append(bytes);
    inParse_ = true;
    parser_.ParseOnePacket();
    inParse_ = false;
    // The port went away while this poll's capture was placed.
    ResumeAfterStep();
}

void LiveSource::Lost(const std::string& devicePath, std::span<const uint8_t> lastBytes) {
    if (closed_) return;
    heldBytes_.insert(heldBytes_.end(), lastBytes.begin(), lastBytes.end());
    if (owner_.StepRunning() || inParse_) {
        // Placing a capture cannot start inside another step: the end of the step comes back here.
        lostDevice_ = devicePath;
        return;
    }
    DrainReceived();
    lostDevice_.reset();  // a loss reported again while draining is this one
    if (port_) port_->Close();
    owner_.LiveLost(texts_.Get("sPortLost") + devicePath);
}

void LiveSource::ResumeAfterStep() {
    if (lostDevice_ && !owner_.StepRunning()) Lost(*lostDevice_, {});
}

void LiveSource::DrainReceived() {
    if (!heldBytes_.empty()) {
        parser_.Append(heldBytes_);
        heldBytes_.clear();
    }
    // Each call either waits for more bytes or takes bytes off the front, so this ends.
    inParse_ = true;
    while (!closed_ && parser_.ParseOnePacket().outcome != ParseOutcome::Waiting) {
    }
    inParse_ = false;
}

void LiveSource::PollReceiver() {
    // During a step (a nested event loop) the words wait in the device, nothing is lost.
    if (closed_ || owner_.StepRunning() || !lirc_.IsOpen()) return;
    lirc_.Poll(*this);
}

void LiveSource::OnLircGone(const std::string& reason) {
    owner_.LiveLost(texts_.Get("sPortLost") + SelectedDevicePath() + (reason.empty() ? "" : " (" + reason + ")"));
}

void LiveSource::Close() {
    closed_ = true;
    // The port closes before the receive FIFO goes, so no poll feeds it afterwards.
    if (port_) port_->Close();
    lirc_.Close();
    parser_.Fifo().Clear();
    heldBytes_.clear();
    lostDevice_.reset();
}

}  // namespace vireo
