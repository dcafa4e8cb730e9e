// Fuzzes the script compiler: it must never crash, throw or emit a jump
// that leaves the code, and it must only report its own error texts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "script/compiler.h"

namespace {

// Operand bytes after each opcode the compiler emits.
int operandBytes(uint8_t op, const std::vector<uint8_t>& code, size_t at) {
    switch (static_cast<Script::Op>(op)) {
    case Script::Op::PUSH_INT: return 4;
    case Script::Op::PUSH_FLOAT: return 8;
    case Script::Op::PUSH_STR: return 1 + code[at + 1];
    case Script::Op::LOAD: case Script::Op::STORE: return 1;
    case Script::Op::JMP: case Script::Op::JZ: case Script::Op::CALL: return 2;
    default: return 0;
    }
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Script::Compiler compiler;  // reused, as hosts do
    Script::CompileResult r = compiler.compile(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.error.empty()) {
        static const char* known[] = {"let: missing =", "too many variables", "call: missing native id",
                                      "ncall: usage: ncall varname nativeID [args]", "program too long",
                                      "nesting too deep", "block too long", "bad number"};
        bool found = false;
        for (const char* k : known) found = found || r.error == k;
        check(found);
        return 0;
    }
    check(!r.code.empty() && r.code.back() == 0xFF);
    // Walk the instructions: each is well formed and every jump lands on an instruction.
    std::vector<bool> starts(r.code.size() + 1, false);
    std::vector<size_t> targets;
    size_t at = 0;
    while (at < r.code.size()) {
        starts[at] = true;
        uint8_t op = r.code[at];
        if (op == 0xFF) { at += 1; continue; }
        check(at + 1 + operandBytes(op, r.code, at) <= r.code.size());
        if (op == static_cast<uint8_t>(Script::Op::JMP) || op == static_cast<uint8_t>(Script::Op::JZ)) {
            int16_t off;
            uint16_t u = uint16_t(r.code[at + 1] | r.code[at + 2] << 8);
            std::memcpy(&off, &u, 2);
            targets.push_back(static_cast<size_t>(static_cast<int64_t>(at) + 3 + off));
        }
        at += 1 + operandBytes(op, r.code, at);
    }
    for (size_t t : targets) check(t < r.code.size() && starts[t]);
    return 0;
}
