#pragma once
// Helpers for script tests: bytecode written as hex text, and compile+run.
#include <cstdint>
#include <string>
#include <vector>

#include "script/compiler.h"
#include "script/vm.h"

namespace script_test {

// "01 00 ff" -> {1, 0, 255}; blanks between bytes are optional.
inline std::vector<uint8_t> bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (size_t k = 0; k < hex.size();) {
        if (hex[k] == ' ') { ++k; continue; }
        out.push_back(static_cast<uint8_t>(nibble(hex[k]) * 16 + nibble(hex[k + 1])));
        k += 2;
    }
    return out;
}

inline std::string hex(const std::vector<uint8_t>& code) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : code) {
        if (!out.empty()) out += ' ';
        out += d[b >> 4];
        out += d[b & 15];
    }
    return out;
}

struct RunOutcome {
    std::string compileError;
    bool ok = false;
    std::string output;
    std::string error;
};

// Compiles and, when that succeeds, runs on the given VM.
inline RunOutcome compileAndRun(const std::string& source, Script::VM& vm) {
    RunOutcome r;
    Script::Compiler c;
    Script::CompileResult cr = c.compile(source);
    r.compileError = cr.error;
    if (!cr.error.empty()) return r;
    r.ok = vm.run(cr.code);
    r.output = vm.output;
    r.error = vm.error;
    return r;
}

inline RunOutcome compileAndRun(const std::string& source) {
    Script::VM vm;
    return compileAndRun(source, vm);
}

}  // namespace script_test
