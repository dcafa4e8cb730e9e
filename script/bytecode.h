#pragma once
// The byte encoding shared by the script compiler and the VM. Operands follow
// the opcode byte, multi-byte ones little-endian.
#include <cstdint>
#include <string>
#include <vector>

namespace Script {

enum class Op : uint8_t {
    PUSH_INT = 1,    // int32 operand, sign-extended
    PUSH_FLOAT = 2,  // double operand
    PUSH_STR = 3,    // u8 length, then the bytes
    LOAD = 16,       // u8 slot (low 6 bits used)
    STORE = 17,      // u8 slot (low 6 bits used)
    ADD = 32,
    SUB = 33,
    MUL = 34,
    DIV = 35,
    MOD = 36,
    EQ = 48,
    NE = 49,
    LT = 50,
    GT = 51,
    LE = 52,
    GE = 53,
    AND = 64,
    OR = 65,
    NOT = 66,
    JMP = 80,        // i16 offset from the byte after the operand
    JZ = 81,         // i16 offset, taken when the popped value is false
    CALL = 96,       // u8 native id, u8 argument count
    PRINT = 112,
    HALT = 255,
};

constexpr int NUM_SLOTS = 64;
constexpr uint8_t CALL_RESULT_SLOT = 63;  // where a call statement stores its result

struct CompileResult {
    std::vector<uint8_t> code;  // ends with HALT on success
    std::string error;          // empty on success; else code is the partial output without HALT
};

}  // namespace Script
