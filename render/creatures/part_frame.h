#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

// Part frames of the builders, read left to right: T(m, x, y, z), then Rx/Ry/Rz.
inline glm::mat4 T(const glm::mat4& m, float x, float y, float z) { return glm::translate(m, glm::vec3(x, y, z)); }
inline glm::mat4 Rx(const glm::mat4& m, float a) { return glm::rotate(m, a, glm::vec3(1, 0, 0)); }
inline glm::mat4 Ry(const glm::mat4& m, float a) { return glm::rotate(m, a, glm::vec3(0, 1, 0)); }
inline glm::mat4 Rz(const glm::mat4& m, float a) { return glm::rotate(m, a, glm::vec3(0, 0, 1)); }
