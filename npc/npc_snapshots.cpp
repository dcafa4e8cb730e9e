#include "npc/npc_snapshots.h"

#include <algorithm>
#include <cstring>

#include "npc/npc_manager.h"

namespace {

uint8_t* putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
    return p;
}

uint8_t* putF32(uint8_t* p, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return putU32(p, v);
}

}  // namespace

std::vector<std::vector<uint8_t>> encodeNpcSnapshots(const NpcList& npcs) {
    std::vector<std::vector<uint8_t>> packets;
    for (size_t first = 0; first < npcs.size(); first += NPC_SNAPSHOTS_PER_PACKET) {
        const size_t n = std::min(NPC_SNAPSHOTS_PER_PACKET, npcs.size() - first);
        std::vector<uint8_t> pkt(NPC_SNAPSHOT_HEAD + NPC_SNAPSHOT_RECORD * n);
        pkt[0] = PKT_NPC_SNAPSHOT;
        uint8_t* p = putU32(&pkt[1], static_cast<uint32_t>(n));
        for (size_t i = first; i < first + n; ++i) {
            const NPC& c = npcs[i];
            p = putU32(p, c.id);
            p = putF32(p, c.pos.x);
            p = putF32(p, c.pos.y);
            p = putF32(p, c.pos.z);
            p = putF32(p, c.yaw);
            p = putF32(p, c.hp);
            *p++ = static_cast<uint8_t>(c.kind);
            *p++ = static_cast<uint8_t>(c.state & 0xFF);
            *p++ = c.dead ? 1 : 0;
            *p++ = 0;
        }
        packets.push_back(std::move(pkt));
    }
    return packets;
}

size_t sendNpcSnapshots(const NpcList& npcs, const std::function<bool(const uint8_t*, size_t)>& send) {
    size_t sent = 0;
    for (const std::vector<uint8_t>& pkt : encodeNpcSnapshots(npcs))
        if (send && send(pkt.data(), pkt.size())) ++sent;
    return sent;
}
