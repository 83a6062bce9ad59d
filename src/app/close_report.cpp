/*
 * Writes a close report twice: as a timestamped entry appended to the log, and as the pending
 * report that TakeCloseReport later reads once and deletes. Reports that pile up before the next
 * start are joined with newlines.
 */
#include "app/close_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "store/file_io.h"

namespace vireo {

namespace {

constexpr std::size_t kMaxPendingBytes = 64 * 1024;

std::string Stamp(std::time_t now) {
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

bool RecordCloseReport(const std::string& dataDir, const std::string& report, std::time_t now) {
    if (report.empty()) return true;
    bool ok = false;
    const std::string entry = Stamp(now) + " close:\n" + report + "\n";
    // O_APPEND keeps earlier log entries; a failed open or a short write only leaves ok false, and
    // the pending file is still written.
    const int fd = ::open((dataDir + "/" + kLogFileName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ok = ::write(fd, entry.data(), entry.size()) == ssize_t(entry.size());
        ::fsync(fd);
        ::close(fd);
    }
    const std::string pendingPath = dataDir + "/" + kCloseReportFileName;
    std::string pending;
    const ReadResult earlier = ReadFileChecked(pendingPath, kMaxPendingBytes);
    if (earlier.status == ReadStatus::Ok) pending.assign(earlier.bytes.begin(), earlier.bytes.end());
    if (!pending.empty()) pending += "\n";
    pending += report;
    // Drops the oldest bytes so the file stays within the read limit: 70 KiB of joined text keeps
    // only its last 64 KiB.
    if (pending.size() > kMaxPendingBytes) pending.erase(0, pending.size() - kMaxPendingBytes);
    const std::vector<uint8_t> bytes(pending.begin(), pending.end());
    return WriteFileAtomic(pendingPath, bytes) || ok;
}

std::string TakeCloseReport(const std::string& dataDir) {
    const std::string path = dataDir + "/" + kCloseReportFileName;
    const ReadResult r = ReadFileChecked(path, kMaxPendingBytes);
    // Any other status, a failed read included, still removes the file, so that report is not
    // offered again at the next start; only Ok yields its text.
    if (r.status == ReadStatus::Missing) return {};
    ::unlink(path.c_str());
    if (r.status != ReadStatus::Ok) return {};
    return std::string(r.bytes.begin(), r.bytes.end());
}

}  // namespace vireo
