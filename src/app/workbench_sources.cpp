// The workbench's other ways in and out: kernel IR receivers as a live source beside the
// sampler, and signals as text in the formats other IR tools speak.
#include <utility>

#include "app/port_message.h"
#include "app/workbench.h"
#include "sampler/sampler_port.h"
#include "store/file_io.h"

namespace vireo {

// ---------------------------------------------------------------- kernel IR receivers

void Workbench::SetReceivers(std::vector<LircDevice> receivers) { receivers_ = std::move(receivers); }

std::string Workbench::SelectedDevicePath() const {
    if (settings_.port < kPortCount) return settings_.PortPath();
    const std::size_t i = std::size_t(settings_.port - kPortCount);
    return i < receivers_.size() ? receivers_[i].path : std::string();
}

uint32_t Workbench::CutoffUs() const {
    return CutoffMicroseconds(ParseBoxInteger(settings_.sepTime).value_or(kDefaultCutoffMs));
}

bool Workbench::SwitchReceiverOn() {
    const std::string path = SelectedDevicePath();
    if (path.empty()) return false;
    std::string error;
    if (!lirc_.Open(path, CutoffUs(), error)) {
        listener_->ShowMessage(error == kPortPermissionDenied ? PortOpenMessage(texts_, path, error)
                                                              : texts_.Get("sCanNotOpenThePort") + path +
                                                                    (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    listener_->SamplerSwitchChanged(true);
    return true;
}

void Workbench::PollReceiver() {
    // During a step (a nested event loop) the words wait in the device, nothing is lost.
    if (closed_ || inStep_ || !lirc_.IsOpen()) return;
    lirc_.Poll(*this);
}

void Workbench::OnLircCapture(std::span<const int32_t> levels, uint32_t /*carrierHz*/) {
    // The same road as a sampler packet; the carrier is estimated from the levels like any other.
    AcceptLevelsStep(levels);
}

void Workbench::OnLircGone(const std::string& reason) {
    listener_->SamplerSwitchChanged(false);
    listener_->ShowMessage(texts_.Get("sPortLost") + SelectedDevicePath() +
                           (reason.empty() ? "" : " (" + reason + ")"));
}

// ---------------------------------------------------------------- text formats

std::string Workbench::LaneText(int lane, IrFormat format) const {
    if (lane < 0 || lane >= kLaneCount) return {};
    const Channel& ch = road_.Lane(lane);
    if (ch.capture.count == 0) return {};
    const IrSignal signal = SignalFromCapture(ch.capture, CarrierHzFromKHz(ch.carrierKHz));
    return WriteIrText(format, std::span(&signal, 1));
}

bool Workbench::ExportLane(int lane, IrFormat format, const std::string& path) {
    const std::string text = LaneText(lane, format);
    if (text.empty()) return false;
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (WriteFileAtomic(path, std::span(bytes, text.size()), &error)) return true;
    listener_->ShowMessage(texts_.Get("sSaveFailed") + "\n" + error);
    return false;
}

bool Workbench::PlaceSignalText(std::string_view text) {
    const auto format = DetectIrFormat(text);
    if (!format) {
        listener_->ShowMessage(texts_.Get("sNoSignalInText"));
        return false;
    }
    const IrReadResult read = ReadIrText(*format, text, CutoffUs());
    if (read.items.empty()) {
        std::string why;
        for (const IrReadError& e : read.errors) why += (why.empty() ? "" : "\n") + e.Text();
        listener_->ShowMessage(FillIn(texts_.Get("sSignalNotRead"), {why}));
        return false;
    }
    const CaptureRecord record = NewCapture(read.items.front().levels);
    PlaceFileRecord(record);
    return true;
}

}  // namespace vireo
