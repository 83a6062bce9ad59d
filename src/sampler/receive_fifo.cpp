#include "sampler/receive_fifo.h"

#include <algorithm>

namespace vireo {

namespace {
// Compact once at least this many bytes were consumed and they are at least half the storage:
// each byte is then moved O(1) times on average.
constexpr std::size_t kCompactMin = 4096;
}  // namespace

void ReceiveFifo::Append(std::span<const uint8_t> bytes) {
    if (head_ >= kCompactMin && head_ * 2 >= buf_.size()) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    buf_.insert(buf_.end(), bytes.begin(), bytes.end());
}

void ReceiveFifo::Drop(std::size_t n) {
    head_ += std::min(n, Size());
    if (head_ == buf_.size()) {
        buf_.clear();
        head_ = 0;
    }
}

void ReceiveFifo::Clear() {
    buf_.clear();
    head_ = 0;
}

}  // namespace vireo
