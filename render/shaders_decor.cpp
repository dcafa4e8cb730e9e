// The shadow depth program and the instanced grass-clump and fire-flame programs.
#include "render/glsl_snippets.h"
#include "render/world_shaders.h"

// The pieces are joined at compile time into one source. decodeChunkVertex() has to run before
// aPos is read, and the light matrix is the only transform applied after it.
constexpr auto kShadowVs = glslJoin("#version 330 core\n", GLSL_CHUNK_VERTEX_INPUTS, R"(uniform mat4 uLightMVP;
void main() {
    decodeChunkVertex();
    gl_Position = uLightMVP * vec4(aPos, 1.0);
}
)");
// Points into kShadowVs, so that array must keep static storage for as long as the pointer is
// used.
const char* const SHADOW_VS = kShadowVs.data();

// Depth only: nothing is written to colour.
const char* const SHADOW_FS = R"(#version 330 core
void main() {}
)";

constexpr auto kGrassVs = glslJoin("#version 330 core\n", GLSL_BLADE_INSTANCE, R"(layout(location = 7) in float iColorVar;
uniform mat4 uMVP;
uniform float uTime;
uniform float uWindStr;
uniform vec3 uCamPos;
uniform float uGrassFogStart;
uniform float uGrassFogEnd;
uniform float uGrassFogDensity;
out vec2 vUV;
out float vBladeV;
out float vIsDesert;
out float vLight;
out float vFog;
void main() {
    vec3 p = bladeVertex();
    float hl = length(p.xz);
    if (hl > 0.001) p.xz += (p.xz / hl) * 0.20 * aBladeTop;
    float bx = iWorldXYZ.x + iJitter.x + 0.5;
    float bz = iWorldXYZ.z + iJitter.y + 0.5;
    float phase = uTime * 2.1 + bx * 0.38 + bz * 0.29;
    float sway = aBladeTop * aBladeTop;
    p.x += sin(phase) * uWindStr * sway * iScale * 0.18;
    p.z += cos(phase * 0.71 + 1.3) * uWindStr * sway * iScale * 0.09;
    vec3 world = vec3(bx + p.x, iWorldXYZ.y + p.y, bz + p.z);
    gl_Position = uMVP * vec4(world, 1.0);
    vUV = aUV;
    vBladeV = aPos.y;
    vIsDesert = iColorVar >= 2.0 ? 1.0 : 0.0;
    vLight = 0.58 + 0.18 * (iColorVar - 10.0 * vIsDesert);
    vFog = clamp(1.0 - exp(-uGrassFogDensity * max(length(world - uCamPos) - uGrassFogStart, 0.0)), 0.0, 1.0);
}
)");
const char* const GRASS_VS = kGrassVs.data();

// The blade is cut from its quad in three steps that narrow upwards. At v = 0.5 the half width is
// 0.34 and the colour band is 2; pixels from 0.265 off the centre line outwards are darkened as a
// rim. The clamp on the band matters at v = 1, where floor(4.0 * v) would index past the array.
const char* const GRASS_FS = R"(#version 330 core
in vec2 vUV;
in float vBladeV;
in float vIsDesert;
in float vLight;
in float vFog;
out vec4 FragColor;
uniform vec4 uGrassColor;
const vec3 GREEN[4] = vec3[](vec3(0.42, 0.62, 0.28), vec3(0.60, 0.88, 0.35), vec3(0.82, 1.00, 0.45), vec3(1.10, 1.05, 0.60));
const vec3 DRY[4] = vec3[](vec3(0.50, 0.55, 0.30), vec3(0.72, 0.80, 0.48), vec3(0.92, 1.00, 0.62), vec3(1.10, 1.08, 0.78));
void main() {
    float u = vUV.x, v = vBladeV;
    int tier = int(floor(3.0 * v));
    float hw = tier <= 0 ? 0.50 : (tier == 1 ? 0.34 : 0.18);
    if (abs(u - 0.5) > hw) discard;
    float alpha = v > 0.85 ? clamp((1.0 - v) / 0.15, 0.0, 1.0) : 1.0;
    alpha *= uGrassColor.a * (1.0 - vFog);
    if (alpha < 0.04) discard;
    int band = clamp(int(floor(4.0 * v)), 0, 3);
    vec3 col = vIsDesert > 0.5 ? vec3(0.78, 0.62, 0.28) * DRY[band] : uGrassColor.rgb * GREEN[band];
    if (abs(u - 0.5) / hw >= 0.78) col *= 0.65;
    FragColor = vec4(col * vLight, alpha);
}
)";

