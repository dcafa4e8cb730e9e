#pragma once
#include <cstdint>

// The two character programs and their GL names (zero until initGL; a
// program 0 draws nothing).
struct CharacterPrograms {
    uint32_t litProgram = 0, litVao = 0, litVbo = 0, cubeVbo = 0;  // litVbo: the box records
    int32_t uMVP = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uNumLights = -1, uLightPos = -1,
            uLightColor = -1;
    uint32_t skinProgram = 0, skinVao = 0, skinVbo = 0;
};
extern CharacterPrograms g_characterPrograms;

// Uniform locations of the skinned program, for the skinned avatar.
extern int32_t g_skinLoc_MVP, g_skinLoc_SunDir, g_skinLoc_SunColor, g_skinLoc_Ambient, g_skinLoc_Shade,
    g_skinLoc_Skin;

// The fragment stage of the lit program, for a program that draws the same
// boxes from triangles (the test that holds the instanced pictures to them).
const char* litFragmentShader();
