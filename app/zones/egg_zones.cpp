/*
 * Drifts the active zones and turns the zone music on or off as the eye enters or leaves them. The
 * installed frame hook supplies the eye, or null without a camera: the zones then still move, but
 * the music is left alone.
 */
#include "app/zones/egg_zones.h"

#include "core/frame_hooks.h"
#include "core/game_globals.h"
#include "environment/sound/sound_manager.h"
#include "input/camera.h"
#include "world/easter_eggs.h"
#include "world/world.h"

void stepEggZones(float dt, const glm::vec3* eye) {
    EasterEggManager& eggs = EasterEggManager::get();
    for (EasterEggManager::WeirdZone& z : eggs.zones)
        if (z.active) z.centre += z.drift * dt;
    if (!eye) return;
    bool inside = false;
    for (const EasterEggManager::WeirdZone& z : eggs.zones)
        if (z.active && glm::distance(*eye, z.centre) < z.radius) inside = true;
    SoundManager& sound = *SoundManager::get();
    // Asks for a change only when the sound manager's own flag differs.
    if (inside != sound.inEggZone) sound.setEggZoneMusic(inside);
}

void installEggZoneStep() {
    g_frameHooks.marketMentorsZones = [](float dt) {
        if (!g_world) return;
        if (!g_camera) return stepEggZones(dt, nullptr);
        const glm::vec3 eye = g_camera->eye();
        stepEggZones(dt, &eye);
    };
}
