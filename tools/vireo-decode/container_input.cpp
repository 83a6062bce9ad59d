#include "container_input.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <span>
#include <vector>

#include <unistd.h>

#include "store/capture_message.h"
#include "store/capture_record.h"
#include "store/container.h"
#include "store/file_io.h"

namespace vireo::cli {

bool ReadContainerInput(int fd, const std::string& source, const std::string& unpackPath, CaptureSink& sink,
                        std::string& error) {
    bool readFailed = false;
    const PackedSource input = [fd, &readFailed](std::span<uint8_t> buffer) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got >= 0) return std::size_t(got);
            if (errno != EINTR) {
                readFailed = true;
                return 0;
            }
        }
    };
    // Streamed: the container is refused before unpacking when it declares more than one
    // capture message can hold, so the payload (at most that) is held whole, with its last two
    // bytes (the key's high half).
    std::vector<uint8_t> head;
    head.reserve(kMaxCaptureMessageSize);
    std::array<uint8_t, 2> lastTwo{};
    std::size_t size = 0;
    std::vector<uint8_t> whole;  // --unpack to a file: written atomically at the end
    const bool toStdout = unpackPath == "-";
    uint32_t declared = 0;
    const ContainerStatus status = UnpackContainerFrom(
        input,
        [&](std::span<const uint8_t> piece) {
            const std::size_t take = std::min(head.capacity() - head.size(), piece.size());
            head.insert(head.end(), piece.begin(), piece.begin() + std::ptrdiff_t(take));
            for (uint8_t b : piece.last(std::min<std::size_t>(2, piece.size()))) {
                lastTwo[0] = lastTwo[1];
                lastTwo[1] = b;
            }
            size += piece.size();
            if (toStdout) return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
            if (!unpackPath.empty()) whole.insert(whole.end(), piece.begin(), piece.end());
            return true;
        },
        &declared, kMaxCaptureMessageSize);
    if (readFailed) {
        error = "read error";
        return false;
    }
    if (status == ContainerStatus::SinkFailed) {
        error = "cannot write the unpacked bytes to standard output";
        return false;
    }
    if (status != ContainerStatus::Accepted) {
        error = std::string("container rejected: ") + ContainerStatusText(status);
        if (status == ContainerStatus::TooLarge)
            error += " (declares " + std::to_string(declared) +
                     " bytes, more than one capture message holds: " + std::to_string(kMaxCaptureMessageSize) + ")";
        return false;
    }
    if (toStdout && std::fflush(stdout) != 0) {
        error = "cannot write the unpacked bytes to standard output";
        return false;
    }
    if (!unpackPath.empty() && !toStdout && !WriteFileAtomic(unpackPath, whole, &error)) return false;
    // The same rule as the program's socket: a payload no sender makes, or levels no receiver
    // measures, are refused with the reason.
    const CaptureMessage message = ReadCaptureMessagePayload(head, lastTwo, size);
    if (message.status == CaptureMessageStatus::NoLevelCount ||
        (message.status == CaptureMessageStatus::NoValidCapture && size < 8)) {
        sink.OnSourceEvent(source, "no-capture");
        return true;
    }
    if (!message.accepted()) {
        error = CaptureMessageStatusText(message);
        return false;
    }
    sink.OnCapture(CaptureItem{source, NewCapture(message.levels)});
    return true;
}

}  // namespace vireo::cli
