/*
 * Checks natural mob spawning: which kinds a surface and an hour yield, where the new NPCs stand,
 * what the view test hides, and how Humans come out as villagers or guards. The scenarios lay
 * their ground first, then run spawning passes through naturalRuns or MobSpawner::naturalPass and
 * judge what appeared. Passes are random, so kinds are gathered over many of them and the shares
 * are held to loose bounds. The Natural scenarios run twice, in a plain and a mirrored scene,
 * which is why positions go through s.pt and s.local.
 */
#include <cmath>
#include <set>

#include "spawn_fixture.h"

namespace {

using Kinds = std::set<MobKind>;

struct Natural : SpawnWorld {
    // Kinds the natural passes spawn over `passes` passes (companion animals left out).
    Kinds kindsSpawned(int passes, const glm::vec3& view) {
        Kinds seen;
        // An NPC whose owner field names another NPC came along as that one's animal, so its kind
        // says nothing about the row picked and is left out.
        naturalRuns(passes, view, [&](const NPC& n) {
            if (npcFromOwner(n.owner) == NO_NPC) seen.insert(n.kind);
        });
        return seen;
    }
};

// Rows are addressed by index, so a row inserted or moved shifts the later ones and fails here.
// Row 170 holds rMin 0.15 above rMax 0.12; PirateRedsOfTheReversedRow checks the tints that come
// of it.
TEST(MobSpawnerTable, RowsKeepTheirOrderAndWeights) {
    const auto& r = MobSpawner::RULES;
    EXPECT_EQ(r[0].block, B_GRASS);
    EXPECT_EQ(r[0].kind, MobKind::Sheep);
    EXPECT_EQ(r[0].weight, 40);
    EXPECT_EQ(r[65].kind, MobKind::Dragon);
    EXPECT_EQ(r[163].block, B_WATER);
    EXPECT_EQ(r[163].kind, MobKind::WaterBlob);
    EXPECT_EQ(r[167].block, B_DUNGEON_BRICK);
    EXPECT_EQ(r[170].block, B_DARK_OAK_PLANKS);
    EXPECT_FLOAT_EQ(r[170].rMin, 0.15f);
    EXPECT_FLOAT_EQ(r[170].rMax, 0.12f);
    EXPECT_EQ(r[171].kind, MobKind::Pirate);
    // The sum catches a changed weight in a row that is not named above.
    int total = 0;
    for (const auto& row : r) total += row.weight;
    EXPECT_EQ(total, 4463);
}

// Which kinds a surface yields, by hour.
TEST_P(Natural, SurfaceAndHourPickTheRows) {
    struct Case {
        BlockType ground;
        float time;
        Kinds allowed;
        Kinds mustSee;
    };
    const Kinds grassDay = {MobKind::Sheep, MobKind::Bunny, MobKind::Horse, MobKind::Wolf,
                            MobKind::Human, MobKind::Pig, MobKind::Cat, MobKind::Squirrel,
                            MobKind::Raccoon, MobKind::Bird, MobKind::Bee};
    Kinds grassNight = grassDay;
    // Night adds to the day's kinds and replaces none, so Sheep are still allowed at 0.75.
    grassNight.insert({MobKind::Goblin, MobKind::Skeleton});
    const Case cases[] = {
        {B_GRASS, 0.25f, grassDay, {MobKind::Sheep}},
        {B_GRASS, 0.75f, grassNight, {MobKind::Goblin, MobKind::Skeleton}},
        {B_DUNGEON_BRICK, 0.25f, {MobKind::Skeleton, MobKind::Goblin, MobKind::Human},
         {MobKind::Skeleton, MobKind::Goblin}},
        {B_COBBLESTONE, 0.25f, {MobKind::Ant, MobKind::Pirate}, {MobKind::Ant, MobKind::Pirate}},
        {B_SWAMP_WATER, 0.25f, {MobKind::WaterBlob}, {MobKind::WaterBlob}},
        {B_LAVA, 0.25f, {MobKind::LavaBlob}, {MobKind::LavaBlob}},
        {B_STONE, 0.25f, {}, {}},  // Stone is no key: the Air above it holds no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        surface(c.ground);
        world.sky.timeOfDay = c.time;
        const Kinds seen = kindsSpawned(300, DOWN);
        // The two sets bound the result from both sides: nothing outside allowed may appear, while
        // mustSee names just the kinds that 300 passes have to show. A rare kind such as Bee is
        // allowed but not demanded.
        for (MobKind k : seen) EXPECT_TRUE(c.allowed.count(k)) << "kind " << kindIndex(k);
        for (MobKind k : c.mustSee) EXPECT_TRUE(seen.count(k)) << "kind " << kindIndex(k);
        if (c.allowed.empty()) {
            EXPECT_TRUE(seen.empty());
        }
    }
}

TEST_P(Natural, LakeBedsPickTheirRows) {
    // A Sand bed under three blocks of water: the Sand rows, standing under water.
    s.pond(-R, -R, R, R, TOP, 3, B_WATER, B_SAND);
    const Kinds sand = {MobKind::Scorpion, MobKind::Crab, MobKind::Ant, MobKind::Dingo, MobKind::Starfish};
    Kinds seen;
    naturalRuns(200, DOWN, [&](const NPC& n) {
        seen.insert(n.kind);
        // The water fills the blocks TOP - 2 to TOP, so feet on the bed are at TOP - 2, three
        // below the TOP + 1 of dry ground.
        EXPECT_FLOAT_EQ(s.local(n.pos).y, TOP - 2.0f);  // on the bed, under water
    });
    for (MobKind k : seen) EXPECT_TRUE(sand.count(k));
    EXPECT_TRUE(seen.count(MobKind::Scorpion));

    // A Stone bed: the key is the Water over it, never the Stone rows.
    s.pond(-R, -R, R, R, TOP, 3, B_WATER, B_STONE);
    EXPECT_EQ(kindsSpawned(200, DOWN), Kinds{MobKind::WaterBlob});
}

TEST_P(Natural, AKindAtItsCapIsSkippedAndTheOtherWeightsStay) {
    surface(B_GRASS);
    // The Sheep's cap, filled with dead sheep and companions too.
    const int cap = mobDesc(MobKind::Sheep).popCap;
    // By i % 3 the sheep are dead, companions or ordinary, and each kind of them has to count
    // towards the cap. The persistent flag keeps them through the removeIf below, so the cap stays
    // full for each roll.
    for (int i = 0; i < cap; ++i) {
        NPC* n = m.find(add(MobKind::Sheep, s.pt(0.5f, TOP + 1.0f, 0.5f)));
        n->persistent = true;
        if (i % 3 == 0) n->dead = true;
        if (i % 3 == 1) n->isCompanion = true;
    }
    // Grass without Sheep at noon: the weights 30 Bunny, 20 Horse, ... sum to 170.
    struct Case {
        int roll;
        MobKind kind;
    };
    // With Sheep skipped, rolls 0 to 29 are Bunny and 30 to 49 Horse. The last roll, 210, wraps at
    // the sum 170 to 40, a Horse; were the Sheep's 40 still in the sum, it would wrap at 210 to 0
    // instead.
    const Case cases[] = {{0, MobKind::Bunny}, {29, MobKind::Bunny}, {30, MobKind::Horse}, {169, MobKind::Bee},
                          {170 + 40, MobKind::Horse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        const size_t before = m.npcs.size();
        rollsGive(c.roll);
        MobSpawner::naturalPass(m, world, eye(), DOWN);
        // The scripted roll is taken off again at once, so that it serves this one pass.
        scriptNpcRand(nullptr);
        ASSERT_EQ(m.npcs.size(), before + 1);
        EXPECT_EQ(m.npcs.back().kind, c.kind);
        m.removeIf([](const NPC& n) { return !n.persistent; });
    }
}

TEST_P(Natural, PirateRedsOfTheReversedRow) {
    surface(B_DARK_OAK_PLANKS);
    int pirates = 0;
    naturalRuns(150, DOWN, [&](const NPC& n) {
        if (n.kind != MobKind::Pirate) return;
        ++pirates;
        // The row's bounds are reversed, yet the reds must still fall between the smaller and the
        // larger of them. The 1e-6 allows for float rounding.
        EXPECT_GE(n.baseTint[0], 0.12f - 1e-6f);
        EXPECT_LE(n.baseTint[0], 0.15f + 1e-6f);
        EXPECT_FLOAT_EQ(n.baseTint[1], 0.08f);
    });
    EXPECT_GT(pirates, 100);
}

TEST_P(Natural, HumansNearTheOriginAreVillagersFarOnesSometimesGuards) {
    // Planks hold only Humans. Near the origin (spots under 300 blocks) never a guard.
    Scene near{world, {0, 0, 250}, GetParam()};
    near.load(-R, -R, R, R);
    near.fill(-R, TOP, -R, R, TOP, R, B_PLANKS);
    int nearHumans = 0;
    for (int i = 0; i < 200; ++i) {
        // The pass is called directly because the eye stands in this scene and not at the
        // fixture's own eye().
        MobSpawner::naturalPass(m, world, near.pt(0.5f, EYE, 0.5f), DOWN);
        for (const NPC& n : m.npcs) {
            if (n.kind != MobKind::Human) continue;
            // 300 blocks squared is 90000. The eye is about 250 blocks out and spots lie up to 50
            // farther, so some reach that border; the bound just below it drops them.
            if (n.pos.x * n.pos.x + n.pos.z * n.pos.z >= 89999.99f) continue;
            ++nearHumans;
            EXPECT_EQ(n.armorBlocks[0], 0);
            EXPECT_NE(n.disposition, Hostile);
        }
        clear();
    }
    EXPECT_GT(nearHumans, 50);

    // 1000 blocks out: tier-2 guards in Gold, about three in ten.
    Scene far{world, {1000, 0, 0}, GetParam()};
    far.load(-R, -R, R, R);
    far.fill(-R, TOP, -R, R, TOP, R, B_PLANKS);
    int humans = 0, guards = 0;
    for (int i = 0; i < 400; ++i) {
        MobSpawner::naturalPass(m, world, far.pt(0.5f, EYE, 0.5f), DOWN);
        for (const NPC& n : m.npcs) {
            if (n.kind != MobKind::Human) continue;
            ++humans;
            if (n.armorBlocks[0] == 0) continue;
            ++guards;
            EXPECT_EQ(n.role, 3);
            for (uint16_t piece : n.armorBlocks) EXPECT_EQ(piece, B_GOLD_BLOCK);
            EXPECT_EQ(n.disposition, Hostile);
            EXPECT_GE(n.tier, 2);
        }
        clear();
    }
    // Planks yield a Human on each pass, and clear() empties the list between passes, so 400
    // passes must count exactly 400.
    EXPECT_EQ(humans, 400);
    // Three in ten of 400 is 120; the bounds of 80 and 160 leave room for chance.
    EXPECT_GT(guards, 400 * 0.2);
    EXPECT_LT(guards, 400 * 0.4);
}

TEST_P(Natural, ArmouredGuardIsStrongerByItsTier) {
    const glm::vec3 at = s.pt(3.5f, TOP + 1.0f, 3.5f);
    struct Case {
        int tier;
        uint16_t armour;
        float hp, damage;
    };
    const Case cases[] = {{1, B_IRON_BLOCK, 1.4f, 1.2f}, {2, B_GOLD_BLOCK, 1.8f, 1.4f}, {3, B_MITHRIL_BLOCK, 2.2f, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        // The same seed before both spawns gives both Humans the same random draws, so their
        // health and damage differ just by the tier's factors. The plain one is kept as a copy
        // because clear() removes the original.
        seedNpcRand(3);
        const NPC plain = *m.find(m.spawnMob(at, MobKind::Human, 1, 1, 1));
        clear();
        seedNpcRand(3);
        const NPC* guard = m.find(m.spawnArmoredHuman(at, c.tier, 1, 1, 1));
        ASSERT_NE(guard, nullptr);
        for (uint16_t piece : guard->armorBlocks) EXPECT_EQ(piece, c.armour);
        EXPECT_FLOAT_EQ(guard->maxHp, plain.maxHp * c.hp);
        EXPECT_FLOAT_EQ(guard->hp, guard->maxHp);
        EXPECT_FLOAT_EQ(guard->damage, plain.damage * c.damage);
        EXPECT_EQ(guard->role, 3);
        // A plain Human may already have drawn a higher tier than the case asks for, and the guard
        // then keeps it.
        EXPECT_EQ(guard->tier, std::max(plain.tier, c.tier));
        EXPECT_EQ(guard->disposition, Hostile);
        clear();
    }
}

// The view test, looking along local +z from the eye over the origin.
TEST_P(Natural, ViewTestSeesOnlyOpenLines) {
    surface(B_GRASS);
    // Multiplying by sx() turns the view along with a mirrored scene, so the obstacles below stand
    // in front of the eye in both.
    const glm::vec2 f(s.sx() * 0.0f, s.sx() * 1.0f);
    struct Case {
        const char* what;
        std::function<void()> build;
        bool hidden;
    };
    // Each obstacle lies between the eye and the spot at local z 30.5. The two leaf cases have the
    // same shape, so their different answers come from the block alone.
    const Case cases[] = {
        {"open grass", [] {}, false},
        {"stone wall", [&] { s.fill(-3, TOP + 1, 15, 3, TOP + 12, 16, B_STONE); }, true},
        {"hill", [&] { s.fill(-6, TOP + 1, 10, 6, TOP + 6, 22, B_DIRT); }, true},
        {"oak leaves", [&] { s.fill(-3, TOP + 1, 12, 3, TOP + 12, 20, B_OAK_LEAVES); }, false},
        {"spruce leaves", [&] { s.fill(-3, TOP + 1, 12, 3, TOP + 12, 20, B_SPRUCE_LEAVES); }, true},
        // Two blocks high a few blocks ahead: over the wall only from a raised eye.
        {"low wall near", [&] { s.fill(-3, TOP + 1, 3, 3, TOP + 2, 5, B_STONE); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        const glm::vec3 spot = s.pt(0.5f, 0.0f, 30.5f);
        EXPECT_EQ(MobSpawner::hiddenFromView(world, eye(), f, spot.x, TOP + 1.0f, spot.z), c.hidden);
        // Clears up to TOP + 12, the height of the tallest obstacle, so the next case starts on
        // bare grass.
        s.fill(-R, TOP + 1, -R, R, TOP + 12, R, B_AIR);
    }
    // Behind the player and off to the side: no line test.
    const glm::vec3 behind = s.pt(0.5f, 0.0f, -30.5f), side = s.pt(30.5f, 0.0f, 0.5f);
    // The ground is open here, so the answer true comes from the direction alone.
    EXPECT_TRUE(MobSpawner::hiddenFromView(world, eye(), f, behind.x, TOP + 1.0f, behind.z));
    EXPECT_TRUE(MobSpawner::hiddenFromView(world, eye(), f, side.x, TOP + 1.0f, side.z));
}

TEST_P(Natural, OpenGroundInFrontStaysEmptyUnlessLookingDown) {
    surface(B_GRASS);
    const glm::vec3 ahead = look(0.0f, 1.0f);
    int inFront = 0, total = 0;
    // Counts a spot as in front when it lies less than 60 degrees off local +z: l.z / len is the
    // cosine, and cos 60 is 0.5. The check on len avoids dividing by zero.
    auto front = [&](const NPC& n) {
        if (npcFromOwner(n.owner) != NO_NPC) return false;  // a villager's animal stands a step aside
        const glm::vec3 l = s.local(n.pos) - glm::vec3(0.5f, 0.0f, 0.5f);
        const float len = std::sqrt(l.x * l.x + l.z * l.z);
        return len > 0.0f && l.z / len > 0.5f;
    };
    naturalRuns(200, ahead, [&](const NPC& n) {
        ++total;
        if (front(n)) ++inFront;
    });
    // Enough NPCs must have spawned elsewhere, or finding none in front would mean nothing.
    EXPECT_GT(total, 100);
    EXPECT_EQ(inFront, 0);
    naturalRuns(200, DOWN, [&](const NPC& n) {
        if (front(n)) ++inFront;
    });
    // The same region does fill when the view points down, so the zero above is due to the view
    // and not to the ground.
    EXPECT_GT(inFront, 0);
}

TEST_P(Natural, SpotsLieTwentyFourToFiftyBlocksOut) {
    surface(B_GRASS);
    naturalRuns(100, DOWN, [&](const NPC& n) {
        if (npcFromOwner(n.owner) != NO_NPC) return;  // a villager's animal stands a step aside
        const glm::vec3 d = n.pos - eye();
        const float r = std::sqrt(d.x * d.x + d.z * d.z);
        // Distance is taken in x and z alone, as the eye's height is no part of it; the small
        // margins absorb float rounding.
        EXPECT_GE(r, 24.0f - 1e-3f);
        EXPECT_LE(r, 50.01f);
        EXPECT_FLOAT_EQ(s.local(n.pos).y, TOP + 1.0f);
    });
}

INSTANTIATE_TEST_SUITE_P(BothSides, Natural, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mirrored" : "Plain"; });

}  // namespace
