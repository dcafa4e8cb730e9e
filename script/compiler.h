#pragma once
// One-pass compiler from the line-oriented script language to bytecode.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/bytecode.h"

namespace Script {

class Compiler {
public:
    // Limits that keep compiling bounded in time and stack depth.
    static constexpr size_t MAX_SOURCE_BYTES = 65536;
    static constexpr int MAX_NESTING = 256;

    // Resets all state first, so one compiler serves call after call.
    CompileResult compile(const std::string& source);

    // Comparison operator texts, shared by every compiler.
    static const std::unordered_map<std::string, Op>& cmpOps();

    std::unordered_map<std::string, uint8_t> vars;
    uint8_t nextSlot = 0;
    std::vector<std::string> lines;
    int32_t lineIndex = 0;

    std::vector<std::string> tokenize(const std::string& text) const;

private:
    // Thrown on a syntax error and caught in compile(); never leaves it.
    struct Error {
        std::string message;
    };
    [[noreturn]] static void fail(const char* message);

    int blockDepth = 0;
    int parenDepth = 0;

    void compileBlock(std::vector<uint8_t>& code, const std::string& terminator);
    void compileStatement(std::vector<uint8_t>& code, const std::string& line, const std::string& word);
    void compileIf(std::vector<uint8_t>& code, const std::string& line);
    void compileWhile(std::vector<uint8_t>& code, const std::string& line);
    void compileCall(std::vector<uint8_t>& code, const std::string& rest, bool named);

    void compileExpr(std::vector<uint8_t>& code, const std::string& text);
    void compileOr(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos);
    void compileAnd(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos);
    void compileCmp(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos);
    void compileSum(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos);
    void compileProduct(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos);
    void compileAtom(std::vector<uint8_t>& code, const std::vector<std::string>& tokens, int32_t& pos);

    uint8_t getSlot(const std::string& name);
    static uint8_t nativeId(const std::string& token);

    static void emitOp(std::vector<uint8_t>& code, Op op) { code.push_back(static_cast<uint8_t>(op)); }
    static void emitPushInt(std::vector<uint8_t>& code, int32_t v);
    static void emitPushFloat(std::vector<uint8_t>& code, double v);
    static void emitSlotOp(std::vector<uint8_t>& code, Op op, uint8_t slot);
    // Emits a jump with offset 0 and returns its position for patchJump.
    static size_t emitJump(std::vector<uint8_t>& code, Op op);
    static void patchJump(std::vector<uint8_t>& code, size_t at, size_t target);
};

}  // namespace Script
