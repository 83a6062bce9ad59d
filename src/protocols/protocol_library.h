// The protocol library: the remote-control protocols of the field under their customary names,
// beyond the 88 built-in rows. The small API a caller needs: the best decodes of a capture, the
// list of protocols with their fields, and a protocol's signal from field values.
//
// The definitions are compiled in as text (protocol_definitions.cpp) and parsed once, on first
// use; everything here is safe to call from any thread after that.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vireo::protocols {

struct FieldValue {
    std::string name;
    uint64_t value = 0;
};

// One decode of a capture.
struct ProtocolMatch {
    std::string protocol;
    std::vector<FieldValue> fields;  // every field of the protocol, in its order
    int frames = 0;  // the frame and the repeats read after it
    bool continues = false;  // the capture holds more after the last frame read
};

struct FieldInfo {
    std::string name;
    uint64_t min = 0;
    uint64_t max = 0;
    bool hasDefault = false;  // may be left out when generating
};

struct ProtocolInfo {
    std::string name;
    std::vector<std::string> aliases;
    std::vector<std::string> like;  // protocols whose signals cannot be told from this one's
    uint32_t carrierHz = 0;  // 0: sent without carrier
    std::vector<FieldInfo> fields;
    bool repeats = false;  // has a repeat frame of its own (otherwise the frame is repeated)
};

// Every protocol, in library order.
const std::vector<ProtocolInfo>& ListProtocols();

// Every protocol that fits the capture (durations in us, even index a burst), best first; at most
// `limit`. Empty when none fits.
std::vector<ProtocolMatch> DecodeAll(std::span<const int32_t> levels, std::size_t limit = 8);
// The best one; false when none fits.
bool DecodeBest(std::span<const int32_t> levels, ProtocolMatch& out);

struct GenerateRequest {
    std::string protocol;  // a name or an alias, any case
    std::vector<std::pair<std::string, uint64_t>> fields;  // fields left out take their defaults
    int repeats = 0;  // repeat frames after the frame
};

struct GeneratedSignal {
    bool ok = false;
    std::string error;  // names the protocol or the field at fault
    std::string protocol;  // the library's name of the protocol
    std::vector<int32_t> levels;  // starting with a burst, ending with the final gap
    uint32_t carrierHz = 0;
};

GeneratedSignal Generate(const GenerateRequest& request);
// The same from a text such as "NEC1 D=4 F=8 repeat=2" (decimal or 0x hexadecimal values).
GeneratedSignal GenerateFromText(std::string_view text);

}  // namespace vireo::protocols
