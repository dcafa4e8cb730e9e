#pragma once
// The stack machine that runs compiled scripts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/bytecode.h"
#include "script/cell.h"
#include "script/program.h"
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
    // What the run left on its stack and in its variables, filled when it ends.
    std::vector<Value> stack;
    std::vector<Value> slots;
    // Installed by the host; kept from run to run.
    std::unordered_map<uint8_t, Native> natives;
    // Instructions executed by the last run, its HALT included.
    uint32_t steps = 0;

    // True when the run reached HALT or the end of the code. A native that
    // calls run on its own VM gets false and leaves the outer run untouched.
    bool run(const std::vector<uint8_t>& code);

    VM() = default;
    // A copy gets the natives; the decoded program is rebuilt on its first run.
    VM(const VM& o) : output(o.output), error(o.error), halted(o.halted), stack(o.stack), slots(o.slots),
                      natives(o.natives), steps(o.steps) {}
    VM& operator=(const VM& o) {
        if (this != &o) *this = VM(o);
        return *this;
    }
    VM(VM&&) = default;
    VM& operator=(VM&&) = default;

private:
    bool running = false;
    // The stack and the variables while running; cells at and above the
    // stack top hold no reference.
    Cell cells[MAX_STACK];
    Cell vars[NUM_SLOTS];
    std::vector<Value> callArgs;       // the vector natives receive, reused from call to call
    std::unique_ptr<Program> program;  // the last code run, decoded

    void fault(const char* message) { error = message; }
    // The dispatch loop; returns whether the run succeeded and leaves the stack height in height.
    bool execute(const Program& prog, size_t& height);
    void binary(Op op, Cell& a, const Cell& b);
    void finish(size_t height);
};

}  // namespace Script
