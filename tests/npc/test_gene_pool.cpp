/*
 * Checks how a pool of genomes keeps its fittest members and breeds children from them. Most tests
 * build genomes whose genes are all equal, so a child's gene shows which parent it came from and
 * how much noise was added. Breeding is random, so those tests fix the seed first and then compare
 * shares or spreads over thousands of children with the expected figure, within a tolerance.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "npc/combat_genome.h"
#include "npc/npc_random.h"

namespace {

CombatGenome uniform(float gene, float fitness) {
    CombatGenome g;
    for (float& x : g.genes) x = gene;
    g.fitness = fitness;
    return g;
}

TEST(GenePool, AFullPoolTakesOnlyAStrictlyFitterGenomeInPlaceOfItsFirstWeakest) {
    GenePool pool;
    // Members 4 and 9 share the lowest fitness, 3.0 against 5.0. The genes run from 0 to 0.9 in
    // tenths, so 0.77 can only be the newcomer's.
    for (int i = 0; i < GenePool::POOL_CAP; ++i) pool.record(uniform(0.1f * (i % 10), (i == 4 || i == 9) ? 3.0f : 5.0f));
    ASSERT_EQ(pool.size(), 20u);

    // A tie with the weakest is not enough to get in.
    pool.record(uniform(0.77f, 3.0f));
    for (const CombatGenome& g : pool.members) EXPECT_NE(g.genes[0], 0.77f);

    pool.record(uniform(0.77f, 3.0001f));
    EXPECT_EQ(pool.size(), 20u);
    EXPECT_EQ(pool.members[4].genes[7], 0.77f);
    EXPECT_EQ(pool.members[4].fitness, 3.0001f);
    EXPECT_EQ(pool.members[9].fitness, 3.0f);  // the later weakest stays
}

TEST(GenePool, BreedingStaysWithinZeroAndOne) {
    reseedRng(1234);
    struct Case {
        const char* name;
        std::vector<CombatGenome> members;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one at 0", {uniform(0.0f, 0.0f)}},
        {"extremes", {uniform(0.0f, 1.0f), uniform(1.0f, 1.0f)}},
        {"twenty", std::vector<CombatGenome>(20, uniform(1.0f, 2.0f))},
    };
    for (const Case& c : cases) {
        GenePool pool;
        pool.members = c.members;
        // 25000 children for each case, with parents at the very ends of the range, where noise
        // would most easily push a gene outside.
        for (int i = 0; i < 100000 / 4; ++i) {
            const CombatGenome child = pool.breed();
            for (float x : child.genes) ASSERT_TRUE(x >= 0.0f && x <= 1.0f) << c.name << " " << x;
            ASSERT_EQ(child.fitness, 0.0f);
        }
        EXPECT_EQ(pool.members.size(), c.members.size());  // breeding changes no pool
    }
}

// The spread of children of identical parents in the middle of the range.
double childSpread(int members) {
    GenePool pool;
    pool.members.assign(members, uniform(0.5f, 1.0f));
    double sum = 0.0, sum2 = 0.0;
    int n = 0;
    for (int i = 0; i < 40000; ++i)
        for (float x : pool.breed().genes) {
            sum += x - 0.5;
            sum2 += (x - 0.5) * (x - 0.5);
            ++n;
        }
    const double mean = sum / n;
    return std::sqrt(sum2 / n - mean * mean);
}

TEST(GenePool, NoiseNarrowsAsThePoolGrows) {
    reseedRng(99);
    struct Case {
        int members;
        double sigma;
    };
    // 0.08 + 0.1 * (1 - 0.05 * n)
    const Case cases[] = {{2, 0.17}, {10, 0.13}, {20, 0.08}};
    for (const Case& c : cases) {
        EXPECT_NEAR(breedNoiseSigma(c.members), c.sigma, 1e-6);
        EXPECT_NEAR(childSpread(c.members), c.sigma, 0.004) << c.members << " members";
    }
}

TEST(GenePool, ParentsWithoutPositiveFitnessWeighEqually) {
    reseedRng(7);
    GenePool pool;
    // Only the third member has genes of 1, so a child's gene above 0.5 almost surely came from
    // it. Its -100 must count no less than 0 or -1, hence a third.
    pool.members = {uniform(0.0f, 0.0f), uniform(0.0f, -1.0f), uniform(1.0f, -100.0f)};
    int fromThird = 0, total = 0;
    for (int i = 0; i < 30000; ++i)
        for (float x : pool.breed().genes) {
            fromThird += x > 0.5f;
            ++total;
        }
    EXPECT_NEAR(static_cast<double>(fromThird) / total, 1.0 / 3.0, 0.01);

    // A fitter member is picked by its weight: 0.01 against 2.98.
    pool.members[2].fitness = 2.98f;
    // The other two weigh 0.01 each, so the third's share is 2.98 / 3.00, about 0.993.
    fromThird = total = 0;
    for (int i = 0; i < 30000; ++i)
        for (float x : pool.breed().genes) {
            fromThird += x > 0.5f;
            ++total;
        }
    EXPECT_NEAR(static_cast<double>(fromThird) / total, 0.99, 0.01);
}

TEST(GenePool, OneMemberBreedsWithAFreshRandomPartner) {
    reseedRng(5);
    GenePool pool;
    pool.members = {uniform(0.0f, 0.0f)};
    // Half the genes come from the member (0 plus noise of 0.15), half from a
    // uniform partner; genes above 0.6 are almost all the partner's.
    int high = 0, total = 0;
    for (int i = 0; i < 20000; ++i)
        for (float x : pool.breed().genes) {
            high += x > 0.6f;
            ++total;
        }
    // The partner's gene u plus noise lies above 0.6 about 40 % of the time.
    EXPECT_NEAR(static_cast<double>(high) / total, 0.5 * 0.4, 0.015);
}

}  // namespace
