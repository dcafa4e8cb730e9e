// The roulette of combat moves, weighted by the genome, stamina and range.
#include "npc/combat/combat_move.h"
#include "npc/npc_manager.h"

// The table is indexed by the CombatMove value, so a new move needs its entry at the same position
// as in the enum. Values past the end give 0.
float moveRecoveryOf(uint8_t move) {
    static constexpr float RECOVERY[COMBAT_MOVE_COUNT] = {0.0f, 0.5f, 0.7f, 1.2f, 0.9f, 0.5f,
                                                          0.6f, 0.9f, 0.8f, 1.5f, 1.0f, 0.3f};
    return move < COMBAT_MOVE_COUNT ? RECOVERY[move] : 0.0f;
}

// updateCombat asks this before landBlow; Charge, Strafe, Retreat and Howl only move or prepare.
bool moveCanHit(uint8_t move) {
    switch (move) {
        case Strike: case Lunge: case HopBack: case Swipe: case Pounce: case Spin: case Jab:
            return true;
        default:
            return false;
    }
}

uint8_t NPCManager::chooseCombatMove(const NPC& npc, float d, float v) {
    const float* g = npc.genome.genes;
    const float reach = 1.0f + 2.0f * g[4];
    const float near = 2.0f * (g[4] + 1.0f);
    struct Row {
        uint8_t move;
        float weight;
    };
    const Row rows[] = {
        {Swipe, d <= reach ? (g[0] + 1.0f) / 2.0f : 0.0f},
        {Lunge, g[1] * g[0]},
        {HopBack, d < near ? g[3] : 0.0f},
        {Strafe, g[2] * (1.0f - g[0] / 2.0f)},
        {Charge, g[0] * g[5]},
        {Jab, d <= reach ? g[0] / 2.0f : 0.0f},
        {Pounce, d > near ? 0.6f * g[1] : 0.0f},
        {Spin, d <= 1.5f + 2.0f * g[4] ? 0.4f * g[0] : 0.0f},
        {Retreat, npc.stamina < 0.35f ? 0.4f : 0.05f},
        {Howl, npc.rageTimer <= 0.0f ? 0.25f * g[0] : 0.0f},
        {Strike, 0.3f},
    };
    float total = 0.0f;
    for (const Row& r : rows) total += r.weight;
    if (total < 0.001f) total = 1.0f;
    float sum = 0.0f;
    // Returns the first row whose running share passes v, so a row of weight 0 is not picked for v
    // from 0 up. With all genes 0, full stamina, no rage and d = 5, only Retreat (0.05) and Strike
    // (0.3) count: v = 0.1 gives Retreat, v = 0.5 gives Strike.
    for (const Row& r : rows) {
        sum += r.weight;
        if (sum / total > v) return r.move;
    }
    return Strike;  // rounding left the draw past every row
}
