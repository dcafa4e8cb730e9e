/*
 * Cuts the NPC list into runs, encodes each as one packet and passes the packets in list order to
 * the caller's send function.
 */
#include "npc/npc_snapshots.h"

#include <algorithm>

#include "net/packets.h"
#include "npc/npc_manager.h"

std::vector<std::vector<uint8_t>> encodeNpcSnapshots(const NpcList& npcs) {
    std::vector<std::vector<uint8_t>> packets;
    PktNpcSnapshots pkt;
    for (size_t first = 0; first < npcs.size(); first += NPC_SNAPSHOTS_PER_PACKET) {
        // The last packet takes what is left: 100 NPCs give 48, 48 and 4.
        const size_t n = std::min(NPC_SNAPSHOTS_PER_PACKET, npcs.size() - first);
        // One pkt serves every round, so the previous records must go first.
        pkt.npcs.clear();
        for (size_t i = first; i < first + n; ++i) {
            const NPC& c = npcs[i];
            pkt.npcs.push_back({c.id, c.pos.x, c.pos.y, c.pos.z, c.yaw, c.hp, static_cast<uint8_t>(c.kind),
                                static_cast<uint8_t>(c.state & 0xFF), static_cast<uint8_t>(c.dead ? 1 : 0)});
        }
        packets.push_back(encodeNpcSnapshotsPkt(pkt));
    }
    return packets;
}

size_t sendNpcSnapshots(const NpcList& npcs, const std::function<bool(const uint8_t*, size_t)>& send) {
    size_t sent = 0;
    for (const std::vector<uint8_t>& pkt : encodeNpcSnapshots(npcs))
        if (send && send(pkt.data(), pkt.size())) ++sent;
    return sent;
}
