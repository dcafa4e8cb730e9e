// Tokens, expressions and literals of the script compiler.
#include "script/compiler.h"

#include <algorithm>
#include <charconv>

namespace Script {

namespace {

// Plain byte tests, so the answer depends neither on the locale nor on whether char is signed.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Such a byte ends a word and is a token of its own, so a+b*2 splits into five tokens without any
// spaces.
bool isOperatorByte(char c) {
    switch (c) {
    case '%': case '(': case ')': case '*': case '+': case '-': case '/': case '<': case '>': return true;
    default: return false;
    }
}

// Power of ten of the leading digit of a decimal literal, exponent included
// (saturated), to tell an overflowing literal from one that underflows.
int64_t decimalMagnitude(const char* p, const char* end) {
    // Examples: 250.0 gives 2, 0.004 gives -3, and 12.5e3 gives 1 + 3 = 4. A literal with zero
    // digits only keeps 0 before the exponent is added.
    int64_t mag = 0;
    bool found = false;
    int64_t intDigits = 0;
    for (; p < end && isDigit(*p); ++p) {
        // Leading zeros are not counted: 007.5 has one integer digit that matters and so magnitude
        // 0.
        if (!found && *p != '0') { found = true; intDigits = 0; }
        if (found) ++intDigits;
    }
    if (found) mag = intDigits - 1;
    if (p < end && *p == '.') {
        ++p;
        for (int64_t k = 1; p < end && isDigit(*p); ++p, ++k)
            if (!found && *p != '0') { found = true; mag = -k; }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool neg = false;
        if (p < end && (*p == '+' || *p == '-')) { neg = *p == '-'; ++p; }
        int64_t e = 0;
        // Capped after each digit, so an exponent of any length overflows neither e nor the sum
        // with mag.
        for (; p < end && isDigit(*p); ++p) e = std::min<int64_t>(e * 10 + (*p - '0'), 1'000'000'000);
        mag += neg ? -e : e;
    }
    return mag;
}

// A decimal float literal read up to the first byte that does not fit.
// False when its value overflows; an underflow reads as zero.
bool readFloatLiteral(const std::string& t, double& out) {
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars uses the same error code for too large and too small and leaves out unchanged in
    // both cases. The magnitude of the text it matched, which ends at r.ptr, tells them apart, and
    // zero has to be stored by hand.
    auto r = std::from_chars(b, e, out, std::chars_format::general);
    if (r.ec == std::errc()) return true;
    if (r.ec == std::errc::result_out_of_range && decimalMagnitude(b, r.ptr) < 0) {
        out = 0.0;
        return true;
    }
    return false;
}

}  // namespace

const std::unordered_map<std::string, Op>& Compiler::cmpOps() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::unordered_map<std::string, Op> table{
        {"==", Op::EQ}, {"!=", Op::NE}, {"<", Op::LT}, {">", Op::GT}, {"<=", Op::LE}, {">=", Op::GE}};
    return table;
}

// Splits text into tokens that are never empty, which compileAtom relies on when it looks at t[0].
// Example: x<=10 gives x, <= and 10.
std::vector<std::string> Compiler::tokenize(const std::string& text) const {
    std::vector<std::string> out;
    size_t p = 0, n = text.size();
    while (p < n) {
        char c = text[p];
        if (isSpace(c)) { ++p; continue; }
        if (c == '"') {
            // Runs to the closing quote, or to the end of the text without one.
            size_t q = text.find('"', p + 1);
            size_t e = q == std::string::npos ? n : q + 1;
            out.push_back(text.substr(p, e - p));
            p = e;
            continue;
        }
        // Tested before the single operator bytes; otherwise <= would split into < and a word
        // starting with =.
        if (p + 1 < n && text[p + 1] == '=' && (c == '=' || c == '!' || c == '<' || c == '>')) {
            out.push_back(text.substr(p, 2));
            p += 2;
            continue;
        }
        if (isOperatorByte(c)) {
            out.emplace_back(1, c);
            ++p;
            continue;
        }
        // "=" and "!" are word bytes: x==1 is one name.
        size_t q = p;
        while (q < n && !isSpace(text[q]) && text[q] != '"' && !isOperatorByte(text[q])) ++q;
        out.push_back(text.substr(p, q - p));
        p = q;
    }
    return out;
}

uint8_t Compiler::nativeId(const std::string& token) {
    int32_t id = 0;
    // Reads leading digits only, with no white space skipped. A token that does not start with a
    // number, or one beyond 32 bits, ends the compilation through fail.
    auto r = std::from_chars(token.data(), token.data() + token.size(), id, 10);
    if (r.ec != std::errc()) fail("bad number");
    return static_cast<uint8_t>(id);
}

// Recursive descent from the loosest operator to the tightest: or, and, not, comparison, sum,
// product, atom. Every level advances the shared pos past what it used and appends code that
// leaves one value on the stack, so operands come before their operator: a + b * 2 becomes LOAD a,
// LOAD b, PUSH_INT 2, MUL, ADD.
void Compiler::compileExpr(std::vector<uint8_t>& code, const std::string& text) {
    std::vector<std::string> tokens = tokenize(text);
    int32_t pos = 0;
    compileOr(code, tokens, pos);
    // Tokens the grammar cannot continue with are ignored.
}

void Compiler::compileOr(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos) {
    compileAnd(code, tokens, pos);
    // Both sides are compiled without a jump between them, so the right operand is evaluated even
    // when the left one already decides the result. The same holds for and.
    while (pos < static_cast<int32_t>(tokens.size()) && tokens[pos] == "or") {
        ++pos;
        compileAnd(code, tokens, pos);
        emitOp(code, Op::OR);
    }
}

void Compiler::compileAnd(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos) {
    // NOT is emitted after a whole comparison, so not a == b means not (a == b), while not a and b
    // negates a alone.
    auto operand = [&] {
        if (pos < static_cast<int32_t>(tokens.size()) && tokens[pos] == "not") {
            ++pos;
            compileCmp(code, tokens, pos);
            emitOp(code, Op::NOT);
        } else {
            compileCmp(code, tokens, pos);
        }
    };
    operand();
    while (pos < static_cast<int32_t>(tokens.size()) && tokens[pos] == "and") {
        ++pos;
        operand();
        emitOp(code, Op::AND);
    }
}

void Compiler::compileCmp(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos) {
    compileSum(code, tokens, pos);
    const auto& ops = cmpOps();
    // Comparisons chain from the left: 1 < x < 5 compares the 0 or 1 from 1 < x with 5.
    while (pos < static_cast<int32_t>(tokens.size())) {
        auto it = ops.find(tokens[pos]);
        if (it == ops.end()) break;
        ++pos;
        compileSum(code, tokens, pos);
        emitOp(code, it->second);
    }
}

void Compiler::compileSum(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos) {
    compileProduct(code, tokens, pos);
    // The loop makes the operators group from the left: 9 - 3 - 2 emits SUB after the 3 and again
    // after the 2, giving 4.
    while (pos < static_cast<int32_t>(tokens.size())) {
        const std::string& t = tokens[pos];
        Op op;
        if (t == "+") op = Op::ADD;
        else if (t == "-") op = Op::SUB;
        else break;
        ++pos;
        compileProduct(code, tokens, pos);
        emitOp(code, op);
    }
}

void Compiler::compileProduct(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos) {
    compileAtom(code, tokens, pos);
    // Runs before the caller's ADD or SUB is emitted, which is what makes these three operators
    // bind tighter.
    while (pos < static_cast<int32_t>(tokens.size())) {
        const std::string& t = tokens[pos];
        Op op;
        if (t == "*") op = Op::MUL;
        else if (t == "/") op = Op::DIV;
        else if (t == "%") op = Op::MOD;
        else break;
        ++pos;
        compileAtom(code, tokens, pos);
        emitOp(code, op);
    }
}

void Compiler::compileAtom(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos) {
    if (pos >= static_cast<int32_t>(tokens.size())) {
        emitPushInt(code, 0);  // a missing operand reads as 0
        return;
    }
    const std::string& t = tokens[pos++];
    if (t == "(") {
        // Each parenthesis recurses through all levels again, so the depth is limited to protect
        // the native stack: 256 open ones pass, the next fails.
        if (++parenDepth > MAX_NESTING) fail("nesting too deep");
        compileOr(code, tokens, pos);
        // The closing parenthesis is optional, so an expression that ends early still compiles.
        if (pos < static_cast<int32_t>(tokens.size()) && tokens[pos] == ")") ++pos;
        --parenDepth;
        return;
    }
    if (t[0] == '"') {
        // Quotes stripped; an unterminated literal loses its last byte.
        size_t len = t.size() >= 2 ? std::min<size_t>(t.size() - 2, 255) : 0;
        // Laid out as opcode, one length byte, then the raw bytes, as Program::decode reads it.
        // The length byte is why longer literals are cut at 255.
        emitOp(code, Op::PUSH_STR);
        code.push_back(static_cast<uint8_t>(len));
        code.insert(code.end(), t.begin() + 1, t.begin() + 1 + static_cast<std::ptrdiff_t>(len));
        return;
    }
    if (isDigit(t[0])) {
        // Only a point makes a literal a float; without one, the leading digits are read as an
        // integer and the rest of the token is ignored.
        if (t.find('.') != std::string::npos) {
            double v = 0.0;
            if (!readFloatLiteral(t, v)) fail("bad number");
            emitPushFloat(code, v);
        } else {
            int64_t v = 0;
            // Read as 64 bits first, so only a number beyond that range fails; 4294967297 is
            // accepted and becomes 1.
            auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
            if (r.ec != std::errc()) fail("bad number");
            // Only the low 32 bits fit the instruction.
            emitPushInt(code, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
        }
        return;
    }
    emitSlotOp(code, Op::LOAD, getSlot(t));
}

}  // namespace Script
