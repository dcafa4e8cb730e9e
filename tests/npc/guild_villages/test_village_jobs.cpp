// The builders of a guild village take its sites one at a time from the
// queue, and colony founders fell a tree when their guild is full.
#include <gtest/gtest.h>

#include "npc/villages/village_blueprints.h"
#include "npc/villages/village_jobs.h"
#include "npc/jobs/villager_life.h"
#include "village_fixture.h"

namespace {

struct Jobs : VillageWorld {
    void SetUp() override {
        VillageWorld::SetUp();
        floor(40, 60);
    }
};

TEST_F(Jobs, TwelveSitesAndThreeBuildersBuildAllTwelveInTurn) {
    Guild& g = addGuild("Oak", {"Ada", "Bo", "Cy"});
    for (int i = 0; i < 12; ++i) g.villageSites.push_back({-40 + 7 * i, 41, 20, i % 5});
    const std::vector<VillageSite> planned = g.villageSites;
    const NpcId ids[3] = {human("Ada", {0.5f, 41, 0.5f}), human("Bo", {2.5f, 41, 0.5f}), human("Cy", {4.5f, 41, 0.5f})};
    human("Stranger", {6.5f, 41, 0.5f});  // not a member: never a builder

    std::vector<glm::vec3> built;
    int rounds = 0;
    while ((!g.villageSites.empty() || built.size() < 12) && rounds++ < 20) {
        dealVillageSites(g, m, world);
        // A deal while every builder is busy changes nothing.
        const size_t left = g.villageSites.size();
        EXPECT_EQ(dealVillageSites(g, m, world), 0);
        EXPECT_EQ(g.villageSites.size(), left);
        for (const NpcId id : ids) {
            NPC& b = *m.find(id);
            if (b.buildTask.phase == 0) continue;
            built.push_back(b.buildTask.site);
            b.buildTask.phase = 0;  // the job ends
        }
    }
    ASSERT_EQ(built.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(built[i], glm::vec3(planned[i].x, planned[i].y, planned[i].z)) << i;
    EXPECT_EQ(m.npcs[3].buildTask.phase, 0);
}

TEST_F(Jobs, ASiteJobCarriesItsBlueprintTreesAndGiver) {
    Guild& g = addGuild("Oak", {"Ada", "Bo", "Cy"});
    g.villageSites.push_back({10, 41, 10, 0});
    g.villageSites.push_back({-10, 41, 10, 3});
    human("Ada", {0.5f, 41, 0.5f});
    human("Bo", {2.5f, 41, 0.5f});
    Scene s{world};
    s.tree(-15, 40, 8);  // on the second site's every-third-column grid only
    ASSERT_EQ(dealVillageSites(g, m, world), 2);
    const NPC::BuildTask& a = m.npcs[0].buildTask;
    EXPECT_EQ(a.phase, 3);  // no trees: straight to the site
    EXPECT_EQ(a.walkTarget, a.site);
    EXPECT_EQ(a.woodNeeded, 60);
    EXPECT_EQ(a.giver, "Ada");
    auto house = villageBlueprint(0, 10, 41, 10);
    ASSERT_EQ(a.placements.size(), house.size());
    // Reversed: the back is the first block to go up.
    EXPECT_EQ(a.placements.back().block, house.front().block);
    EXPECT_EQ(a.placements.front().y, 41);
    const NPC::BuildTask& b = m.npcs[1].buildTask;
    EXPECT_EQ(b.phase, 1);
    ASSERT_EQ(b.trees.size(), 1u);
    EXPECT_EQ(b.trees[0].x, -15);
    EXPECT_EQ(b.trees[0].z, 8);
    // The job runs: the builder placing its first block at the site.
    NPC& builder = m.npcs[0];
    builder.pos = glm::vec3(10.5f, 41.0f, 10.5f);
    for (int i = 0; i < 200 && builder.buildTask.phase != 0 && world.getBlock(11, 42, 9) == B_AIR; ++i)
        runConstruction(m, builder, 0.05f, world, glm::vec3(0.0f));
    EXPECT_EQ(world.getBlock(11, 42, 9), B_CRAFTING_TABLE);
}

TEST_F(Jobs, FoundersOfAFullGuildFellTheNearestLog) {
    Guild& g = addGuild("Oak", {"Ada", "Fen"});
    const NpcId fen = human("Fen", {0.5f, 41, 0.5f});
    m.find(fen)->role = 5;
    Scene s{world};
    s.tree(3, 40, -2, 4, B_SPRUCE_LOG, B_SPRUCE_LEAVES);
    g.population = 9;
    g.populationCap = 10;
    EXPECT_EQ(assignFounderJobs(m, world), 0);  // below its cap
    EXPECT_EQ(m.find(fen)->buildTask.phase, 0);
    g.population = 10;
    ASSERT_EQ(assignFounderJobs(m, world), 1);
    const NPC::BuildTask& job = m.find(fen)->buildTask;
    EXPECT_EQ(job.phase, 1);
    EXPECT_EQ(glm::ivec3(job.treePos[0], job.treePos[1], job.treePos[2]), glm::ivec3(3, 41, -2));
    ASSERT_EQ(job.trees.size(), 1u);
    EXPECT_EQ(job.woodNeeded, 8);
    EXPECT_EQ(assignFounderJobs(m, world), 0);  // busy: keeps its job
    // Full, but no log in reach: stays idle.
    const NpcId far = human("Gus", {50.5f, 41, 50.5f});
    m.find(far)->role = 5;
    g.members.push_back(GuildMember{"Gus", true, 0});
    EXPECT_EQ(assignFounderJobs(m, world), 0);
    EXPECT_EQ(m.find(far)->buildTask.phase, 0);
}

}  // namespace
