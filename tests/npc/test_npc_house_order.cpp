#include "brain_fixture.h"
#include "guilds/group_perms.h"
#include "npc/jobs/house_order.h"
#include "npc/jobs/villager_life.h"

// The Build order's house, carried out by the villager's construction job.
struct HouseOrder : BrainWorld {};

TEST_P(HouseOrder, TheHouseGoesUpAroundAnotherPlayersClaimWithoutTouchingIt) {
    NPC& builder = put(MobKind::Human, 15.5f, 15.5f);
    const NpcId id = builder.id;
    orderHouse(world, builder, "Alice");
    const NPC::BuildTask& job = m.find(id)->buildTask;
    ASSERT_EQ(job.phase, 3);  // no tree on the stone field
    const glm::ivec3 site(job.site);
    EXPECT_EQ(site.y, static_cast<int>(FEET));

    // Bob's claim: the east wall's middle column and a strip of the floor.
    ProtectedCells keep;
    std::vector<glm::ivec3> claimed;
    for (int h = 1; h <= 4; ++h) claimed.push_back(site + glm::ivec3(3, h, 0));
    for (int k = -3; k <= 3; ++k) claimed.push_back(site + glm::ivec3(2, 0, k));
    for (const glm::ivec3& c : claimed) keep.claim(c);

    for (int i = 0; i < 8000 && m.find(id)->buildTask.phase != 0; ++i) m.updateNPC(*m.find(id), DT, world, eye(0, 0));
    ASSERT_EQ(m.find(id)->buildTask.phase, 0);
    for (const glm::ivec3& c : claimed) EXPECT_EQ(world.getBlock(c.x, c.y, c.z), B_AIR) << c.x << "," << c.y << "," << c.z;
    // The rest stands: the table, the roof's corners, the west wall, the floor beside the strip.
    EXPECT_EQ(world.getBlock(site.x + 1, site.y + 1, site.z - 1), B_CRAFTING_TABLE);
    EXPECT_EQ(world.getBlock(site.x - 3, site.y + 5, site.z - 3), B_OAK_PLANKS);
    EXPECT_EQ(world.getBlock(site.x + 3, site.y + 5, site.z + 3), B_OAK_PLANKS);
    EXPECT_EQ(world.getBlock(site.x - 3, site.y + 2, site.z), B_WOOD);
    EXPECT_EQ(world.getBlock(site.x + 1, site.y, site.z), B_OAK_PLANKS);
    EXPECT_EQ(world.getBlock(site.x, site.y + 1, site.z + 3), B_AIR);  // the doorway
    EXPECT_FALSE(sent.empty());
}

INSTANTIATE_TEST_SUITE_P(BothSides, HouseOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });
