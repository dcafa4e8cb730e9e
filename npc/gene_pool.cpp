/*
 * Keeps a bounded pool of scored genomes and breeds new ones from it. record fills the pool, then
 * lets a newcomer displace the weakest member; breed draws two parents by fitness, mixes them gene
 * by gene and adds noise that shrinks as the pool fills. Breeding leaves the pool unchanged, so a
 * child, born with fitness 0, joins only through record.
 */
#include <algorithm>
#include <random>

#include "npc/combat_genome.h"
#include "npc/npc_random.h"

CombatGenome CombatGenome::random() {
    CombatGenome g;
    for (float& gene : g.genes) gene = frand01();
    g.fitness = 0.0f;
    return g;
}

void GenePool::record(const CombatGenome& g) {
    if (members.size() < static_cast<size_t>(POOL_CAP)) {
        members.push_back(g);
        return;
    }
    size_t weakest = 0;
    for (size_t i = 1; i < members.size(); ++i)
        if (members[i].fitness < members[weakest].fitness) weakest = i;
    // Strictly greater: a newcomer that only ties the weakest is dropped.
    if (g.fitness > members[weakest].fitness) members[weakest] = g;
}

// Falls from 0.18 at n = 0 to 0.08 at n = 20 and stays there; n = 10 gives 0.08 + 0.1 * 0.5 =
// 0.13.
float breedNoiseSigma(int n) { return 0.08f + 0.1f * (1.0f - 0.05f * static_cast<float>(std::min(n, 20))); }

namespace {

// One parent, chosen with weights max(fitness, 0.01).
const CombatGenome& pickParent(const std::vector<CombatGenome>& m) {
    float total = 0.0f;
    // The 0.01 floor keeps members with zero or negative fitness in the draw: fitnesses 0 and 0.99
    // weigh 1 to 99.
    for (const CombatGenome& g : m) total += std::max(g.fitness, 0.01f);
    const float r = frand01() * total;
    float running = 0.0f;
    for (const CombatGenome& g : m) {
        running += std::max(g.fitness, 0.01f);
        if (r <= running) return g;
    }
    return m.back();
}

// Gene by gene: a coin picks the parent, normal noise is added, the sum clamped.
CombatGenome cross(const CombatGenome& a, const CombatGenome& b, float sigma) {
    CombatGenome child;
    std::normal_distribution<float> noise(0.0f, sigma);
    for (int i = 0; i < 8; ++i) {
        const float base = frand01() < 0.5f ? a.genes[i] : b.genes[i];
        child.genes[i] = std::clamp(base + noise(rng()), 0.0f, 1.0f);
    }
    child.fitness = 0.0f;
    return child;
}

}  // namespace

CombatGenome GenePool::breed() const {
    const size_t n = members.size();
    if (n == 0) return CombatGenome::random();
    if (n == 1) {
        const CombatGenome partner = CombatGenome::random();
        return cross(members[0], partner, 0.15f);
    }
    // Both draws may land on the same member; the child then differs from it by noise alone.
    const CombatGenome& a = pickParent(members);
    const CombatGenome& b = pickParent(members);
    return cross(a, b, breedNoiseSigma(static_cast<int>(n)));
}
