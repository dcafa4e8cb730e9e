/*
 * Turns the settings, the season source and the view matrix into plain values, keeping none of the
 * results between calls.
 */
#include "render/render_params.h"

#include <algorithm>

#include "core/graphics_settings.h"

int springSeason() { return 0; }

std::function<int()> g_seasonSource = springSeason;

int currentSeason() { return g_seasonSource(); }

glm::vec3 seasonTint(int season) {
    switch (season) {
        case 0: return {1.02f, 1.05f, 0.97f};
        case 1: return {1.05f, 1.02f, 0.90f};
        case 2: return {1.08f, 0.95f, 0.80f};
        default: return {0.88f, 0.90f, 1.05f};
    }
}

FogParams fogParams() {
    FogParams f;
    f.start = fogStartBlocks();
    f.end = fogEndBlocks();
    // The floor of 1 block prevents a division by zero; a fog from 100 to 200 gives 0.015.
    f.density = 1.5f / std::max(f.end - f.start, 1.0f);
    return f;
}

float veilRadius(int renderDist, bool lodEnabled) {
    // With far meshes a distance of 8 gives 12 * 16 - 32 = 160.
    const int rd = lodEnabled ? renderDist + 4 : renderDist;
    return std::max(16.0f * static_cast<float>(rd) - 32.0f, 16.0f);
}

glm::vec3 viewForward(const glm::mat4& view) {
    // glm indexes columns first, so a fixed second index walks a row.
    const glm::vec3 row2(view[0][2], view[1][2], view[2][2]);
    const float len = glm::length(row2);
    return len > 0.0f ? -row2 / len : glm::vec3(0.0f, 0.0f, -1.0f);
}
