/*
 * Compiles an infix expression over named fields into a postfix list of steps, then evaluates that
 * list against an array of field values. ExpressionParser writes the steps straight into the
 * BitExpression's code_, and Compile then checks how deep the value stack gets. Eval runs the
 * steps on a fixed stack of 32 values, reading each field by its index in the name list given to
 * Compile. A failed Compile leaves the code empty, so Eval then returns 0. BareField,
 * ComplementedField, IsConstant and Reads only inspect the compiled steps.
 */
#include "protocols/bit_expression.h"

#include <algorithm>
#include <cctype>

namespace vireo::protocols {

// Recursive descent that parses an operator's operands before emitting the operator, so "a+b*c"
// becomes Field a, Field b, Field c, Mul, Add; precedence runs from | (lowest) through ^, &,
// shifts, + and -, * up to unary ~ and -.
class ExpressionParser {
public:
    ExpressionParser(std::string_view text, const std::vector<std::string>& names, BitExpression& out)
        : s_(text), names_(names), out_(out) {}

    // The first error sticks, because every loop stops once error_ is set; text left after a
    // complete expression, such as "b" in "a b", is reported here.
    bool Run(std::string& error) {
        Or();
        Blanks();
        if (error_.empty() && p_ != s_.size()) error_ = "unexpected '" + std::string(s_.substr(p_)) + "'";
        error = error_;
        return error_.empty();
    }

private:
    using Op = BitExpression::Op;

    void Emit(Op op, uint64_t v = 0) { out_.code_.push_back({op, v}); }
    void Blanks() {
        while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
    }
    bool Eat(std::string_view t) {
        Blanks();
        if (s_.substr(p_, t.size()) != t) return false;
        p_ += t.size();
        return true;
    }
    // Binary levels, lowest precedence first; each takes the next level as its operands.
    void Or() {
        Xor();
        while (error_.empty() && Eat("|")) Xor(), Emit(Op::Or);
    }
    void Xor() {
        And();
        while (error_.empty() && Eat("^")) And(), Emit(Op::Xor);
    }
    void And() {
        Shift();
        while (error_.empty() && Eat("&")) Shift(), Emit(Op::And);
    }
    void Shift() {
        Sum();
        while (error_.empty()) {
            if (Eat("<<")) {
                Sum(), Emit(Op::Shl);
            } else if (Eat(">>")) {
                Sum(), Emit(Op::Shr);
            } else {
                break;
            }
        }
    }
    void Sum() {
        Product();
        while (error_.empty()) {
            if (Eat("+")) {
                Product(), Emit(Op::Add);
            } else if (Eat("-")) {
                Product(), Emit(Op::Sub);
            } else {
                break;
            }
        }
    }
    void Product() {
        Unary();
        while (error_.empty() && Eat("*")) Unary(), Emit(Op::Mul);
    }
    void Unary() {
        if (Eat("~")) {
            Unary(), Emit(Op::Not);
        } else if (Eat("-")) {
            Unary(), Emit(Op::Neg);
        } else {
            Primary();
        }
    }
    // Returns true whenever a digit starts the token, even on error, so callers don't try it as a
    // name. In base 10 the loop stops at a hex letter, so "12ab" leaves "ab" for Run to reject.
    // "0x1F" gives 31, while "0x" alone sets the missing-digits error. Large values wrap modulo
    // 2^64.
    bool Number(uint64_t& v) {
        Blanks();
        if (p_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p_]))) return false;
        int base = 10;
        if (s_.substr(p_, 2) == "0x" || s_.substr(p_, 2) == "0X") base = 16, p_ += 2;
        v = 0;
        std::size_t start = p_;
        while (p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_]))) {
            const char c = char(std::tolower(static_cast<unsigned char>(s_[p_])));
            const int d = c <= '9' ? c - '0' : c - 'a' + 10;
            if (d >= base) break;
            v = v * base + uint64_t(d);
            ++p_;
        }
        if (p_ == start) error_ = "a number is missing its digits";
        return true;
    }
    // Tries a number, then a parenthesis, then a name; function names are matched before field
    // names, so a field named like a function cannot be read.
    void Primary() {
        uint64_t v = 0;
        if (Number(v)) {
            Emit(Op::Num, v);
            return;
        }
        if (Eat("(")) {
            Or();
            if (error_.empty() && !Eat(")")) error_ = "missing ')'";
            return;
        }
        Blanks();
        std::size_t start = p_;
        while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_')) ++p_;
        const std::string name(s_.substr(start, p_ - start));
        if (name.empty()) {
            error_ = p_ < s_.size() ? "unexpected '" + std::string(s_.substr(p_)) + "'" : "an operand is missing";
            return;
        }
        // The trailing arguments must be literals from 0 to 255 and are packed a byte each into
        // the step's value: crc8(x, 2, 7) stores 2 | 7<<8, which Eval reads as two bytes with
        // polynomial 7.
        static const struct {
            const char* name;
            Op op;
            int constants;  // further arguments, constant numbers
        } kFunctions[] = {{"nsum", Op::NibbleSum, 0}, {"bsum", Op::ByteSum, 0}, {"bxor", Op::ByteXor, 0},
                          {"nxor", Op::NibbleXor, 0}, {"par", Op::Parity, 0},   {"rev", Op::Reverse, 1},
                          {"crc8", Op::Crc8, 2}};
        for (const auto& f : kFunctions) {
            if (name != f.name) continue;
            if (!Eat("(")) {
                error_ = name + " needs '('";
                return;
            }
            Or();
            uint64_t packed = 0;
            for (int k = 0; k < f.constants && error_.empty(); ++k) {
                uint64_t c = 0;
                if (!Eat(",") || !Number(c) || c > 255) {
                    error_ = name + " needs " + std::to_string(f.constants + 1) + " arguments, the later ones numbers";
                    return;
                }
                packed |= c << (8 * k);
            }
            if (error_.empty() && !Eat(")")) error_ = "missing ')' after " + name;
            Emit(f.op, packed);
            return;
        }
        // A field compiles to its position in names_, the same index Eval reads from its fields
        // array; with duplicate names the first one wins.
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                Emit(Op::Field, i);
                return;
            }
        }
        error_ = "unknown field '" + name + "'";
    }

    std::string_view s_;
    const std::vector<std::string>& names_;
    BitExpression& out_;
    std::size_t p_ = 0;
    std::string error_;
};

