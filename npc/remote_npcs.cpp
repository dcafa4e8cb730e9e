#include "npc/remote_npcs.h"

#include <cmath>

#include "npc/mob_desc.h"
#include "npc/npc_manager.h"

namespace {

bool finite(float v) { return std::isfinite(v); }

// A copy as the host describes it: the kind's look, the host's numbers. The
// copy never thinks for itself (a joined game runs no NPC step), so only what
// is drawn and shown matters.
NPC makeCopy(MobKind kind, glm::vec3 pos, float tintR, float tintG, float tintB) {
    const MobDesc& desc = mobDesc(kind);
    NPC n;
    n.kind = kind;
    n.pos = pos;
    n.baseTint[0] = tintR;
    n.baseTint[1] = tintG;
    n.baseTint[2] = tintB;
    n.tint[0] = tintR * desc.r;
    n.tint[1] = tintG * desc.g;
    n.tint[2] = tintB * desc.b;
    n.animRate = desc.animRate;
    n.disposition = static_cast<uint8_t>(desc.disposition);
    n.name = desc.name;
    n.hasShop = kind == MobKind::Human;
    return n;
}

void writeSnapshot(NPC& n, const NpcSnapshot& s) {
    n.kind = static_cast<MobKind>(s.kind);
    n.hasShop = n.kind == MobKind::Human;
    n.pos = glm::vec3(s.x, s.y, s.z);
    n.yaw = s.yaw;
    n.hp = s.hp;
    if (n.maxHp < s.hp) n.maxHp = s.hp;
    n.dead = false;
    n.state = s.aiState;
}

}  // namespace

RemoteNpcs& remoteNpcs() {
    static RemoteNpcs r;
    return r;
}

NpcId RemoteNpcs::localFor(uint32_t hostId) const {
    const auto it = byHost_.find(hostId);
    return it == byHost_.end() ? NO_NPC : it->second.local;
}

uint32_t RemoteNpcs::hostFor(NpcId local) const {
    const auto it = byLocal_.find(local);
    return it == byLocal_.end() ? 0 : it->second;
}

void RemoteNpcs::forget(uint32_t hostId) {
    const auto it = byHost_.find(hostId);
    if (it == byHost_.end()) return;
    byLocal_.erase(it->second.local);
    byHost_.erase(it);
}

size_t RemoteNpcs::applySnapshots(NPCManager& npcs, const std::vector<NpcSnapshot>& list, double now) {
    if (list.size() > MAX_SNAPSHOTS) return 0;
    // Even an empty list is the host's word that it reports.
    if (now > latest_) latest_ = now;
    size_t made = 0;
    for (const NpcSnapshot& s : list) {
        // Every table of the game is indexed by the kind; a non-finite
        // number would stay in the record for good.
        if (!validMobKind(s.kind) || s.index == 0) continue;
        if (!finite(s.x) || !finite(s.y) || !finite(s.z) || !finite(s.yaw) || !finite(s.hp)) continue;
        NPC* n = npcs.find(localFor(s.index));
        if (!n && byHost_.count(s.index)) forget(s.index);  // the list lost it
        if (s.dead) {
            // No copy is made of a dead NPC.
            if (!n) continue;
            n->dead = true;
            n->hp = 0.0f;
            byHost_[s.index].lastSeen = now;
            continue;
        }
        if (!n) {
            const NpcId id = npcs.admit(makeCopy(static_cast<MobKind>(s.kind), glm::vec3(s.x, s.y, s.z), 1.0f, 1.0f, 1.0f));
            if (id == NO_NPC) continue;  // the list is full
            byHost_[s.index] = Copy{id, now};
            byLocal_[id] = s.index;
            n = npcs.find(id);
            ++made;
        }
        writeSnapshot(*n, s);
        byHost_[s.index].lastSeen = now;
    }
    return made;
}

bool RemoteNpcs::applySpawn(NPCManager& npcs, const PktNpcSpawn& p, double now) {
    if (!validMobKind(p.kind) || p.id == 0) return false;
    if (NPC* known = npcs.find(localFor(p.id))) {
        known->isCompanion = p.companion != 0;
        return false;
    }
    forget(p.id);
    const MobKind kind = static_cast<MobKind>(p.kind);
    // admit refuses non-finite positions and tints.
    const NpcId id = npcs.admit(makeCopy(kind, glm::vec3(p.x, p.y, p.z), p.r, p.g, p.b));
    if (id == NO_NPC) return false;
    NPC& n = *npcs.find(id);
    n.isCompanion = p.companion != 0;
    byHost_[p.id] = Copy{id, now};
    byLocal_[id] = p.id;
    return true;
}

bool RemoteNpcs::applyKilled(NPCManager& npcs, uint32_t hostId) {
    NPC* n = npcs.find(localFor(hostId));
    if (!n) return false;
    n->dead = true;
    return true;
}

size_t RemoteNpcs::expire(NPCManager& npcs) {
    std::vector<uint32_t> gone;
    for (const auto& [hostId, copy] : byHost_)
        if (latest_ - copy.lastSeen > FORGET_SECONDS || !npcs.find(copy.local)) gone.push_back(hostId);
    size_t removed = 0;
    for (uint32_t hostId : gone) {
        const NpcId local = localFor(hostId);
        forget(hostId);
        if (npcs.remove(local)) ++removed;
    }
    return removed;
}

void RemoteNpcs::dropAll(NPCManager& npcs) {
    npcs.removeIf([](const NPC&) { return true; });
    byHost_.clear();
    byLocal_.clear();
    latest_ = 0.0;
}
