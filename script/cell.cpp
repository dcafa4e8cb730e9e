/*
 * Moves values between Script::Value and the VM's 16-byte cell, and answers Value's questions
 * straight from the cell. fromValue picks the form: inline number, counted text, or a box that
 * keeps the whole Value when a cell would lose part of it. The readers then switch on that kind
 * and hand boxed values to Value's own methods. The reference counts are plain integers, so cells
 * that share a text or box belong to one thread.
 */
#include "script/cell.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <new>

namespace Script {

// Header and bytes share one allocation, which is why Text::release frees both with a single
// delete. The bytes have no terminating zero; size alone marks their end.
Text* Text::make(std::string_view s, size_t capacity) {
    if (capacity < s.size()) capacity = s.size();
    void* raw = ::operator new(sizeof(Text) + capacity);
    Text* t = new (raw) Text{1, static_cast<uint32_t>(s.size()), static_cast<uint32_t>(capacity), false};
    // An empty view may carry a null pointer, which memcpy must not get even for zero bytes.
    if (!s.empty()) std::memcpy(t->bytes(), s.data(), s.size());
    return t;
}

// Leaves the kind and the pointer as they were; drop resets the kind afterwards.
void Cell::release() {
    if (kind == STRING) Text::release(text);
    else if (kind == BOXED && --box->refs == 0) delete box;
}

namespace {

// Compares bits because -0.0 == 0.0 is true: a Value with f at -0.0 must be boxed to keep its
// sign.
bool zeroBits(double f) { return std::bit_cast<uint64_t>(f) == 0; }

}  // namespace

Cell Cell::fromValue(const Value& v) {
    // Only a value that fills nothing but the field of its type fits a cell;
    // the sizes a text can count stay far above every cap of the language.
    if (v.type == Value::INT && zeroBits(v.f) && v.s.empty()) return ofInt(v.i);
    if (v.type == Value::FLOAT && v.i == 0 && v.s.empty()) return ofFloat(v.f);
    if (v.type == Value::STRING && v.i == 0 && zeroBits(v.f) && v.s.size() < (size_t{1} << 31))
        return adopt(Text::make(v.s, v.s.size()));
    Cell c;
    // If new throws, c is still the integer 0 and its destructor has nothing to release.
    c.box = new Boxed{1, v};
    c.kind = BOXED;
    return c;
}

Value Cell::toValue() const {
    switch (kind) {
    case INT: return Value::fromInt(i);
    case FLOAT: return Value::fromFloat(f);
    case STRING: return Value::fromString(std::string(text->view()));
    default: return box->value;
    }
}

void Cell::store(Value& v) const {
    if (kind == BOXED) {
        v = box->value;
        return;
    }
    // Each field is written, so nothing of v's earlier content survives: v holding the integer 7
    // ends with i at 0 after a text is stored.
    v.type = tag();
    v.i = kind == INT ? i : 0;
    v.f = kind == FLOAT ? f : 0.0;
    if (kind == STRING) v.s.assign(text->bytes(), text->size);
    else v.s.clear();
}

uint8_t Cell::tag() const {
    switch (kind) {
    case INT: return Value::INT;
    case FLOAT: return Value::FLOAT;
    case STRING: return Value::STRING;
    default: return box->value.type;
    }
}

// The raw field, not a conversion: a float cell of 2.5 gives 0.
int64_t Cell::intField() const {
    if (kind == INT) return i;
    if (kind == BOXED) return box->value.i;
    return 0;  // the VM's floats and strings leave i at zero
}

int64_t Cell::toInt() const {
    switch (kind) {
    case INT: return i;
    case FLOAT: return Value::fromFloat(f).toInt();
    case STRING: return Value::fromString(std::string(text->view())).toInt();
    default: return box->value.toInt();
    }
}

double Cell::toFloat() const {
    switch (kind) {
    case INT: return static_cast<double>(i);
    case FLOAT: return f;
    case STRING: return Value::fromString(std::string(text->view())).toFloat();
    default: return box->value.toFloat();
    }
}

// A text counts by its length, so "0" is true.
bool Cell::truthy() const {
    switch (kind) {
    case INT: return i != 0;
    case FLOAT: return f != 0.0 && f == f;  // NaN is false
    case STRING: return text->size != 0;
    default: return box->value.truthy();
    }
}

// The view points into scratch or into the cell's text, so it lasts until that one changes or is
// freed.
std::string_view Cell::textOf(std::string& scratch) const {
    switch (kind) {
    case INT: {
        // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run
        // out of room.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, i);
        scratch.assign(buf, r.ptr);
        return scratch;
    }
    case FLOAT: scratch = formatFloat(f); return scratch;
    case STRING: return text->view();
    default: scratch = box->value.toString(); return scratch;
    }
}

}  // namespace Script
