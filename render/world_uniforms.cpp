/*
 * Fills a WorldUniforms with the location of each uniform the renderer sets, asking the caller's
 * lookup once per name. The lookup comes in as a function pointer, so the code makes no GL call of
 * its own and runs without a context when given another function. Names are asked for group by
 * group, and a group whose program is 0 gets -1 without a lookup. The result holds for the
 * programs as linked at the time of the call, so a program that is linked again needs a new call.
 */
#include "render/world_uniforms.h"

// One token serves as both the struct field and the GLSL name, so the two cannot drift apart:
// DM_LOC(block, block, uMVP) becomes u.block.uMVP = p.block ? lookup(p.block, "uMVP") : -1. The
// macro reads u, p and lookup from the function around it.
#define DM_LOC(group, prog, name) u.group.name = p.prog ? lookup(p.prog, #name) : -1

// A new uniform needs a field in its struct and an entry here; without the entry the field keeps
// its -1 and setting it has no effect.
void lookUpWorldUniforms(WorldUniforms& u, const WorldPrograms& p, UniformLookup lookup) {
    DM_LOC(block, block, uMVP); DM_LOC(block, block, uSunDir); DM_LOC(block, block, uSunColor);
    DM_LOC(block, block, uAmbient); DM_LOC(block, block, uFogColor); DM_LOC(block, block, uFogStart);
    DM_LOC(block, block, uFogEnd); DM_LOC(block, block, uFogDensity); DM_LOC(block, block, uWaterY);
    DM_LOC(block, block, uParallax); DM_LOC(block, block, uParallaxScale); DM_LOC(block, block, uViewDir);
    DM_LOC(block, block, uNormalTex); DM_LOC(block, block, uNormalStrength); DM_LOC(block, block, uSpecTex);
    DM_LOC(block, block, uSpecStrength); DM_LOC(block, block, uCamPos); DM_LOC(block, block, uLightSpace);
    DM_LOC(block, block, uCascadeSplits); DM_LOC(block, block, uShadowSharpness);
    DM_LOC(block, block, uShadowIntensity); DM_LOC(block, block, uShadowRes); DM_LOC(block, block, uPLCount);
    DM_LOC(block, block, uPLPos); DM_LOC(block, block, uPLColor); DM_LOC(block, block, uTex);
    DM_LOC(block, block, uShadowMap); DM_LOC(block, block, uWaterTint); DM_LOC(block, block, uSeasonTint);
    DM_LOC(block, block, uClipPlane); DM_LOC(block, block, uFogEnabled); DM_LOC(block, block, uVulkanMode);
    DM_LOC(block, block, uVeilCenter); DM_LOC(block, block, uVeilRadius); DM_LOC(block, block, uGameTime);
    DM_LOC(block, block, uChunkOrigin);

    // Locations belong to one program, so names the block program also has, such as uMVP, are
    // looked up again here.
    DM_LOC(water, water, uTex); DM_LOC(water, water, uMVP); DM_LOC(water, water, uTime);
    DM_LOC(water, water, uSunDir); DM_LOC(water, water, uSunColor); DM_LOC(water, water, uAmbient);
    DM_LOC(water, water, uFogColor); DM_LOC(water, water, uFogStart); DM_LOC(water, water, uFogEnd);
    DM_LOC(water, water, uFogDensity); DM_LOC(water, water, uCamPos); DM_LOC(water, water, uWaterTint);
    DM_LOC(water, water, uWaterY); DM_LOC(water, water, uReflTex); DM_LOC(water, water, uReflMVP);
    DM_LOC(water, water, uScreenSize); DM_LOC(water, water, uWaterDetail); DM_LOC(water, water, uLessWaves);
    DM_LOC(water, water, uClipPlane); DM_LOC(water, water, uFogEnabled);
    DM_LOC(water, water, uChunkOrigin);

    DM_LOC(lava, lava, uTex); DM_LOC(lava, lava, uTint); DM_LOC(lava, lava, uMVP); DM_LOC(lava, lava, uSunDir);
    DM_LOC(lava, lava, uSunColor); DM_LOC(lava, lava, uAmbient); DM_LOC(lava, lava, uFogColor);
    DM_LOC(lava, lava, uFogStart); DM_LOC(lava, lava, uFogEnd); DM_LOC(lava, lava, uFogDensity);
    DM_LOC(lava, lava, uCamPos); DM_LOC(lava, lava, uWaterY); DM_LOC(lava, lava, uFogEnabled);
    DM_LOC(lava, lava, uChunkOrigin);

    // The fog fields carry their own names here, uGrassFogStart rather than uFogStart.
    DM_LOC(grass, grass, uMVP); DM_LOC(grass, grass, uTime); DM_LOC(grass, grass, uWindStr);
    DM_LOC(grass, grass, uGrassColor); DM_LOC(grass, grass, uCamPos); DM_LOC(grass, grass, uGrassFogStart);
    DM_LOC(grass, grass, uGrassFogEnd); DM_LOC(grass, grass, uGrassFogDensity);

    DM_LOC(flame, flame, uMVP); DM_LOC(flame, flame, uTime); DM_LOC(flame, flame, uCamPos);
    DM_LOC(flame, flame, uFogStart); DM_LOC(flame, flame, uFogEnd);

    DM_LOC(billboard, billboard, uMVP); DM_LOC(billboard, billboard, uColor); DM_LOC(billboard, billboard, uAlpha);

    DM_LOC(sky, sky, uInvProj); DM_LOC(sky, sky, uInvView); DM_LOC(sky, sky, uSunDir); DM_LOC(sky, sky, uSunColor);
    DM_LOC(sky, sky, uFogColor); DM_LOC(sky, sky, uTime); DM_LOC(sky, sky, uCloudsEnabled);
    DM_LOC(sky, sky, uRainbowVolley); DM_LOC(sky, sky, uRainbowVolleyRot); DM_LOC(sky, sky, uRainbowVolleyFade);
    DM_LOC(sky, sky, uRainbowVolleySpiral);

    // Shadow shares uChunkOrigin with block, water and lava.
    DM_LOC(shadow, shadow, uLightMVP); DM_LOC(shadow, shadow, uChunkOrigin);
}

#undef DM_LOC
