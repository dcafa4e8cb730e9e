#include "app/dungeons/dungeon_step.h"

#include "core/frame_hooks.h"
#include "input/dungeons/dungeon_rules.h"

void installDungeonStep(World& world) {
    resetDungeonStepState();
    World* w = &world;
    g_frameHooks.dungeonsAndTraps = [w](float dt) { dungeonsAndTrapsStep(*w, dt); };
}
