/*
 * Turns NPCs into world-space boxes. The position is the middle of the box's base, so a body 1
 * wide at x 10 spans 9.5 to 10.5.
 */
#include "npc/body/edit_bodies.h"

#include "npc/npc_manager.h"

BodyBox npcBodyBox(const NPC& npc) {
    const MobDesc& d = mobDesc(npc.kind);
    const float half = d.width * 0.5f;
    return {{npc.pos.x - half, npc.pos.y, npc.pos.z - half}, {npc.pos.x + half, npc.pos.y + d.height, npc.pos.z + half}};
}

void appendNpcBodies(const NPCManager& npcs, std::vector<BodyBox>& out) {
    for (const NPC& n : npcs.npcs)
        if (!n.dead && !n.onDisk) out.push_back(npcBodyBox(n));
}
