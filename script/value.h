#pragma once
// The dynamically typed value that scripts, the VM and host natives share.
#include <cstdint>
#include <string>

namespace Script {

// Longest string a script may build; concatenations and native results
// beyond it stop the run so a doubling loop cannot exhaust memory.
constexpr size_t MAX_STRING_BYTES = 65536;

struct Value {
    static constexpr uint8_t INT = 0;
    static constexpr uint8_t FLOAT = 1;
    static constexpr uint8_t STRING = 2;

    uint8_t type = INT;
    int64_t i = 0;
    double f = 0.0;
    std::string s;  // raw bytes, no character set assumed

    // Each factory fills only the field of its type.
    static Value fromInt(int64_t v) { Value r; r.i = v; return r; }
    static Value fromFloat(double v) { Value r; r.type = FLOAT; r.f = v; return r; }
    static Value fromString(std::string v) { Value r; r.type = STRING; r.s = std::move(v); return r; }

    int64_t toInt() const;
    double toFloat() const;
    std::string toString() const;
    // The truth rule of JZ, AND, OR and NOT.
    bool truthy() const {
        if (type == INT) return i != 0;
        if (type == FLOAT) return f != 0.0 && f == f;  // NaN is false
        return !s.empty();
    }
};

// printf %g with 6 significant digits, independent of the C locale.
std::string formatFloat(double v);

}  // namespace Script
