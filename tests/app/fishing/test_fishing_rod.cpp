// The rod's right press: where the cast lands, what the water gives, and
// everything a catch records.
#include "app/exploration/fishing_clocks.h"
#include "app/fishing/fishing_fixture.h"

namespace {

// The tests press the right button with the rod in hand and follow a catch from the cast through
// the bite to its records. Small water columns are built at this height, and a fixed random value
// makes the wait, species and size predictable. Some tests cast for real; others use catchAt(),
// which puts a fish on the line directly and reels it in. The results are read from the bag, the
// notices, the counters and the recorded packets.
constexpr int SURFACE = 70;

struct FishingRod : FishingGame {
    // Flying at (0.5, 70.5, 0.0), looking along +z: the samples run from
    // z = 0.5 to exactly z = 10.0.
    void faceNorth() {
        camera.walking = false;
        camera.position = glm::vec3(0.5f, SURFACE + 0.5f, 0.0f);
        camera.front = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    // `depth` cells of `water` from the surface down, stone under them.
    void column(int x, int z, int depth, BlockType water = B_WATER) {
        // The water runs down from the surface and the stone closes it, so the depth is exact: for
        // 3, cells 70, 69 and 68 are water and 67 is stone.
        for (int i = 0; i < depth; ++i) poke(world, x, SURFACE - i, z, water);
        poke(world, x, SURFACE - depth, z, B_STONE);
    }
    // The bobber floating on the cell, a fish on the line.
    void biting(glm::vec3 bobber) {
        // Sets the state that a cast and a bite would leave, without the cast or the wait, so the
        // next right press lands the fish.
        g_fishState = 2;
        g_bobberPos = bobber;
        g_fishBite = true;
    }
    void catchAt(int x, int z) {
        // The bobber sits at the middle of the cell, 0.08 above its base, the same spot that a
        // real cast picks.
        biting(glm::vec3(x + 0.5f, SURFACE + 0.08f, z + 0.5f));
        rightClick();
    }
};

TEST_F(FishingRod, CastFindsWaterOnlyWhereASampleFalls) {
    struct Case {
        const char* what;
        int waterZ;
        int stoneZ;  // 0: none
        bool cast;
    } cases[] = {
        {"the last sample, 10.0 along the ray", 10, 0, true},
        {"a cell no sample reaches", 11, 0, false},
        {"a solid block before the water", 8, 5, false},
        {"the first sample", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the whole row that the ray crosses, or the water and stone of the case before
        // would decide this one.
        for (int z = 0; z <= 12; ++z) poke(world, 0, SURFACE, z, B_AIR);
        g_fishState = 0;
        g_questNotifs.clear();
        faceNorth();
        poke(world, 0, SURFACE, c.waterZ, B_WATER);
        if (c.stoneZ) poke(world, 0, SURFACE, c.stoneZ, B_STONE);
        randValue = 1 << 30;  // u = 0.5
        rightClick();
        if (c.cast) {
            EXPECT_EQ(g_fishState, 2);
            // The bobber goes to the centre of the water cell and not to the sample that found it:
            // the sample at z = 10.0 gives 10.5.
            EXPECT_EQ(g_bobberPos, glm::vec3(0.5f, SURFACE + 0.08f, c.waterZ + 0.5f));
            EXPECT_FLOAT_EQ(g_fishWaitTime, 5.5f);
            EXPECT_EQ(firstNotice(), "Bobber cast! Waiting for a bite...");
        } else {
            EXPECT_EQ(g_fishState, 0);
            EXPECT_EQ(firstNotice(), "No water in range — aim at water to cast.");
            EXPECT_EQ(g_questNotifs.size(), 1u);
        }
    }
}

TEST_F(FishingRod, WaterKindByColumnDepthAndSwamp) {
    struct Case {
        const char* what;
        int x, depth;
        BlockType water;
        const char* kind;
    } cases[] = {
        {"15 deep", 3, 15, B_WATER, "ocean"},
        {"16 deep", 5, 16, B_WATER, "deep"},
        {"swamp water", 7, 1, B_SWAMP_WATER, "fresh"},
        {"one cell of water", 9, 1, B_WATER, "ocean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        column(c.x, 4, c.depth, c.water);
        EXPECT_STREQ(bobberWaterKind(glm::vec3(c.x + 0.5f, SURFACE + 0.08f, 4.5f)), c.kind);
        // Every draw from that water is a species of that water.
        for (int r : {0, 1 << 30, 0x7FFFFFFF}) {
            // The lowest, middle and highest random values reach both ends of the species choice.
            randValue = r;
            // The bag has to start empty, because the species is recognised by the one item that
            // it holds afterwards.
            bag = PlayerInventory{};
            catchAt(c.x, 4);
            bool found = false;
            for (const FishSpecies& s : FISH_SPECIES)
                if (bag.countItem(s.item) == 1) {
                    found = true;
                    EXPECT_STREQ(s.water, c.kind) << s.name;
                }
            // Without this, a catch that matched no species would skip every check in the loop and
            // pass.
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(FishingRod, BobberCellAndColumnUseFloorBelowZero) {
    // A deep column at x = -3 beside stone at x = -2: a bobber at x = -2.5
    // lies in the water; truncating it would read the stone.
    column(-3, -4, 16);
    poke(world, -2, SURFACE, -4, B_STONE);
    // Rounding down gives cell (-3, -4), the deep column; cutting off the fraction would give (-2,
    // -3) instead.
    EXPECT_STREQ(bobberWaterKind(glm::vec3(-2.5f, SURFACE + 0.08f, -3.5f)), "deep");
}

TEST_F(FishingRod, NoSpeciesGivesRawFishOfTwentyCentimetres) {
    // The index -1 stands for no species, and the size stays at 20 whatever the draw, here 0.9.
    const LandedFish f = landedFish(-1, 0.9f);
    EXPECT_EQ(f.name, "Raw Fish");
    EXPECT_EQ(f.item, IT_RAW_FISH);
    EXPECT_EQ(f.xp, 25);
    EXPECT_FLOAT_EQ(f.size, 20.0f);
    // With a real species the draw does set the size: halfway gives 120 cm for the tuna.
    const LandedFish tuna = landedFish(6, 0.5f);
    EXPECT_EQ(tuna.name, "Tuna");
    EXPECT_FLOAT_EQ(tuna.size, 120.0f);
}

TEST_F(FishingRod, CastBiteAndCatchRecordEverything) {
    join();
    faceNorth();
    column(0, 6, 3, B_SWAMP_WATER);
    // Zero is the lowest draw, which in fresh water gives the perch at 15.0 cm that the rest of
    // the test expects.
    randValue = 0;
    rightClick();
    ASSERT_EQ(g_fishState, 2);
    updateFishBite(3.5f);
    ASSERT_TRUE(g_fishBite);
    // Switched on only now, after the cast and the bite, since it is the catch that has to enter
    // the tournament.
    g_tournament.active = true;
    std::vector<std::string> mods;
    g_interactHooks.modFishCaught = [&](float x, float y, float z, uint16_t item) {
        mods.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                       std::to_string(item));
    };
    // The experience before the catch is kept because only the rise matters, not the exact amount.
    const float xpBefore = player.xp[FISHING];
    rightClick();

    EXPECT_EQ(bag.countItem(IT_PERCH), 1);
    EXPECT_GT(player.xp[FISHING], xpBefore);
    EXPECT_EQ(g_fishCaught, 1);
    EXPECT_EQ(g_fishState, 0);
    EXPECT_FALSE(g_fishBite);
    EXPECT_EQ(g_fishTimer, 0.0f);
    EXPECT_EQ(firstNotice(), "You caught a Perch! (15.0 cm)");

    const auto submits = sentOfType(PKT_LEADERBOARD_SUBMIT);
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_TRUE(submits[0].reliable);
    EXPECT_EQ(submits[0].bytes, encodeLeaderboardSubmit(0, 15.0f, "Player", "Perch"));
    EXPECT_EQ(fishingEvents(), (std::vector<int>{FISH_CAST, FISH_BITE, FISH_CAUGHT}));
    // The cast, bite and catch events go out unreliably, unlike the leaderboard entry, which must
    // arrive.
    for (const Sent& s : sentOfType(PKT_FISHING_EVENT)) EXPECT_FALSE(s.reliable);

    ASSERT_EQ(g_tournament.catches.count("Player"), 1u);
    EXPECT_EQ(g_tournament.catches["Player"].species, "Perch");
    EXPECT_EQ(splashes.size(), 2u);  // the bite and the catch
    ASSERT_EQ(mods.size(), 1u);
    // Mods receive the bobber's position, (0.5, 70.08, 6.5), and not that of the player.
    EXPECT_EQ(mods[0], std::to_string(0.5f) + " " + std::to_string(SURFACE + 0.08f) + " " + std::to_string(6.5f) +
                           " " + std::to_string(int(IT_PERCH)));
}

TEST_F(FishingRod, FisherOnTheFirstCatchMasterAnglerOnceFromTheHundredth) {
    join();
    column(2, 2, 1, B_SWAMP_WATER);
    catchAt(2, 2);
    EXPECT_TRUE(g_achievements[4].unlocked);
    EXPECT_FALSE(g_achievements[5].unlocked);
    EXPECT_EQ(achievementsSent, (std::vector<int>{4}));
    // Silent: the catch notice is the only new one.
    EXPECT_EQ(notices(), (std::vector<std::string>{"You caught a Perch! (15.0 cm)"}));

    // From 98 the next catch makes 99 and unlocks nothing, the one after makes 100 and unlocks,
    // and the last makes 101 without sending the unlock again.
    g_fishCaught = 98;
    catchAt(2, 2);
    EXPECT_FALSE(g_achievements[5].unlocked);
    catchAt(2, 2);
    EXPECT_TRUE(g_achievements[5].unlocked);
    catchAt(2, 2);
    EXPECT_EQ(g_fishCaught, 101);
    EXPECT_EQ(achievementsSent, (std::vector<int>{4, 5}));
}

TEST_F(FishingRod, ContestCatchShowsContestThenCatchNotice) {
    column(2, 2, 1, B_SWAMP_WATER);
    g_fishContest.active = true;
    g_fishContest.secondsLeft = 42.0f;
    catchAt(2, 2);
    EXPECT_EQ(g_fishContest.caught, 1);
    // The newest notice stands first, so the contest line was shown before the catch.
    EXPECT_EQ(notices(),
              (std::vector<std::string>{"You caught a Perch! (15.0 cm)", "Contest: 1 fish! (42s left)"}));
}

TEST_F(FishingRod, ReelingWithoutABiteRetractsAndOtherStatesDoNothing) {
    column(2, 2, 1);
    // A line in the water with no fish on it: the press only pulls it in, clears the timer and
    // counts no catch.
    g_fishState = 2;
    g_fishTimer = 1.0f;
    rightClick();
    EXPECT_EQ(g_fishState, 0);
    EXPECT_EQ(g_fishTimer, 0.0f);
    EXPECT_EQ(firstNotice(), "Bobber retracted.");
    EXPECT_EQ(g_fishCaught, 0);

    g_questNotifs.clear();
    // State 1 is neither at rest nor waiting, so the press must leave it alone and show nothing.
    g_fishState = 1;
    rightClick();
    EXPECT_EQ(g_fishState, 1);
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(FishingRod, OfflineCatchSendsNothing) {
    column(2, 2, 1, B_SWAMP_WATER);
    // The game was not joined here, so the catch counts locally while both recorded lists stay
    // empty.
    catchAt(2, 2);
    EXPECT_EQ(g_fishCaught, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(achievementsSent.empty());
}

}  // namespace
