#pragma once
#include <cstdint>

#include <glm/glm.hpp>

// A floating island generation announced: where it hangs, how far it
// reaches, its tether, and the weather it holds over itself (if any).
struct SkyIsland {
    glm::vec3 pos{0.0f};         // centre
    float radius = 0.0f;
    bool visible = true;
    glm::vec3 tetherEnd{0.0f};   // relative to pos
    int32_t weather = -1;        // a weather type; negative: none of its own
};
