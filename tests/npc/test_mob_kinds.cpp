/*
 * Checks the table that describes each mob kind, and the colours a spawned mob takes from it.
 * Chosen rows are compared value by value, then the whole table is walked for rules that tie speed
 * and population cap to the world bosses. The last test spawns mobs through the manager and reads
 * the result back by id.
 */
#include <cstring>

#include "npc_fixture.h"

namespace {

// Stops the build when a row is added or dropped, so the count here must change along with the
// table.
static_assert(sizeof(NPCManager::DESC) / sizeof(NPCManager::DESC[0]) == 55);

TEST(MobKinds, SpotRowsOfTheTable) {
    struct Row {
        MobKind kind;
        const char* name;
        int disposition;
        float walk, run, sight, scale, height, width, anim, r, g, b;
        int cap;
    };
    const Row rows[] = {
        {MobKind::Human, "Human", 0, 3.5f, 6.5f, 12, 1, 1.8f, 0.6f, 8, 0.4f, 0.6f, 1, 6},
        {MobKind::BearCub, "BearCub", 1, 2, 5.5f, 6, 0.6f, 0.8f, 0.55f, 9, 0.4f, 0.3f, 0.2f, 10},
        {MobKind::GiantBee, "GiantBee", 2, 4, 6, 10, 0.65f, 0.8f, 0.55f, 14, 0.9f, 0.75f, 0.05f, 10},
        {MobKind::MantaRay, "MantaRay", 0, 3, 5.5f, 12, 1.5f, 0.6f, 1.8f, 4, 0.15f, 0.18f, 0.22f, 8},
        {MobKind::WaterBlob, "WaterBlob", 2, 2.5f, 4, 8, 1, 1, 3, 6, 0.2f, 0.55f, 0.95f, 4},
        {MobKind::LavaBlob, "LavaBlob", 2, 2.5f, 4, 8, 1, 1, 3, 6, 0.95f, 0.3f, 0.05f, 4},
        {MobKind::TRex, "T-Rex", 2, 4, 6, 22, 2.2f, 3.5f, 1.4f, 5, 0.32f, 0.28f, 0.18f, 3},
        {MobKind::Pirate, "Pirate", 2, 4, 6, 14, 1, 1.8f, 0.6f, 8, 0.15f, 0.12f, 0.08f, 6},
        {MobKind::SandColossus, "Sand Colossus", 2, 2.5f, 0, 40, 4, 5, 2.5f, 2, 0.8f, 0.65f, 0.3f, 1},
        {MobKind::AncientTreant, "Ancient Treant", 2, 1.5f, 0, 35, 3.5f, 4.5f, 2.2f, 2, 0.25f, 0.45f, 0.15f, 1},
        {MobKind::Kraken, "Kraken", 2, 3, 0, 30, 3, 2.5f, 4, 3, 0.05f, 0.2f, 0.35f, 1},
        {MobKind::FrostWyrm, "Frost Wyrm", 2, 4, 0, 45, 3, 3.5f, 1.8f, 3, 0.65f, 0.8f, 0.95f, 1},
        {MobKind::SeaSerpent, "Sea Serpent", 2, 4.5f, 0, 38, 3.5f, 2, 3.5f, 3, 0.05f, 0.4f, 0.55f, 1},
        {MobKind::Elf, "Elf", 2, 5.5f, 7.5f, 16, 0.92f, 1.85f, 0.52f, 11, 0.55f, 0.82f, 0.6f, 8},
    };
    // Speeds, sizes and colours are compared exactly, since both sides are the same literals with
    // no arithmetic between.
    for (const Row& r : rows) {
        const MobDesc& d = mobDesc(r.kind);
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(d.name, r.name);
        EXPECT_EQ(d.disposition, r.disposition);
        EXPECT_EQ(d.walkSpeed, r.walk);
        EXPECT_EQ(d.runSpeed, r.run);
        EXPECT_EQ(d.sight, r.sight);
        EXPECT_EQ(d.scale, r.scale);
        EXPECT_EQ(d.height, r.height);
        EXPECT_EQ(d.width, r.width);
        EXPECT_EQ(d.animRate, r.anim);
        EXPECT_EQ(d.r, r.r);
        EXPECT_EQ(d.g, r.g);
        EXPECT_EQ(d.b, r.b);
        EXPECT_EQ(d.popCap, r.cap);
    }
}

TEST(MobKinds, OnlyTheFiveWorldBossesStandStillWhenRunning) {
    int bosses = 0;
    for (int k = 0; k < MOB_KIND_COUNT; ++k) {
        // The table is indexed by the kind's number, so its rows must stand in the order of the
        // enum.
        const MobDesc& d = NPCManager::DESC[k];
        const bool boss = isWorldBoss(static_cast<MobKind>(k));
        // Holds in both directions: a boss has run speed 0, and a kind with run speed 0 is a boss.
        // The cap of 1 below is only required of bosses.
        EXPECT_EQ(d.runSpeed == 0.0f, boss) << d.name;
        if (boss) EXPECT_EQ(d.popCap, 1) << d.name;
        // The pointer is tested before the first character, so a null name fails the check without
        // being read.
        EXPECT_TRUE(d.name && *d.name);
        bosses += boss;
    }
    EXPECT_EQ(bosses, 5);
}

using MobSpawnTints = NpcGame;

TEST_F(MobSpawnTints, BaseColourTimesTheFactors) {
    struct Case {
        MobKind kind;
        float fr, fg, fb;
        float r, g, b;
        int disposition;
        float animRate;
    };
    // The sheep's base colour is 0.9 in each channel, so a red factor of 0.5 gives 0.45 and leaves
    // the others at 0.9. The human's factors of 1 show the base colour itself.
    const Case cases[] = {
        {MobKind::Human, 1, 1, 1, 0.4f, 0.6f, 1.0f, 0, 8},
        {MobKind::Sheep, 0.5f, 1, 1, 0.45f, 0.9f, 0.9f, 1, 7},
    };
    for (const Case& c : cases) {
        const NpcId id = m.spawnMob(glm::vec3(0.0f, 64.0f, 0.0f), c.kind, c.fr, c.fg, c.fb);
        const NPC* n = m.find(id);
        ASSERT_NE(n, nullptr);
        // The tint is a product and may be off by rounding, so it gets the float comparison; the
        // factor below is kept as passed and must match exactly.
        EXPECT_FLOAT_EQ(n->tint[0], c.r);
        EXPECT_FLOAT_EQ(n->tint[1], c.g);
        EXPECT_FLOAT_EQ(n->tint[2], c.b);
        // baseTint holds the factor given to the spawn, not the colour multiplied by it: 0.5 for
        // the sheep, where tint has 0.45.
        EXPECT_EQ(n->baseTint[0], c.fr);
        EXPECT_EQ(n->disposition, c.disposition);
        EXPECT_EQ(n->animRate, c.animRate);
    }
}

}  // namespace
