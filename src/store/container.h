// The compressed container in which other programs hand captures to us: the ASCII magic
// "ZemLZH1.00" (10 bytes, no NUL), the unpacked length (32-bit little-endian) and an LZHUF bit
// stream. UnpackContainer is the decoder; lzhuf_encoder.h makes containers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace vireo {

inline constexpr std::string_view kContainerMagic = "ZemLZH1.00";
inline constexpr std::size_t kContainerHeaderSize = 14;
// The largest unpacked length accepted. The size field is outside input of up to 4 GiB; a
// capture of 1024 levels unpacks to about 4 KB, so 16 MiB is far above anything real while
// keeping a hostile size from making us allocate or work without bound.
inline constexpr uint32_t kMaxContainerSize = 16u * 1024u * 1024u;

enum class ContainerStatus {
    Accepted,
    BadMagic,  // the first ten bytes are not the magic (also fewer than ten bytes)
    Truncated,  // the magic is there but the four bytes of the size field are not
    TooLarge,  // the size field exceeds the caller's limit (kMaxContainerSize by default)
    SinkFailed,  // UnpackContainerTo only: the sink refused a piece, unpacking stopped there
};

struct UnpackResult {
    ContainerStatus status = ContainerStatus::BadMagic;
    std::vector<uint8_t> bytes;  // exactly `size` bytes when accepted
    uint32_t declaredSize = 0;  // the size field, when it could be read
    bool accepted() const { return status == ContainerStatus::Accepted; }
};

// Unpacks a container in one pass. A stream that ends early is decoded on as if it continued
// with zero bytes, and the output is exactly the declared size (a final match that would run
// past it is cut). There is no checksum, so any stream of an accepted container "succeeds".
UnpackResult UnpackContainer(std::span<const uint8_t> input, uint32_t maxSize = kMaxContainerSize);

// Where UnpackContainerTo hands the unpacked bytes, in order, a piece (at most 4 KiB) at a time;
// returning false stops the unpacking.
using UnpackSink = std::function<bool(std::span<const uint8_t>)>;
// Unpacks as UnpackContainer does without holding the output: memory stays small whatever the
// declared size. `declaredSize` (may be null) receives the size field when it could be read.
ContainerStatus UnpackContainerTo(std::span<const uint8_t> input, const UnpackSink& sink,
                                  uint32_t* declaredSize = nullptr, uint32_t maxSize = kMaxContainerSize);
// Where UnpackContainerFrom takes the container's bytes: it fills the front of the buffer it is
// given and returns how many bytes it put there; 0 means the input has ended.
using PackedSource = std::function<std::size_t(std::span<uint8_t>)>;
// Unpacks as UnpackContainerTo does while reading the container a piece at a time, so neither
// the input nor the output is ever held whole (a file of any size unpacks in a few KiB).
ContainerStatus UnpackContainerFrom(const PackedSource& source, const UnpackSink& sink,
                                    uint32_t* declaredSize = nullptr, uint32_t maxSize = kMaxContainerSize);
// Checks the magic and the size field only (a size above maxSize is TooLarge).
ContainerStatus ReadContainerHeader(std::span<const uint8_t> input, uint32_t* declaredSize,
                                    uint32_t maxSize = kMaxContainerSize);

// A short English text for the status ("wrong magic", ...), for tools and logs.
const char* ContainerStatusText(ContainerStatus status);

}  // namespace vireo