// Slow waves scaled by the square of aBladeTop bend the flame, and faster ones scaled by its cube
// shake mainly the tip. iPhase shifts them so that neighbouring flames differ. At aBladeTop = 1
// the stretch runs from 0.08 to 0.28 of iScale. The fog divisor is at least 1, so equal start and
// end distances do not divide by zero.
constexpr auto kFlameVs = glslJoin("#version 330 core\n", GLSL_BLADE_INSTANCE, R"(layout(location = 7) in float iPhase;
uniform mat4 uMVP;
uniform float uTime;
uniform vec3 uCamPos;
uniform float uFogStart;
uniform float uFogEnd;
out float vBladeV;
out float vBladeU;
out float vBladeTop;
out float vPhase;
out float vScale;
out float vFog;
void main() {
    vec3 p = bladeVertex();
    float bx = iWorldXYZ.x + iJitter.x + 0.5;
    float bz = iWorldXYZ.z + iJitter.y + 0.5;
    float t = uTime + iPhase;
    float sway = aBladeTop * aBladeTop;
    float sway3 = sway * aBladeTop;
    p.x += sin(5.3 * t + 0.6 * bx + iPhase) * sway * iScale * 0.28;
    p.z += cos(4.1 * t + 0.6 * bz + 1.3 * iPhase) * sway * iScale * 0.20;
    p.x += sin(13.1 * t + 3.7 * iPhase) * sway3 * iScale * 0.10;
    p.z += cos(10.3 * t + 2.9 * iPhase) * sway3 * iScale * 0.08;
    p.y += sway * iScale * (0.18 + 0.10 * sin(3.7 * t + 1.6 * iPhase));
    vec3 world = vec3(bx + p.x, iWorldXYZ.y + p.y, bz + p.z);
    gl_Position = uMVP * vec4(world, 1.0);
    vBladeV = aPos.y;
    vBladeU = aUV.x;
    vBladeTop = aBladeTop;
    vPhase = iPhase;
    vScale = iScale;
    vFog = clamp(max(length(world - uCamPos) - uFogStart, 0.0) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
}
)");
const char* const FLAME_VS = kFlameVs.data();

// Colours run from near white at the base to dark red at the tip: v = 0.5 picks band 3. The base
// glow adds up to 0.42 red at v = 0 and is gone by v = 0.5. Fog takes at most 85 percent of the
// opacity, so distant flames still show.
const char* const FLAME_FS = R"(#version 330 core
in float vBladeV;
in float vBladeU;
in float vBladeTop;
in float vPhase;
in float vScale;
in float vFog;
out vec4 FragColor;
uniform float uTime;
const vec3 BANDS[7] = vec3[](vec3(1.00, 1.00, 0.95), vec3(1.00, 0.95, 0.60), vec3(1.00, 0.80, 0.10),
                             vec3(1.00, 0.55, 0.03), vec3(0.95, 0.30, 0.02), vec3(0.65, 0.10, 0.02),
                             vec3(0.25, 0.04, 0.01));
void main() {
    float v = vBladeV, u = vBladeU;
    int tier = int(floor(3.0 * v));
    float hw = tier <= 0 ? 0.48 : (tier == 1 ? 0.32 : 0.16);
    if (abs(u - 0.5) > hw) discard;
    float flicker = 0.5 + 0.5 * sin(13.7 * uTime + 7.3 * vPhase + 4.1 * v);
    float tipFade = v > 0.70 ? clamp((1.0 - v) / 0.30, 0.0, 1.0) : 1.0;
    tipFade *= 0.7 + 0.3 * flicker;
    float alpha = tipFade * (1.0 - 0.85 * vFog);
    if (alpha < 0.05) discard;
    vec3 col = BANDS[clamp(int(floor(7.0 * v)), 0, 6)];
    float e = max(0.0, 1.0 - 2.0 * v) * 1.4;
    col += vec3(0.3 * e, 0.12 * e, 0.0);
    col = min(col, vec3(2.5));
    col *= 0.85 + 0.15 * (1.0 - vBladeTop);
    FragColor = vec4(col, alpha);
}
)";
