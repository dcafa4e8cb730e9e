#include "world/sky.h"

#include <algorithm>
#include <cmath>

#include "core/pi.h"

namespace {
float lerp(float a, float b, float f) { return a + (b - a) * f; }
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float f) { return a + (b - a) * f; }
}  // namespace

SkyState skyAtTime(float t) {
    SkyState s;
    s.timeOfDay = t;
    // One turn a day on the clock the rest of the game keeps: sunrise at 0,
    // noon at 0.25, sunset at 0.5 (when the night horde comes), midnight at
    // 0.75. An arc of its own would paint a noon sky over the horde.
    const float a = t * 2.0f * PI;
    const float sn = std::sin(a), cs = std::cos(a);
    s.sunDir = glm::normalize(glm::vec3(cs, sn, 0.0f));

    const float day = std::clamp(2.0f * sn, 0.0f, 1.0f);
    const float night = 2.0f * sn > 0.0f ? 0.0f : std::min(-2.0f * sn, 1.0f);
    const float as = std::fabs(sn);
    const float glow = as < 1.0f / 3.0f ? day * (1.0f - 3.0f * as) : 0.0f;
    const float horizon = as < 1.0f / 3.0f ? 0.6f * (1.0f - 3.0f * as) : 0.0f;
    const float D = std::min(1.5f * day, 1.0f);
    s.ambient = std::max(0.15f + 0.65f * day, 0.25f * night);

    float R, G, B;
    if (day > 2.0f / 3.0f) {
        R = 1.0f, G = 0.98f, B = 0.9f;
    } else if (day > 0.25f) {
        R = 1.0f, G = 0.55f + 0.43f * D, B = 0.1f + 0.8f * D;
    } else {
        const float Q = 4.0f * day;
        R = lerp(lerp(0.55f + 0.45f * Q, 1.0f, D), 1.0f, glow);
        G = lerp(0.6f - 0.05f * Q, 0.98f, D);
        B = lerp(0.8f - 0.7f * Q, 0.9f, D);
    }
    G = lerp(G, 0.55f, glow);
    B = lerp(B, 0.1f, glow);
    const float k = 0.8f * night;
    s.sunColor = glm::vec3(lerp(R, 0.55f, k), lerp(G, 0.6f, k), lerp(B, 0.8f, k));

    glm::vec3 sky;
    if (day > 1.0f / 3.0f) {
        sky = glm::vec3(0.85f - 0.4f * D, 0.45f + 0.27f * D, 0.2f + 0.75f * D);
    } else {
        const float E = 3.0f * day;
        sky = lerp(glm::vec3(0.02f + 0.83f * E, 0.02f + 0.43f * E, 0.08f + 0.12f * E),
                   glm::vec3(0.45f, 0.72f, 0.95f), D);
    }
    s.skyColor = lerp(sky, glm::vec3(0.85f, 0.45f, 0.2f), horizon);
    s.fogColor = s.skyColor;
    return s;
}

void World::advanceSky(float dt) {
    float t = std::fmod(sky.timeOfDay + dt * 0.00125f, 1.0f);
    // A negative or non-finite step must not push the clock out of [0, 1).
    if (!(t >= 0.0f)) t = t < 0.0f ? t + 1.0f : 0.0f;
    if (t >= 1.0f) t = 0.0f;
    sky = skyAtTime(t);
}
