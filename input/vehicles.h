#pragma once
#include <climits>
#include <cstdint>

#include <glm/glm.hpp>

// The vehicles a player sets down from the hotbar, one of each in the world.
// Placing them belongs to the clicks; the frame loop moves and draws them.
struct SurfboardState {
    bool placed = false;
    bool riding = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float heading = 0.0f;  // radians
    float stamina = 1.0f;
    float bobPhase = 0.0f;
    float scale = 1.0f;
};

struct RowboatState {
    bool placed = false;
    bool riding = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float heading = 0.0f;  // radians
    float bobPhase = 0.0f;
};

struct MinecartState {
    bool placed = false;
    bool riding = false;
    glm::vec3 position{0.0f};
    float speed = 0.0f;    // signed, along the heading
    float heading = 0.0f;  // radians; 0 faces +z
    float wheelPhase = 0.0f;
    int lastRailX = INT_MIN, lastRailZ = INT_MIN;  // none yet
};

struct BalloonState {
    bool placed = false;
    bool riding = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // the lift values
    float heading = 0.0f;      // radians
    float flamePhase = 0.0f;
    float scale = 1.0f;
};

// The saddled companion being ridden, held by its NPC id (0 none).
struct MountState {
    bool riding = false;
    uint32_t npc = 0;
};

extern SurfboardState g_surf;
extern RowboatState g_rowboat;
extern MinecartState g_cart;
extern BalloonState g_balloon;
extern MountState g_mount;
