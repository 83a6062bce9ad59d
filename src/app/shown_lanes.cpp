/*
 * Turns the lanes' captures into the bytes of the shown-lanes file and back, writes or removes
 * that file, and appends time-stamped lines to the data folder's log. ShownLanesBytes and
 * WriteShownLanes work as a pair at close. An empty byte vector from the first makes the second
 * delete the file, so a run that ends with no captures leaves no file behind. ReadShownLanes
 * accepts only a file holding exactly one record per lane, with every level count in range. For
 * any other file it reports a problem and places nothing.
 */
#include "app/shown_lanes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/close_report.h"
#include "store/file_io.h"

namespace vireo {

std::vector<uint8_t> ShownLanesBytes(const std::array<Channel, kLaneCount>& lanes) {
    bool any = false;
    // One lane holding levels is enough to write the whole file. With none, the empty result tells
    // WriteShownLanes to remove the file.
    for (const Channel& ch : lanes) any = any || ch.capture.LevelCount() > 0;
    if (!any) return {};
    std::vector<uint8_t> bytes;
    bytes.reserve(kLaneCount * kRecordSize);
    for (const Channel& ch : lanes) {
        CaptureRecord rec = ch.capture;
        // An empty lane is written as a default-constructed record, so every lane still takes
        // exactly one record and the reader finds lane i at offset i times kRecordSize.
        if (rec.LevelCount() == 0) rec = CaptureRecord{};
        const auto b = RecordBytes(rec);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

ShownLanes ReadShownLanes(const std::string& path) {
    ShownLanes out;
    const ReadResult r = ReadFileChecked(path, kLaneCount * kRecordSize);
    // A missing file leaves found false and problem empty: there is nothing to restore and nothing
    // to log.
    if (r.status == ReadStatus::Missing) return out;
    if (r.status != ReadStatus::Ok) {
        // A failure that gives no reason still yields a non-empty problem, because an empty
        // problem means the file was fine.
        out.problem = r.reason.empty() ? "unreadable" : r.reason;
        return out;
    }
    // Exactly one record per lane is accepted; a truncated or padded file is refused whole.
    if (r.bytes.size() != kLaneCount * kRecordSize) {
        out.problem = std::to_string(r.bytes.size()) + " bytes instead of " + std::to_string(kLaneCount * kRecordSize);
        return out;
    }
    for (int i = 0; i < kLaneCount; ++i) {
        CaptureRecord& rec = out.captures[std::size_t(i)];
        const std::span<const uint8_t> part(r.bytes.data() + std::size_t(i) * kRecordSize, kRecordSize);
        ReadRecord(part, rec);
        // A level count outside the record is no capture a lane can hold.
        if (rec.count < 0 || rec.count > int32_t(kMaxLevels)) {
            // Resetting the whole result drops the lanes already read, so a bad record never
            // leaves a partial set behind. Lanes are counted from 1 in the message.
            out = ShownLanes{};
            out.problem = "lane " + std::to_string(i + 1) + " holds no valid capture";
            return out;
        }
    }
    out.found = true;
    return out;
}

bool WriteShownLanes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    if (!bytes.empty()) return WriteFileAtomic(path, bytes, error);
    // With no captures the file is removed, and a file that is already absent counts as success.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    if (error) *error = std::strerror(errno);
    return false;
}

// Logging is best effort: a log that cannot be opened, or a short write, is dropped silently.
// O_APPEND keeps each entry at the file's end.
void AppendLogLine(const std::string& dataDir, const std::string& line, std::time_t now) {
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char stamp[32];
    // The stamp ends in a space and takes 20 characters with a four-digit year ("YYYY-MM-DD
    // HH:MM:SS "), well within the 32-byte buffer with its terminator.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
    const std::string entry = stamp + line + "\n";
    const int fd = ::open((dataDir + "/" + kLogFileName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, entry.data(), entry.size());
    ::close(fd);
}

}  // namespace vireo
