// A villager's income and its hunting of animals.
#include <algorithm>

#include "core/health.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {
// Upper limit for both the regular earnings and the reward for a kill. Each sum is formed first
// and then cut back to it.
constexpr int32_t MAX_COINS = 999999;

// Prey: alive, not a humanoid villager or undead, and nobody's companion
// (a villager's own animal, the player's or a remote player's).
bool isPrey(const NPC& hunter, const NPC& n) {
    return &n != &hunter && !n.dead && !n.isCompanion && n.kind != MobKind::Goblin &&
           n.kind != MobKind::Skeleton && n.kind != MobKind::Human;
}

// Strikes the nearest prey at once from where the villager stands; there is no chase. One call is
// one hit, so a tough animal survives several hunts.
void hunt(NPCManager& m, NPC& npc) {
    NPC* prey = nullptr;
    float best = 0.0f;
    forEachNearInOrder(m, npc.pos, 20.0f, [&](const NPC& n) { return isPrey(npc, n); }, [&](NPC& n) {
        if (!isPrey(npc, n)) return;
        const glm::vec3 d = n.pos - npc.pos;
        const float d2 = glm::dot(d, d);
        // Squared distances save the root. On a tie the animal visited first stays chosen.
        if (d2 > 20.0f * 20.0f || (prey && d2 >= best)) return;
        best = d2;
        prey = &n;
    });
    if (!prey) return;
    prey->hurtTimer = 0.2f;
    prey->hp = healthAfterHit(prey->hp, (0.8f + 0.4f * frand01()) * npc.damage);
    // Experience is paid per hit, not per kill: prey of level 4 gives 3 + 6 = 9.
    npc.xp += 3.0f + 1.5f * static_cast<float>(prey->level);
    if (npc.xpToNext <= npc.xp) NPCManager::applyLevelUp(npc);
    const float fitnessBefore = npc.genome.fitness;
    npc.genome.fitness += 0.5f;
    if (prey->hp <= 0.0f && !prey->dead) {
        // A kill replaces the 0.5 given for the hit instead of adding to it: fitness 10 and prey
        // of level 4 make 16.5.
        npc.genome.fitness = static_cast<float>(prey->level) + fitnessBefore + 2.5f;
        GenePool& pool = m.genePool(npc.kind);
        // Recorded before the next line overwrites it with a bred genome, or the fitness just
        // earned would never reach the pool.
        pool.record(npc.genome);
        npc.genome = pool.breed();
        npc.coins = std::min(npc.coins + 1 + npcRand() % 3, MAX_COINS);
        m.killNPC(*prey, false);
    }
}

}  // namespace

// Level 1 waits 28.8 s, level 20 waits 6 s, and from level 21 on it is a flat 5 s.
float incomeInterval(int level) { return level <= 20 ? 30.0f - 1.2f * static_cast<float>(level) : 5.0f; }

void earnAndHunt(NPCManager& m, NPC& npc, float dt, World&, const glm::vec3&) {
    npc.incomeClock += dt;
    const float interval = incomeInterval(npc.level);
    if (npc.incomeClock >= interval) {
        // Subtracting keeps the overshoot: 6.4 s on a 6 s interval leaves 0.4 s for the next
        // payment.
        npc.incomeClock -= interval;
        npc.coins = std::min(npc.coins + npc.level / 4 + 1, MAX_COINS);
    }
    // Income above is still paid in these cases; only the hunt stops, and its cooldown stands
    // still meanwhile.
    if (npc.feudTarget != NO_NPC || (npc.isCompanion && npc.owner == 0)) return;
    npc.feudCooldown -= dt;
    if (npc.feudCooldown > 0.0f) return;
    // Set before the search, so a hunt that finds no prey also waits the full 8 to 20 s.
    npc.feudCooldown = 8.0f + 12.0f * frand01();
    hunt(m, npc);
}
