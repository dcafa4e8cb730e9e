#pragma once
#include <cstdint>
#include <cstring>

// Little-endian writers for packet bodies.
inline void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void putF32(uint8_t* p, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    putU32(p, u);
}
