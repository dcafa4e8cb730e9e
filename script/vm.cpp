#include "script/vm.h"

#include <algorithm>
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

// Every two-operand instruction on two integers: the general rules reduced
// to what they give when neither side is a float or a string. Inlined into
// each fused case, whose own branch on the operator then predicts well.
[[gnu::always_inline]] inline int64_t intBinary(Op op, int64_t a, int64_t b) {
    switch (op) {
    case Op::ADD: return wrapAdd(a, b);
    case Op::SUB: return wrapSub(a, b);
    case Op::MUL: return wrapMul(a, b);
    case Op::DIV: return b == 0 ? 0 : safeDiv(a, b);
    case Op::MOD: return b == 0 ? 0 : safeMod(a, b);
    case Op::EQ: return a == b;
    case Op::NE: return a != b;
    case Op::LT: return a < b;
    case Op::GT: return a > b;
    case Op::LE: return a <= b;
    case Op::GE: return a >= b;
    case Op::AND: return a != 0 && b != 0;
    default: return a != 0 || b != 0;  // OR
    }
}

// Room a text grows to when appended to in place: doubling, within the cap.
size_t grownCapacity(size_t need, size_t had) {
    size_t cap = std::max(need, std::min(had * 2, MAX_STRING_BYTES));
    return std::max<size_t>(cap, 32);
}

// a followed by b in a text of its own, or appended in place when the caller
// holds a's only reference; false (nothing changed) when the result would
// pass the string cap.
bool concatenate(Cell& a, std::string_view bs) {
    std::string scratch;
    if (a.kind == Cell::STRING && a.text->refs == 1) {
        Text* t = a.text;
        const size_t need = size_t(t->size) + bs.size();
        if (need > MAX_STRING_BYTES) return false;
        if (need > t->capacity) {
            Text* grown = Text::make(t->view(), grownCapacity(need, t->capacity));
            a = Cell::adopt(grown);
            t = grown;
        }
        if (!bs.empty()) std::memcpy(t->bytes() + t->size, bs.data(), bs.size());
        t->size = static_cast<uint32_t>(need);
        return true;
    }
    std::string_view as = a.textOf(scratch);
    const size_t need = as.size() + bs.size();
    if (need > MAX_STRING_BYTES) return false;
    Text* t = Text::make(as, need);
    if (!bs.empty()) std::memcpy(t->bytes() + t->size, bs.data(), bs.size());
    t->size = static_cast<uint32_t>(need);
    a = Cell::adopt(t);
    return true;
}

}  // namespace

void VM::binary(Op op, Cell& a, const Cell& b) {
    const uint8_t ta = a.tag(), tb = b.tag();
    const bool str = ta == Value::STRING || tb == Value::STRING;
    const bool flt = ta == Value::FLOAT || tb == Value::FLOAT;
    switch (op) {
    case Op::ADD:
        if (str) {
            std::string scratch;
            if (!concatenate(a, b.textOf(scratch))) {
                fault("string too long");
                a.setInt(0);
            }
        } else if (flt) {
            a.setFloat(a.toFloat() + b.toFloat());
        } else {
            a.setInt(wrapAdd(a.intField(), b.intField()));
        }
        return;
    case Op::SUB:
        if (flt) a.setFloat(a.toFloat() - b.toFloat());
        else a.setInt(wrapSub(a.intField(), b.intField()));  // strings count as their i field
        return;
    case Op::MUL:
        if (flt) a.setFloat(a.toFloat() * b.toFloat());
        else a.setInt(wrapMul(a.intField(), b.intField()));
        return;
    case Op::DIV: {
        double d = b.toFloat();
        if (d == 0.0 || d != d) a.setInt(0);
        else if (flt) a.setFloat(a.toFloat() / d);
        else if (b.intField() == 0) a.setInt(a.intField());
        else a.setInt(safeDiv(a.intField(), b.intField()));
        return;
    }
    case Op::MOD: {
        int64_t m = b.toInt();
        if (m == 0) a.setInt(0);
        else a.setInt(safeMod(a.toInt(), m));
        return;
    }
    case Op::EQ: case Op::NE: case Op::LT: case Op::GT: case Op::LE: case Op::GE: {
        bool holds;
        if (str) {
            int c;
            if (a.kind == Cell::STRING && b.kind == Cell::STRING && a.text == b.text) {
                c = 0;
            } else if (a.kind == Cell::STRING && b.kind == Cell::STRING && a.text->interned && b.text->interned &&
                       (op == Op::EQ || op == Op::NE)) {
                c = 1;  // two literals are equal only as one text
            } else {
                std::string sa, sb;
                c = a.textOf(sa).compare(b.textOf(sb));  // unsigned byte order
            }
            holds = compareHolds(op, c);
        } else if (flt) {
            double x = a.toFloat(), y = b.toFloat();
            bool nan = x != x || y != y;
            // NaN counts as equal to everything and as ordered with nothing.
            if (op == Op::EQ) holds = nan || x == y;
            else if (nan) holds = false;
            else holds = compareHolds(op, x < y ? -1 : (x > y ? 1 : 0));
        } else {
            int64_t x = a.intField(), y = b.intField();
            holds = compareHolds(op, x < y ? -1 : (x > y ? 1 : 0));
        }
        a.setInt(holds ? 1 : 0);
        return;
    }
    case Op::AND: a.setInt(a.truthy() && b.truthy()); return;
    case Op::OR: a.setInt(a.truthy() || b.truthy()); return;
    default: return;
    }
}

