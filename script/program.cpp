/*
 * Turns bytecode into a table of decoded instructions, one entry per byte offset plus an end
 * marker, so that the dispatch loop need not read operands or check jumps again. The constructor
 * follows the code from offset 0 and decodes what can be reached, then fuses common runs, then
 * lets jumps take over the fused run they lead to, and links entries by pointer last, once nothing
 * is replaced any more. Malformed bytecode is no error here: it becomes an entry that fails only
 * when it is run. The original bytes are kept, because the fallback from a fused run decodes its
 * first instruction again.
 */
#include "script/program.h"

#include <bit>

namespace Script {

namespace {

// Little-endian whatever the host's byte order. The bytes are widened to unsigned first, since
// shifting a high byte by 24 as an int could overflow. FE FF FF FF gives -2.
int32_t readI32(const uint8_t* p) {
    uint32_t u = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(u);
}

int16_t readI16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8); }

double readF64(const uint8_t* p) {
    uint64_t u = 0;
    // From the last byte down, so the first byte in the code ends up lowest.
    for (int k = 7; k >= 0; --k) u = u << 8 | p[k];
    return std::bit_cast<double>(u);
}

// The range tests need the operators from ADD to MOD, and from EQ to GE, to stay adjacent in Op
// with nothing else between them.
bool isBinaryOp(uint8_t op) {
    return (op >= uint8_t(Op::ADD) && op <= uint8_t(Op::MOD)) || (op >= uint8_t(Op::EQ) && op <= uint8_t(Op::GE)) ||
           op == uint8_t(Op::AND) || op == uint8_t(Op::OR);
}

Ins fault(const char* message, size_t next) {
    Ins in;
    in.code = Code::FAULT;
    in.message = message;
    in.next = static_cast<uint32_t>(next);
    return in;
}

}  // namespace

template <class Intern>
Ins Program::decode(const std::vector<uint8_t>& code, uint32_t offset, Intern&& intern) {
    const uint8_t* c = code.data();
    const size_t n = code.size(), o = offset;
    // The caller passes only offsets below the size, so this read needs no check.
    const uint8_t byte = c[o];
    Ins in;
    size_t next = o + 1;
    if (isBinaryOp(byte)) {
        in.code = Code::BINARY;
        in.op = static_cast<Op>(byte);
    } else {
        switch (static_cast<Op>(byte)) {
        case Op::PUSH_INT:
            next = o + 5;
            if (o + 4 >= n) return fault("bytecode underflow", n);
            in.code = Code::PUSH_INT;
            in.k = readI32(c + o + 1);
            break;
        case Op::PUSH_FLOAT:
            next = o + 9;
            if (o + 8 >= n) return fault("bytecode underflow", n);
            in.code = Code::PUSH_FLOAT;
            in.f = readF64(c + o + 1);
            break;
        case Op::PUSH_STR: {
            // The length byte itself must exist before it can be read; only then can the text be
            // checked against the end.
            if (o + 1 >= n) return fault("str len missing", n);
            size_t len = c[o + 1];
            next = o + 2 + len;
            if (next > n) return fault("str truncated", n);
            in.code = Code::PUSH_STR;
            in.text = intern(std::string_view(reinterpret_cast<const char*>(c + o + 2), len));
            break;
        }
        case Op::LOAD: case Op::STORE:
            // A missing operand byte means slot 0.
            in.code = static_cast<Op>(byte) == Op::LOAD ? Code::LOAD : Code::STORE;
            // The mask keeps the index within 0 to 63, so the VM can use it without a check;
            // operand 64 means slot 0.
            in.a = o + 1 < n ? c[o + 1] & 63 : 0;
            in.dst = in.a;
            next = o + 2;
            break;
        case Op::NOT: in.code = Code::NOT; break;
        case Op::PRINT: in.code = Code::PRINT; break;
        case Op::HALT: in.code = Code::HALT; break;
        case Op::JMP: case Op::JZ: {
            if (o + 2 >= n) return fault("bytecode underflow", n);
            in.code = static_cast<Op>(byte) == Op::JMP ? Code::JMP : Code::JZ;
            next = o + 3;
            // Offsets count from the end of the three-byte instruction: a jump at 10 with offset
            // -13 goes to 0, and one with offset 0 to 13. A bad target is only marked, as a JZ
            // that is not taken must not fail.
            int64_t target = static_cast<int64_t>(o) + 3 + readI16(c + o + 1);
            // The end of the code is a valid target: the run ends there.
            in.target = target < 0 || target > static_cast<int64_t>(n) ? Ins::BAD_TARGET : static_cast<uint32_t>(target);
            break;
        }
        case Op::CALL:
            in.code = Code::CALL;
            in.a = o + 1 < n ? c[o + 1] : 0;
            in.b = o + 2 < n ? c[o + 2] : 0;
            next = o + 3;
            break;
        default: return fault("unknown opcode", n);
        }
    }
    // Limited to the size, so a LOAD in the last byte, whose operand is missing, is followed by
    // the END entry and not by an offset past the table.
    in.next = static_cast<uint32_t>(next < n ? next : n);
    return in;
}

