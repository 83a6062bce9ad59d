// The receive FIFO: bytes from the serial line wait here, in arrival order, until the packet
// parser takes them from the front. Removing from the front is O(1) (a read index moves);
// the storage is compacted only when the consumed part dominates, so working through any
// amount of garbage costs time linear in its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vireo {

class ReceiveFifo {
public:
    void Append(std::span<const uint8_t> bytes);
    std::size_t Size() const { return buf_.size() - head_; }
    bool Empty() const { return Size() == 0; }
    // The waiting bytes, front first. Valid until the next Append or Drop.
    std::span<const uint8_t> Bytes() const { return {buf_.data() + head_, Size()}; }
    uint8_t operator[](std::size_t i) const { return buf_[head_ + i]; }
    // Removes n bytes (at most Size()) from the front.
    void Drop(std::size_t n);
    void Clear();

private:
    std::vector<uint8_t> buf_;
    std::size_t head_ = 0;
};

}  // namespace vireo
