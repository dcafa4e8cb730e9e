#pragma once
#include <vector>

#include <glm/glm.hpp>

// One straight piece of a lightning bolt.
struct BoltSegment {
    glm::vec3 from{0.0f}, to{0.0f};
    float width = 0.05f, brightness = 1.0f;
};

// A strike: its jagged segments, its age and life in seconds.
struct LightningBolt {
    std::vector<BoltSegment> segments;
    float age = 0.0f, life = 0.0f;
    glm::vec3 strikePos{0.0f};
    bool struck = false;
};
