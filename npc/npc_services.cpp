#include "npc/npc_services.h"

#include "core/game_globals.h"
#include "core/lanterns.h"
#include "edit/world_edit.h"
#include "npc/body/edit_bodies.h"
#include "npc/npc_file_hooks.h"
#include "npc/npc_manager.h"
#include "npc/society/society.h"

NpcRecord npcRecordIn(const NPCManager& npcs, uint32_t id) {
    const NPC* n = npcs.find(id);
    return !n ? NpcRecord::Gone : n->dead ? NpcRecord::Dead : NpcRecord::Alive;
}

bool npcKeepsShopIn(const NPCManager& npcs, uint32_t id) {
    const NPC* n = npcs.find(id);
    return n && n->hasShop;
}

bool npcIsPlayersCompanionIn(const NPCManager& npcs, uint32_t id) {
    const NPC* n = npcs.find(id);
    return n && n->isCompanion && n->owner == 0;
}

void appendLanternBearers(const NPCManager& npcs, std::vector<LanternBearer>& out) {
    for (const NPC& n : npcs.npcs) out.push_back({n.pos, !n.dead, n.lanternLit});
}

void startleNpc(NPCManager& npcs, uint32_t id, glm::vec3 target, float seconds) {
    NPC* n = npcs.find(id);
    if (!n) return;
    n->state = Flee;
    n->stateTimer = seconds;
    n->target = target;
}

uint32_t spawnCreatureOfKind(glm::vec3 pos, int kind, float r, float g, float b) {
    // Before the play session there is no manager to let a creature into.
    if (!g_npcs) return 0;
    // Anything beyond a byte is no kind at all (and must not wrap into one).
    if (kind < 0 || kind > 255) return 0;
    return g_npcs->spawnMob(pos, static_cast<MobKind>(kind), r, g, b);
}

void installNpcServices(NPCManager& m) {
    NPCManager* npcs = &m;
    // No block is set inside a creature or a villager, whoever sets it.
    g_blockEditHooks.npcBodies = [npcs](std::vector<BodyBox>& out) { appendNpcBodies(*npcs, out); };
    installNpcFileHooks(m);
}
