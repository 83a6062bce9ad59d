/*
 * Finds numbered lirc device nodes and reads mode2 words from a LIRC device, FIFO or file into
 * captures of level durations. Open checks the descriptor and, on a character device, sets mode2,
 * carrier reports and the driver timeout. Poll reads raw bytes, rebuilds 4-byte words in partial_
 * and passes each to FeedWord, which merges same-kind levels into levels_ and calls EndCapture at
 * a timeout word or a space over the cut-off. EndCapture hands the levels and the last carrier
 * report to the listener and counts them in delivered_, which Poll returns.
 */
#include "sampler/lirc_receiver.h"

#include <fcntl.h>
#include <linux/lirc.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "sampler/sampler_port.h"

namespace vireo {

namespace {

inline constexpr std::size_t kMaxCaptureLevels = 1024;

// The number after "lirc" in a device name, or -1.
long LircNumber(std::string_view name, std::string_view prefix) {
    // A name must be longer than the prefix, so at least one digit follows; "lirc" alone gives -1.
    if (name.size() <= prefix.size()) return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return -1;
    long n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // Checking n before multiplying keeps it below about 1 000 010, so long cannot overflow.
        if (name[i] < '0' || name[i] > '9' || n > 100000) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

std::vector<LircDevice> ListLircReceivers(const std::string& devDir) {
    std::vector<std::pair<long, std::string>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(devDir, ec)) {
        const std::string name = entry.path().filename().string();
        // starts_with is case-sensitive, so only lowercase lirc nodes are listed.
        if (!name.starts_with("lirc")) continue;
        const long n = LircNumber(name, "lirc");
        // is_character_file with ec gives false on error, so entries whose type cannot be read are
        // skipped.
        if (n < 0 || !entry.is_character_file(ec)) continue;
        found.emplace_back(n, entry.path().string());
    }
    // Sorting by number puts lirc2 before lirc10, which plain string order would not.
    std::sort(found.begin(), found.end());
    std::vector<LircDevice> out;
    for (auto& [n, path] : found) out.push_back({"LIRC" + std::to_string(n), std::move(path)});
    return out;
}

std::string LircDevicePath(std::string_view label, const std::string& devDir) {
    const long n = LircNumber(label, "lirc");
    // The number is reparsed, so "LIRC03" gives devDir + "/lirc3".
    return n < 0 ? "" : devDir + "/lirc" + std::to_string(n);
}

LircReceiver::~LircReceiver() { Close(); }

bool LircReceiver::Open(const std::string& path, uint32_t cutoffUs, std::string& error) {
    // Closing first drops any earlier descriptor and half-collected capture.
    Close();
    cutoffUs_ = cutoffUs;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno == EACCES ? std::string(kPortPermissionDenied) : std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode))) {
        ::close(fd);
        error = "not a LIRC device, FIFO or file";
        return false;
    }
    device_ = S_ISCHR(st.st_mode);
    features_ = 0;
    if (device_) {
        // A FIFO or file answers these with ENOTTY; on a character device that is not a LIRC
        // receiver they fail the same way, and it is refused.
        uint32_t features = 0;
        if (::ioctl(fd, LIRC_GET_FEATURES, &features) != 0) {
            error = std::string("not a LIRC receiver (") + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        if (!(features & LIRC_CAN_REC_MODE2)) {
            error = "the receiver does not give raw timings (mode2)";
            ::close(fd);
            return false;
        }
        uint32_t mode = LIRC_MODE_MODE2;
        if (::ioctl(fd, LIRC_SET_REC_MODE, &mode) != 0) {
            error = std::string("cannot switch the receiver to mode2 (") + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        features_ = features;
        if (features & LIRC_CAN_MEASURE_CARRIER) {
            uint32_t on = 1;
            (void)::ioctl(fd, LIRC_SET_MEASURE_CARRIER_MODE, &on);  // carrier reports are a bonus
        }
        uint32_t on = 1;
        (void)::ioctl(fd, LIRC_SET_REC_TIMEOUT_REPORTS, &on);  // older drivers need asking
    }
    // fd_ is set only after every check, so a failed Open leaves the receiver closed.
    fd_ = fd;
    partial_.clear();
    levels_.clear();
    full_ = false;
    carrierHz_ = 0;
    // Must follow fd_, device_ and features_, which ApplyTimeout reads.
    ApplyTimeout();
    return true;
}

void LircReceiver::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    device_ = false;
    features_ = 0;
    driverTimeout_ = false;
    partial_.clear();
    levels_.clear();
    full_ = false;
}

void LircReceiver::SetCutoff(uint32_t cutoffUs) {
    cutoffUs_ = cutoffUs;
    ApplyTimeout();
}

