#pragma once
// Pieces of GLSL that several of the world renderer's programs share, and the
// compile-time join that builds a program's source from them.
#include <array>
#include <cstddef>

// Joins string literals into one zero-terminated array at compile time.
template <std::size_t... N>
constexpr auto glslJoin(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    auto put = [&](const char* s, std::size_t n) {
        for (std::size_t i = 0; i + 1 < n; ++i) out[at++] = s[i];
    };
    (put(parts, N), ...);
    out[at] = '\0';
    return out;
}


// The chunk vertex as every mesh carries it (world/chunk_vertex.h): three
// words, turned back into the position, uv, shade, normal id and tile bounds
// by decodeChunkVertex() with the float steps of the game's own decoder, so a
// picture is the same whichever way the mesh was stored. uChunkOrigin is the
// world position of the chunk's (0, 0, 0) corner.
inline constexpr char GLSL_CHUNK_VERTEX_INPUTS[] = R"(layout(location = 0) in uvec3 aPacked;
uniform ivec2 uChunkOrigin;
vec3 aPos;
vec2 aUV;
float aShade;
float aNormalID;
vec4 aTileBounds;
void decodeChunkVertex() {
    uint a = aPacked.x, b = aPacked.y;
    aPos.x = float(uChunkOrigin.x + int(a & 31u));
    aPos.z = float(uChunkOrigin.y + int((a >> 5u) & 31u));
    aPos.y = float(b & 511u);
    uint frac = (b >> 9u) & 127u;
    if (frac != 0u) aPos.y += float(frac) / 96.0;
    aNormalID = float((a >> 10u) & 7u);
    aShade = uintBitsToFloat(aPacked.z);
    float col = float((a >> 17u) & 3u), row = float(a >> 19u);
    vec4 t = vec4((16.0 * col + 0.5) / 48.0, (16.0 * row + 0.5) / 6352.0,
                  (16.0 * col + 15.5) / 48.0, (16.0 * row + 15.5) / 6352.0);
    uint ru = (b >> 16u) & 63u, rv = b >> 22u;
    float farU = ru != 0u ? t.x + float(ru) * (t.z - t.x) : t.z;
    float farV = rv != 0u ? t.y + float(rv) * (t.w - t.y) : t.w;
    aUV = vec2(((a >> 13u) & 1u) != 0u ? farU : t.x, ((a >> 14u) & 1u) != 0u ? farV : t.y);
    aTileBounds = ((a >> 15u) & 1u) != 0u ? vec4(0.0, 0.0, 1.0, 1.0) : t;
}
)";

// The unit normal of a mesh face id: +Y, -Y, +X, -X, -Z, +Z.
inline constexpr char GLSL_FACE_NORMAL[] = R"(vec3 faceNormal(int id) {
    if (id == 0) return vec3(0.0, 1.0, 0.0);
    if (id == 1) return vec3(0.0, -1.0, 0.0);
    if (id == 2) return vec3(1.0, 0.0, 0.0);
    if (id == 3) return vec3(-1.0, 0.0, 0.0);
    if (id == 4) return vec3(0.0, 0.0, -1.0);
    return vec3(0.0, 0.0, 1.0);
}
)";

// Value noise and four octaves of it, for clouds and water bodies.
inline constexpr char GLSL_VALUE_NOISE[] = R"(float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453123); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p), w = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), w.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), w.x), w.y);
}
float fbm(vec2 p) {
    float v = 0.0, a = 0.5;
    mat2 R = mat2(1.6, 1.2, -1.2, 1.6);
    for (int i = 0; i < 4; ++i) {
        v += a * noise(p);
        p = R * p * 2.0 + 100.0;
        a *= 0.5;
    }
    return v;
}
)";

// A fully saturated colour of the hue (0..1 around the wheel), for rainbows.
inline constexpr char GLSL_HUE[] = R"(vec3 hueRGB(float hue) {
    return clamp(abs(mod(hue * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}
)";

// The per-instance inputs of grass clumps and fire flames (location 7 is each
// program's own), and the blade vertex turned and stretched by its instance.
inline constexpr char GLSL_BLADE_INSTANCE[] = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in float aBladeTop;
layout(location = 3) in vec3 iWorldXYZ;
layout(location = 4) in vec2 iJitter;
layout(location = 5) in float iScale;
layout(location = 6) in float iRot;
vec3 bladeVertex() {
    float c = cos(iRot), s = sin(iRot);
    return vec3(aPos.x * c - aPos.z * s, aPos.y * iScale, aPos.x * s + aPos.z * c);
}
)";
