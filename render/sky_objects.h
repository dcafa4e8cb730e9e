#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// State of the rainbow-volley spell that the sky draws (all 0 while none runs);
// the spell's click starts it and the frame loop runs its timeline.
extern float g_rainbowVolleyProgress;
extern float g_rainbowVolleyFade;
extern float g_rainbowVolleySpiral;
extern float g_rainbowVolleyRot;

// Angle of the sun on its circle for a time of day t in [0, 1): it crosses the
// sky during the first three quarters and runs the hidden half four times as
// fast in the last quarter.
float sunAngle(float t);

// One disc of the sky: direction from the camera, colour, opacity and size at unit distance.
struct SkyDisc {
    glm::vec3 dir;
    glm::vec3 color;
    float alpha;
    float size;
};
SkyDisc sunDisc(float t);
SkyDisc moonDisc(float t);

// Star visibility for the sine of the sun's height; stars are drawn only above 0.01.
float starVisibility(float sinSun);
constexpr int STAR_COUNT = 200;
// The night's 200 stars for time of day t and visibility v: the same field
// every night, twinkling with the time of day.
void buildStarField(float t, float visibility, std::vector<SkyDisc>& out);

// The disc's transform: a screen-aligned square of side `size` seen at unit
// distance along `direction`, as far away as the sky.
glm::mat4 skyDiscMVP(const glm::mat4& proj, const glm::mat4& view, const glm::vec3& direction, float size);
