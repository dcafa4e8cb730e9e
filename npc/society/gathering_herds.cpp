// Guild members stay around their guild's blocks; herd animals keep together.
#include <cmath>

#include "guilds/guild_registry.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "world/world.h"

namespace {

// Squared distance without height; compare it with squared limits.
float horizontal2(const glm::vec3& a, const glm::vec3& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// Angle 0 points along +z and sine goes with x, which matches the atan2(x, z) used by both
// callers.
glm::vec3 around(const glm::vec3& c, float a, float r) {
    return glm::vec3(c.x + r * std::sin(a), c.y, c.z + r * std::cos(a));
}

void gather(NPC& npc, World& world) {
    if (npc.customName.empty()) return;
    const Guild* g = GuildManager::get().findByMember(npc.customName);
    if (!g) return;
    const glm::vec3 b = world.findNearestGuildBlock(g->id, npc.pos);
    // A y this low is taken to mean that the guild has no block to gather at.
    if (b.y <= -9000.0f) return;
    if (horizontal2(b, npc.pos) > 196.0f) {
        // Just beyond the block as seen from the villager.
        npc.state = Wander;
        // The angle runs from villager to block, up to 0.4 radians off either way, so the target
        // lies 3 to 7 blocks past it.
        const float a = std::atan2(b.x - npc.pos.x, b.z - npc.pos.z) + 0.8f * (frand01() - 0.5f);
        const float r = 3.0f + 4.0f * frand01();
        npc.target = around(b, a, r);
        npc.stateTimer = 3.0f + 2.0f * frand01();
    } else if (npc.state == Wander && npc.stateTimer <= 0.0f) {
        // Within 14 blocks a member gets a new spot only when its walk has run out; an idle one is
        // left alone.
        const float a = 6.2832f * frand01(), r = 2.0f + 5.0f * frand01();
        npc.target = around(b, a, r);
        npc.stateTimer = 3.0f * (1.0f + frand01());
    }
}

void keepWithHerd(const NPCManager& m, NPC& npc) {
    glm::vec3 sum = npc.pos;
    int others = 0;
    auto count = [&](const NPC& o) {
        // The animal itself is skipped because sum already starts with its position.
        if (&o == &npc || o.dead || o.herdId != npc.herdId) return;
        sum += o.pos;
        ++others;
    };
    // The herd's members in list order either way: the sum comes out the same.
    if (const NeighbourIndex* idx = m.neighbours()) {
        const auto [first, last] = idx->herd(npc.herdId);
        for (const uint32_t* i = first; i != last; ++i) count(m.npcs[*i]);
    } else {
        for (const NPC& o : m.npcs) count(o);
    }
    if (others == 0) return;
    const glm::vec3 c = sum / static_cast<float>(others + 1);
    // The centre includes the animal itself, so a herd of two may stand 20 blocks apart before
    // either turns back: at 30 apart the centre is 15 away, and 225 exceeds 100.
    if (horizontal2(c, npc.pos) <= 100.0f) return;
    npc.state = Wander;
    const float a = std::atan2(c.x - npc.pos.x, c.z - npc.pos.z) + 0.6f * (frand01() - 0.5f);
    const float r = 2.0f + 4.0f * frand01();
    npc.target = around(c, a, r);
    npc.stateTimer = 3.0f + 2.0f * frand01();
}

}  // namespace

void gatherAndHerd(NPCManager& m, NPC& npc, float, World& world, const glm::vec3&) {
    if (npc.isCompanion || npc.sleeping || (npc.state != Idle && npc.state != Wander)) return;
    if (npc.disposition == Neutral) gather(npc, world);
    // Runs after gather, so when both choose a target the herd's replaces the guild's.
    if (npc.herdId != NO_NPC && (npc.state == Idle || npc.state == Wander)) keepWithHerd(m, npc);
}
