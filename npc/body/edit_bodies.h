#pragma once
#include <vector>

#include "edit/world_edit.h"

struct NPC;
class NPCManager;

// The box an NPC's body fills, as its kind's collision box stands at its
// feet: the same box its own movement keeps out of solid blocks.
BodyBox npcBodyBox(const NPC& npc);

// The bodies of every NPC in the world (the living, not a companion kept on
// disk), for the edit road: no block is set inside one.
void appendNpcBodies(const NPCManager& npcs, std::vector<BodyBox>& out);
