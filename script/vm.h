#pragma once
// The stack machine that runs compiled scripts.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/bytecode.h"
#include "script/value.h"

namespace Script {

using Native = std::function<Value(std::vector<Value>&)>;

class VM {
public:
    static constexpr size_t MAX_STACK = 256;
    static constexpr uint32_t STEP_LIMIT = 100000;
    // A run's printed text stops here, so a printing loop cannot exhaust memory.
    static constexpr size_t MAX_OUTPUT_BYTES = 1 << 20;

    std::string output;
    std::string error;
    bool halted = false;
    std::vector<Value> stack;
    std::vector<Value> slots;
    // Installed by the host; kept from run to run.
    std::unordered_map<uint8_t, Native> natives;
    // Instructions executed by the last run, its HALT included.
    uint32_t steps = 0;

    // True when the run reached HALT or the end of the code. A native that
    // calls run on its own VM gets false and leaves the outer run untouched.
    bool run(const std::vector<uint8_t>& code);

private:
    size_t sp = 0;  // live values in stack[0, sp) while running
    bool running = false;

    void fault(const char* message) { error = message; }
    Value pop();
    void push(Value v);
    void binary(Op op, Value& a, const Value& b);
    void callNative(uint8_t id, uint8_t argc);
};

}  // namespace Script