Program::Program(const std::vector<uint8_t>& code) : bytes(code), ins(code.size() + 1) {
    const uint32_t n = static_cast<uint32_t>(code.size());
    ins[n].code = Code::END;
    ins[n].steps = 0;
    // Equal literals share one text, which lets the VM compare two interned texts by pointer. The
    // key is a view of the text's own bytes, so it stays valid as long as the program holds its
    // reference.
    auto intern = [this](std::string_view s) {
        auto it = literals.find(s);
        if (it != literals.end()) return it->second;
        Text* t = Text::make(s, s.size());
        t->interned = true;
        literals.emplace(t->view(), t);
        return t;
    };
    // Every instruction that execution can reach from offset 0, also inside
    // another one when a jump of hand-made bytecode lands there.
    std::vector<uint32_t> work;
    // Empty code leaves the END entry alone at offset 0, and running it succeeds at once.
    if (n > 0) work.push_back(0);
    while (!work.empty()) {
        uint32_t o = work.back();
        work.pop_back();
        // Two predecessors may both have queued an offset before it was decoded, so it is tested
        // again here.
        if (ins[o].code != Code::NONE) continue;
        Ins in = decode(code, o, intern);
        ins[o] = in;
        // JZ both falls through and jumps, so both of its successors are queued.
        const bool falls = in.code != Code::FAULT && in.code != Code::HALT && in.code != Code::JMP;
        if (falls && in.next < n && ins[in.next].code == Code::NONE) work.push_back(in.next);
        const bool jumps = in.code == Code::JMP || in.code == Code::JZ;
        if (jumps && in.target < n && ins[in.target].code == Code::NONE) work.push_back(in.target);
    }
    // A run only reads entries after its first, so fusing in offset order
    // always reads single instructions.
    for (uint32_t o = 0; o < n; ++o)
        if (ins[o].code != Code::NONE) fuse(o);
    // A jump to a fused run (a loop's way back to its condition) takes that
    // run's place, one step longer: its fallback runs the jump alone.
    for (uint32_t o = 0; o < n; ++o) {
        Ins& in = ins[o];
        if (in.code != Code::JMP || in.target == Ins::BAD_TARGET) continue;
        const Ins& to = ins[in.target];
        // Relies on the fused codes coming last in Code. A jump replaced earlier in this pass can
        // be a target too, so the steps add up: 4 for a condition, 5 for a jump to it, 6 for a
        // jump to that. The limit stops such chains at 9.
        if (to.code < Code::PUSH_SK || to.steps > 8) continue;
        in = to;
        in.steps = static_cast<uint8_t>(to.steps + 1);
    }
    // The pointers lead into ins, so its size must not change from here on.
    for (Ins& in : ins) link(in);
}

void Program::link(Ins& in) const {
    const Ins* table = ins.data();
    in.nextIns = table + in.next;
    in.targetIns = in.target == Ins::BAD_TARGET ? nullptr : table + in.target;
}

Program::~Program() {
    for (auto& entry : literals) Text::release(entry.second);
}

