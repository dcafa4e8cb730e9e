#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// A block a tornado carries up its funnel until it is thrown down.
struct TornadoDebris {
    glm::vec3 pos{0.0f};
    glm::vec3 vel{0.0f};  // y: rise speed; x, z: the push given at pick-up
    int32_t blockType = 0;
    float orbitAngle = 0.0f, orbitRadius = 0.0f, orbitHeight = 0.0f;
    float life = 0.0f;  // seconds until thrown; -9999 once landed or lost
};

struct Tornado {
    glm::vec3 pos{0.0f};  // base of the funnel
    glm::vec3 vel{0.0f};
    float intensity = 0.0f;
    float age = 0.0f, life = 0.0f;
    float radius = 1.0f;
    float spin = 0.0f;
    float pickupTimer = 0.0f;
    std::vector<TornadoDebris> debris;
    bool active = true;
    float headingAngle = 0.0f, baseHeading = 0.0f;
    float speed = 0.0f, turnRate = 0.0f;
};

constexpr size_t MAX_TORNADOS = 3;
// headingAngle never strays further than this from baseHeading (50 degrees).
constexpr float TORNADO_MAX_VEER = 0.872f;

// The life curve: strength at the fraction f of the life.
float tornadoStrength(float f);
