// Lanes and files: capture files opened into the lanes and saved from them (the save menu, a lane
// dropped on the file list), and signals as text in the formats other IR tools speak.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "app/lane_actions.h"
#include "app/session.h"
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

void LaneActions::UseForFiles(int lane) {
    if (lane < 0) return;
    s_.road_.Lane(lane).mode = SourceMode::File;
    s_.settings_.view.channelMode[std::size_t(lane)] = SourceMode::File;
}

void LaneActions::PlaceFileRecord(const CaptureRecord& record) { s_.PlaceRecord(SourceMode::File, record); }

bool LaneActions::PlaceGeneratedCapture(std::span<const int32_t> levels, int lane) {
    if (s_.closed_ || levels.empty() || lane < -1 || lane >= kLaneCount) return false;
    UseForFiles(lane);
    PlaceFileRecord(NewCapture(levels));
    return true;
}

bool LaneActions::OpenCaptureFile(const std::string& path, int lane) {
    if (s_.closed_ || lane < -1 || lane >= kLaneCount) return false;
    // A file that went away since the list showed it is simply not there any more.
    if (!Exists(path)) return false;
    // Capture files end in ".wir"; anything else may be a signal in another program's format
    // (a capture file's reader takes any bytes, so that is tried first).
    if (!HasWirSuffix(path)) {
        if (OpenSignalFile(path, lane)) {
            RememberRecentFile(s_.settings_.window.recentFiles, path);
            return true;
        }
        // A signal file its reader refused is not a capture file either: the reader says why.
        const std::string why = SignalFileRefusal(path, s_.live_.CutoffUs());
        if (!why.empty()) {
            s_.Message(FillIn(s_.texts_.Get("sSignalNotRead"), {why}));
            return false;
        }
    }
    CaptureRecord rec;
    std::string error;
    if (!ReadCaptureFile(path, rec, &error)) {
        s_.Message(FillIn(s_.texts_.Get("sCannotOpenFile"), {path, error}));
        return false;
    }
    UseForFiles(lane);
    PlaceFileRecord(rec);
    RememberRecentFile(s_.settings_.window.recentFiles, path);
    return true;
}

bool LaneActions::OpenRecentFile(std::size_t index) {
    const RecentFiles& files = s_.settings_.window.recentFiles;
    if (index >= files.size() || files[index].empty()) return false;
    const std::string path = files[index];
    // Into the lanes that show files, as the file list opens them; lane 1 when none does.
    int lane = 0;
    for (int i = 0; i < kLaneCount; ++i)
        if (s_.road_.Lane(i).mode == SourceMode::File) lane = -1;
    if (!Exists(path)) {
        s_.Message(FillIn(s_.texts_.Get("sCannotOpenFile"), {path, s_.texts_.Get("sRecentFileGone")}));
        return false;
    }
    return OpenCaptureFile(path, lane);
}

bool LaneActions::OpenSignalFile(const std::string& path, int lane) {
    const ReadResult file = ReadFileChecked(path, kMaxSignalFileBytes);
    if (file.status != ReadStatus::Ok) return false;
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    const auto format = DetectIrFormat(text);
    if (!format) return false;
    const IrReadResult read = ReadIrText(*format, text, s_.live_.CutoffUs());
    if (read.items.empty()) return false;
    UseForFiles(lane);
    PlaceFileRecord(NewCapture(read.items.front().levels));
    // The first signal is placed; the file tab lists them all, and the user is told how many more.
    if (read.items.size() > 1) {
        openedSignals_ = read.items;
        openedSignalsFile_ = path;
        s_.Notify(change::kOpenedSignals);
        s_.Message(FillIn(s_.texts_.Get("sMoreSignalsInFile"), {path, std::to_string(read.items.size() - 1)}));
    }
    return true;
}

bool LaneActions::PlaceOpenedSignal(std::size_t index) {
    if (index >= openedSignals_.size()) return false;
    PlaceFileRecord(NewCapture(openedSignals_[index].levels));
    return true;
}

bool LaneActions::SaveLaneToFile(int lane, const std::string& path) {
    if (lane < 0 || lane >= kLaneCount || s_.road_.Lane(lane).capture.count == 0) return false;
    std::string error;
    if (path.empty() || !WriteCaptureFile(path, s_.road_.Lane(lane).capture, &error)) {
        s_.Message(s_.texts_.Get("sSaveFailed"));
        return false;
    }
    return true;
}

std::string LaneActions::SaveLaneByDrop(int lane, const std::string& dir) {
    if (lane < 0 || lane >= kLaneCount) return {};
    s_.road_.SetMenuLane(lane);
    const Channel& ch = s_.road_.Lane(lane);
    std::string error;
    std::string written;
    if (!dir.empty()) written = SaveByDrop(dir, ch.protocolName, ch.customCode, ch.keyCode, ch.capture, &error);
    if (written.empty()) s_.Message(s_.texts_.Get("sSaveFailed"));
    return written;
}

// ---------------------------------------------------------------- text formats

std::string LaneActions::LaneText(int lane, IrFormat format) const {
    if (lane < 0 || lane >= kLaneCount) return {};
    const Channel& ch = s_.road_.Lane(lane);
    if (ch.capture.count == 0) return {};
    const IrSignal signal = SignalFromCapture(ch.capture, CarrierHzFromKHz(ch.carrierKHz));
    return WriteIrText(format, std::span(&signal, 1));
}

bool LaneActions::ExportLane(int lane, IrFormat format, const std::string& path) {
    const std::string text = LaneText(lane, format);
    if (text.empty()) return false;
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (WriteFileAtomic(path, std::span(bytes, text.size()), &error)) return true;
    s_.Message(s_.texts_.Get("sSaveFailed") + "\n" + error);
    return false;
}

bool LaneActions::PlaceSignalText(std::string_view text) {
    const auto format = DetectIrFormat(text);
    if (!format) {
        s_.Message(s_.texts_.Get("sNoSignalInText"));
        return false;
    }
    const IrReadResult read = ReadIrText(*format, text, s_.live_.CutoffUs());
    if (read.items.empty()) {
        std::string why;
        for (const IrReadError& e : read.errors) why += (why.empty() ? "" : "\n") + e.Text();
        s_.Message(FillIn(s_.texts_.Get("sSignalNotRead"), {why}));
        return false;
    }
    PlaceFileRecord(NewCapture(read.items.front().levels));
    return true;
}

}  // namespace vireo
