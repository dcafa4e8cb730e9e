// Script compiler and VM speed: instructions per second of typical loops,
// the cost of a run that reaches the step limit (cabinets run every frame),
// and the compile time of a large program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script/compiler.h"
#include "script/vm.h"

namespace {

std::vector<uint8_t> compileOrDie(const std::string& src, benchmark::State& state) {
    Script::Compiler c;
    Script::CompileResult r = c.compile(src);
    if (!r.error.empty()) state.SkipWithError(r.error.c_str());
    return r.code;
}

// Instructions per second over the whole run, and per run of the last one.
void reportInstructions(benchmark::State& state, uint64_t steps, uint64_t perRun) {
    state.counters["instructions/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["instructions/run"] = double(perRun);
}

// Runs the code once per iteration and reports executed instructions per second.
void runLoop(benchmark::State& state, const std::vector<uint8_t>& code, Script::VM& vm, bool expectOk) {
    uint64_t steps = 0;
    for (auto _ : state) {
        bool ok = vm.run(code);
        if (ok != expectOk) {
            state.SkipWithError(vm.error.c_str());
            break;
        }
        steps += vm.steps;
        benchmark::DoNotOptimize(vm.output.data());
    }
    reportInstructions(state, steps, vm.steps);
}

// About 85,000 instructions of integer arithmetic and comparisons.
const char* kIntegerLoop =
    "let i = 0\nlet s = 0\nwhile i < 5000 do\nlet s = s + i * 3 % 7\nlet i = i + 1\nend\nprint s";

void BM_ScriptIntegerLoop(benchmark::State& state) {
    auto code = compileOrDie(kIntegerLoop, state);
    Script::VM vm;
    runLoop(state, code, vm, true);
}
BENCHMARK(BM_ScriptIntegerLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptCompileAndRunIntegerLoop(benchmark::State& state) {
    Script::Compiler c;
    Script::VM vm;
    uint64_t steps = 0;
    for (auto _ : state) {
        Script::CompileResult r = c.compile(kIntegerLoop);
        vm.run(r.code);
        steps += vm.steps;
    }
    state.counters["instructions/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptCompileAndRunIntegerLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptStringBuildingLoop(benchmark::State& state) {
    // Grows a string to 16,000 bytes, well under the cap.
    auto code = compileOrDie(
        "let s = \"\"\nlet i = 0\nwhile i < 2000 do\nlet s = s + \"abcdefgh\"\nlet i = i + 1\nend\nprint i", state);
    Script::VM vm;
    runLoop(state, code, vm, true);
}
BENCHMARK(BM_ScriptStringBuildingLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptNativeCallLoop(benchmark::State& state) {
    auto code = compileOrDie("let i = 0\nwhile i < 8000 do\ncall 1 i\nlet i = i + 1\nend", state);
    Script::VM vm;
    vm.natives[1] = [](std::vector<Script::Value>& a) { return Script::Value::fromInt(a[0].i + 1); };
    runLoop(state, code, vm, true);
}
BENCHMARK(BM_ScriptNativeCallLoop)->Unit(benchmark::kMicrosecond);

// The language has no tables of its own; scripts keep tables in their host
// and reach them through natives, so a table-heavy loop is a loop of native
// reads and writes into a host array.
void BM_ScriptHostTableLoop(benchmark::State& state) {
    auto code = compileOrDie(
        "let i = 0\nwhile i < 3000 do\nlet k = i % 64\nncall v 1 k\nlet v = v + i\ncall 2 k v\nlet i = i + 1\nend\n"
        "ncall v 1 5\nprint v",
        state);
    std::vector<int64_t> table(64, 0);
    Script::VM vm;
    vm.natives[1] = [&](std::vector<Script::Value>& a) { return Script::Value::fromInt(table[size_t(a[0].i) & 63]); };
    vm.natives[2] = [&](std::vector<Script::Value>& a) {
        table[size_t(a[0].i) & 63] = a[1].i;
        return Script::Value{};
    };
    uint64_t steps = 0;
    for (auto _ : state) {
        std::fill(table.begin(), table.end(), 0);
        if (!vm.run(code)) {
            state.SkipWithError(vm.error.c_str());
            break;
        }
        steps += vm.steps;
        benchmark::DoNotOptimize(vm.output.data());
    }
    reportInstructions(state, steps, vm.steps);
}
BENCHMARK(BM_ScriptHostTableLoop)->Unit(benchmark::kMicrosecond);

// Nor has it functions: a recursive function runs as a loop over an explicit
// call stack the host keeps (push, pop and depth natives), here the naive
// recursive Fibonacci of 16, 3193 calls.
void BM_ScriptRecursiveCallLoop(benchmark::State& state) {
    auto code = compileOrDie(
        "call 3 16\nlet sum = 0\nncall d 5\nwhile d > 0 do\nncall n 4\nif n < 2 then\nlet sum = sum + n\nelse\n"
        "let a = n - 1\nlet b = n - 2\ncall 3 a\ncall 3 b\nend\nncall d 5\nend\nprint sum",
        state);
    std::vector<Script::Value> frames;
    Script::VM vm;
    vm.natives[3] = [&](std::vector<Script::Value>& a) {
        frames.push_back(a[0]);
        return Script::Value{};
    };
    vm.natives[4] = [&](std::vector<Script::Value>&) {
        Script::Value v = frames.back();
        frames.pop_back();
        return v;
    };
    vm.natives[5] = [&](std::vector<Script::Value>&) { return Script::Value::fromInt(int64_t(frames.size())); };
    uint64_t steps = 0;
    for (auto _ : state) {
        frames.clear();
        if (!vm.run(code) || vm.output != "987\n") {
            state.SkipWithError(vm.error.empty() ? "wrong result" : vm.error.c_str());
            break;
        }
        steps += vm.steps;
    }
    reportInstructions(state, steps, vm.steps);
}
BENCHMARK(BM_ScriptRecursiveCallLoop)->Unit(benchmark::kMicrosecond);

// A cabinet's frame: a short program run once, where the cost of starting
// and ending a run weighs as much as the instructions.
void BM_ScriptShortRun(benchmark::State& state) {
    auto code = compileOrDie(
        "ncall f 1\nlet x = f * 3 % 160\nlet y = f / 2 % 120\nif x > y then\nlet d = x - y\nelse\nlet d = y - x\nend\n"
        "call 2 x y d",
        state);
    Script::VM vm;
    int64_t frame = 0;
    vm.natives[1] = [&](std::vector<Script::Value>&) { return Script::Value::fromInt(++frame); };
    vm.natives[2] = [](std::vector<Script::Value>& a) { return Script::Value::fromInt(int64_t(a.size())); };
    runLoop(state, code, vm, true);
}
BENCHMARK(BM_ScriptShortRun);

void BM_ScriptRunToStepLimit(benchmark::State& state) {
    auto code = compileOrDie("let i = 0\nwhile 1 do\nlet i = i + 1\nend", state);
    Script::VM vm;
    runLoop(state, code, vm, false);
}
BENCHMARK(BM_ScriptRunToStepLimit)->Unit(benchmark::kMillisecond);

void BM_ScriptCompile500Lines64Vars(benchmark::State& state) {
    std::string src;
    for (int k = 0; k < 500; ++k) {
        int a = k % 64, b = (k * 7 + 3) % 64, c = (k * 13 + 5) % 64;
        switch (k % 5) {
        case 0: src += "let v" + std::to_string(a) + " = v" + std::to_string(b) + " + v" + std::to_string(c) + " * 3\n"; break;
        case 1: src += "if v" + std::to_string(a) + " > " + std::to_string(k) + " then\n"; break;
        case 2: src += "print \"value \" + v" + std::to_string(b) + "\n"; break;
        case 3: src += "ncall v" + std::to_string(c) + " 4 v" + std::to_string(a) + " 2.5\n"; break;
        default: src += "end\n"; break;
        }
    }
    Script::Compiler c;
    size_t bytes = 0;
    for (auto _ : state) {
        Script::CompileResult r = c.compile(src);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        bytes = r.code.size();
        benchmark::DoNotOptimize(r.code.data());
    }
    state.counters["variables"] = double(c.vars.size());
    state.counters["code bytes"] = double(bytes);
}
BENCHMARK(BM_ScriptCompile500Lines64Vars)->Unit(benchmark::kMicrosecond);

}  // namespace
