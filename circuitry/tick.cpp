// The circuitry tick: signal and button timers, the devices' steps and the
// circuitry clock, once a frame.
#include <optional>
#include <vector>

#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "world/world.h"

void Circuitry::update(float dt) {
    std::optional<World::RemeshBatch> batch;  // one re-mesh per chunk for all switch-offs
    if (world) batch.emplace(*world);
    // Expired positions are collected first: switching off changes the table.
    std::vector<glm::ivec3> expired;
    for (auto& [p, t] : activationTimers) {
        if (t < 0.0f) continue;
        t -= dt;
        if (t <= 0.0f) expired.push_back(p);
    }
    for (const glm::ivec3& p : expired) deactivateBlock(p);
    expired.clear();
    for (auto& [p, t] : buttonTimers) {
        if (t <= 0.0f) continue;
        if (t - dt > 0.0f) {
            t -= dt;
        } else {
            t = 0.0f;
            expired.push_back(p);
        }
    }
    for (const glm::ivec3& p : expired) deactivateBlock(p);
    // The devices' steps, in order; live feeds and the thrown handycam after
    // the clock.
    stepSatellites(dt);
    captureHandycamFrames();
    clearCameraMotion();
    stepTeleportCooldowns(dt);
    stepGatewayTimersOfPlayer(dt);
    clock += dt;
    stepLiveFeeds(dt);
    stepThrownHandycamToBag(dt);
}