bool VM::run(const std::vector<uint8_t>& code) {
    if (running) return false;
    running = true;
    // Cleared however the run ends: the flag, and when a native threw, the
    // references the cells still hold and what the last run left.
    struct Guard {
        VM& vm;
        bool finished = false;
        ~Guard() {
            if (!finished) {
                for (Cell& c : vm.cells) c = Cell();
                for (Cell& c : vm.vars) c = Cell();
                vm.stack.clear();
                vm.slots.clear();
            }
            vm.running = false;
        }
    } guard{*this};
    output.clear();
    error.clear();
    halted = false;
    steps = 0;
    if (!program || !program->matches(code)) program = std::make_unique<Program>(code);
    size_t height = 0;
    bool ok = execute(*program, height);
    finish(height);
    guard.finished = true;
    halted = ok;
    return ok;
}

// Hands the stack and the variables over to the host's vectors, written over
// the last run's values (a cabinet runs every frame), and empties the cells;
// those above the stack top hold no reference.
void VM::finish(size_t height) {
    stack.resize(height);
    for (size_t k = 0; k < height; ++k) {
        cells[k].store(stack[k]);
        cells[k] = Cell();
    }
    slots.resize(NUM_SLOTS);
    for (size_t k = 0; k < NUM_SLOTS; ++k) {
        vars[k].store(slots[k]);
        vars[k] = Cell();
    }
}

