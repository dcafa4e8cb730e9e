// Fuzzes compile-and-run, and runs the raw input as bytecode too: no crash,
// no hang, and every run stays inside its step, stack and size limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/compiler.h"
#include "script/vm.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void runChecked(Script::VM& vm, const std::vector<uint8_t>& code) {
    bool ok = vm.run(code);
    check(ok == vm.error.empty());
    check(ok == vm.halted);
    check(vm.steps <= Script::VM::STEP_LIMIT);
    check(vm.stack.size() <= Script::VM::MAX_STACK);
    check(vm.output.size() <= Script::VM::MAX_OUTPUT_BYTES);
    for (const Script::Value& v : vm.slots) check(v.s.size() <= Script::MAX_STRING_BYTES);
}

Script::VM makeVM() {
    Script::VM vm;
    // A few natives of the kinds hosts install: echo, length, and one that grows strings.
    vm.natives[1] = [](std::vector<Script::Value>& a) { return a.empty() ? Script::Value{} : a[0]; };
    vm.natives[2] = [](std::vector<Script::Value>& a) { return Script::Value::fromInt(int64_t(a.size())); };
    vm.natives[3] = [](std::vector<Script::Value>& a) {
        std::string s;
        for (const Script::Value& v : a) s += v.toString();
        return Script::Value::fromString(s + s);
    };
    return vm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Script::Compiler compiler;
    static Script::VM vm = makeVM();
    Script::CompileResult r = compiler.compile(std::string(reinterpret_cast<const char*>(data), size));
    if (r.error.empty()) runChecked(vm, r.code);
    runChecked(vm, std::vector<uint8_t>(data, data + size));
    check(vm.natives.size() == 3);
    return 0;
}
