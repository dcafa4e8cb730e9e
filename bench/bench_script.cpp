// Script compiler and VM speed: instructions per second of typical loops,
// the cost of a run that reaches the step limit (cabinets run every frame),
// and the compile time of a large program.
#include <benchmark/benchmark.h>

#include <string>

#include "script/compiler.h"
#include "script/vm.h"

namespace {

std::vector<uint8_t> compileOrDie(const std::string& src, benchmark::State& state) {
    Script::Compiler c;
    Script::CompileResult r = c.compile(src);
    if (!r.error.empty()) state.SkipWithError(r.error.c_str());
    return r.code;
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
    state.counters["instructions/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["instructions/run"] = double(vm.steps);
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