void LircReceiver::ApplyTimeout() {
    driverTimeout_ = false;
    // When this returns early, driverTimeout_ stays false and Poll ends captures itself after an
    // idle cut-off.
    if (fd_ < 0 || !device_ || !(features_ & LIRC_CAN_SET_REC_TIMEOUT)) return;
    uint32_t lo = 0, hi = 0, t = cutoffUs_;
    // Clamped to the driver's range, e.g. a 32000 us cut-off with a 50000 us minimum becomes
    // 50000; a maximum of 0 means no limit.
    if (::ioctl(fd_, LIRC_GET_MIN_TIMEOUT, &lo) == 0 && t < lo) t = lo;
    if (::ioctl(fd_, LIRC_GET_MAX_TIMEOUT, &hi) == 0 && hi != 0 && t > hi) t = hi;
    driverTimeout_ = ::ioctl(fd_, LIRC_SET_REC_TIMEOUT, &t) == 0;
}

void LircReceiver::FeedWord(uint32_t word, LircCaptureListener& listener) {
    const uint32_t value = LIRC_VALUE(word);
    switch (LIRC_MODE2(word)) {
        case LIRC_MODE2_PULSE:
        case LIRC_MODE2_SPACE: {
            const bool pulse = LIRC_MODE2(word) == LIRC_MODE2_PULSE;
            if (value == 0) return;
            // Dropping leading spaces makes index 0 a burst.
            if (!pulse && levels_.empty()) return;  // the idle time before a press
            // The long space itself is not stored; it only ends the capture.
            if (!pulse && value > cutoffUs_) {
                EndCapture(listener);
                return;
            }
            if (full_) return;  // the rest of a capture above 1024 levels is dropped
            // With bursts at even indexes, an odd size means the last level is a burst, e.g. size
            // 3 ends at burst index 2.
            const bool lastIsBurst = levels_.size() % 2 == 1;
            if (!levels_.empty() && pulse == lastIsBurst) {
                // The same kind as the last level: it goes on.
                levels_.back() = int32_t(std::min<int64_t>(int64_t(levels_.back()) + value, INT32_MAX));
            } else if (levels_.size() < kMaxCaptureLevels) {
                levels_.push_back(int32_t(value));
            } else {
                // Set when a new level would be the 1025th; later levels are ignored until
                // EndCapture clears it.
                full_ = true;
            }
            return;
        }
        case LIRC_MODE2_TIMEOUT: EndCapture(listener); return;
        // The latest report is kept for the capture being collected and cleared when it ends.
        case LIRC_MODE2_FREQUENCY: carrierHz_ = value; return;
        case LIRC_MODE2_OVERFLOW:
            // The driver lost words: what was collected is not a whole capture.
            levels_.clear();
            full_ = false;
            carrierHz_ = 0;
            return;
        default: return;  // a kind this program does not know
    }
}

void LircReceiver::EndCapture(LircCaptureListener& listener) {
    if (levels_.empty()) return;
    // A capture that hit the limit keeps its final space, so it can hold 1024 levels and end with
    // a gap.
    if (!full_ && levels_.size() % 2 == 0) levels_.pop_back();  // a capture ends with its last burst
    std::vector<int32_t> done;
    // Swapping empties levels_ before the callback, so a listener that feeds or polls again starts
    // a new capture.
    done.swap(levels_);
    const uint32_t carrier = carrierHz_;
    full_ = false;
    carrierHz_ = 0;
    ++delivered_;
    listener.OnLircCapture(done, carrier);
}

int LircReceiver::Poll(LircCaptureListener& listener) {
    // Only captures completed during this call are counted.
    delivered_ = 0;
    if (fd_ < 0) return 0;
    // Taken once; any data read in this call stamps lastWord_ with this time.
    const auto now = std::chrono::steady_clock::now();
    uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            lastWord_ = now;
            partial_.insert(partial_.end(), buf, buf + n);
            std::size_t i = 0;
            // Only whole 4-byte groups are fed; leftover bytes wait in partial_ for the next read.
            for (; i + 4 <= partial_.size(); i += 4) {
                uint32_t word;
                std::memcpy(&word, &partial_[i], 4);  // the kernel writes words in host order
                FeedWord(word, listener);
            }
            partial_.erase(partial_.begin(), partial_.begin() + std::ptrdiff_t(i));
            // Stops if a listener callback closed the receiver.
            if (fd_ < 0) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN means everything available now has been read.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The end of the data or a read error.
        if (device_) {
            const std::string reason = n == 0 ? "the receiver closed" : std::strerror(errno);
            EndCapture(listener);
            Close();
            listener.OnLircGone(reason);
        } else if (n == 0) {
            // The FIFO or file stays open, so later polls pick up further data; an empty capture
            // makes this a no-op.
            EndCapture(listener);  // the writer of a FIFO stopped, or a file is read to its end
        } else {
            // On a FIFO or file, a read error closes without delivering the capture being
            // collected.
            const std::string reason = std::strerror(errno);
            Close();
            listener.OnLircGone(reason);
        }
        break;
    }
    // A driver that reports no timeout leaves the last capture open until the next press.
    if (fd_ >= 0 && device_ && !driverTimeout_ && !levels_.empty() &&
        now - lastWord_ > std::chrono::microseconds(cutoffUs_))
        EndCapture(listener);
    return delivered_;
}

}  // namespace vireo
