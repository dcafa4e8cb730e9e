/*
 * Maps world points to window pixels, either through a given projection or through the shared one
 * that setProjectToScreen stores.
 */
#include "render/project_to_screen.h"

ScreenProjection g_screenProjection;

void setProjectToScreen(const glm::mat4& viewProj, int width, int height) {
    g_screenProjection = ScreenProjection{viewProj, width, height};
}

bool projectToScreen(const ScreenProjection& s, glm::vec3 point, float& x, float& yTop) {
    const glm::vec4 clip = s.viewProj * glm::vec4(point, 1.0f);
    // Testing w first keeps the division valid. Points beyond the window's sides still return
    // true, with coordinates outside it.
    if (clip.w <= 0.0f || clip.z / clip.w > 1.0f) return false;
    x = static_cast<float>(s.width) * 0.5f * (clip.x / clip.w + 1.0f);
    yTop = static_cast<float>(s.height) * (1.0f - clip.y / clip.w) * 0.5f;
    return true;
}

bool projectToScreen(glm::vec3 point, float& x, float& yTop) { return projectToScreen(g_screenProjection, point, x, yTop); }
