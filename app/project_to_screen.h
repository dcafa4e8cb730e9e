#pragma once
#include <glm/glm.hpp>

// World points to window pixels for the labels and in-world screens of the
// frame: x from the left, y from the top edge.
struct ScreenProjection {
    glm::mat4 viewProj{1.0f};
    int width = 0, height = 0;
};
// Set once a frame by the in-world screens step.
extern ScreenProjection g_screenProjection;

void setProjectToScreen(const glm::mat4& viewProj, int width, int height);
// False behind the eye (w <= 0) or past the far plane.
bool projectToScreen(const ScreenProjection& s, glm::vec3 point, float& x, float& yTop);
bool projectToScreen(glm::vec3 point, float& x, float& yTop);
