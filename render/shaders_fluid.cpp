// The water and lava programs: translucent waving water, and lava.
#include "render/glsl_snippets.h"
#include "render/world_shaders.h"

// The fog of water and lava: how much of a colour at p it leaves, less in the
// mist near the water level.
constexpr char FLUID_MIST_FOG[] = R"(float mistFog(vec3 p) {
    float d = distance(p, uCamPos);
    float mist = clamp(exp(-(p.y - uWaterY) * 0.12), 0.0, 1.0);
    return clamp(exp(-uFogDensity * max(d - uFogStart, 0.0)) * mix(1.0, 1.0 - mist * 0.45, clamp(d * 0.02, 0.0, 1.0)), 0.0, 1.0);
}
)";

// Both vertex stages hand on the world position, uv, shade, face normal and
// view direction of a (possibly moved) vertex.
constexpr char FLUID_VERTEX_OUT[] = R"(out vec3 vPos;
out vec2 vUV;
out float vShade;
out vec3 vNormal;
out vec3 vViewDir;
void passFluidVertex(vec3 p, int id) {
    vPos = p;
    vUV = aUV;
    vShade = aShade;
    vNormal = faceNormal(id);
    vViewDir = normalize(uCamPos - p);
    gl_Position = uMVP * vec4(p, 1.0);
}
)";

// What both fragment stages receive.
constexpr char FLUID_FRAGMENT_IN[] = R"(in vec3 vPos;
in vec2 vUV;
in float vShade;
in vec3 vNormal;
in vec3 vViewDir;
out vec4 FragColor;
)";

// The snippets' order matters: passFluidVertex reads the chunk inputs, uMVP and uCamPos, which
// GLSL needs declared first. Adding 0.5 before the cast rounds the normal id to the nearest
// integer. Detail 0 wins over uLessWaves and keeps the surface flat; otherwise uLessWaves leaves
// one wave of height 0.05, and detail 2 sums three waves to at most 0.15. The clip distance is
// taken from the moved vertex, so the cut follows the surface as drawn; it has an effect only
// while GL_CLIP_DISTANCE0 is enabled.
constexpr auto kWaterVs = glslJoin("#version 330 core\n", GLSL_FACE_NORMAL, GLSL_CHUNK_VERTEX_INPUTS, R"(uniform mat4 uMVP;
uniform float uTime;
uniform vec3 uCamPos;
uniform int uWaterDetail;
uniform int uLessWaves;
uniform vec4 uClipPlane;
)", FLUID_VERTEX_OUT, R"(
float wave(vec2 p, float t) {
    if (uWaterDetail == 0) return 0.0;
    if (uLessWaves == 1) return sin(p.x * 0.6 + t) * 0.05;
    float w = sin(p.x * 0.8 + t * 1.3) * 0.06;
    if (uWaterDetail >= 2)
        w += sin(p.y * 0.9 - t * 1.1 + 1.4) * 0.05 + sin((p.x + p.y) * 0.7 + t * 0.9) * 0.04;
    return w;
}

void main() {
    decodeChunkVertex();
    int id = int(aNormalID + 0.5);
    vec3 p = aPos;
    if (id == 0) p.y += wave(p.xz, uTime);  // only the surface moves
    passFluidVertex(p, id);
    gl_ClipDistance[0] = dot(vec4(p, 1.0), uClipPlane);
}
)");
// A plain pointer into kWaterVs, which must therefore stay at namespace scope.
const char* const WATER_VS = kWaterVs.data();

