#pragma once
#include <glm/glm.hpp>

// World points to window pixels for the labels, bubbles and in-world screens
// of the frame: x from the left, y from the top edge.
struct ScreenProjection {
    glm::mat4 viewProj{1.0f};
    int width = 0, height = 0;
};
// Set once a frame, before anything projects through it.
extern ScreenProjection g_screenProjection;

void setProjectToScreen(const glm::mat4& viewProj, int width, int height);
// False behind the eye (w <= 0) or past the far plane; a point exactly on the
// far plane still projects.
bool projectToScreen(const ScreenProjection& s, glm::vec3 point, float& x, float& yTop);
bool projectToScreen(glm::vec3 point, float& x, float& yTop);
