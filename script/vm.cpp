#include "script/vm.h"

#include <bit>
#include <cstring>

namespace Script {

namespace {

// Two's-complement wrap-around without signed overflow.
int64_t wrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t wrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t wrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
// The minimum divided by -1 gives itself; any remainder by -1 is 0.
int64_t safeDiv(int64_t a, int64_t b) { return b == -1 ? wrapSub(0, a) : a / b; }
int64_t safeMod(int64_t a, int64_t b) { return b == -1 ? 0 : a % b; }

void setInt(Value& v, int64_t x) {
    v.type = Value::INT;
    v.i = x;
    v.f = 0.0;
    v.s.clear();
}

void setFloat(Value& v, double x) {
    v.type = Value::FLOAT;
    v.i = 0;
    v.f = x;
    v.s.clear();
}

bool compareHolds(Op op, int c) {
    switch (op) {
    case Op::EQ: return c == 0;
    case Op::NE: return c != 0;
    case Op::LT: return c < 0;
    case Op::GT: return c > 0;
    case Op::LE: return c <= 0;
    default: return c >= 0;
    }
}

// Integer-only fast path of the two-operand instructions; false when the
// instruction needs the general rules.
inline bool intBinary(Op op, int64_t a, int64_t b, int64_t& r) {
    switch (op) {
    case Op::ADD: r = wrapAdd(a, b); return true;
    case Op::SUB: r = wrapSub(a, b); return true;
    case Op::MUL: r = wrapMul(a, b); return true;
    case Op::LT: r = a < b; return true;
    case Op::GT: r = a > b; return true;
    case Op::LE: r = a <= b; return true;
    case Op::GE: r = a >= b; return true;
    case Op::EQ: r = a == b; return true;
    case Op::NE: r = a != b; return true;
    default: return false;
    }
}

int32_t readI32(const uint8_t* p) {
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

int16_t readI16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

double readF64(const uint8_t* p) {
    uint64_t u = 0;
    for (int k = 7; k >= 0; --k) u = u << 8 | p[k];
    return std::bit_cast<double>(u);
}

}  // namespace

Value VM::pop() {
    if (sp == 0) {
        fault("stack underflow");
        return Value{};
    }
    return std::move(stack[--sp]);
}

void VM::push(Value v) {
    if (sp == MAX_STACK) {
        fault("stack overflow");
        return;
    }
    stack[sp++] = std::move(v);
}

void VM::binary(Op op, Value& a, const Value& b) {
    const bool str = a.type == Value::STRING || b.type == Value::STRING;
    const bool flt = a.type == Value::FLOAT || b.type == Value::FLOAT;
    switch (op) {
    case Op::ADD:
        if (str) {
            std::string bText = b.type == Value::STRING ? std::string() : b.toString();
            const std::string& bs = b.type == Value::STRING ? b.s : bText;
            std::string aText = a.type == Value::STRING ? std::move(a.s) : a.toString();
            if (aText.size() + bs.size() > MAX_STRING_BYTES) {
                fault("string too long");
                setInt(a, 0);
                return;
            }
            aText += bs;
            a.type = Value::STRING;
            a.i = 0;
            a.f = 0.0;
            a.s = std::move(aText);
        } else if (flt) {
            setFloat(a, a.toFloat() + b.toFloat());
        } else {
            setInt(a, wrapAdd(a.i, b.i));
        }
        return;
    case Op::SUB:
        if (flt) setFloat(a, a.toFloat() - b.toFloat());
        else setInt(a, wrapSub(a.i, b.i));  // strings count as their i field
        return;
    case Op::MUL:
        if (flt) setFloat(a, a.toFloat() * b.toFloat());
        else setInt(a, wrapMul(a.i, b.i));
        return;
    case Op::DIV: {
        double d = b.toFloat();
        if (d == 0.0 || d != d) setInt(a, 0);
        else if (flt) setFloat(a, a.toFloat() / d);
        else if (b.i == 0) setInt(a, a.i);
        else setInt(a, safeDiv(a.i, b.i));
        return;
    }
    case Op::MOD: {
        int64_t m = b.toInt();
        if (m == 0) setInt(a, 0);
        else setInt(a, safeMod(a.toInt(), m));
        return;
    }
    case Op::EQ: case Op::NE: case Op::LT: case Op::GT: case Op::LE: case Op::GE: {
        bool holds;
        if (str) {
            std::string aText = a.type == Value::STRING ? std::string() : a.toString();
            std::string bText = b.type == Value::STRING ? std::string() : b.toString();
            const std::string& as = a.type == Value::STRING ? a.s : aText;
            const std::string& bs = b.type == Value::STRING ? b.s : bText;
            int c = as.compare(bs);  // unsigned byte order
            holds = compareHolds(op, c);
        } else if (flt) {
            double x = a.toFloat(), y = b.toFloat();
            bool nan = x != x || y != y;
            // NaN counts as equal to everything and as ordered with nothing.
            if (op == Op::EQ) holds = nan || x == y;
            else if (nan) holds = false;
            else holds = compareHolds(op, x < y ? -1 : (x > y ? 1 : 0));
        } else {
            holds = compareHolds(op, a.i < b.i ? -1 : (a.i > b.i ? 1 : 0));
        }
        setInt(a, holds ? 1 : 0);
        return;
    }
    case Op::AND: setInt(a, a.truthy() && b.truthy()); return;
    case Op::OR: setInt(a, a.truthy() || b.truthy()); return;
    default: return;
    }
}

void VM::callNative(uint8_t id, uint8_t argc) {
    // Arguments in source order: the last one is on top of the stack.
    std::vector<Value> args(argc);
    for (int k = argc - 1; k >= 0; --k) args[static_cast<size_t>(k)] = pop();
    Value result;
    auto it = natives.find(id);
    if (it != natives.end() && it->second) result = it->second(args);
    if (result.type == Value::STRING && result.s.size() > MAX_STRING_BYTES) {
        fault("string too long");
        return;
    }
    push(std::move(result));
}

bool VM::run(const std::vector<uint8_t>& code) {
    if (running) return false;
    running = true;
    // Cleared however the run ends, a throwing native included.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{running};
    output.clear();
    error.clear();
    halted = false;
    steps = 0;
    stack.clear();
    stack.resize(MAX_STACK);
    sp = 0;
    slots.assign(NUM_SLOTS, Value{});

    const uint8_t* c = code.data();
    const size_t n = code.size();
    bool ok = true;
    size_t ip = 0;
    uint32_t count = 0;
    while (n > 0) {
        const Op op = static_cast<Op>(c[ip]);
        if (op == Op::HALT) {
            ++count;
            break;
        }
        size_t next = ip + 1;
        switch (op) {
        case Op::PUSH_INT:
            next = ip + 5;
            if (ip + 4 >= n) fault("bytecode underflow");
            else push(Value::fromInt(readI32(c + ip + 1)));
            break;
        case Op::PUSH_FLOAT:
            next = ip + 9;
            if (ip + 8 >= n) fault("bytecode underflow");
            else push(Value::fromFloat(readF64(c + ip + 1)));
            break;
        case Op::PUSH_STR: {
            if (ip + 1 >= n) {
                fault("str len missing");
                break;
            }
            size_t len = c[ip + 1];
            next = ip + 2 + len;
            if (next > n) fault("str truncated");
            else push(Value::fromString(std::string(reinterpret_cast<const char*>(c + ip + 2), len)));
            break;
        }
        case Op::LOAD: {
            next = ip + 2;
            // A missing operand byte means slot 0.
            const Value& v = slots[ip + 1 < n ? c[ip + 1] & 63 : 0];
            if (sp == MAX_STACK) fault("stack overflow");
            else stack[sp++] = v;
            break;
        }
        case Op::STORE:
            next = ip + 2;
            slots[ip + 1 < n ? c[ip + 1] & 63 : 0] = pop();
            break;
        case Op::ADD: case Op::SUB: case Op::MUL: case Op::DIV: case Op::MOD:
        case Op::EQ: case Op::NE: case Op::LT: case Op::GT: case Op::LE: case Op::GE:
        case Op::AND: case Op::OR:
            if (sp >= 2) {
                Value& a = stack[sp - 2];
                const Value& b = stack[sp - 1];
                int64_t r;
                if (a.type == Value::INT && b.type == Value::INT && intBinary(op, a.i, b.i, r)) setInt(a, r);
                else binary(op, a, b);
                --sp;
            } else {
                Value b = pop();
                Value a = pop();
                binary(op, a, b);
                push(std::move(a));
            }
            break;
        case Op::NOT:
            if (sp >= 1) setInt(stack[sp - 1], !stack[sp - 1].truthy());
            else push(Value::fromInt(!pop().truthy()));
            break;
        case Op::JMP: case Op::JZ: {
            if (ip + 2 >= n) {
                next = ip + 3;
                fault("bytecode underflow");
                break;
            }
            next = ip + 3;
            bool jump = true;
            if (op == Op::JZ) {
                if (sp >= 1) jump = !stack[--sp].truthy();
                else jump = !pop().truthy();
            }
            if (jump) {
                int64_t target = static_cast<int64_t>(ip) + 3 + readI16(c + ip + 1);
                // The end of the code is a valid target: the run ends there.
                if (target < 0 || target > static_cast<int64_t>(n)) fault("bad jump");
                else next = static_cast<size_t>(target);
            }
            break;
        }
        case Op::CALL:
            next = ip + 3;
            callNative(ip + 1 < n ? c[ip + 1] : 0, ip + 2 < n ? c[ip + 2] : 0);
            break;
        case Op::PRINT: {
            Value v = pop();
            std::string text = v.type == Value::STRING ? std::move(v.s) : v.toString();
            if (output.size() + text.size() + 1 > MAX_OUTPUT_BYTES) {
                fault("output limit exceeded");  // whole lines printed so far are kept
                break;
            }
            output += text;
            output += '\n';
            break;
        }
        default:
            fault("unknown opcode");
            break;
        }
        ++count;
        if (!error.empty()) {
            ok = false;
            break;
        }
        if (count == STEP_LIMIT) {
            fault("step limit exceeded");
            ok = false;
            break;
        }
        if (next >= n) break;
        ip = next;
    }
    steps = count;
    halted = ok;
    stack.resize(sp);
    return ok;
}

}  // namespace Script
