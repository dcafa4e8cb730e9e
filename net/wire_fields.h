#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "net/wire_bytes.h"

// The field kinds a packet is described with. A packet's description is one
// list of kinds over its record's members; the one writer and the one reader
// below walk that list, so a layout is written down once and both directions
// follow it. Byte 0 is the type; numbers are little-endian.
namespace wire {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// Appends fields in wire order. A field that cannot be written (a count or a
// text past what its field holds) fails the writer: no packet is made.
struct Writer {
    Bytes b;
    bool ok = true;
    Writer(uint8_t type, size_t reserve) {
        b.reserve(reserve);
        b.push_back(type);
    }
    void u8(uint8_t v) { b.push_back(v); }
    void u16(uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void raw(const void* p, size_t n) {
        const auto* c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
    }
    void text(const std::string& s) {  // the bytes, then a 0
        raw(s.data(), s.size());
        b.push_back(0);
    }
};

// Reads fields in wire order; every read checks the bytes left first (in 64
// bits), and a failed read leaves the reader failed for good.
struct Reader {
    ByteSpan b;
    size_t at = 1;
    bool ok = true;
    Reader(ByteSpan bytes, uint8_t type) : b(bytes) { ok = !b.empty() && b[0] == type; }
    size_t left() const { return ok && at <= b.size() ? b.size() - at : 0; }
    bool need(uint64_t n) {
        if (!ok || static_cast<uint64_t>(left()) < n) ok = false;
        return ok;
    }
    const uint8_t* take(size_t n) {
        if (!need(n)) return nullptr;
        const uint8_t* p = b.data() + at;
        at += n;
        return p;
    }
    uint8_t u8() {
        const uint8_t* p = take(1);
        return p ? p[0] : 0;
    }
    uint16_t u16() {
        const uint8_t* p = take(2);
        return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    uint32_t u32() {
        const uint8_t* p = take(4);
        return p ? getU32(p) : 0;
    }
    // Up to the first 0 byte, or to the end of the packet when there is none;
    // the 0 is consumed.
    std::string text() {
        if (!ok) return {};
        const uint8_t* s = b.data() + at;
        const size_t n = left();
        const void* z = n ? std::memchr(s, 0, n) : nullptr;
        const size_t len = z ? static_cast<size_t>(static_cast<const uint8_t*>(z) - s) : n;
        at += z ? len + 1 : len;
        return std::string(reinterpret_cast<const char*>(s), len);
    }
    // Whether a 0-terminated text starts here.
    bool hasEndedText() const { return ok && left() > 0 && std::memchr(b.data() + at, 0, left()) != nullptr; }
    Bytes bytes(uint64_t n) {
        const uint8_t* p = need(n) ? take(static_cast<size_t>(n)) : nullptr;
        return p ? Bytes(p, p + n) : Bytes{};
    }
    Bytes rest() { return bytes(left()); }
};

// A fixed-size packet as the array its callers keep; every description of a
// fixed record writes exactly N bytes (the golden bytes test holds them).
template <size_t N>
std::array<uint8_t, N> fixed(const Bytes& b) {
    std::array<uint8_t, N> out{};
    std::copy_n(b.begin(), std::min(N, b.size()), out.begin());
    return out;
}

namespace detail {
template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Record = C;
    using Value = V;
};
template <auto M>
using Record = typename MemberOf<decltype(M)>::Record;
template <auto M>
using Value = typename MemberOf<decltype(M)>::Value;

// A number's width and bytes, from its C++ type.
template <class V>
constexpr size_t width() {
    static_assert(sizeof(V) == 1 || sizeof(V) == 2 || sizeof(V) == 4, "a field is 1, 2 or 4 bytes");
    return sizeof(V);
}
template <class V>
void put(Writer& w, V v) {
    if constexpr (std::is_same_v<V, float>) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        w.u32(u);
    } else if constexpr (sizeof(V) == 1) {
        w.u8(static_cast<uint8_t>(v));
    } else if constexpr (sizeof(V) == 2) {
        w.u16(static_cast<uint16_t>(v));
    } else {
        w.u32(static_cast<uint32_t>(v));
    }
}
// Floats only finite: no value from outside is infinite or not a number.
template <class V>
V get(Reader& r) {
    if constexpr (std::is_same_v<V, float>) {
        const uint32_t u = r.u32();
        float f;
        std::memcpy(&f, &u, 4);
        if (!std::isfinite(f)) r.ok = false;
        return f;
    } else if constexpr (sizeof(V) == 1) {
        return static_cast<V>(r.u8());
    } else if constexpr (sizeof(V) == 2) {
        return static_cast<V>(r.u16());
    } else {
        return static_cast<V>(r.u32());
    }
}
}  // namespace detail

// A number member: u8, u16, i16, u32, i32 or a finite f32, by its type.
template <auto M>
struct Num {
    using V = detail::Value<M>;
    static constexpr size_t width = detail::width<V>();
    template <class T>
    static void write(Writer& w, const T& p) {
        detail::put<V>(w, p.*M);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        p.*M = detail::get<V>(r);
    }
};

// A one-byte value of an enumeration: more than Last is no value.
template <auto M, uint8_t Last>
struct Enum {
    static constexpr size_t width = 1;
    template <class T>
    static void write(Writer& w, const T& p) {
        w.u8(static_cast<uint8_t>(p.*M));
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const uint8_t v = r.u8();
        if (v > Last) r.ok = false;
        p.*M = static_cast<detail::Value<M>>(v);
    }
};

// A finite f32 within [Range::lo, Range::hi].
template <auto M, class Range>
struct FloatIn {
    static constexpr size_t width = 4;
    template <class T>
    static void write(Writer& w, const T& p) {
        detail::put<float>(w, p.*M);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const float f = detail::get<float>(r);
        if (f < Range::lo || f > Range::hi) r.ok = false;
        p.*M = f;
    }
};

// N bytes of 0, skipped when read.
template <size_t N>
struct Pad {
    static constexpr size_t width = N;
    template <class T>
    static void write(Writer& w, const T&) {
        for (size_t i = 0; i < N; ++i) w.u8(0);
    }
    template <class T>
    static void read(Reader& r, T&) {
        r.take(N);
    }
};

// Some byte must follow here: a text packet carries at least its 0 byte or
// one byte of text.
struct NotEmpty {
    template <class T>
    static void write(Writer&, const T&) {}
    template <class T>
    static void read(Reader& r, T&) {
        r.need(1);
    }
};

// A text up to its 0 byte, or to the packet's end when there is none. With
// a Max, a longer text is neither written nor read.
template <auto M, size_t Max = SIZE_MAX>
struct OpenText {
    template <class T>
    static void write(Writer& w, const T& p) {
        if ((p.*M).size() > Max) w.ok = false;
        w.text(p.*M);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        p.*M = r.text();
        if ((p.*M).size() > Max) r.ok = false;
    }
};

// A text that must end with its 0 byte: a cut one makes the packet no packet.
template <auto M>
struct EndedText {
    template <class T>
    static void write(Writer& w, const T& p) {
        w.text(p.*M);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        if (!r.hasEndedText()) r.ok = false;
        p.*M = r.text();
    }
};

// Every byte to the packet's end, 0 bytes included (a text or a byte string).
template <auto M>
struct Rest {
    template <class T>
    static void write(Writer& w, const T& p) {
        w.raw((p.*M).data(), (p.*M).size());
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const Bytes rest = r.rest();
        (p.*M).assign(rest.begin(), rest.end());
    }
};

// A text in a field of N bytes: at most N - 1 of them used, so the last is
// always 0 whatever the record held; the reader too keeps at most N - 1.
template <auto M, size_t N>
struct FixedText {
    static constexpr size_t width = N;
    template <class T>
    static void write(Writer& w, const T& p) {
        uint8_t field[N] = {};
        std::memcpy(field, (p.*M).data(), std::min((p.*M).size(), N - 1));
        w.raw(field, N);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const uint8_t* f = r.take(N);
        if (!f) return;
        const size_t n = static_cast<size_t>(std::find(f, f + N - 1, 0) - f);
        (p.*M).assign(reinterpret_cast<const char*>(f), n);
    }
};

// Names joined by line feeds in one text; the reader keeps the non-empty lines.
template <auto M>
struct Lines {
    template <class T>
    static void write(Writer& w, const T& p) {
        std::string joined;
        for (size_t i = 0; i < (p.*M).size(); ++i) {
            if (i) joined += '\n';
            joined += (p.*M)[i];
        }
        w.text(joined);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const std::string s = r.text();
        auto& out = p.*M;
        out.clear();
        size_t start = 0;
        while (start <= s.size()) {
            const size_t nl = s.find('\n', start);
            const size_t end = nl == std::string::npos ? s.size() : nl;
            if (end > start) out.push_back(s.substr(start, end - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
};

// A u32 byte count, then that many bytes; the count is checked against what
// the packet holds before anything is copied.
template <auto M>
struct CountedBytes {
    template <class T>
    static void write(Writer& w, const T& p) {
        const auto& v = p.*M;
        if (v.size() > std::numeric_limits<uint32_t>::max() - w.b.size() - 4) w.ok = false;
        w.u32(static_cast<uint32_t>(v.size()));
        w.raw(v.data(), v.size());
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const uint64_t n = r.u32();
        p.*M = r.bytes(n);
    }
};

// A record of fixed-width fields, as an element of a list or an array.
template <class... F>
struct Record {
    static constexpr size_t width = (F::width + ... + 0);
    template <class E>
    static void write(Writer& w, const E& e) {
        (F::write(w, e), ...);
    }
    template <class E>
    static void read(Reader& r, E& e) {
        (F::read(r, e), ...);
    }
};

// A std::array member: each element as the record R, no count.
template <auto M, class R>
struct Each {
    static constexpr size_t width = std::tuple_size_v<detail::Value<M>> * R::width;
    template <class T>
    static void write(Writer& w, const T& p) {
        for (const auto& e : p.*M) R::write(w, e);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        for (auto& e : p.*M) R::read(r, e);
    }
};

// A one-byte count that is always the array's length, then its elements.
template <auto M, class R>
struct CountedArray {
    static constexpr size_t N = std::tuple_size_v<detail::Value<M>>;
    static_assert(N <= 255);
    static constexpr size_t width = 1 + N * R::width;
    template <class T>
    static void write(Writer& w, const T& p) {
        w.u8(static_cast<uint8_t>(N));
        Each<M, R>::write(w, p);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        if (r.u8() != N) r.ok = false;
        Each<M, R>::read(r, p);
    }
};

// A u32 count, then that many records R; the whole list's size is checked
// against the packet before the list is made.
template <auto M, class R>
struct List {
    template <class T>
    static void write(Writer& w, const T& p) {
        const auto& v = p.*M;
        if (v.size() > std::numeric_limits<uint32_t>::max()) w.ok = false;
        w.u32(static_cast<uint32_t>(v.size()));
        for (const auto& e : v) R::write(w, e);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        const uint64_t n = r.u32();
        if (!r.need(n * R::width)) return;
        auto& v = p.*M;
        v.resize(static_cast<size_t>(n));
        for (auto& e : v) R::read(r, e);
    }
};

// A one-byte count of a list that follows later, written as the list's length
// (at most 255) and never trusted: the list is what the packet holds.
template <auto M>
struct CountHint {
    static constexpr size_t width = 1;
    template <class T>
    static void write(Writer& w, const T& p) {
        w.u8(static_cast<uint8_t>(std::min<size_t>((p.*M).size(), 255)));
    }
    template <class T>
    static void read(Reader& r, T&) {
        r.u8();
    }
};

// Numbers to the packet's end, as many whole ones as it holds.
template <auto M>
struct RestList {
    using V = typename detail::Value<M>::value_type;
    template <class T>
    static void write(Writer& w, const T& p) {
        for (V v : p.*M) detail::put<V>(w, v);
    }
    template <class T>
    static void read(Reader& r, T& p) {
        auto& out = p.*M;
        out.clear();
        while (r.ok && r.left() >= detail::width<V>()) out.push_back(detail::get<V>(r));
    }
};

// A field appended after the others, absent from an older sender's packet:
// written when the record has it, read when it is there whole (a text with
// its 0 byte, an array with all its bytes).
template <auto M>
struct Appended {
    using V = typename detail::Value<M>::value_type;
    template <class T>
    static void write(Writer& w, const T& p) {
        if (!(p.*M)) return;
        if constexpr (std::is_same_v<V, std::string>) {
            w.text(*(p.*M));
        } else {
            for (auto v : *(p.*M)) detail::put<typename V::value_type>(w, v);
        }
    }
    template <class T>
    static void read(Reader& r, T& p) {
        if constexpr (std::is_same_v<V, std::string>) {
            if (r.hasEndedText()) p.*M = r.text();
        } else {
            using E = typename V::value_type;
            if (!r.ok || r.left() < std::tuple_size_v<V> * detail::width<E>()) return;
            V v{};
            for (auto& e : v) e = detail::get<E>(r);
            p.*M = v;
        }
    }
};

// A packet type: its type byte, its record and the record's fields in wire
// order. encode gives the exact bytes (none when a field cannot be written);
// decode fills the record only when the whole packet matches the
// description, and ignores bytes past the fields it knows (an older reader
// stops where its fields end).
template <uint8_t Type, class T, class... F>
struct Packet {
    static constexpr uint8_t type = Type;
    static Bytes encode(const T& p, uint8_t as = Type) {
        Writer w(as, 16);
        (F::write(w, p), ...);
        return w.ok ? std::move(w.b) : Bytes{};
    }
    static bool decode(ByteSpan b, T& p, uint8_t as = Type) {
        Reader r(b, as);
        T q{};
        // Each field in turn; a failed one ends the reading.
        ((r.ok ? F::read(r, q) : void()), ...);
        if (!r.ok) return false;
        p = std::move(q);
        return true;
    }
};

}  // namespace wire
