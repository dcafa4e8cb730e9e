/*
 * Copies the sky's light into a creature renderer and holds the global pointer to the running one.
 */
#include "render/creatures/creature_hooks.h"

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "world/world.h"

void takeSun(CreatureRenderer& m, const SkyState& sky) {
    m.sunDir = sky.sunDir;
    m.sunColor = sky.sunColor;
    m.ambient = sky.ambient;
}

CreatureRenderer* g_creatureRenderer = nullptr;
