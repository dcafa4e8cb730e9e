#pragma once
// A bytecode program decoded once for the VM: every reachable instruction
// with its operands read and its jump checked, and the common runs of
// instructions (load a variable, load a constant, compute, compare and
// branch, store) fused into one step of the dispatch loop. The bytecode
// itself stays what the compiler emits; this form lives only in the VM.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/bytecode.h"
#include "script/cell.h"

namespace Script {

enum class Code : uint8_t {
    NONE,        // no instruction starts here (not reached, or inside another)
    END,         // the end of the code: the run succeeds
    FAULT,       // an instruction that can only fail; its text is in message
    // One bytecode instruction each.
    PUSH_INT,
    PUSH_FLOAT,
    PUSH_STR,
    LOAD,
    STORE,
    BINARY,      // ADD to OR, the operator in op
    NOT,
    JMP,
    JZ,
    CALL,        // native id in a, argument count in b
    PRINT,
    HALT,
    // Fused runs. S is a variable, K an integer constant, T the stack top.
    PUSH_SK,     // LOAD a; PUSH_INT k; op
    PUSH_SS,     // LOAD a; LOAD b; op
    TOP_K,       // PUSH_INT k; op
    TOP_S,       // LOAD a; op
    SET_K,       // PUSH_INT k; STORE dst
    SET_S,       // LOAD a; STORE dst
    SET_SK,      // LOAD a; PUSH_INT k; op; STORE dst
    SET_SS,      // LOAD a; LOAD b; op; STORE dst
    SET_TT,      // op; STORE dst
    JZ_SK,       // LOAD a; PUSH_INT k; op; JZ
    JZ_SS,       // LOAD a; LOAD b; op; JZ
    JZ_TT,       // op; JZ
    APPEND_LIT,  // LOAD a; PUSH_STR text; ADD; STORE a
};

struct Ins {
    static constexpr uint32_t BAD_TARGET = UINT32_MAX;  // a jump that leaves the code

    Code code = Code::NONE;
    uint8_t steps = 1;  // bytecode instructions this one stands for
    Op op = Op::HALT;
    uint8_t a = 0, b = 0, dst = 0;
    uint32_t next = 0;    // offset of the instruction that follows
    uint32_t target = 0;  // offset a taken jump continues at
    // The same two as entries of the program, set once it is built; a jump
    // that leaves the code has no target entry.
    const Ins* nextIns = nullptr;
    const Ins* targetIns = nullptr;
    union {
        int64_t k = 0;
        double f;
        Text* text;
        const char* message;
    };
};

class Program {
public:
    explicit Program(const std::vector<uint8_t>& code);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool matches(const std::vector<uint8_t>& code) const { return code == bytes; }
    // Indexed by byte offset; the entry at the size of the code is END.
    const Ins* entry() const { return ins.data(); }
    // The lone instruction at a fused run's offset, for a step that cannot
    // run fused (near the step limit, or operands off the integer path).
    Ins single(uint32_t offset) const;

private:
    std::vector<uint8_t> bytes;
    std::vector<Ins> ins;
    std::unordered_map<std::string_view, Text*> literals;

    template <class Intern>
    static Ins decode(const std::vector<uint8_t>& code, uint32_t offset, Intern&& intern);
    void fuse(uint32_t offset);
    void link(Ins& in) const;
};

}  // namespace Script
