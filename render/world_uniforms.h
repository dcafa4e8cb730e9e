#pragma once
#include <cstdint>

// Cached uniform locations of the world renderer's programs, looked up by name
// once after linking. A name the linker dropped stays -1, which GL ignores.

struct BlockUniforms {
    int32_t uMVP = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uFogColor = -1, uFogStart = -1,
            uFogEnd = -1, uFogDensity = -1, uWaterY = -1, uParallax = -1, uParallaxScale = -1, uViewDir = -1,
            uNormalTex = -1, uNormalStrength = -1, uSpecTex = -1, uSpecStrength = -1, uCamPos = -1,
            uLightSpace = -1, uCascadeSplits = -1, uShadowSharpness = -1, uShadowIntensity = -1,
            uShadowRes = -1, uPLCount = -1, uPLPos = -1, uPLColor = -1, uTex = -1, uShadowMap = -1,
            uWaterTint = -1, uSeasonTint = -1, uClipPlane = -1, uFogEnabled = -1, uVulkanMode = -1,
            uVeilCenter = -1, uVeilRadius = -1, uGameTime = -1, uChunkOrigin = -1;
};

struct WaterUniforms {
    int32_t uTex = -1, uMVP = -1, uTime = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uFogColor = -1,
            uFogStart = -1, uFogEnd = -1, uFogDensity = -1, uCamPos = -1, uWaterTint = -1, uWaterY = -1,
            uReflTex = -1, uReflMVP = -1, uScreenSize = -1, uWaterDetail = -1, uLessWaves = -1,
            uClipPlane = -1, uFogEnabled = -1, uChunkOrigin = -1;
};

struct LavaUniforms {
    int32_t uTex = -1, uTint = -1, uMVP = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uFogColor = -1,
            uFogStart = -1, uFogEnd = -1, uFogDensity = -1, uCamPos = -1, uWaterY = -1, uFogEnabled = -1, uChunkOrigin = -1;
};

struct GrassUniforms {
    int32_t uMVP = -1, uTime = -1, uWindStr = -1, uGrassColor = -1, uCamPos = -1, uGrassFogStart = -1,
            uGrassFogEnd = -1, uGrassFogDensity = -1;
};

struct FlameUniforms {
    int32_t uMVP = -1, uTime = -1, uCamPos = -1, uFogStart = -1, uFogEnd = -1;
};

struct BillboardUniforms {
    int32_t uMVP = -1, uColor = -1, uAlpha = -1;
};

struct SkyUniforms {
    int32_t uInvProj = -1, uInvView = -1, uSunDir = -1, uSunColor = -1, uFogColor = -1, uTime = -1,
            uCloudsEnabled = -1, uRainbowVolley = -1, uRainbowVolleyRot = -1, uRainbowVolleyFade = -1,
            uRainbowVolleySpiral = -1;
};

struct ShadowUniforms {
    int32_t uLightMVP = -1, uChunkOrigin = -1;
};

struct WorldUniforms {
    BlockUniforms block;
    WaterUniforms water;
    LavaUniforms lava;
    GrassUniforms grass;
    FlameUniforms flame;
    BillboardUniforms billboard;
    SkyUniforms sky;
    ShadowUniforms shadow;
};

// Program names the lookups run against (0 = not linked: every location stays -1).
struct WorldPrograms {
    uint32_t block = 0, water = 0, lava = 0, billboard = 0, sky = 0, shadow = 0, grass = 0, flame = 0;
};

// Looks up all 100 locations through `lookup(program, name)`, program by
// program in the order block, water, lava, grass, flame, billboard, sky,
// shadow. A program of 0 leaves its locations at -1.
using UniformLookup = int32_t (*)(uint32_t program, const char* name);
void lookUpWorldUniforms(WorldUniforms& u, const WorldPrograms& p, UniformLookup lookup);
