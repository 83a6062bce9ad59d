#include "container_input.h"

#include <span>

#include "store/capture_message.h"
#include "store/container.h"
#include "store/file_io.h"

namespace vireo::cli {

bool ReadContainerInput(std::string_view bytes, const std::string& source, const std::string& unpackPath,
                        CaptureSink& sink, std::string& error) {
    const UnpackResult unpacked =
        UnpackContainer(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!unpacked.accepted()) {
        error = std::string("container rejected: ") + ContainerStatusText(unpacked.status);
        if (unpacked.status == ContainerStatus::TooLarge)
            error += " (declares " + std::to_string(unpacked.declaredSize) + " bytes)";
        return false;
    }
    if (!unpackPath.empty() && !WriteFileAtomic(unpackPath, unpacked.bytes, &error)) return false;
    const auto levels = DecodeCaptureMessagePayload(unpacked.bytes);
    if (!levels) {
        sink.OnSourceEvent(source, "no-capture");
        return true;
    }
    sink.OnCapture(CaptureItem{source, NewCapture(*levels)});
    return true;
}

}  // namespace vireo::cli
