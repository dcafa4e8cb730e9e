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
        const NpcNotice n = notices[i];
        const bool spawned = n.what == NpcNotice::Spawned;
        const auto& hook = spawned ? g_npcHooks.modSpawned : g_npcHooks.modKilled;
        if (hook) hook(n);
        if (g_npcHooks.scriptEvent)
            g_npcHooks.scriptEvent(spawned ? "npcSpawn" : "npcDeath", {{"ev_index", spawned ? std::to_string(n.id) : "-1"},
                                                                        {"ev_x", fixed6(n.x)},
                                                                        {"ev_y", fixed6(n.y)},
                                                                        {"ev_z", fixed6(n.z)},
                                                                        {"ev_kind", std::to_string(n.kind)}});
    }
    notices.clear();
}
