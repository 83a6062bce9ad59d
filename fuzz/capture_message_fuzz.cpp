// A data block on the capture-message socket: the container (with the capture message's own
// size limit and with a general one), the payload, and the validity rule for its levels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_input.h"
#include "store/capture_message.h"
#include "store/container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo;
    const std::span<const uint8_t> block(data, size);

    const CaptureMessage message = ReadCaptureMessage(block);
    if (message.accepted()) {
        VIREO_FUZZ_CHECK(IsValidCaptureLevels(message.levels));
        VIREO_FUZZ_CHECK(message.declaredSize <= kMaxCaptureMessageSize);
        VIREO_FUZZ_CHECK(message.levels.size() == message.declaredSize / 4 - 1);
    } else {
        VIREO_FUZZ_CHECK(message.levels.empty());
        VIREO_FUZZ_CHECK(!CaptureMessageStatusText(message).empty());
    }

    // The same bytes as a container of anything, as vireo-decode --container reads it (a
    // smaller limit than the default keeps each run short).
    const UnpackResult any = UnpackContainer(block, 1u << 16);
    if (any.accepted()) VIREO_FUZZ_CHECK(any.bytes.size() == any.declaredSize);

    // And as an unpacked payload.
    const auto levels = DecodeCaptureMessagePayload(block);
    VIREO_FUZZ_CHECK(levels.has_value() == (size >= 4));
    return 0;
}
