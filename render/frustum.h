#pragma once
#include <glm/glm.hpp>

// The six clip planes of a view-projection matrix (a, b, c, d), each
// normalised by the length of (a, b, c); a point p is inside a plane when
// a*p.x + b*p.y + c*p.z + d >= 0.
struct Frustum {
    glm::vec4 planes[6];
};
Frustum frustumFromMatrix(const glm::mat4& viewProj);

// True when the box lies wholly outside one of the planes (tested with the
// corner farthest along each plane's normal), so a straddling box is kept.
bool boxOutsideFrustum(const Frustum& f, const glm::vec3& lo, const glm::vec3& hi);
