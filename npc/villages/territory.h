#pragma once
// Guild territory as it touches the local player, one frame at a time, in
// this order. Each does nothing without g_world and g_camera.

#include <glm/glm.hpp>

class World;

// An obelisk being channelled for the player's guild; the use key starts it,
// the frame finishes it.
struct ObeliskCapture {
    bool active = false;
    glm::ivec3 block{0};
    float seconds = 0.0f;
};
extern ObeliskCapture g_obeliskCapture;

// Whether feet at this place stand within 80 blocks (horizontally) of an
// obelisk that some guild owns: where players may fight.
bool inPvpZone(World& world, glm::vec3 feet);
// g_pvpTerritory: the feet stand within 80 blocks (horizontally) of an
// obelisk that some guild owns.
void updatePvpTerritory();
// Channels g_obeliskCapture: a step of more than a block cancels it, 10 and
// 20 seconds are told, and at 30 the obelisk becomes the player's guild's.
void updateObeliskCapture(float dt);
// A Territory Gate under or at the feet pushes back anyone not of its guild.
void checkGuildGate(float dt);
