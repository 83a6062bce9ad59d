// Every built-in row's signal can be generated: the library protocol that answers to the row's
// name generates, from random field values, a capture that the row itself decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "decode/protocol_table.h"
#include "protocols/protocol_library.h"
#include "support/decode_outcome.h"

namespace vireo::protocols {
namespace {

// The protocol that answers to "row N" (rows whose name a customary protocol has), else to the
// row's name.
const ProtocolInfo* Answering(int row, const std::string& rowName) {
    for (const ProtocolInfo& p : ListProtocols())
        for (const auto& a : p.aliases)
            if (a == "row " + std::to_string(row)) return &p;
    for (const ProtocolInfo& p : ListProtocols()) {
        if (p.name == rowName) return &p;
        for (const auto& a : p.aliases)
            if (a == rowName) return &p;
    }
    return nullptr;
}

TEST(ProtocolLibraryRows, EveryRowDecodesTheSignalOfTheProtocolNamedAfterIt) {
    std::mt19937_64 rng(88);
    for (int row = 1; row <= kProtocolRowCount; ++row) {
        const std::string name(ProtocolRowName(row));
        SCOPED_TRACE("row " + std::to_string(row) + " (" + name + ")");
        const ProtocolInfo* p = Answering(row, name);
        if (!p) {
            ADD_FAILURE() << "no library protocol answers to the row's name";
            continue;
        }
        int decoded = 0;
        std::string failed;
        for (int round = 0; round < 8; ++round) {
            GenerateRequest req{p->name, {}, 0};
            for (const FieldInfo& f : p->fields)
                req.fields.emplace_back(f.name, f.max == ~uint64_t(0) ? rng() : rng() % (f.max + 1));
            const GeneratedSignal g = Generate(req);
            ASSERT_TRUE(g.ok) << g.error;
            std::vector<int32_t> levels = g.levels;
            levels.pop_back();  // the sampler keeps no final gap
            if (test::DecodeRowFresh(row, levels).ok) {
                ++decoded;
            } else if (failed.empty()) {
                for (const auto& [n, v] : req.fields) failed += " " + n + "=" + std::to_string(v);
            }
        }
        // These rows' decoders take only part of the codes their shape can carry.
        const bool partial = row == 2 || row == 3 || row == 31;
        EXPECT_EQ(decoded, partial ? std::max(decoded, 1) : 8) << p->name << " e.g." << failed;
    }
}

}  // namespace
}  // namespace vireo::protocols
