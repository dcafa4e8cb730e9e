// Founding a guild village over a synthetic land: the levelled plateau and
// its blend, drained water, what players own left standing, the work spread
// over frames, the role NPCs and the queued sites.
#include <gtest/gtest.h>

#include <cmath>

#include "npc/villages/village_founding.h"
#include "npc/villages/village_layout.h"
#include "village_fixture.h"

namespace {

// The land: ground at 40, a hill at 70 east (x 20..45) with a pool on its
// slope, a flooded pit west (x -45..-20: floor at 20, water to 35).
int oldSurface(int x, int z) {
    if (x >= 40 && x <= 41 && z >= -1 && z <= 1) return 73;
    if (x >= 20 && x <= 45) return 70;
    if (x >= -45 && x <= -20) return 35;
    return 40;
}

struct Founding : VillageWorld {
    ProtectedCells keep;
    void SetUp() override {
        VillageWorld::SetUp();
        for (int x = -60; x <= 60; ++x)
            for (int z = -60; z <= 60; ++z) {
                const int s = oldSurface(x, z);
                if (x >= -45 && x <= -20) {
                    for (int k = 1; k < 20; ++k) poke(world, x, k, z, B_STONE);
                    poke(world, x, 20, z, B_SAND);
                    for (int k = 21; k <= 35; ++k) poke(world, x, k, z, B_WATER);
                } else if (s == 73) {
                    for (int k = 1; k < 70; ++k) poke(world, x, k, z, B_STONE);
                    poke(world, x, 70, z, B_GRASS);
                    for (int k = 71; k <= 73; ++k) poke(world, x, k, z, B_WATER);
                } else {
                    for (int k = 1; k < s; ++k) poke(world, x, k, z, B_STONE);
                    poke(world, x, s, z, B_GRASS);
                }
            }
    }
    Guild& threeOfUs() {
        human("Ada", glm::vec3(0.5f, 41.0f, 0.5f));
        human("Bo", glm::vec3(4.5f, 41.0f, 0.5f));
        human("Cy", glm::vec3(-4.5f, 41.0f, 0.5f));
        return addGuild("Oak", {"Ada", "Bo", "Cy"});
    }
    BlockType at(int x, int y, int z) { return world.getBlock(x, y, z); }
};

TEST_F(Founding, LevelsThePlateauBlendsTheEdgeAndSparesWhatPlayersOwn) {
    Guild& g = threeOfUs();
    keep.claim({10, 42, 10});                // a claimed cell the fill would cover
    poke(world, 25, 71, 3, B_CHEST);         // a chest on the hill the clearing would take
    world.setChest({25, 71, 3}, ChestContents{});
    VillageFounder f;
    f.budgetMs = 0.0;  // one piece of work a frame
    ASSERT_EQ(f.checkGuilds(GuildManager::get(), m, world), 1);
    EXPECT_TRUE(g.villageBuilt);
    EXPECT_EQ(g.villageCenter, glm::vec3(0.0f, 41.0f, 0.0f));
    EXPECT_EQ(g.villageSize, 64);
    EXPECT_EQ(f.checkGuilds(GuildManager::get(), m, world), 0);  // founded once only
    f.work(m, world);
    EXPECT_EQ(at(0, 45, 3), B_AIR);  // one frame levels one corner tile, not the plateau
    int frames = 1;
    while (f.busy() && frames < 1000) {
        f.work(m, world);
        ++frames;
    }
    EXPECT_GE(frames, 36);  // 6 x 6 tiles, then the plaza, streets and sites
    const int H = 45;
    EXPECT_EQ(plateauHeight(0, 0, 32, 41, oldSurface), H);

    for (int x = -46; x <= 46; ++x)
        for (int z = -46; z <= 46; ++z) {
            if ((x == 10 && z == 10) || (x == 25 && z == 3)) continue;
            if (std::abs(x) <= 6 && std::abs(z) <= 6) continue;  // the monument
            const int y = levelledHeight(x, z, 0, 0, 32, H, oldSurface(x, z));
            const BlockType top = at(x, y, z);
            ASSERT_TRUE(top == B_GRASS || top == B_COBBLESTONE) << x << "," << z << " at " << y;
            for (int k = 1; k < y; ++k) {
                const BlockType b = at(x, k, z);
                ASSERT_TRUE(b != B_AIR && b != B_WATER) << x << "," << k << "," << z;
            }
            for (int k = y + 1; k <= y + 12; ++k) {
                const BlockType b = at(x, k, z);
                ASSERT_NE(b, B_WATER) << x << "," << k << "," << z;
                if (k <= y + 10) {
                    ASSERT_EQ(b, B_AIR) << x << "," << k << "," << z;
                }
            }
        }
    // The blend: halfway out the hill comes down to 58 and the pit is filled up to 40.
    EXPECT_EQ(at(39, 58, 5), B_GRASS);
    EXPECT_EQ(at(39, 59, 5), B_AIR);
    EXPECT_EQ(at(-39, 40, 5), B_GRASS);
    EXPECT_EQ(at(-39, 30, 5), B_DIRT);
    EXPECT_EQ(at(-25, 30, 9), B_DIRT);
    // The pool on the slope is gone with the hill above the new ground.
    for (int k = 1; k < 90; ++k) EXPECT_NE(at(40, k, 0), B_WATER) << k;
    // The claimed column and the chest's column stand as they were.
    EXPECT_EQ(at(10, 40, 10), B_GRASS);
    for (int k = 41; k < H; ++k) EXPECT_EQ(at(10, k, 10), B_AIR) << k;
    EXPECT_EQ(at(25, 71, 3), B_CHEST);
    EXPECT_NE(world.findChest({25, 71, 3}), nullptr);
    EXPECT_EQ(at(25, 70, 3), B_GRASS);
    EXPECT_EQ(at(25, 60, 3), B_STONE);
    // The plaza, the well and the monument's crown.
    EXPECT_EQ(at(5, H, -5), B_STONE_BRICKS);
    EXPECT_EQ(at(0, H, 0), B_WATER);
    EXPECT_EQ(at(1, H + 1, 0), B_COBBLESTONE);
    EXPECT_EQ(at(0, H + 32, 0), B_GOLD_BLOCK);
}

TEST_F(Founding, EndsWithRolePeopleQueuedSitesAndTheNotice) {
    Guild& g = threeOfUs();
    VillageFounder f;
    f.checkGuilds(GuildManager::get(), m, world);
    while (f.busy()) f.work(m, world);
    const struct {
        const char* name;
        int role;
        glm::vec3 pos;
        bool shop;
    } rows[] = {{"Barkeep", 24, {10, 46, 8}, true},        {"Bard", 28, {12, 46, 11}, false},
                {"Watchman", 25, {-10, 46, 13}, false},    {"Market Vendor", 26, {10, 46, -11}, true},
                {"Stableman", 27, {-10, 46, -12}, true},  {"Town Bard", 28, {3, 46, 3}, false}};
    // A villager may bring its companion animal along: the six are the ones with a trade.
    std::vector<const NPC*> people;
    for (const NPC& n : m.npcs)
        if (n.role >= 24 && n.role <= 28) people.push_back(&n);
    ASSERT_EQ(people.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const NPC& n = *people[i];
        EXPECT_EQ(n.name, rows[i].name);
        EXPECT_EQ(n.role, rows[i].role);
        EXPECT_EQ(n.pos, rows[i].pos) << rows[i].name;
        EXPECT_EQ(n.hasShop, rows[i].shop) << rows[i].name;
        EXPECT_TRUE(n.persistent && n.colonist);
        EXPECT_FALSE(n.dialogueLines.empty());
    }
    EXPECT_EQ(people[0]->dialogueLines[0], "What'll it be? We've got ale, stew, and strong opinions.");
    EXPECT_EQ(people[2]->maxHp, 50.0f);
    EXPECT_EQ(people[2]->trait, 4);
    EXPECT_EQ(people[5]->moodTimer, 9999.0f);
    EXPECT_EQ(people[5]->dialogueLines.size(), 5u);
    EXPECT_TRUE(noticeShown("Oak colony begins village construction!"));
    // 12 sites planned (the street houses and the four special ones), three
    // dealt to the three idle members in the leader's name, the rest queued.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(m.npcs[i].buildTask.phase, 0) << i;
        EXPECT_EQ(m.npcs[i].buildTask.giver, "Ada");
    }
    const StreetPlan streets = layStreets(0, 0, 32, 45);
    EXPECT_EQ(g.villageSites.size() + 3, streets.sites.size() + 4);
    EXPECT_EQ(g.villageSites.back().type, 4);  // the stable is planned last
}

TEST_F(Founding, WaitsForAnIdleHumanMemberAndCentresOnTheFloorCell) {
    Guild& g = threeOfUs();
    for (NPC& n : m.npcs) n.buildTask.phase = 3;
    VillageFounder f;
    EXPECT_EQ(f.checkGuilds(GuildManager::get(), m, world), 0);
    EXPECT_FALSE(g.villageBuilt);
    m.npcs[1].buildTask.phase = 0;
    m.npcs[1].pos = glm::vec3(-0.5f, 41.0f, -7.25f);
    EXPECT_EQ(f.checkGuilds(GuildManager::get(), m, world), 1);
    EXPECT_EQ(g.villageCenter, glm::vec3(-1.0f, 41.0f, -8.0f));
    ASSERT_EQ(f.jobs.size(), 1u);
    EXPECT_EQ(f.jobs[0].founder, m.npcs[1].id);
    // Two members: no village.
    addGuild("Elm", {"Dee", "Eve"});
    human("Dee", glm::vec3(0.5f, 41.0f, 0.5f));
    EXPECT_EQ(f.checkGuilds(GuildManager::get(), m, world), 0);
}

}  // namespace
