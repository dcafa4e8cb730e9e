/*
 * Turns the time of day into the sun, moon and star discs and builds the matrix that places each
 * one. Sun and moon share one angle and sit opposite each other, while star brightness follows the
 * sine of that angle. Apart from the volley globals, no state is kept between calls.
 */
#include "render/sky_objects.h"

#include <algorithm>
#include <cmath>

float g_rainbowVolleyProgress = 0.0f;
float g_rainbowVolleyFade = 0.0f;
float g_rainbowVolleySpiral = 0.0f;
float g_rainbowVolleyRot = 0.0f;

// The two pieces meet at 3.14159 when t = 0.75 and the second ends at a full turn, so there is no
// jump at midnight or sunset. The sun is highest at t = 0.375.
float sunAngle(float t) { return t < 0.75f ? t * 4.188787f : 3.14159f + (t - 0.75f) * 12.56636f; }

SkyDisc sunDisc(float t) {
    const float a = sunAngle(t), s = std::sin(a), c = std::cos(a);
    return {glm::vec3(c, s, 0.0f), glm::vec3(1.0f, 0.95f, 0.6f), std::clamp(s + 0.3f, 0.0f, 1.0f), 0.08f};
}

SkyDisc moonDisc(float t) {
    const float a = sunAngle(t), s = std::sin(a), c = std::cos(a);
    return {glm::vec3(-c, -s, 0.0f), glm::vec3(0.9f, 0.92f, 1.0f), std::clamp(0.3f - s, 0.0f, 1.0f), 0.055f};
}

float starVisibility(float sinSun) {
    // The cut-off is where the line below reaches zero. A sine of -0.2 gives 0.5, and full
    // brightness comes near -0.343.
    if (sinSun > -0.057142857f) return 0.0f;
    return std::min(-sinSun * 3.5f - 0.2f, 1.0f);
}

void buildStarField(float t, float visibility, std::vector<SkyDisc>& out) {
    out.clear();
    // The generator restarts from the same seed on every call, which keeps the stars in place.
    // Changing the number or order of draws per star would rearrange the field.
    uint32_t x = 2654435769u;
    auto draw = [&x] { return x = x * 1664525u + 1013904223u; };
    for (int i = 0; i < STAR_COUNT; ++i) {
        const uint32_t r1 = draw(), r2 = draw(), r3 = draw(), r4 = draw(), r5 = draw();
        const float u1 = static_cast<float>(r1 % 65536u) / 65535.0f;
        const float u2 = static_cast<float>(r2 % 65536u) / 65535.0f;
        const float a = static_cast<float>(r1 % 65536u) * 9.5875184e-5f;
        // Spreading the cosine evenly, not the angle, avoids crowding stars at the zenith.
        float h = std::acos(std::clamp(1.0f - u2, -1.0f, 1.0f));
        // The cosine stays the same and the sine changes sign, so a star near the horizon keeps
        // its height but moves to the opposite side.
        if (h > 1.45f) h = 6.2832f - h;
        const glm::vec3 dir = glm::normalize(glm::vec3(std::sin(h) * std::cos(a), std::cos(h), std::sin(h) * std::sin(a)));
        const float speed = 1.5f + static_cast<float>(r3 % 256u) * 0.011764707f;
        const float phase = static_cast<float>(r4 % 256u) * 0.02464f;
        const float size = static_cast<float>(r5 % 256u) / 255.0f;
        const float w = 0.75f + 0.25f * std::sin(speed * 6.2832f * t + phase);
        const glm::vec3 color(0.9f + 0.1f * u1, 0.92f + 0.06f * u2, 0.95f + 0.05f * (1.0f - u1));
        out.push_back({dir, color, w * visibility, (1.5f + size) * 0.004f * (0.7f + 0.3f * w)});
    }
}

glm::mat4 skyDiscMVP(const glm::mat4& proj, const glm::mat4& view, const glm::vec3& direction, float size) {
    glm::mat4 R = glm::mat4(glm::mat3(view));
    // The rows of the view rotation are the camera's axes in world space, which turn the square to
    // face the screen.
    const glm::vec3 right(R[0][0], R[1][0], R[2][0]);
    const glm::vec3 up(R[0][1], R[1][1], R[2][1]);
    const glm::vec3 back(R[0][2], R[1][2], R[2][2]);
    glm::mat4 M(1.0f);
    M[0] = glm::vec4(right * size, 0.0f);
    M[1] = glm::vec4(up * size, 0.0f);
    M[2] = glm::vec4(back * size, 0.0f);
    const float len = glm::length(direction);
    // A zero direction falls back to straight up instead of dividing by zero.
    M[3] = glm::vec4(len > 0.0f ? direction / len : glm::vec3(0.0f, 1.0f, 0.0f), 1.0f);
    return proj * R * M;
}