// The shallow-to-deep colour comes from noise over the world position, not from measured depth.
// Reflectivity f is 0.15 looking straight down and reaches 1 at grazing angles. The reflection
// texture replaces the procedural sky only where its alpha, the distance from its border and the
// camera height allow: fade is 0 up to 0.4 above the water, 0.5 at 1.4 and 1 from 2.4. Red, green
// and blue are read at different ripple offsets, which splits colours slightly. With the sun below
// the horizon the glint uses the opposite direction at 0.35 strength. Fog blends in at most 35
// percent.
constexpr auto kWaterFs = glslJoin("#version 330 core\n", FLUID_FRAGMENT_IN, R"(uniform sampler2D uTex;
uniform sampler2D uReflTex;
uniform mat4 uReflMVP;
uniform vec2 uScreenSize;
uniform float uTime;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform int uFogEnabled;
uniform vec4 uWaterTint;
uniform float uWaterY;
uniform int uLessWaves;
)", FLUID_MIST_FOG, R"(
const vec3 SHALLOW = vec3(0.15, 0.78, 0.92);
const vec3 MID = vec3(0.03, 0.28, 0.62);
const vec3 DEEP = vec3(0.00, 0.04, 0.18);

)", GLSL_VALUE_NOISE, GLSL_HUE, R"(
// The procedural sky the water mirrors when no reflection texture is used.
vec3 skyColor(vec3 dir, float t) {
    vec3 base = mix(uFogColor * 0.5, uFogColor, max(dir.y, 0.0));
    if (dir.y > 0.0) {
        float c = fbm((dir.xz / (dir.y + 0.01)) * 0.5 + t * 0.05);
        base = mix(base, vec3(1.0), smoothstep(0.4, 0.7, c) * dir.y * 0.5);
    }
    float sinH = normalize(uSunDir).y;
    if (sinH > 0.0 && sinH < 0.6) {
        float a = acos(clamp(dot(dir, vec3(1.0, 0.0, 0.0)), -1.0, 1.0));
        float band = 1.0 - smoothstep(0.0, 0.018, abs(a - 0.733));
        if (band > 0.0) {
            vec3 col = mix(vec3(0.9), hueRGB((a - 0.65) / 0.16), 0.8);
            base = mix(base, col, band * 0.55 * smoothstep(-0.05, 0.08, dir.y) * (1.0 - smoothstep(0.4, 0.6, sinH)));
        }
    }
    return base;
}

void main() {
    vec3 p = vPos;
    vec3 V = normalize(vViewDir);
    float t = uTime;
    vec4 texel = texture(uTex, vUV);

    float b = noise(p.xz * 2.0 + t * 1.5) * 0.1 + noise(p.zx * 3.5 - t * 1.5 * 0.8) * 0.05;
    vec3 n = normalize(vNormal + vec3(b, 0.0, b * 0.5));
    vec3 L = normalize(uSunDir);

    float k = clamp(fbm(p.xz * 0.008) * 1.4 - 0.1, 0.0, 1.0);
    k = clamp(k - noise(p.xz * 0.04) * 0.25, 0.0, 1.0);
    vec3 body = k < 0.5 ? mix(SHALLOW, MID, 2.0 * k) : mix(MID, DEEP, 2.0 * (k - 0.5));
    vec3 lit = mix(texel.rgb, body, 0.88) * (uSunColor * max(dot(n, L), 0.0) + uAmbient);

    float f = 0.15 + 0.85 * pow(1.0 - max(dot(n, V), 0.0), 3.5);
    vec3 R = reflect(-V, n);
    vec3 skyRefl = skyColor(R, t);

    vec3 scene = skyRefl;
    vec4 q = uReflMVP * vec4(p, 1.0);
    float h = uCamPos.y - uWaterY;
    float fade = clamp(h * 0.5 - 0.2, 0.0, 1.0);
    if (uLessWaves != 1 && q.w > 0.1 && fade > 0.01) {
        vec2 m = (q.xy / max(q.w, 0.1)) * 0.5 + 0.5;
        vec2 ripple = vec2(b * 0.025, b * 0.020) * clamp(h * 0.3, 0.0, 1.0);
        float r = texture(uReflTex, clamp(m + ripple, 0.003, 0.997)).r;
        vec4 g = texture(uReflTex, clamp(m + ripple * 0.5, 0.003, 0.997));
        float bl = texture(uReflTex, clamp(m - ripple * 0.3, 0.003, 0.997)).b;
        float edge = clamp(min(min(m.x, 1.0 - m.x), min(m.y, 1.0 - m.y)) * 20.0, 0.0, 1.0);
        scene = mix(skyRefl, mix(skyRefl, vec3(r, g.g, bl), clamp(g.a * 4.0, 0.0, 1.0)), edge * fade);
    }
    lit = mix(lit, scene, f);

    // Sun (or moon) glint, with sparkles along the light's path on the water.
    vec3 light = L;
    float strength = 1.0;
    if (L.y < 0.0) {
        light = -L;
        strength = 0.35;
    }
    float e = clamp(light.y, 0.0, 1.0);
    vec2 s = normalize(light.xz + vec2(0.0001, 0.0001));
    vec2 toP = p.xz - uCamPos.xz;
    vec2 g = toP / max(length(toP), 1e-4);
    float jitter = ((noise(p.xz * 9.0 + vec2(t * 2.3, t * 1.1)) * 2.0 - 1.0) * (noise(p.zx * 9.0 + vec2(-t * 1.9, t * 2.7)) * 2.0 - 1.0) +
                    (noise(p.xz * 17.0 + vec2(t * 1.5, -t * 3.1)) * 2.0 - 1.0) * (noise(p.zx * 17.0 + vec2(-t * 2.8, t * 0.9)) * 2.0 - 1.0)) * 0.5;
    float align = dot(g, s) + jitter * mix(0.35, 0.08, e * e) * 2.5;
    float path = smoothstep(mix(0.96, 0.80, e * e), 1.0, align);
    float horizon = smoothstep(0.04, 0.18, e);
    float bright = mix(2.5, 1.0, e) * strength * horizon;
    float rl = max(dot(R, light), 0.0);
    float disc = pow(rl, mix(64.0, 512.0, e * e)) * 4.0 * bright;
    float glare = pow(rl, mix(12.0, 96.0, e * e)) * 1.2 * bright;
    float flash = smoothstep(0.72, 1.0, noise(p.xz * 22.0 + vec2(t * 3.1, t * 2.7))) *
                  smoothstep(0.65, 1.0, noise(p.zx * 14.0 - vec2(t * 1.9, t * 3.5)));
    float sparkle = flash * path * mix(2.0, 0.6, e) * strength * horizon;
    float glow = path * mix(0.35, 0.12, e) * strength * horizon;
    lit += uSunColor * (disc + glare + sparkle + glow);

    float alpha = clamp(mix(0.50, 0.90, f) * uWaterTint.a / 0.6, 0.3, 0.92);
    vec3 colour = lit * uWaterTint.rgb;
    if (uFogEnabled == 1) {
        float T = mistFog(p);
        colour = mix(lit, uFogColor, (1.0 - T) * 0.35) * uWaterTint.rgb;
    }
    FragColor = vec4(colour, alpha);
}
)");
// The joined source again has to outlive this pointer.
const char* const WATER_FS = kWaterFs.data();

