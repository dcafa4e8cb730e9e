#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/npc_types.h"
#include "net/packets.h"

class NPCManager;

// A joined game's copies of the host's creatures and villagers. The host
// names each NPC by its stable id; this machine keeps its own record for each
// and a map from the host's id to it, so a host NPC that leaves never turns
// into another one here, whatever happens to the list positions.
class RemoteNpcs {
public:
    // A snapshot list longer than this is not a host's: the whole packet is
    // ignored.
    static constexpr size_t MAX_SNAPSHOTS = 4096;
    // A host NPC missing from the snapshots for this long of the host's
    // reporting is gone. Measured against the latest snapshot, not the
    // clock: a host whose frames take longer than this still reports every
    // NPC in each round, and one that stops reporting takes nobody away.
    static constexpr double FORGET_SECONDS = 1.0;

    // Lays the host's snapshots over the copies: a living unknown id makes a
    // copy (through NPCManager::admit, so never past MAX_NPCS), a dead one
    // only marks a known copy. Records of a kind the game does not have are
    // dropped. Returns how many copies were made.
    size_t applySnapshots(NPCManager& npcs, const std::vector<NpcSnapshot>& list, double now);
    // Packet 30: a copy of a host NPC made with the kind's full record.
    bool applySpawn(NPCManager& npcs, const PktNpcSpawn& p, double now);
    // Packet 31: the copy of that host NPC dies.
    bool applyKilled(NPCManager& npcs, uint32_t hostId);
    // Removes the copies of host NPCs missing from the snapshots of the last
    // FORGET_SECONDS before the latest one, and forgets copies the list lost
    // some other way. Returns how many left.
    size_t expire(NPCManager& npcs);
    // The world sync: a newcomer keeps none of the NPCs it had before, and
    // the host's come again with its next snapshots.
    void dropAll(NPCManager& npcs);

    // The copy of a host NPC (NO_NPC when none), and the host's id of a copy
    // (0 when the NPC is not a copy).
    NpcId localFor(uint32_t hostId) const;
    uint32_t hostFor(NpcId local) const;
    size_t size() const { return byHost_.size(); }

private:
    struct Copy {
        NpcId local = NO_NPC;
        double lastSeen = 0.0;
    };
    std::unordered_map<uint32_t, Copy> byHost_;
    std::unordered_map<NpcId, uint32_t> byLocal_;
    double latest_ = 0.0;  // when the latest snapshot list arrived
    void forget(uint32_t hostId);
};

// The running game's copies (main thread).
RemoteNpcs& remoteNpcs();
