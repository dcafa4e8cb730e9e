/*
 * Turns script source into bytecode in one pass over its lines. compile cuts the source into
 * trimmed lines, compileBlock walks them through the shared lineIndex, and compileStatement picks
 * the code to emit by each line's first word. An if or while calls compileBlock again for its
 * body, so lineIndex moves on through nested blocks without being handed back. Forward jumps are
 * written with an empty operand and patched once their target is known. An error at any depth is
 * thrown by fail and caught in compile.
 */
#include "script/compiler.h"

#include <bit>

namespace Script {

namespace {

// The first word ends at the first blank only; a tab does not end it.
std::string firstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// The size test matters because substr throws when its start lies past the end: "let" alone has 3
// characters and gives an empty tail from 4.
std::string tail(const std::string& line, size_t from) { return line.size() > from ? line.substr(from) : std::string(); }

}  // namespace

// Does not return, so callers go on as if the condition they tested holds.
void Compiler::fail(const char* message) { throw Error{message}; }

// Resets the state of the previous run first, as a run that failed leaves lineIndex and blockDepth
// wherever the error struck.
CompileResult Compiler::compile(const std::string& source) {
    CompileResult result;
    vars.clear();
    nextSlot = 0;
    lines.clear();
    lineIndex = 0;
    blockDepth = 0;
    parenDepth = 0;
    try {
        if (source.size() > MAX_SOURCE_BYTES) fail("program too long");
        size_t start = 0;
        while (start < source.size()) {
            size_t nl = source.find('\n', start);
            // A last line without a newline ends at the source's end; start then moves past it and
            // the loop stops.
            size_t end = nl == std::string::npos ? source.size() : nl;
            std::string line = source.substr(start, end - start);
            start = end + 1;
            // Indentation goes, unless the line holds nothing else.
            size_t first = line.find_first_not_of(" \t\r");
            if (first != std::string::npos) line.erase(0, first);
            // A # counts as a comment at the start of a line; later in a line it stays part of the
            // text.
            if (line.empty() || line[0] == '#') continue;
            lines.push_back(std::move(line));
        }
        compileBlock(result.code, "");
        emitOp(result.code, Op::HALT);
    } catch (const Error& e) {
        result.error = e.message;
    }
    return result;
}

// With a terminator the closing line is consumed. With an empty one the block stops in front of
// "end" or "else" and leaves it for compileIf to inspect. Running out of lines ends a block as
// well.
void Compiler::compileBlock(std::vector<uint8_t>& code, const std::string& terminator) {
    while (lineIndex < static_cast<int32_t>(lines.size())) {
        const std::string line = lines[lineIndex];
        const std::string word = firstWord(line);
        if (!terminator.empty() && word == terminator) {
            ++lineIndex;
            return;
        }
        if (word == "end" || word == "else") return;
        // Moves on before compiling, because a nested if or while reads its body from the line
        // after this one.
        ++lineIndex;
        compileStatement(code, line, word);
    }
}

void Compiler::compileStatement(std::vector<uint8_t>& code, const std::string& line, const std::string& word) {
    if (word == "let") {
        std::string rest = tail(line, 4);
        // Splits at the first =, so "let a = b == c" stores the result of "b == c" in a.
        size_t eq = rest.find('=');
        if (eq == std::string::npos) fail("let: missing =");
        std::string name = rest.substr(0, eq);
        size_t b = name.find_first_not_of(" \t");
        name = b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(" \t") - b + 1);
        compileExpr(code, rest.substr(eq + 1));
        // The target's slot comes after the names the expression introduced.
        emitSlotOp(code, Op::STORE, getSlot(name));
    } else if (word == "print") {
        compileExpr(code, tail(line, 5));
        emitOp(code, Op::PRINT);
    } else if (word == "call") {
        compileCall(code, tail(line, 4), false);
    } else if (word == "ncall") {
        compileCall(code, tail(line, 6), true);
    } else if (word == "if") {
        compileIf(code, line);
    } else if (word == "while") {
        compileWhile(code, line);
    } else {
        // A bare expression; its value stays on the stack.
        compileExpr(code, line);
    }
}

// For "ncall x 7 a b" the id comes from the token 7 and the arguments are a and b: two pushes,
// CALL with the count 2, then STORE into x. Plain "call" has no name in front, so its id is the
// first token and the result goes to CALL_RESULT_SLOT.
void Compiler::compileCall(std::vector<uint8_t>& code, const std::string& rest, bool named) {
    std::vector<std::string> tokens = tokenize(rest);
    size_t firstArg = named ? 2 : 1;
    if (!named && tokens.empty()) fail("call: missing native id");
    if (named && tokens.size() < 2) fail("ncall: usage: ncall varname nativeID [args]");
    // The token counts checked above keep this index in range.
    uint8_t id = nativeId(tokens[firstArg - 1]);
    // Each argument is exactly one token, compiled on its own.
    for (size_t k = firstArg; k < tokens.size(); ++k) {
        std::vector<std::string> one{tokens[k]};
        int32_t p = 0;
        compileAtom(code, one, p);
    }
    emitOp(code, Op::CALL);
    code.push_back(id);
    code.push_back(static_cast<uint8_t>(tokens.size() - firstArg));
    emitSlotOp(code, Op::STORE, named ? getSlot(tokens[0]) : CALL_RESULT_SLOT);
}

