#include "circuitry/script_natives.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Floors a double into the 64-bit range: NaN has no integer and gives 0, and
// values past either end stop at that end (converting them is undefined).
int64_t floorToInt(double v) {
    if (std::isnan(v)) return 0;
    const double f = std::floor(v);
    // 2^63 is exact in a double; every double below it converts.
    if (f >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (f < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

}  // namespace

Script::Value terminalNativeAbs(std::vector<Script::Value>& args) {
    if (args.empty()) return Script::Value::fromInt(0);
    const Script::Value& v = args[0];
    if (v.type == Script::Value::FLOAT) return Script::Value::fromFloat(std::fabs(v.f));
    if (v.type == Script::Value::INT) {
        // Negated in unsigned arithmetic: the smallest integer wraps to itself
        // instead of overflowing.
        const uint64_t u = static_cast<uint64_t>(v.i);
        return Script::Value::fromInt(v.i < 0 ? static_cast<int64_t>(0 - u) : v.i);
    }
    return Script::Value::fromInt(0);
}

Script::Value terminalNativeFloor(std::vector<Script::Value>& args) {
    if (args.empty()) return Script::Value::fromInt(0);
    const Script::Value& v = args[0];
    if (v.type == Script::Value::INT) return Script::Value::fromInt(v.i);
    // toFloat reads a string as a decimal number (0 when it cannot).
    return Script::Value::fromInt(floorToInt(v.toFloat()));
}

void installTerminalNatives(Script::VM& vm) {
    vm.natives[0] = terminalNativeAbs;
    vm.natives[1] = terminalNativeFloor;
}
