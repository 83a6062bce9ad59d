// The small integer expressions of the notation: what a frame sends where it is not a bare field
// (complements, sums, XOR checks, CRCs) and the fields' defaults. Compiled once into postfix
// form; evaluated over the fields' values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireo::protocols {

class BitExpression {
public:
    // Compiles `text` (C-like: | ^ & << >> + - * ~ unary -, parentheses, decimal or 0x numbers,
    // field names and the functions listed in README.md). `fieldNames` gives the index of each
    // name. False with a reason on a syntax error or an unknown name.
    bool Compile(std::string_view text, const std::vector<std::string>& fieldNames, std::string& error);
    uint64_t Eval(const uint64_t* fields) const;
    bool Empty() const { return code_.empty(); }
    // The field index when the expression is one field name alone, else -1.
    int BareField() const;
    // The field index when the expression is the complement of one field name (~F), else -1.
    int ComplementedField() const;
    bool IsConstant() const;
    // Every field index the expression reads.
    std::vector<int> Reads() const;

private:
    enum class Op : uint8_t {
        Num,
        Field,
        Neg,
        Not,
        Add,
        Sub,
        Mul,
        And,
        Or,
        Xor,
        Shl,
        Shr,
        NibbleSum,
        ByteSum,
        ByteXor,
        NibbleXor,
        Parity,
        Reverse,
        Crc8
    };
    struct Step {
        Op op;
        uint64_t value;  // Num: the number; Field: the index; Reverse: bit count
    };
    std::vector<Step> code_;
    friend class ExpressionParser;
};

}  // namespace vireo::protocols
