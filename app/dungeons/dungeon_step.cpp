/*
 * Advances the dungeon rules by dt, skipping frames without a world.
 */
#include "app/dungeons/dungeon_step.h"

#include "core/game_globals.h"
#include "npc/dungeons/dungeon_rules.h"
#include "world/world.h"

void dungeonsStep(float dt) {
    if (g_world) dungeonsAndTrapsStep(*g_world, dt);
}