// Lava has no wave, so vertices keep their decoded positions and no time or detail uniform is
// needed. uMVP and uCamPos are declared ahead of FLUID_VERTEX_OUT because passFluidVertex reads
// both.
constexpr auto kLavaVs = glslJoin("#version 330 core\n", GLSL_FACE_NORMAL, GLSL_CHUNK_VERTEX_INPUTS, R"(uniform mat4 uMVP;
uniform vec3 uCamPos;
)", FLUID_VERTEX_OUT, R"(void main() {
    decodeChunkVertex();
    passFluidVertex(aPos, int(aNormalID + 0.5));
}
)");
const char* const LAVA_VS = kLavaVs.data();

// Texels with alpha below 0.1 are dropped before any lighting. vShade darkens the diffuse and
// ambient part but not the highlight, which is added afterwards. mistFog needs uCamPos, uWaterY
// and the fog uniforms declared before it. It returns the share of colour that survives: at the
// water level, 50 or more units away, the mist alone limits it to 0.55, so at least 45 percent of
// the result is fog colour. Closer in the mist weakens, to a limit of 0.775 at 25 units. Only the
// alpha of uTint is used, so the tint changes opacity and not colour.
constexpr auto kLavaFs = glslJoin("#version 330 core\n", FLUID_FRAGMENT_IN, R"(uniform sampler2D uTex;
uniform vec4 uTint;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform int uFogEnabled;
uniform vec3 uCamPos;
uniform float uWaterY;
)", FLUID_MIST_FOG, R"(void main() {
    vec4 texel = texture(uTex, vUV);
    if (texel.a < 0.1) discard;
    vec3 n = normalize(vNormal);
    vec3 V = normalize(vViewDir);
    // Lit from the side the sun is on (uSunDir points towards the sun).
    vec3 L = normalize(uSunDir);
    vec3 H = normalize(L + V);
    float specular = pow(max(dot(n, H), 0.0), 32.0) * 0.5;
    vec3 lit = texel.rgb * (uSunColor * max(dot(n, L), 0.0) + uAmbient) * vShade + uSunColor * specular;
    vec3 colour = lit;
    if (uFogEnabled == 1) {
        float T = mistFog(vPos);
        colour = lit * T + uFogColor * (1.0 - T);
    }
    FragColor = vec4(colour, texel.a * uTint.a);
}
)");
const char* const LAVA_FS = kLavaFs.data();
