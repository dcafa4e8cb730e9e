#pragma once
#include <vector>

#include <glm/glm.hpp>

struct CometTrailPoint {
    glm::vec3 pos{0.0f};
    float size = 0.0f;
    float opacity = 0.85f;
    float life = 0.0f;
};

// A burning rock falling onto `target`; it blasts a crater where it lands.
struct Comet {
    glm::vec3 pos{0.0f}, vel{0.0f};
    float headRadius = 0.0f;
    float age = 0.0f;
    bool active = true;
    bool impacted = false;
    float flash = 0.0f;
    glm::vec3 target{0.0f};
    float impactRadius = 0.0f;
    std::vector<CometTrailPoint> trail;
    float trailTimer = 0.0f;
    float size = 0.0f;
};