bool BitExpression::Compile(std::string_view text, const std::vector<std::string>& fieldNames, std::string& error) {
    code_.clear();
    ExpressionParser parser(text, fieldNames, *this);
    if (!parser.Run(error)) {
        code_.clear();
        error = "'" + std::string(text) + "': " + error;
        return false;
    }
    // Eval works on a fixed stack of 32 values.
    int depth = 0, most = 0;
    for (const Step& st : code_) {
        if (st.op == Op::Num || st.op == Op::Field) {
            most = std::max(most, ++depth);
        } else if (st.op >= Op::Add && st.op <= Op::Shr) {
            --depth;
        }
    }
    if (most > 32) {
        code_.clear();
        error = "'" + std::string(text) + "': nested too deeply";
        return false;
    }
    return true;
}

namespace {

// Cuts x into step-bit chunks from the low end and adds or xors them, e.g. Fold(0x1234, 4, false)
// = 4+3+2+1 = 10. Zero high chunks end the loop early.
uint64_t Fold(uint64_t x, int step, bool xorFold) {
    const uint64_t mask = (uint64_t(1) << step) - 1;
    uint64_t r = 0;
    for (; x; x >>= step) r = xorFold ? (r ^ (x & mask)) : (r + (x & mask));
    return r;
}

// Feeds the lowest `bytes` bytes of x, low byte first, into an MSB-first CRC with start value 0
// and no final xor.
uint64_t Crc8(uint64_t x, int bytes, uint8_t poly) {
    uint8_t crc = 0;
    for (int b = 0; b < bytes; ++b) {
        crc ^= uint8_t(x >> (8 * b));
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80) ? uint8_t((crc << 1) ^ poly) : uint8_t(crc << 1);
    }
    return crc;
}

}  // namespace

// fields must have an entry for every index Reads returns. Unary and function ops rewrite the top
// entry in place, while a binary op pops its right operand into b and combines it into the new
// top.
uint64_t BitExpression::Eval(const uint64_t* fields) const {
    uint64_t st[32];
    int n = 0;
    for (const Step& s : code_) {
        uint64_t b = 0;
        switch (s.op) {
            case Op::Num: st[n++] = s.value; continue;
            case Op::Field: st[n++] = fields[s.value]; continue;
            case Op::Neg: st[n - 1] = uint64_t(0) - st[n - 1]; continue;
            case Op::Not: st[n - 1] = ~st[n - 1]; continue;
            case Op::NibbleSum: st[n - 1] = Fold(st[n - 1], 4, false); continue;
            case Op::ByteSum: st[n - 1] = Fold(st[n - 1], 8, false); continue;
            case Op::ByteXor: st[n - 1] = Fold(st[n - 1], 8, true); continue;
            case Op::NibbleXor: st[n - 1] = Fold(st[n - 1], 4, true); continue;
            case Op::Parity: st[n - 1] = uint64_t(__builtin_popcountll(st[n - 1]) & 1); continue;
            case Op::Reverse: {
                uint64_t r = 0, x = st[n - 1];
                // Keeps the low k bits in reversed order, dropping the rest: rev(0b0011, 4) gives
                // 0b1100.
                for (uint64_t k = 0; k < (s.value & 0xFF); ++k, x >>= 1) r = (r << 1) | (x & 1);
                st[n - 1] = r;
                continue;
            }
            case Op::Crc8: st[n - 1] = Crc8(st[n - 1], int(s.value & 0xFF), uint8_t(s.value >> 8)); continue;
            default: b = st[--n]; break;
        }
        uint64_t& a = st[n - 1];
        switch (s.op) {
            case Op::Add: a += b; break;
            case Op::Sub: a -= b; break;
            case Op::Mul: a *= b; break;
            case Op::And: a &= b; break;
            case Op::Or: a |= b; break;
            case Op::Xor: a ^= b; break;
            // A shift count of 64 or more gives 0 instead of reaching a C++ shift by the full
            // width.
            case Op::Shl: a = b >= 64 ? 0 : a << b; break;
            case Op::Shr: a = b >= 64 ? 0 : a >> b; break;
            default: break;
        }
    }
    return n ? st[n - 1] : 0;
}

// Returns the field's index only when the whole expression is one field name, otherwise -1.
int BitExpression::BareField() const {
    return code_.size() == 1 && code_[0].op == Op::Field ? int(code_[0].value) : -1;
}

// Matches exactly "~name", which compiles to Field followed by Not.
int BitExpression::ComplementedField() const {
    return code_.size() == 2 && code_[0].op == Op::Field && code_[1].op == Op::Not ? int(code_[0].value) : -1;
}

bool BitExpression::IsConstant() const {
    for (const Step& s : code_)
        if (s.op == Op::Field) return false;
    return true;
}

// Lists field indices in evaluation order, with a field repeated once for each time it is read.
std::vector<int> BitExpression::Reads() const {
    std::vector<int> r;
    for (const Step& s : code_)
        if (s.op == Op::Field) r.push_back(int(s.value));
    return r;
}

}  // namespace vireo::protocols
