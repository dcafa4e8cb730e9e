// The sky program (gradient, clouds, rainbows) and the disc program of the sun, moon and stars.
#include "render/glsl_snippets.h"
#include "render/world_shaders.h"

// Each corner is unprojected at the far plane and turned into world space; mat3 drops any camera
// translation. The ray is left unnormalised, because its length must interpolate linearly across
// the screen; the fragment stage normalises it.
const char* const SKY_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uInvProj;
uniform mat4 uInvView;
out vec3 vRayDir;
void main() {
    gl_Position = vec4(aPos, 1.0);
    vec4 r = uInvProj * vec4(aPos.x, aPos.y, 1.0, 1.0);
    vRayDir = mat3(uInvView) * r.xyz;
}
)";

// Clouds are noise on a flat layer overhead; the 0.01 keeps the division finite at the horizon.
// The ordinary rainbow is a ring 0.733 radians around +X, shown while the sine of the sun's height
// is between 0 and 0.6 and fading out from 0.4. The volley draws seven such rings with axes spread
// evenly around the horizon, each shifted in hue by 0.143, about a seventh of the colour circle.
// At a fade of 0.001 or less the loop is skipped.
constexpr auto kSkyFs = glslJoin(R"(#version 330 core
in vec3 vRayDir;
out vec4 FragColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uTime;
uniform int uCloudsEnabled;
uniform float uRainbowVolley;
uniform float uRainbowVolleyRot;
uniform float uRainbowVolleyFade;
uniform float uRainbowVolleySpiral;

)", GLSL_VALUE_NOISE, GLSL_HUE, R"(
void main() {
    vec3 dir = normalize(vRayDir);
    vec3 base = mix(uFogColor * 0.5, uFogColor, max(dir.y, 0.0));
    if (uCloudsEnabled != 0 && dir.y > 0.0) {
        float c = fbm((dir.xz / (dir.y + 0.01)) * 0.5 + uTime * 0.05);
        base = mix(base, vec3(1.0), smoothstep(0.4, 0.7, c) * dir.y * 0.5);
    }
    float sinH = normalize(uSunDir).y;
    if (sinH > 0.0 && sinH < 0.6) {
        float a = acos(clamp(dot(dir, vec3(1.0, 0.0, 0.0)), -1.0, 1.0));
        float band = 1.0 - smoothstep(0.0, 0.030, abs(a - 0.733));
        if (band > 0.0)
            base = mix(base, hueRGB((a - 0.65) / 0.16),
                       band * 0.85 * smoothstep(-0.05, 0.08, dir.y) * (1.0 - smoothstep(0.4, 0.6, sinH)));
    }
    if (uRainbowVolleyFade > 0.001) {
        for (int i = 0; i < 7; ++i) {
            float rho = uRainbowVolleyRot + uRainbowVolleySpiral + float(i) * 6.28318 / 7.0;
            vec3 axis = vec3(cos(rho), 0.0, sin(rho));
            float d = acos(clamp(dot(dir, axis), -1.0, 1.0));
            float reveal = smoothstep(0.0, 0.733 * 2.2, uRainbowVolley * 0.733 * 2.5 - d + 0.733);
            float band = (1.0 - smoothstep(0.0, 0.032, abs(d - 0.733))) * reveal;
            if (band > 0.001) {
                float hue = (d - 0.733 + 0.032 * 2.5) / (0.032 * 5.0) + float(i) * 0.143;
                base = mix(base, hueRGB(hue), band * uRainbowVolleyFade * smoothstep(-0.02, 0.12, dir.y) * 0.9);
            }
        }
    }
    FragColor = vec4(base, 1.0);
}
)");
const char* const SKY_FS = kSkyFs.data();

const char* const DISC_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
uniform mat4 uMVP;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// The square's corners are discarded and the rim is softened: full opacity up to r = 0.45, half of
// uAlpha at 0.475, none at 0.5.
const char* const DISC_FS = R"(#version 330 core
in vec2 vUV;
out vec4 FragColor;
uniform vec3 uColor;
uniform float uAlpha;
void main() {
    float r = distance(vUV, vec2(0.5));
    if (r > 0.5) discard;
    FragColor = vec4(uColor, uAlpha * (1.0 - smoothstep(0.45, 0.5, r)));
}
)";