void Compiler::compileIf(std::vector<uint8_t>& code, const std::string& line) {
    // Caps the recursion through compileBlock and compileStatement. A throw skips the decrement at
    // the end, which compile makes up for by resetting the depth.
    if (++blockDepth > MAX_NESTING) fail("nesting too deep");
    // Whatever follows "then" on the line is not compiled: an if always opens a block.
    size_t thenPos = line.find("then");
    // "if x then" has "then" at 5, so the condition is the two characters from 3, "x ". In "if
    // then" it sits at 3 and the condition stays empty.
    std::string cond;
    if (thenPos == std::string::npos) cond = tail(line, 3);
    else if (thenPos > 3) cond = line.substr(3, thenPos - 3);
    compileExpr(code, cond);
    size_t jz = emitJump(code, Op::JZ);
    compileBlock(code, "");
    bool more = lineIndex < static_cast<int32_t>(lines.size());
    if (more && firstWord(lines[lineIndex]) == "else") {
        ++lineIndex;
        // The jump over the else part is emitted before jz is patched, so a false condition lands
        // just behind it, on the else part's first byte.
        size_t jmp = emitJump(code, Op::JMP);
        patchJump(code, jz, code.size());
        compileBlock(code, "end");
        patchJump(code, jmp, code.size());
    } else {
        // An if that runs into the end of the source closes there without an error.
        if (more && firstWord(lines[lineIndex]) == "end") ++lineIndex;
        patchJump(code, jz, code.size());
    }
    --blockDepth;
}

void Compiler::compileWhile(std::vector<uint8_t>& code, const std::string& line) {
    if (++blockDepth > MAX_NESTING) fail("nesting too deep");
    size_t doPos = line.find(" do");
    std::string cond = (doPos == std::string::npos || doPos < 6) ? tail(line, 6) : line.substr(6, doPos - 6);
    // Marks the start of the condition, not of the body, so each turn tests it again.
    size_t loopStart = code.size();
    compileExpr(code, cond);
    size_t jz = emitJump(code, Op::JZ);
    compileBlock(code, "end");
    size_t back = emitJump(code, Op::JMP);
    patchJump(code, back, loopStart);
    // Patched after the backward jump is in place, so a false condition leaves the loop behind it.
    patchJump(code, jz, code.size());
    --blockDepth;
}

// Slots are numbered in order of first mention. Blocks open no scope of their own: a name first
// met inside one keeps its slot after it.
uint8_t Compiler::getSlot(const std::string& name) {
    auto it = vars.find(name);
    if (it != vars.end()) return it->second;
    if (nextSlot >= NUM_SLOTS) fail("too many variables");
    vars.emplace(name, nextSlot);
    return nextSlot++;
}

void Compiler::emitPushInt(std::vector<uint8_t>& code, int32_t v) {
    emitOp(code, Op::PUSH_INT);
    // Unsigned, so the shifts take the two's complement bytes: -2 becomes FE FF FF FF.
    uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) code.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

void Compiler::emitPushFloat(std::vector<uint8_t>& code, double v) {
    emitOp(code, Op::PUSH_FLOAT);
    // Copies the bit pattern, so -0.0 and NaN come through unchanged; 1.0 becomes six zero bytes,
    // then F0 3F.
    uint64_t u = std::bit_cast<uint64_t>(v);
    for (int k = 0; k < 8; ++k) code.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

void Compiler::emitSlotOp(std::vector<uint8_t>& code, Op op, uint8_t slot) {
    emitOp(code, op);
    code.push_back(slot);
}

// Returns the position of the opcode, not of its operand; patchJump counts from there.
size_t Compiler::emitJump(std::vector<uint8_t>& code, Op op) {
    size_t at = code.size();
    emitOp(code, op);
    code.push_back(0);
    code.push_back(0);
    return at;
}

void Compiler::patchJump(std::vector<uint8_t>& code, size_t at, size_t target) {
    // The jump takes three bytes, opcode and operand, and the offset counts from behind them. A
    // jump at 10 to 40 gets 27, stored as 1B 00; one at 30 back to 10 gets -23, stored as E9 FF.
    int64_t offset = static_cast<int64_t>(target) - static_cast<int64_t>(at + 3);
    // A 16-bit offset cannot reach further; refusing keeps every jump inside the code.
    if (offset > INT16_MAX || offset < INT16_MIN) fail("block too long");
    uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(offset));
    code[at + 1] = static_cast<uint8_t>(u & 0xFF);
    code[at + 2] = static_cast<uint8_t>(u >> 8);
}

}  // namespace Script
