#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian byte coding of the binary save files: SaveBuf builds a
// payload, ByteCursor reads one back without ever reading past its end.
struct SaveBuf {
    std::vector<uint8_t> data;

    void w8(uint8_t v) { data.push_back(v); }
    void w16(uint16_t v) {
        data.push_back(static_cast<uint8_t>(v));
        data.push_back(static_cast<uint8_t>(v >> 8));
    }
    void w32(uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void wi32(int32_t v) { w32(static_cast<uint32_t>(v)); }
    void wf32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        w32(bits);
    }
    void wbytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        data.insert(data.end(), b, b + n);
    }
    // Reserves four bytes to be filled in later with put32.
    size_t placeholder32() {
        size_t at = data.size();
        w32(0);
        return at;
    }
    void put32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    size_t size() const { return data.size(); }
};

// Reads values from [p, p + n); a value that would pass the end reads as 0,
// leaves the cursor where it was, and marks the cursor short.
struct ByteCursor {
    const uint8_t* p = nullptr;
    size_t n = 0;
    size_t pos = 0;
    bool shortRead = false;

    ByteCursor(const uint8_t* data, size_t size) : p(data), n(size) {}
    size_t left() const { return n - pos; }
    bool atEnd() const { return pos >= n; }

    uint8_t r8() {
        if (left() < 1) return fail<uint8_t>();
        return p[pos++];
    }
    uint16_t r16() {
        if (left() < 2) return fail<uint16_t>();
        uint16_t v = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
        pos += 2;
        return v;
    }
    uint32_t r32() {
        if (left() < 4) return fail<uint32_t>();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[pos + i]) << (8 * i);
        pos += 4;
        return v;
    }
    int32_t ri32() { return static_cast<int32_t>(r32()); }
    float rf32() {
        uint32_t bits = r32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    bool skip(size_t k) {
        if (left() < k) {
            shortRead = true;
            return false;
        }
        pos += k;
        return true;
    }

private:
    template <class T> T fail() {
        shortRead = true;
        return 0;
    }
};
