// The block program: every chunk mesh that is not water or lava.
#include "render/glsl_snippets.h"
#include "render/world_shaders.h"

// The version directive has to come first, so it is joined ahead of the shared vertex inputs.
// decodeChunkVertex runs before aPos, aUV and the other decoded values are read. Positions go into
// uMVP as they are and are also handed on as vWorldPos, which the fragment shader compares with
// uCamPos, so both must be in world space. The clip distance is the signed height over uClipPlane
// for a plane such as (0, 1, 0, -waterY), and it cuts geometry only while GL_CLIP_DISTANCE0 is
// enabled.
constexpr auto kBlockVs = glslJoin("#version 330 core\n", GLSL_CHUNK_VERTEX_INPUTS, R"(uniform mat4 uMVP;
uniform vec4 uClipPlane;
out vec3 vWorldPos;
out vec2 vUV;
out float vShade;
out float vNormalID;
out vec4 vTileBounds;
void main() {
    decodeChunkVertex();
    vWorldPos = aPos;
    vUV = aUV;
    vShade = aShade;
    vNormalID = aNormalID;
    vTileBounds = aTileBounds;
    gl_Position = uMVP * vec4(aPos, 1.0);
    gl_ClipDistance[0] = dot(vec4(aPos, 1.0), uClipPlane);
}
)");
// Points into the joined array, which has static storage, so the pointer stays valid for the whole
// run and nobody has to free it.
const char* const BLOCK_VS = kBlockVs.data();