// The dispatch loop, one function. Every instruction, single or fused, has
// its label here, and each ends with its own jump to the next instruction's
// label (labels as values, which g++ and clang provide): many indirect jumps,
// each predicted from where it stands, instead of the one of a switch.
//
// A fused instruction runs only on the integer path and only when none of
// the instructions it stands for can fail or reach the step limit; otherwise
// its first instruction runs alone (label single) and the run goes on from
// there, so results, errors and step counts are those of single instructions.
bool VM::execute(const Program& prog, size_t& height) {
    // In the order of Code.
    static const void* const labels[] = {
        &&op_END, &&op_END, &&op_FAULT,
        &&op_PUSH_INT, &&op_PUSH_FLOAT, &&op_PUSH_STR, &&op_LOAD, &&op_STORE, &&op_BINARY, &&op_NOT, &&op_JMP,
        &&op_JZ, &&op_CALL, &&op_PRINT, &&op_HALT,
        &&op_PUSH_SK, &&op_PUSH_SS, &&op_TOP_K, &&op_TOP_S, &&op_SET_K, &&op_SET_S, &&op_SET_SK, &&op_SET_SS,
        &&op_SET_TT, &&op_JZ_SK, &&op_JZ_SS, &&op_JZ_TT, &&op_APPEND_LIT,
    };
    static_assert(sizeof labels / sizeof labels[0] == size_t(Code::APPEND_LIT) + 1, "a label for every code");

    const Ins* const base = prog.entry();
    const Ins* ip = base;
    Ins alone;                     // the first instruction of a fused run, run alone
    uint32_t budget = STEP_LIMIT;  // instructions left before the step limit
    Cell* const stk = cells;
    Cell* const var = vars;
    size_t top = 0;
    bool ok = false;

    // A pop yields the integer 0 on an empty stack, having set the error.
    auto pop = [&]() -> Cell {
        if (top == 0) {
            fault("stack underflow");
            return Cell();
        }
        return std::move(stk[--top]);
    };
    auto push = [&](Cell v) {
        if (top == MAX_STACK) fault("stack overflow");
        else stk[top++] = std::move(v);
    };

#define DISPATCH() goto* labels[static_cast<uint8_t>(ip->code)]
    // A single instruction is counted, then its error looked at; ip already
    // points to the instruction that follows.
#define SINGLE_DONE()                    \
    do {                                 \
        --budget;                        \
        if (!error.empty()) goto done;   \
        if (budget == 0) goto limit;     \
        DISPATCH();                      \
    } while (0)
    // A fused instruction cannot fail: it counts all it stands for.
#define FUSED_DONE(to)                   \
    do {                                 \
        const Ins* next_ = (to);         \
        budget -= ip->steps;             \
        ip = next_;                      \
        if (budget == 0) goto limit;     \
        DISPATCH();                      \
    } while (0)

    DISPATCH();

op_END:  // also an offset no instruction starts at, which no run reaches
    ok = true;
    goto done;
op_HALT:
    --budget;
    ok = true;
    goto done;
op_FAULT:
    fault(ip->message);
    SINGLE_DONE();

op_PUSH_INT:
    if (top == MAX_STACK) fault("stack overflow");
    else stk[top++].overwriteInt(ip->k);
    ip = ip->nextIns;
    SINGLE_DONE();
op_PUSH_FLOAT:
    if (top == MAX_STACK) fault("stack overflow");
    else stk[top++] = Cell::ofFloat(ip->f);
    ip = ip->nextIns;
    SINGLE_DONE();
op_PUSH_STR:
    if (top == MAX_STACK) {
        fault("stack overflow");
    } else {
        Text::retain(ip->text);
        stk[top++] = Cell::adopt(ip->text);
    }
    ip = ip->nextIns;
    SINGLE_DONE();
op_LOAD:
    if (top == MAX_STACK) fault("stack overflow");
    else stk[top++].overwrite(var[ip->a]);
    ip = ip->nextIns;
    SINGLE_DONE();
op_STORE:
    var[ip->dst] = pop();
    ip = ip->nextIns;
    SINGLE_DONE();
op_BINARY:
    if (top >= 2) {
        Cell& a = stk[top - 2];
        Cell& b = stk[top - 1];
        if (a.kind == Cell::INT && b.kind == Cell::INT) a.i = intBinary(ip->op, a.i, b.i);
        else binary(ip->op, a, b);
        b = Cell();
        --top;
    } else {
        Cell b = pop();
        Cell a = pop();
        binary(ip->op, a, b);
        push(std::move(a));
    }
    ip = ip->nextIns;
    SINGLE_DONE();
op_NOT:
    if (top >= 1) stk[top - 1].setInt(!stk[top - 1].truthy());
    else push(Cell::ofInt(!pop().truthy()));
    ip = ip->nextIns;
    SINGLE_DONE();
op_JMP:
    if (!ip->targetIns) fault("bad jump");
    else ip = ip->targetIns;
    SINGLE_DONE();
op_JZ:
    if (pop().truthy()) ip = ip->nextIns;
    else if (!ip->targetIns) fault("bad jump");
    else ip = ip->targetIns;
    SINGLE_DONE();
op_CALL:
    {  // closed before the jump onward, which may not leave a scope with destructors
        // Arguments in source order: the last one is on top of the stack.
        // The vector is written over in place; a native may have changed it.
        callArgs.resize(ip->b);
        for (size_t k = ip->b; k-- > 0;) {
            if (top == 0) {
                fault("stack underflow");
                callArgs[k] = Value{};
            } else {
                stk[--top].store(callArgs[k]);
                stk[top] = Cell();
            }
        }
        Value result;
        auto it = natives.find(ip->a);
        if (it != natives.end() && it->second) result = it->second(callArgs);
        if (result.type == Value::STRING && result.s.size() > MAX_STRING_BYTES) fault("string too long");
        else push(Cell::fromValue(result));
    }
    ip = ip->nextIns;
    SINGLE_DONE();
op_PRINT:
    {
        Cell v = pop();
        std::string scratch;
        std::string_view text = v.textOf(scratch);
        if (output.size() + text.size() + 1 > MAX_OUTPUT_BYTES) {
            fault("output limit exceeded");  // whole lines printed so far are kept
        } else {
            output += text;
            output += '\n';
        }
    }
    ip = ip->nextIns;
    SINGLE_DONE();

op_PUSH_SK: {
    const Cell& a = var[ip->a];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind != Cell::INT) goto single;
    stk[top++].overwriteInt(intBinary(ip->op, a.i, ip->k));
    FUSED_DONE(ip->nextIns);
}
op_PUSH_SS: {
    const Cell& a = var[ip->a];
    const Cell& b = var[ip->b];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind != Cell::INT || b.kind != Cell::INT) goto single;
    stk[top++].overwriteInt(intBinary(ip->op, a.i, b.i));
    FUSED_DONE(ip->nextIns);
}
op_TOP_K:
    if (ip->steps > budget || top == 0 || top == MAX_STACK || stk[top - 1].kind != Cell::INT) goto single;
    stk[top - 1].i = intBinary(ip->op, stk[top - 1].i, ip->k);
    FUSED_DONE(ip->nextIns);
