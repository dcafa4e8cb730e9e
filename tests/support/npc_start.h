#pragma once
// Where the NPC tests start from: both random sources seeded alike every
// time and no scripted source, the NPC hook tables empty, the NPC steps that
// need the rest of the game switched off, and the manager's clock held at 0,
// so that every roll and every dated memory repeats.
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "support/npc_steps.h"

inline void startNpcsRepeatably(NPCManager& m) {
    reseedRng(5);
    seedNpcRand(11);
    scriptNpcRand(nullptr);
    g_npcHooks = NpcHooks{};
    switchOffNpcSteps();
    m.clock = [] { return 0.0; };
}