// A normal id above 5.5 marks far-distance water, which is coloured and finished in the first
// branch; ids 0 to 5 are cube faces and take the rest of main. For the water, two noise layers
// pick a depth k: both at 0.5 give 0.5 * 1.4 - 0.1 = 0.6, a fifth of the way from MID to DEEP.
// With fog from 100 to 200, a point 200 blocks away has T = exp(-2.3), about 0.10, so the fog
// factor is 0.90 and the fog's share of the colour 0.45.
constexpr auto kBlockFs = glslJoin(R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUV;
in float vShade;
in float vNormalID;
in vec4 vTileBounds;
out vec4 FragColor;

uniform sampler2D uTex;
uniform sampler2D uNormalTex;
uniform sampler2D uSpecTex;
uniform sampler2DArrayShadow uShadowMap;
uniform mat4 uLightSpace[3];
uniform float uCascadeSplits[3];
uniform float uShadowSharpness;
uniform float uShadowIntensity;
uniform float uShadowRes;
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
uniform vec4 uWaterTint;
uniform vec3 uSeasonTint;
uniform vec2 uVeilCenter;
uniform float uVeilRadius;
uniform int uPLCount;
uniform vec3 uPLPos[64];
uniform vec3 uPLColor[64];
uniform int uParallax;
uniform float uParallaxScale;
uniform float uNormalStrength;
uniform float uSpecStrength;
uniform int uVulkanMode;
uniform vec3 uViewDir;
uniform float uGameTime;

const vec2 POISSON[16] = vec2[](
    vec2(-0.94201624, -0.39906216), vec2(0.94558609, -0.76890725), vec2(-0.09418410, -0.92938870),
    vec2(0.34495938, 0.29387760), vec2(-0.91588581, 0.45771432), vec2(-0.81544232, -0.87912464),
    vec2(-0.38277543, 0.27676845), vec2(0.97484398, 0.75648379), vec2(0.44323325, -0.97511554),
    vec2(0.53742981, -0.47373420), vec2(-0.26496911, -0.41893023), vec2(0.79197514, 0.19090188),
    vec2(-0.24188840, 0.99706507), vec2(-0.81409955, 0.91437590), vec2(0.19984126, 0.78641367),
    vec2(0.14383161, -0.14100790));
const vec3 SHALLOW = vec3(0.15, 0.78, 0.92);
const vec3 MID = vec3(0.03, 0.28, 0.62);
const vec3 DEEP = vec3(0.00, 0.04, 0.18);

)", GLSL_FACE_NORMAL, R"(
float hashA(vec2 i) { return fract(sin(dot(i, vec2(127.1, 311.7))) * 43758.5); }
float hashB(vec2 i) { return fract(sin(dot(i, vec2(269.5, 183.3))) * 17539.4); }
float noiseA(vec2 p) {
    vec2 i = floor(p), f = fract(p), w = f * f * (3.0 - 2.0 * f);
    return mix(mix(hashA(i), hashA(i + vec2(1.0, 0.0)), w.x), mix(hashA(i + vec2(0.0, 1.0)), hashA(i + vec2(1.0, 1.0)), w.x), w.y);
}
float noiseB(vec2 p) {
    vec2 i = floor(p), f = fract(p), w = f * f * (3.0 - 2.0 * f);
    return mix(mix(hashB(i), hashB(i + vec2(1.0, 0.0)), w.x), mix(hashB(i + vec2(0.0, 1.0)), hashB(i + vec2(1.0, 1.0)), w.x), w.y);
}

vec3 waterBody(float k) {
    return k < 0.5 ? mix(SHALLOW, MID, 2.0 * k) : mix(MID, DEEP, 2.0 * (k - 0.5));
}

float sampleShadow(int c, float bias) {
    vec4 l = uLightSpace[c] * vec4(vWorldPos, 1.0);
    if (abs(l.w) < 1e-6) return 1.0;
    vec3 q = l.xyz / l.w * 0.5 + 0.5;
    if (q.z > 1.0 || q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) return 1.0;
    float base = c == 0 ? 1.0 : (c == 1 ? 1.8 : 3.0);
    float spread = mix(0.3 * base, base, 1.0 - uShadowSharpness) / max(uShadowRes, 1.0);
    float sum = 0.0;
    for (int i = 0; i < 16; ++i)
        sum += texture(uShadowMap, vec4(q.xy + POISSON[i] * spread, float(c), q.z - bias));
    return sum / 16.0;
}

void main() {
    if (vNormalID > 5.5) {
        // Far-distance water: depth tint, sky light and half-strength fog; no veil.
        float d = distance(vWorldPos, uCamPos);
        float T = exp(-(4.6 / max(uFogEnd, 1.0)) * max(d - uFogStart, 0.0));
        float fogFactor = clamp(1.0 - T, 0.0, 1.0);
        float depth0 = noiseA(vWorldPos.xz * 0.008);
        float depth1 = noiseB(vWorldPos.xz * 0.003 + 100.0);
        float k = clamp((depth0 * 0.6 + depth1 * 0.4) * 1.4 - 0.1, 0.0, 1.0);
        vec3 col = waterBody(k);
        col *= uSunColor * (max(dot(normalize(uSunDir), vec3(0.0, 1.0, 0.0)), 0.0) * 0.6 + uAmbient);
        FragColor = vec4(mix(col, uFogColor, fogFactor * 0.5), 0.72);
        return;
    }

    int id = int(vNormalID + 0.5);
    vec3 N = faceNormal(id);
    vec2 tile0 = vTileBounds.xy;
    vec2 size = vTileBounds.zw - vTileBounds.xy;
    // A merged face repeats its tile once per block; mip selection follows the
    // unfolded coordinate so the fold leaves no seam.
    vec2 uv = tile0 + fract((vUV - tile0) / size) * size;
    vec2 gx = dFdx(vUV), gy = dFdy(vUV);

    if (uParallax == 1 && uParallaxScale > 0.001) {
        vec3 Vp = normalize(uCamPos - vWorldPos);
        float c = dot(N, Vp);
        if (c > 0.1) {
            vec3 P = Vp - N * c;
            vec2 shift = id <= 1 ? vec2(P.x, -P.z) : (id <= 3 ? vec2(P.z, P.y) : vec2(P.x, P.y));
            vec2 stepUV = -shift * (uParallaxScale / c) / 8.0;
            vec2 offset = vec2(0.0);
            float height = 1.0;
            for (int i = 0; i < 8; ++i) {
                offset += stepUV;
                vec2 suv = tile0 + mod(uv + offset - tile0, size);
                float h = dot(textureGrad(uTex, suv, gx, gy).rgb, vec3(0.299, 0.587, 0.114));
                height -= 1.0 / 8.0;
                if (h >= height) break;
            }
            uv = tile0 + mod(uv + offset - tile0, size);
        }
    }

    vec4 texel = textureGrad(uTex, uv, gx, gy);
    if (texel.a < 0.1) discard;

    vec3 s = normalize(uSunDir);
    vec3 L = s;
    float moonFactor = 1.0;
    if (s.y < 0.0) {
        L = -s;
        moonFactor = 0.30;
    }

    vec3 n = N;
    if (uNormalStrength > 0.001) {
        vec3 m = textureGrad(uNormalTex, uv, gx, gy).rgb * 2.0 - 1.0;
        vec3 T = vec3(1.0, 0.0, 0.0), B = vec3(0.0, 1.0, 0.0);
        if (id <= 1) { T = vec3(1.0, 0.0, 0.0); B = vec3(0.0, 0.0, -1.0); }
        else if (id <= 3) { T = vec3(0.0, 0.0, 1.0); B = vec3(0.0, 1.0, 0.0); }
        if (id == 1 || id == 3 || id == 5) T = -T;
        n = normalize(mix(N, normalize(T * m.x + B * m.y + N * m.z), uNormalStrength));
    }

    float NdotL = dot(n, L);
    float diff = max(NdotL, 0.0) * moonFactor;
    float sunElev = clamp(L.y, 0.0, 1.0);
    float nightMix = clamp(-s.y * 2.0, 0.0, 1.0);

    float shadow = 1.0;
    float e = clamp(s.y, 0.0, 1.0);
    // With no shadow intensity the result is 1 whatever the map holds, so the
    // map (possibly never rendered) is not read at all.
    if (e > 0.02 && uShadowIntensity > 0.0) {
        float d = distance(vWorldPos, uCamPos);
        int c = d < uCascadeSplits[0] ? 0 : (d < uCascadeSplits[1] ? 1 : 2);
        float cosL = clamp(NdotL, 0.05, 1.0);
        float tanL = clamp(sqrt(1.0 - cosL * cosL) / cosL, 0.0, 4.0);
        float k = c == 0 ? 1.0 : (c == 1 ? 2.0 : 3.5);
        float bias = clamp((0.002 + 0.004 * tanL) * k, 0.002, 0.028);
        shadow = sampleShadow(c, bias);
        if (c < 2) {
            float prev = c == 0 ? 0.0 : uCascadeSplits[0];
            float split = uCascadeSplits[c];
            if (split > prev) {
                float w = smoothstep(split - 0.4 * (split - prev), split, d);
                if (w > 0.0) shadow = mix(shadow, sampleShadow(c + 1, clamp(2.0 * bias, bias, 0.04)), w);
            }
        }
        shadow = mix(1.0, shadow, clamp(e * 6.0, 0.0, 1.0));
        shadow = mix(1.0, shadow, uShadowIntensity);
    }

    float rim = abs(n.y) < 0.1 ? (1.0 - sunElev) * 0.08 : 0.0;
    float backDark = clamp(-NdotL, 0.0, 1.0);
    float shadowMult = 1.0 - backDark * (0.22 + (1.0 - sunElev) * 0.18);
    float ao = vWorldPos.y < uWaterY ? 1.0 : sqrt(max(vShade, 0.0));
    float slope = 1.0;
    if (n.y > 0.0 && length(L.xz) > 0.1) slope = clamp(1.0 - sunElev * 0.12 * (1.0 - diff), 0.82, 1.0);

    vec3 V = normalize(uCamPos - vWorldPos);
    float spec = textureGrad(uSpecTex, uv, gx, gy).r;
    vec3 color;
    float alpha = uWaterTint.a;

    if (uVulkanMode != 1) {
        float light = (uAmbient + (1.0 - uAmbient) * (diff * shadow + rim)) * shadowMult;
        vec3 lit = texel.rgb * ao * light * slope * uSunColor;
        if (n.y < 0.0) lit *= 0.45;
        lit = mix(lit, lit * vec3(0.55, 0.60, 0.80), nightMix * 0.6);
        if (uSpecStrength > 0.001 && sunElev > 0.02) {
            vec3 H = normalize(L + V);
            lit += uSunColor * pow(max(dot(n, H), 0.0), 32.0 + spec * 224.0) * spec * uSpecStrength * shadow * sunElev;
        }
        for (int i = 0; i < uPLCount && i < 64; ++i) {
            vec3 D = uPLPos[i] + vec3(0.5) - vWorldPos;
            float dl = length(D);
            if (dl > 6.0) continue;
            float a = clamp(1.0 - dl / 6.0, 0.0, 1.0);
            a *= a;
            lit += texel.rgb * uPLColor[i] * max(dot(n, D / max(dl, 1e-4)), 0.0) * a * 1.5;
        }
        color = lit * uWaterTint.rgb * uSeasonTint;
    } else {
        vec3 albedo = pow(texel.rgb, vec3(2.2));
        float roughness = max(1.0 - spec, 0.05);
        float metallic = spec * uSpecStrength;
        vec3 F0 = mix(vec3(0.04), albedo, metallic);
        vec3 H = normalize(V + L);
        float NdL = max(dot(n, L), 0.0);
        float NdV = max(dot(n, V), 0.001);
        float NdH = max(dot(n, H), 0.0);
        float a = roughness * roughness;
        float a2 = a * a;
        float dd = NdH * NdH * (a2 - 1.0) + 1.0;
        float Dg = a2 / (3.14159265 * dd * dd + 0.0001);
        float kk = (roughness + 1.0) * (roughness + 1.0) / 8.0;
        float G = (NdV / (NdV * (1.0 - kk) + kk)) * (NdL / (NdL * (1.0 - kk) + kk));
        vec3 F = F0 + (1.0 - F0) * pow(1.0 - clamp(max(dot(H, V), 0.0), 0.0, 1.0), 5.0);
        vec3 specular = Dg * G * F / max(4.0 * NdV * NdL, 0.001);
        vec3 kd = (1.0 - F) * (1.0 - metallic);
        vec3 Lo = (kd * albedo / 3.14159 + specular) * uSunColor * NdL * 3.5 * sunElev * shadow;
        for (int i = 0; i < uPLCount && i < 64; ++i) {
            vec3 D = uPLPos[i] + vec3(0.5) - vWorldPos;
            float d2 = dot(D, D);
            if (d2 > 36.0) continue;
            float dl = sqrt(d2);
            float att = clamp(1.0 - dl / 6.0, 0.0, 1.0);
            att *= att;
            Lo += albedo / 3.14159 * uPLColor[i] * max(dot(n, D / max(dl, 1e-4)), 0.0) * att * 3.0;
        }
        vec3 ambient = albedo * uAmbient * uSunColor * ao;
        ambient = mix(ambient, ambient * vec3(0.55, 0.60, 0.80), nightMix * 0.6);
        vec3 x = (ambient + Lo) * uWaterTint.rgb * uSeasonTint;
        x = clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
        color = pow(clamp(x, 0.0, 1.0), vec3(1.0 / 2.2));
    }

    // Edge veil: the world fades out past uVeilRadius and the sky shows through.
    if (uFogEnabled == 1) {
        float r = distance(vWorldPos.xz, uVeilCenter);
        float v = clamp((r - uVeilRadius) / 32.0, 0.0, 1.0);
        alpha *= 1.0 - v * v;
    }
    FragColor = vec4(color, alpha);
}
)");
// Uniform names in this text are the link to the C++ side: renaming one here means changing the
// name its location is looked up by.
const char* const BLOCK_FS = kBlockFs.data();
