/*
 * Sets three network hooks that lay the host's NPC packets over a joined game's copies. Each hook
 * asks for the NPC list when its packet arrives and does nothing while hosting or without a list;
 * otherwise it hands the packet to RemoteNpcs, with the clock's time for snapshots and spawns.
 */
#include "npc/remote_npc_handlers.h"

#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/remote_npcs.h"

void installRemoteNpcHandlers(Network& net, std::function<NPCManager*()> npcs, RemoteNpcs& copies,
                              std::function<double()> clock) {
    // The hooks hold plain pointers, so net and copies must outlive them.
    Network* n = &net;
    RemoteNpcs* c = &copies;
    // The receive path takes these types from the host only; the host's
    // list is its own and no packet writes it.
    net.hooks.npcSnapshotHandler = [n, npcs, c, clock](const std::vector<NpcSnapshot>& list) {
        NPCManager* m = npcs ? npcs() : nullptr;
        if (n->isHosting() || !m) return;
        c->applySnapshots(*m, list, clock());
    };
    net.hooks.npcSpawnHandler = [n, npcs, c, clock](const PktNpcSpawn& p) {
        NPCManager* m = npcs ? npcs() : nullptr;
        if (n->isHosting() || !m) return;
        c->applySpawn(*m, p, clock());
    };
    net.hooks.npcKilledHandler = [n, npcs, c](uint32_t id) {
        NPCManager* m = npcs ? npcs() : nullptr;
        if (n->isHosting() || !m) return;
        c->applyKilled(*m, id);
    };
}

void installRemoteNpcHandlers(Network& net, NPCManager& npcs, RemoteNpcs& copies, std::function<double()> clock) {
    // Held by pointer as well: npcs must live as long as the hooks.
    NPCManager* m = &npcs;
    installRemoteNpcHandlers(net, [m] { return m; }, copies, std::move(clock));
}
