#pragma once
#include <vector>

// Eight genes in [0, 1] that shape how a hostile NPC fights (aggression,
// lunge, strafe, hop-back, reach, speed, defence, stamina recovery) and the
// fitness its bearer earned.
struct CombatGenome {
    float genes[8] = {0.5f, 0.3f, 0.4f, 0.2f, 0.5f, 0.5f, 0.4f, 0.5f};
    float fitness = 0.0f;

    // Eight frand01 genes, fitness 0.
    static CombatGenome random();
};

// The genomes of one kind that did well: at most POOL_CAP of them.
struct GenePool {
    static constexpr int POOL_CAP = 20;
    std::vector<CombatGenome> members;

    // Appends while there is room; otherwise overwrites the first weakest
    // member when g is strictly fitter.
    void record(const CombatGenome& g);
    // A child of fitness-weighted parents with normal noise, clamped to [0, 1].
    // An empty pool gives a random genome. The pool is not changed.
    CombatGenome breed() const;
    bool empty() const { return members.empty(); }
    size_t size() const { return members.size(); }
};

// The noise width of a child bred from n >= 2 members.
float breedNoiseSigma(int n);