op_TOP_S: {
    const Cell& b = var[ip->a];
    if (ip->steps > budget || top == 0 || top == MAX_STACK || stk[top - 1].kind != Cell::INT || b.kind != Cell::INT)
        goto single;
    stk[top - 1].i = intBinary(ip->op, stk[top - 1].i, b.i);
    FUSED_DONE(ip->nextIns);
}
op_SET_K:
    if (ip->steps > budget || top == MAX_STACK) goto single;
    var[ip->dst].setInt(ip->k);
    FUSED_DONE(ip->nextIns);
op_SET_S:
    if (ip->steps > budget || top == MAX_STACK) goto single;
    var[ip->dst] = var[ip->a];
    FUSED_DONE(ip->nextIns);
op_SET_SK: {
    const Cell& a = var[ip->a];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind != Cell::INT) goto single;
    var[ip->dst].setInt(intBinary(ip->op, a.i, ip->k));
    FUSED_DONE(ip->nextIns);
}
op_SET_SS: {
    const Cell& a = var[ip->a];
    const Cell& b = var[ip->b];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind != Cell::INT || b.kind != Cell::INT) goto single;
    var[ip->dst].setInt(intBinary(ip->op, a.i, b.i));
    FUSED_DONE(ip->nextIns);
}
op_SET_TT:
    if (ip->steps > budget || top < 2 || stk[top - 2].kind != Cell::INT || stk[top - 1].kind != Cell::INT)
        goto single;
    top -= 2;
    var[ip->dst].setInt(intBinary(ip->op, stk[top].i, stk[top + 1].i));
    FUSED_DONE(ip->nextIns);
op_JZ_SK: {
    const Cell& a = var[ip->a];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind != Cell::INT) goto single;
    FUSED_DONE(intBinary(ip->op, a.i, ip->k) != 0 ? ip->nextIns : ip->targetIns);
}
op_JZ_SS: {
    const Cell& a = var[ip->a];
    const Cell& b = var[ip->b];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind != Cell::INT || b.kind != Cell::INT) goto single;
    FUSED_DONE(intBinary(ip->op, a.i, b.i) != 0 ? ip->nextIns : ip->targetIns);
}
op_JZ_TT:
    if (ip->steps > budget || top < 2 || stk[top - 2].kind != Cell::INT || stk[top - 1].kind != Cell::INT)
        goto single;
    top -= 2;
    FUSED_DONE(intBinary(ip->op, stk[top].i, stk[top + 1].i) != 0 ? ip->nextIns : ip->targetIns);
op_APPEND_LIT: {
    // let s = s + "literal": appended in place while the variable holds the
    // only reference to its text; the single ADD reports the string cap.
    Cell& a = var[ip->a];
    if (ip->steps > budget || top + 2 > MAX_STACK || a.kind == Cell::BOXED) goto single;
    if (!concatenate(a, ip->text->view())) goto single;
    FUSED_DONE(ip->nextIns);
}

single:
    alone = prog.single(static_cast<uint32_t>(ip - base));
    ip = &alone;
    DISPATCH();

#undef FUSED_DONE
#undef SINGLE_DONE
#undef DISPATCH
limit:
    fault("step limit exceeded");
done:
    steps = STEP_LIMIT - budget;
    height = top;
    return ok;
}

}  // namespace Script
