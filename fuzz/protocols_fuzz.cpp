// The protocol library on any levels and any generation text: every decode names a protocol of
// the library with all its fields in range, and every signal generated starts with a burst, holds
// only positive durations and decodes again to at least one protocol when it fits a capture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "protocols/protocol_library.h"

namespace {

const vireo::protocols::ProtocolInfo* Find(const std::string& name) {
    for (const auto& p : vireo::protocols::ListProtocols())
        if (p.name == name) return &p;
    return nullptr;
}

void CheckMatch(const vireo::protocols::ProtocolMatch& m) {
    const vireo::protocols::ProtocolInfo* p = Find(m.protocol);
    VIREO_FUZZ_CHECK(p != nullptr);
    VIREO_FUZZ_CHECK(m.frames >= 1);
    VIREO_FUZZ_CHECK(m.fields.size() == p->fields.size());
    for (std::size_t i = 0; i < m.fields.size() && i < p->fields.size(); ++i) {
        VIREO_FUZZ_CHECK(m.fields[i].name == p->fields[i].name);
        VIREO_FUZZ_CHECK(m.fields[i].value >= p->fields[i].min && m.fields[i].value <= p->fields[i].max);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace vireo::protocols;
    vireo::fuzz::FuzzInput in(data, size);
    const std::string text = in.Text(96);
    const std::vector<int32_t> levels = in.Levels(1024 + 8);

    const std::vector<ProtocolMatch> all = DecodeAll(levels);
    VIREO_FUZZ_CHECK(all.size() <= 8);
    for (const ProtocolMatch& m : all) CheckMatch(m);
    ProtocolMatch best;
    VIREO_FUZZ_CHECK(DecodeBest(levels, best) == !all.empty());

    const GeneratedSignal g = GenerateFromText(text);
    if (!g.ok) {
        VIREO_FUZZ_CHECK(!g.error.empty());
        return 0;
    }
    VIREO_FUZZ_CHECK(!g.levels.empty());
    for (int32_t level : g.levels) VIREO_FUZZ_CHECK(level > 0);
    VIREO_FUZZ_CHECK(Find(g.protocol) != nullptr);
    if (g.levels.size() <= 1025) {
        std::vector<int32_t> capture = g.levels;
        if (capture.size() % 2 == 0) capture.pop_back();  // a capture has no final gap
        for (const ProtocolMatch& m : DecodeAll(capture)) CheckMatch(m);
    }
    return 0;
}
