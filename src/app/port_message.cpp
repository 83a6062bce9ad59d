/*
 * Builds the port-open failure text: a permission refusal fills sPortNoPermission with the path
 * and GroupToJoin's result, anything else appends the path.
 */
#include "app/port_message.h"

#include "sampler/device_access.h"
#include "sampler/sampler_port.h"

namespace vireo {

std::string PortOpenMessage(const UiTextStore& texts, const std::string& devicePath, const std::string& error) {
    if (error == kPortPermissionDenied)
        return FillIn(texts.Get("sPortNoPermission"), {devicePath, GroupToJoin(devicePath)});
    return texts.Get("sCanNotOpenThePort") + devicePath;
}

}  // namespace vireo
