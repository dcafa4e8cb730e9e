#pragma once
#include <vector>

#include <glm/glm.hpp>

// A creature's lantern as the character renderer lights it.
struct Lantern {
    glm::vec3 position{0.0f};
    float radius = 8.0f;
    glm::vec3 color{0.0f};
};
constexpr int MAX_LANTERNS = 8;
// One creature that may carry a lantern.
struct LanternBearer {
    glm::vec3 position{0.0f};
    bool alive = false;
    bool lanternLit = false;
};
// The lanterns of the last normal frame: the point lights of a frame use the
// list the previous frame built; the character renderer lights creatures with it.
extern std::vector<Lantern> g_lanterns;
