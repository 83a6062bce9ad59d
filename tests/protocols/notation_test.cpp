// The notation's parser refuses what the engine could not use, naming the line; the expression
// functions compute what the checks of the definitions rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocols/bit_expression.h"
#include "protocols/protocol_definition.h"

namespace vireo::protocols {
namespace {

// Each case breaks one rule of the notation, and the expected text is matched as a substring, so
// the parser's message may carry more than the part checked here.
TEST(ProtocolNotation, RefusesDefinitionsTheEngineCannotUse) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"P 38k\n  bits 1,-1 | 1,-3 | 1,-5\n  frame 1 -10\n", "line 2: 2, 4, 8 or 16 symbols"},
        {"P 38k\n  bits 1,-1 | 1,-3\n  frame D:8 1 -10\n", "line 3: 'D': unknown field 'D'"},
        {"P 38k\n  bits 1,-1 | 1,-3\n  fields D:8\n  frame D:8 1\n", "line 4: a frame ends with a gap"},
        {"P 38k\n  bits 1,-1 | 1,-3\n  fields D:8\n  frame (D+:8 1 -10\n", "line 4: '(D+'"},
        {"P 38k\n  bits 1,-1 | 1,-3 | 1,-5 | 1,-7\n  fields D:3\n  frame D:3 1 -10\n", "no multiple"},
        {"P 38k\n  fields D:8\n  frame D:8 1 -10\n", "P: no 'bits' line"},
        {"P 38k wobble\n", "line 1: unknown header word 'wobble'"},
        {"  bits 1,-1 | 1,-3\n", "line 1: a body line before any protocol"},
        {"P 38k\n  bits 1,-1 | 1,-3\n  fields D:8\n  frame D:8a2 1 -10\n", "a2 needs a bits2 line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ProtocolDef> defs;
        std::string error;
        // Refusal must show in the return value as well as in the message; a case that parsed
        // would fail here even if some error text were also set.
        EXPECT_FALSE(ParseDefinitions(c.text, defs, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A is 0x1234 and B is 0x0F, so the expected values can be worked by hand: nsum(A) is 1+2+3+4 =
// 10, bsum(A) is 0x12+0x34 = 0x46, par(A) is 1 because 0x1234 has five set bits, and 0-(A+B)&15 is
// -0x1243 masked to 13.
TEST(ProtocolNotation, ExpressionsComputeChecks) {
    const std::vector<std::string> names = {"A", "B"};
    // Values are matched to names by position, so fields[0] is A and fields[1] is B.
    const uint64_t fields[2] = {0x1234, 0x0F};
    struct Case {
        const char* text;
        uint64_t value;
    };
    const std::vector<Case> cases = {
        {"~A&0xFF", 0xCB},        {"A^B", 0x123B},        {"nsum(A)", 10},    {"bsum(A)", 0x46},
        {"bxor(A)", 0x26},        {"nxor(A)", 4},         {"par(B)", 0},      {"par(A)", 1},
        {"rev(B,8)", 0xF0},       {"(A>>4)&15", 3},       {"0-(A+B)&15", 13}, {"A<<4|B", 0x1234F},
        {"crc8(0x31,1,7)", 0x97}, {"-(nsum(B)+1)&15", 0}, {"2*B+1", 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BitExpression e;
        std::string error;
        // ASSERT stops the case on a failed compile, so Eval never runs on an expression that did
        // not build.
        ASSERT_TRUE(e.Compile(c.text, names, error)) << error;
        EXPECT_EQ(e.Eval(fields), c.value);
    }
    BitExpression e;
    std::string error;
    // rev is given one argument where the cases above give two, and C is not among the names, so
    // both must fail to compile.
    EXPECT_FALSE(e.Compile("rev(A)", names, error));
    EXPECT_FALSE(e.Compile("C+1", names, error));
}

}  // namespace
}  // namespace vireo::protocols
