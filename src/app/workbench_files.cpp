// Capture files on the workbench: opening a ".wir" file into the lanes, saving a lane through
// the save menu or by dropping it on the file list.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "app/workbench.h"
#include "store/capture_file.h"
#include "store/file_io.h"

namespace vireo {

namespace {

// A text of signals is small; anything larger is no such file.
constexpr std::size_t kMaxSignalFileBytes = 1u << 20;

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool HasWirSuffix(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".wir";
}

// Why a file in a signal format cannot be opened ("" when it is no signal file at all): too
// large for a signal text, or nothing its reader could take. Such a file is never read as a
// binary capture instead.
std::string SignalFileRefusal(const std::string& path, uint32_t cutoffUs) {
    const int fd = OpenRegularForReading(path);
    if (fd < 0) return {};
    std::string head(64 * 1024, '\0');
    ssize_t got = 0;
    for (ssize_t n; std::size_t(got) < head.size() && (n = ::read(fd, head.data() + got, head.size() - got)) > 0;)
        got += n;
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    ::close(fd);
    head.resize(std::size_t(std::max<ssize_t>(got, 0)));
    const auto format = DetectIrFormat(head);
    if (!format) return {};
    if (sized && std::size_t(st.st_size) > kMaxSignalFileBytes)
        return path + ": " + std::to_string(st.st_size) + " bytes, more than a signal file holds (" +
               std::to_string(kMaxSignalFileBytes) + ")";
    const ReadResult file = ReadFileChecked(path, kMaxSignalFileBytes);
    if (file.status != ReadStatus::Ok) return path + ": " + file.reason;
    const IrReadResult read = ReadIrText(
        *format, std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), cutoffUs);
    if (!read.items.empty()) return {};
    return path + ": " + (read.errors.empty() ? std::string("no signal") : read.errors.front().Text());
}

}  // namespace

bool Workbench::OpenCaptureFile(const std::string& path, int lane) {
    if (closed_ || lane < -1 || lane >= kLaneCount) return false;
    // A file that went away since the list showed it is simply not there any more.
    if (!Exists(path)) return false;
    // Capture files end in ".wir"; anything else may be a signal in another program's format
    // (a capture file's reader takes any bytes, so that is tried first).
    if (!HasWirSuffix(path)) {
        if (OpenSignalFile(path, lane)) return true;
        // A signal file its reader refused is not a capture file either: the reader says why.
        const std::string why = SignalFileRefusal(path, CutoffUs());
        if (!why.empty()) {
            listener_->ShowMessage(FillIn(texts_.Get("sSignalNotRead"), {why}));
            return false;
        }
    }
    CaptureRecord rec;
    std::string error;
    if (!ReadCaptureFile(path, rec, &error)) {
        listener_->ShowMessage(FillIn(texts_.Get("sCannotOpenFile"), {path, error}));
        return false;
    }
    if (lane >= 0) {
        road_.Lane(lane).mode = SourceMode::File;
        settings_.channelMode[std::size_t(lane)] = SourceMode::File;
    }
    PlaceFileRecord(rec);
    return true;
}

bool Workbench::OpenSignalFile(const std::string& path, int lane) {
    const ReadResult file = ReadFileChecked(path, kMaxSignalFileBytes);
    if (file.status != ReadStatus::Ok) return false;
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    const auto format = DetectIrFormat(text);
    if (!format) return false;
    const IrReadResult read = ReadIrText(*format, text, CutoffUs());
    if (read.items.empty()) return false;
    if (lane >= 0) {
        road_.Lane(lane).mode = SourceMode::File;
        settings_.channelMode[std::size_t(lane)] = SourceMode::File;
    }
    PlaceFileRecord(NewCapture(read.items.front().levels));
    // The first signal is placed; the file tab lists them all, and the user is told how many more.
    if (read.items.size() > 1) {
        openedSignals_ = read.items;
        openedSignalsFile_ = path;
        listener_->OpenedSignalsChanged();
        listener_->ShowMessage(FillIn(texts_.Get("sMoreSignalsInFile"), {path, std::to_string(read.items.size() - 1)}));
    }
    return true;
}

bool Workbench::PlaceOpenedSignal(std::size_t index) {
    if (index >= openedSignals_.size()) return false;
    PlaceFileRecord(NewCapture(openedSignals_[index].levels));
    return true;
}

bool Workbench::SaveLaneToFile(int lane, const std::string& path) {
    if (lane < 0 || lane >= kLaneCount || road_.Lane(lane).capture.count == 0) return false;
    std::string error;
    if (path.empty() || !WriteCaptureFile(path, road_.Lane(lane).capture, &error)) {
        listener_->ShowMessage(texts_.Get("sSaveFailed"));
        return false;
    }
    return true;
}

std::string Workbench::SaveLaneByDrop(int lane, const std::string& dir) {
    if (lane < 0 || lane >= kLaneCount) return {};
    road_.SetMenuChannel(lane);
    const Channel& ch = road_.Lane(lane);
    std::string error;
    std::string written;
    if (!dir.empty()) written = SaveByDrop(dir, ch.protocolName, ch.customCode, ch.keyCode, ch.capture, &error);
    if (written.empty()) listener_->ShowMessage(texts_.Get("sSaveFailed"));
    return written;
}

}  // namespace vireo
