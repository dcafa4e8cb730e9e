/*
 * Shifts numbers into and out of little-endian bytes, giving the same layout on any host; the
 * caller provides the 2 or 4 bytes touched.
 */
#pragma once
#include <cstdint>
#include <cstring>

// Little-endian writers and readers for packet bodies.
inline void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void putF32(uint8_t* p, float f) {
    uint32_t u;
    // Copies the bits, not the value: 1.0f becomes 0x3F800000, stored as 00 00 80 3F.
    std::memcpy(&u, &f, 4);
    putU32(p, u);
}
inline void putI32(uint8_t* p, int32_t v) { putU32(p, static_cast<uint32_t>(v)); }

inline uint32_t getU32(const uint8_t* p) {
    uint32_t v = 0;
    // Widened first, since a byte of 128 or more shifted by 24 would overflow int.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}
inline int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }
inline float getF32(const uint8_t* p) {
    const uint32_t u = getU32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
