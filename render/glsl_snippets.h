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


// The chunk vertex as every mesh carries it (render/chunk_vertex.h).
inline constexpr char GLSL_CHUNK_VERTEX_INPUTS[] = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in float aShade;
layout(location = 3) in float aNormalID;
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
