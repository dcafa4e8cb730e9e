#include <cstdio>

#include "npc/npc_manager.h"

void NPCManager::queueNotice(const NpcNotice& n) { notices.push_back(n); }

namespace {

std::string fixed6(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
    return buf;
}

}  // namespace

void NPCManager::deliverNotices() {
    // A mod may spawn from its hook: its notice joins the queue and is
    // delivered in this same call, after the ones before it.
    for (size_t i = 0; i < notices.size(); ++i) {
        NpcNotice n = notices[i];
        const bool spawned = n.what == NpcNotice::Spawned;
        // Ids are stable, indices are what the mods can use: the index is
        // taken now, after the caller has finished with the list.
        const NPC* npc = spawned ? find(n.id) : nullptr;
        n.index = npc ? static_cast<int32_t>(npc - npcs.data()) : -1;
        (spawned ? g_npcHooks.modSpawned : g_npcHooks.modKilled)(n);
        const char* event = spawned ? "npcSpawn" : "npcDeath";
        if (!g_npcHooks.scriptEventWanted(event)) continue;
        g_npcHooks.scriptEvent(event, {{"ev_index", std::to_string(n.index)},
                                       {"ev_x", fixed6(n.x)},
                                       {"ev_y", fixed6(n.y)},
                                       {"ev_z", fixed6(n.z)},
                                       {"ev_kind", std::to_string(n.kind)}});
    }
    notices.clear();
}
