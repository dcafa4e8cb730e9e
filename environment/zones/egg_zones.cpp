/*
 * Moves the zones first, then compares the eye with their new centres and calls the sound manager
 * just when the inside state flips.
 */
#include "environment/zones/egg_zones.h"

#include "environment/sound/sound_manager.h"
#include "world/easter_eggs.h"

void stepEggZones(float dt, const glm::vec3* eye) {
    EasterEggManager& eggs = EasterEggManager::get();
    for (EasterEggManager::WeirdZone& z : eggs.zones)
        if (z.active) z.centre += z.drift * dt;
    if (!eye) return;
    // Stays true while crossing between overlapping zones.
    bool inside = false;
    for (const EasterEggManager::WeirdZone& z : eggs.zones)
        if (z.active && glm::distance(*eye, z.centre) < z.radius) inside = true;
    SoundManager& sound = *SoundManager::get();
    if (inside != sound.inEggZone) sound.setEggZoneMusic(inside);
}
