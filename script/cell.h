#pragma once
// The value the VM keeps on its stack and in its variables while it runs:
// 16 bytes, integers and floats inline, strings as a handle to shared text.
// Script::Value stays the record that hosts and natives exchange; a run
// converts at that border only (native arguments and results, and the stack
// and variables it leaves behind).
#include <cstdint>
#include <string>
#include <string_view>

#include "script/value.h"

namespace Script {

// The bytes of a string the VM holds. Shared by every cell that holds it and
// never changed while shared: only the one owner of an unshared text appends
// to it, which is how a building loop avoids copying its string every turn.
struct Text {
    uint32_t refs;
    uint32_t size;
    uint32_t capacity;
    // A literal of the running program. Equal literals share one text, so two
    // literals are equal exactly when they are the same text.
    bool interned;

    char* bytes() { return reinterpret_cast<char*>(this + 1); }
    const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view view() const { return {bytes(), size}; }

    // A text holding s, room for capacity bytes (at least s.size()), one reference.
    static Text* make(std::string_view s, size_t capacity);
    static void retain(Text* t) { ++t->refs; }
    static void release(Text* t) {
        if (--t->refs == 0) ::operator delete(t);
    }
};

// A value a native made that does not fill only the field of its type (a
// string with a nonzero i, an unknown tag): kept whole, read by the rules
// of Script::Value.
struct Boxed {
    uint32_t refs;
    Value value;
};

class Cell {
public:
    // Kinds at STRING and above hold a reference.
    enum Kind : uint8_t { INT, FLOAT, STRING, BOXED };

    union {
        int64_t i;
        double f;
        Text* text;
        Boxed* box;
    };
    Kind kind;

    Cell() : i(0), kind(INT) {}
    Cell(const Cell& o) : i(o.i), kind(o.kind) { retain(); }
    Cell(Cell&& o) noexcept : i(o.i), kind(o.kind) { o.kind = INT; }
    Cell& operator=(const Cell& o) {
        if (this != &o) {
            Cell copy(o);
            swap(copy);
        }
        return *this;
    }
    Cell& operator=(Cell&& o) noexcept {
        Cell moved(std::move(o));
        swap(moved);
        return *this;
    }
    ~Cell() { drop(); }

    static Cell ofInt(int64_t v) { Cell c; c.i = v; return c; }
    static Cell ofFloat(double v) { Cell c; c.f = v; c.kind = FLOAT; return c; }
    // Takes over the caller's reference to t.
    static Cell adopt(Text* t) { Cell c; c.text = t; c.kind = STRING; return c; }
    static Cell fromValue(const Value& v);
    Value toValue() const;
    // toValue written over v, whose string keeps its buffer.
    void store(Value& v) const;

    bool holdsRef() const { return kind >= STRING; }
    // Writes into a cell known to hold no reference (above the stack top),
    // which needs no release first.
    void overwriteInt(int64_t v) {
        i = v;
        kind = INT;
    }
    void overwrite(const Cell& o) {
        i = o.i;
        kind = o.kind;
        retain();
    }
    void setInt(int64_t v) {
        drop();
        kind = INT;
        i = v;
    }
    void setFloat(double v) {
        drop();
        kind = FLOAT;
        f = v;
    }

    // The rules of Script::Value, read through the cell.
    uint8_t tag() const;        // Value::type
    int64_t intField() const;   // Value::i
    int64_t toInt() const;
    double toFloat() const;
    bool truthy() const;
    // The text of toString; scratch holds it when the cell has no text of its own.
    std::string_view textOf(std::string& scratch) const;

private:
    void retain() const {
        if (kind == STRING) Text::retain(text);
        else if (kind == BOXED) ++box->refs;
    }
    void drop() {
        if (kind >= STRING) release();
        kind = INT;
    }
    void release();  // out of line: the integer path never comes here
    void swap(Cell& o) noexcept {
        int64_t ti = i;
        Kind tk = kind;
        i = o.i;
        kind = o.kind;
        o.i = ti;
        o.kind = tk;
    }
};

static_assert(sizeof(Cell) == 16, "a cell is two words");

}  // namespace Script
