#include "environment/storm/tornado_pull.h"

#include <cmath>

#include "core/game_globals.h"
#include "environment/storm/tornado.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "npc/npc_manager.h"

namespace {

// How strongly the tornado at (tx, tz) holds a body at (x, z), and the unit
// sideways sweep (zero on the axis itself). False beyond reach.
bool pullAt(const Tornado& t, float x, float z, float& f, float& sx, float& sz) {
    const float s = t.intensity;
    const float reach = 6.0f * s;
    const float dx = x - t.pos.x, dz = z - t.pos.z;
    const float d2 = dx * dx + dz * dz;
    const float d = std::sqrt(d2);
    if (!(d < reach)) return false;  // strength 0 reaches nothing
    f = s * (1.0f - d / reach);
    sx = sz = 0.0f;
    if (d2 > 0.01f) {
        sx = (t.pos.z - z) / d;
        sz = (x - t.pos.x) / d;
    }
    return true;
}

}  // namespace

void pullTowardTornados(const std::vector<Tornado>& tornados, Camera* camera, NPCManager* npcs, float dt) {
    for (const Tornado& t : tornados) {
        if (!t.active) continue;
        float f, sx, sz;
        if (camera && pullAt(t, camera->position.x, camera->position.z, f, sx, sz)) {
            camera->verticalVelocity += 18.0f * dt * f;
            camera->onGround = false;
            camera->momentumX += 5.0f * dt * f * sx;
            camera->momentumZ += 5.0f * dt * f * sz;
        }
        if (!npcs) continue;
        // Companions too: the wind does not ask whose they are.
        for (NPC& n : npcs->npcs) {
            if (n.dead || !pullAt(t, n.pos.x, n.pos.z, f, sx, sz)) continue;
            n.velY += 18.0f * dt * f;
            n.pos.x += 5.0f * dt * f * sx;
            n.pos.z += 5.0f * dt * f * sz;
        }
    }
}

void applyTornadoPull(float dt) {
    if (WeatherSystem* weather = WeatherSystem::get()) pullTowardTornados(weather->tornados, g_camera, g_npcs, dt);
}