Ins Program::single(uint32_t offset) const {
    // The lookup never inserts: the constructor has already interned the literal of every
    // instruction that can be reached.
    Ins in = decode(bytes, offset, [this](std::string_view s) { return literals.at(s); });
    link(in);
    return in;
}

// Replaces the entry at offset when a known run starts there. Entries inside the run stay as they
// are, because jumps may land on them and the fallback goes on through them.
void Program::fuse(uint32_t offset) {
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    // The run of single instructions from offset on, as far as four.
    const Ins* run[4] = {&ins[offset], nullptr, nullptr, nullptr};
    int len = 1;
    while (len < 4) {
        uint32_t next = run[len - 1]->next;
        // Stops at the end of the code or where nothing was decoded, as after a HALT.
        if (next >= n || ins[next].code == Code::NONE) break;
        run[len++] = &ins[next];
    }
    auto is = [&](int k, Code code) { return k < len && run[k]->code == code; };
    // A jump that leaves the code stays single, since the fused branches follow targetIns without
    // testing it for null.
    auto isBranch = [&](int k) { return is(k, Code::JZ) && run[k]->target != Ins::BAD_TARGET; };

    Ins f;
    auto take = [&](Code code, int count) {
        f.code = code;
        f.steps = static_cast<uint8_t>(count);
        f.next = run[count - 1]->next;
    };
    // The longest runs are tried first. The condition x < 10 with its JZ becomes one JZ_SK of 4
    // steps, and x = x + 1 one SET_SK.
    const bool loadConst = is(0, Code::LOAD) && is(1, Code::PUSH_INT) && is(2, Code::BINARY);
    const bool loadLoad = is(0, Code::LOAD) && is(1, Code::LOAD) && is(2, Code::BINARY);
    if (loadConst || loadLoad) {
        f.a = run[0]->a;
        f.b = run[1]->a;
        f.k = run[1]->k;
        f.op = run[2]->op;
        if (is(3, Code::STORE)) {
            take(loadConst ? Code::SET_SK : Code::SET_SS, 4);
            f.dst = run[3]->dst;
        } else if (isBranch(3)) {
            take(loadConst ? Code::JZ_SK : Code::JZ_SS, 4);
            f.target = run[3]->target;
        } else {
            take(loadConst ? Code::PUSH_SK : Code::PUSH_SS, 3);
        }
    } else if (is(0, Code::LOAD) && is(1, Code::PUSH_STR) && is(2, Code::BINARY) && run[2]->op == Op::ADD &&
               is(3, Code::STORE) && run[3]->dst == run[0]->a) {
        // Needs the stored variable to be the loaded one, because the VM appends to that variable
        // directly.
        take(Code::APPEND_LIT, 4);
        f.a = f.dst = run[0]->a;
        f.text = run[1]->text;
    } else if (is(0, Code::BINARY) && (is(1, Code::STORE) || isBranch(1))) {
        // Here both operands are already on the stack: x = a * b + c * d becomes PUSH_SS, PUSH_SS,
        // SET_TT.
        f.op = run[0]->op;
        if (is(1, Code::STORE)) {
            take(Code::SET_TT, 2);
            f.dst = run[1]->dst;
        } else {
            take(Code::JZ_TT, 2);
            f.target = run[1]->target;
        }
    } else if ((is(0, Code::PUSH_INT) || is(0, Code::LOAD)) && is(1, Code::BINARY)) {
        take(is(0, Code::PUSH_INT) ? Code::TOP_K : Code::TOP_S, 2);
        f.a = run[0]->a;
        f.k = run[0]->k;
        f.op = run[1]->op;
    } else if ((is(0, Code::PUSH_INT) || is(0, Code::LOAD)) && is(1, Code::STORE)) {
        take(is(0, Code::PUSH_INT) ? Code::SET_K : Code::SET_S, 2);
        f.a = run[0]->a;
        f.k = run[0]->k;
        f.dst = run[1]->dst;
    } else {
        return;
    }
    // Written last, because run[0] points to this same entry and is read until now.
    ins[offset] = f;
}

}  // namespace Script
