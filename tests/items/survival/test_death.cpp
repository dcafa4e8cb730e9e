/*
 * Follows a death from zero health to the return. deathAndRespawn leaves a grave at the feet,
 * picks a place, moves the camera there and starts an overlay, and the respawn hook fires only
 * when that overlay has run out. The other tests take the pieces alone: chooseRespawn with the
 * ruin hash behind it, respawnPosition and placeGraveMarker. The dead flag, overlay, spawn point
 * and hooks are globals, so the fixture resets the death state before and after each test.
 */
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/panel_state.h"
#include "items/upkeep/conditions.h"
#include "npc/combat/player_death.h"
#include "items/player.h"
#include "support/world_fixture.h"
#include "world/marble_ruins.h"
#include "world/world.h"

namespace {

struct DeathScene : ::testing::Test {
    Player player;
    Camera cam;
    int deaths = 0, respawns = 0;
    std::vector<std::string> events;

    void SetUp() override {
        resetDeathState();
        g_questNotifs.clear();
        // Far from the camera's starting position, so a move to the spawn point cannot be mistaken
        // for staying put.
        g_spawnPoint = {10.5f, 120.0f, -20.5f};
        g_lifeHooks.onPlayerDeath = [this] { ++deaths; };
        g_lifeHooks.onPlayerRespawn = [this] { ++respawns; };
        g_lifeHooks.scriptEvent = [this](const std::string& e, const std::map<std::string, std::string>& args) {
            events.push_back(e);
            EXPECT_TRUE(args.empty());
        };
        cam.walking = true;
        cam.position = {3.2f, 70.0f, 4.7f};
    }
    void TearDown() override {
        // The hooks point into this fixture and must not outlive it.
        g_lifeHooks = LifeHooks{};
        resetDeathState();
    }
};

TEST_F(DeathScene, DeathSetsTheOverlayTellsTheModsOnceAndRespawnsWhenItEnds) {
    player.hp = 0.0f;
    player.maxHp = 30.0f;
    // Motion, air and the drowning timer get values a living player could have, so that the
    // expectations below prove they were reset. Otherwise the player would arrive falling or half
    // drowned.
    cam.verticalVelocity = -20.0f;
    cam.momentumX = 3.0f;
    g_airTimer = 2.0f;
    g_drownTimer = 0.7f;
    // Zero time keeps the overlay at its full 4 s. Without a world there is no grave and no ruin
    // to look for.
    deathAndRespawn(0.0f, &player, &cam, nullptr);
    EXPECT_TRUE(g_playerDead);
    EXPECT_FLOAT_EQ(g_deathOverlay, 4.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(respawns, 0);
    EXPECT_EQ(events, std::vector<std::string>{"playerDeath"});
    // Half of the maximum: 30 / 2.
    EXPECT_FLOAT_EQ(player.hp, 15.0f);
    EXPECT_FLOAT_EQ(player.invulnTimer, 30.0f);
    EXPECT_EQ(cam.position, g_spawnPoint);
    EXPECT_EQ(cam.verticalVelocity, 0.0f);
    EXPECT_EQ(cam.momentumX, 0.0f);
    EXPECT_FLOAT_EQ(g_airTimer, 30.0f);
    EXPECT_EQ(g_drownTimer, 0.0f);
    ASSERT_GE(g_questNotifs.size(), 2u);
    EXPECT_EQ(g_questNotifs[0].text, "Invincible for 30 seconds!");
    EXPECT_EQ(g_questNotifs[1].text, "You died! Returned to spawn.");
    EXPECT_FLOAT_EQ(g_questNotifs[1].r, 0.8f);

    // A second death inside the overlay does nothing.
    player.hp = -5.0f;
    // Three of the four seconds pass. The health of -5 stays as it is, because no death is handled
    // while the overlay runs.
    for (int i = 0; i < 3; ++i) deathAndRespawn(1.0f, &player, &cam, nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(respawns, 0);
    EXPECT_FLOAT_EQ(player.hp, -5.0f);
    EXPECT_TRUE(g_playerDead);

    // The call that ends the overlay only brings the player back. It leaves the health of -5 for
    // the next call, so one call never does both.
    deathAndRespawn(1.0f, &player, &cam, nullptr);  // 4 s have passed
    EXPECT_FALSE(g_playerDead);
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(g_deathOverlay, 0.0f);

    deathAndRespawn(0.1f, &player, &cam, nullptr);  // the held death is handled now
    EXPECT_EQ(deaths, 2);
}

// The spawn point is where the feet stand. A walking body is placed by its
// feet, a flying camera (creative, navigator) by its eye, which must come
// back at a standing player's eye height, not down in the floor.
TEST_F(DeathScene, ACreativeOrNavigatorPlayerComesBackWithTheEyeAboveTheFloor) {
    struct Row {
        const char* what;
        bool walking, navi;
    };
    const Row rows[] = {{"survival", true, false}, {"creative", false, false}, {"navigator", false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Without this the overlay of the previous row would still be running and the new death
        // would be ignored.
        resetDeathState();
        cam.walking = r.walking;
        g_naviMode = r.navi;
        // A place far from both the spawn point and the camera, so equality afterwards proves that
        // the navigator's body was moved too.
        g_naviBodyPos = glm::vec3(-50.0f);
        player.hp = 0.0f;
        deathAndRespawn(0.0f, &player, &cam, nullptr, g_naviMode ? &g_naviBodyPos : nullptr);
        EXPECT_EQ(cam.feet(), g_spawnPoint);
        EXPECT_FLOAT_EQ(cam.eye().y, g_spawnPoint.y + 1.6f);
        if (r.navi) EXPECT_EQ(g_naviBodyPos, cam.position);
    }
    g_naviMode = false;
    // The camera is still in the flying state of the last row, so the eye height is added: 70 +
    // 1.6 = 71.6.
    EXPECT_EQ(respawnPosition({1.0f, 70.0f, 2.0f}, cam), glm::vec3(1.0f, 71.6f, 2.0f));
}

TEST_F(DeathScene, TheOverlayNamesWhatKilledThePlayer) {
    player.takeDamage(50.0f, {DamageSource::Creature, "a Skeleton"});
    deathAndRespawn(0.0f, &player, &cam, nullptr);
    EXPECT_EQ(g_deathCause, "Slain by a Skeleton");
    EXPECT_EQ(player.lastHurtBy.source, DamageSource::Unknown) << "the next death names its own cause";
    // Outlasts the 4 s overlay, so the next death is handled at once.
    for (int i = 0; i < 5; ++i) deathAndRespawn(1.0f, &player, &cam, nullptr);
    player.hp = 0.0f;  // health set to nothing by no hit (a mod, say)
    deathAndRespawn(0.0f, &player, &cam, nullptr);
    EXPECT_EQ(g_deathCause, "Died");
}

TEST_F(DeathScene, NothingCarriedOrLearnedIsTouched) {
    player.hp = 0.0f;
    player.xp[COOKING] = 123.0f;
    player.level[COOKING] = 7;
    player.buffs.push_back({BUFF_REGEN, 9.0f, 2.0f});
    player.mana = 4.0f;
    // Time passes in this call, yet the buff keeps exactly 9 s: the death step does not run buffs
    // down itself.
    deathAndRespawn(0.016f, &player, &cam, nullptr);
    EXPECT_EQ(player.xp[COOKING], 123.0f);
    EXPECT_EQ(player.level[COOKING], 7);
    ASSERT_EQ(player.buffs.size(), 1u);
    EXPECT_EQ(player.buffs[0].secondsLeft, 9.0f);
    EXPECT_EQ(player.mana, 4.0f);
}

TEST_F(DeathScene, AliveOrWithoutAPlayerNothingHappens) {
    // Just above zero still counts as alive.
    player.hp = 0.01f;
    deathAndRespawn(0.1f, &player, &cam, nullptr);
    deathAndRespawn(0.1f, nullptr, &cam, nullptr);
    EXPECT_FALSE(g_playerDead);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(cam.position, glm::vec3(3.2f, 70.0f, 4.7f));
}

// Black ruins at 1 in 50 chunks, seen from the cell (-4, -4): hand-listed
// from the chunk hash, nearest first.
const int BLACK_NEAR[][2] = {{-3, 3}, {-2, 4}, {7, -5}, {1, 8}, {5, -9}, {-4, 9}};
// White ruins at 1 in 50 from the same cell.
const int WHITE_NEAR[][2] = {{1, -1}, {0, -3}, {3, -1}, {0, -6}, {-5, 4}, {-4, 9}};

// The result depends on chunk, kind and rarity alone. A chunk can qualify for both kinds, as (-4,
// 9) stands in both lists. A rarity of zero or less means no ruins, even for a chunk that passes
// at 15625.
TEST(MarbleRuins, ChunkTestMatchesTheGeneratorsHash) {
    for (auto& c : BLACK_NEAR) EXPECT_TRUE(marbleRuinInChunk(MarbleRuin::Black, c[0], c[1], 50));
    for (auto& c : WHITE_NEAR) EXPECT_TRUE(marbleRuinInChunk(MarbleRuin::White, c[0], c[1], 50));
    // The nearest at the default 1 in 15625 around the origin.
    EXPECT_TRUE(marbleRuinInChunk(MarbleRuin::Black, 26, -48, 15625));
    EXPECT_FALSE(marbleRuinInChunk(MarbleRuin::Black, 0, 0, 15625));
    EXPECT_FALSE(marbleRuinInChunk(MarbleRuin::Black, 26, -48, 0));
    EXPECT_FALSE(marbleRuinInChunk(MarbleRuin::Black, 26, -48, -3));
}

struct RespawnCase {
    float light;
    MarbleRuin kind;
    // Chunk coordinates, while the cell they are seen from is a block, (-4, -4), lying in chunk
    // (-1, -1). Measured to the column cx * 16 + 8, the third black ruin (7, -5) is 124 and 68
    // blocks away, squared 20000, just ahead of (1, 8) with 20384.
    const int (*near)[2];
    const char* message;
    int dry;  // the first listed ruin above water level + 4
};

// The middle of the chunk, three above its surface. Chunk (7, -5) with surface 109 gives (120.5,
// 112, -71.5).
glm::vec3 standOn(const World& w, int cx, int cz) {
    int surface = 0;
    w.sampleSurfaceFast(cx * 16 + 8, cz * 16 + 8, &surface);
    return {cx * 16 + 8.5f, surface + 3.0f, cz * 16 + 8.5f};
}

TEST(Respawn, AnExtremePlayerComesBackAtTheNearestDryRuinOfTheirSide) {
    World w{WorldThreads::None};
    // Must match the rarity the two lists were made for, or the nearest ruins would be different
    // ones.
    w.config.blackSanctuaryRarity = 50;
    w.config.whiteSanctuaryRarity = 50;
    const glm::vec3 spawn(1.0f, 2.0f, 3.0f);
    const glm::vec3 diedAt(-3.5f, 80.0f, -3.5f);  // cell (-4, -4): floor, not truncation
    const RespawnCase cases[] = {
        // Surfaces 91 and 92 under water 96 + 4: the third ruin (109) is chosen.
        {-61.0f, MarbleRuin::Black, BLACK_NEAR, "You died! Reclaimed by the Shadows.", 2},
        // Surfaces 97 and 84: the third (101) is chosen.
        {61.0f, MarbleRuin::White, WHITE_NEAR, "You died! Restored by Divine Grace.", 2},
    };
    for (const RespawnCase& c : cases) {
        // The premise: the ruins before the chosen one are flooded.
        for (int i = 0; i <= c.dry; ++i) {
            int surface = 0;
            w.sampleSurfaceFast(c.near[i][0] * 16 + 8, c.near[i][1] * 16 + 8, &surface);
            // Holds only if the ruins before the chosen one are flooded and the chosen one is dry.
            // If the terrain changes, the test stops here instead of failing later with a puzzling
            // position.
            ASSERT_EQ(surface > w.config.waterLevel + 4, i == c.dry) << i;
        }
        const RespawnChoice r = chooseRespawn(&w, diedAt, c.light, spawn);
        EXPECT_EQ(r.place, standOn(w, c.near[c.dry][0], c.near[c.dry][1])) << c.message;
        EXPECT_STREQ(r.message, c.message);
    }
}

TEST(Respawn, SpawnPointForModerateAlignmentsFloodedRuinsNoRuinsOrNoWorld) {
    World w{WorldThreads::None};
    const glm::vec3 spawn(1.0f, 2.0f, 3.0f);
    const glm::vec3 diedAt(0.5f, 80.0f, 0.5f);
    // The edge of the band stays at the spawn point.
    for (float light : {-60.0f, 60.0f, 0.0f}) {
        const RespawnChoice r = chooseRespawn(&w, diedAt, light, spawn);
        EXPECT_EQ(r.place, spawn);
        EXPECT_STREQ(r.message, "You died! Returned to spawn.");
    }
    EXPECT_EQ(chooseRespawn(nullptr, diedAt, -90.0f, spawn).place, spawn);

    World noRuins{WorldThreads::None};
    noRuins.config.blackSanctuaryRarity = 0;  // no such ruins, never a division by zero
    EXPECT_EQ(chooseRespawn(&noRuins, diedAt, -61.0f, spawn).place, spawn);

    World drowned{WorldThreads::None};  // every ruin's column at or under the water
    drowned.config.blackSanctuaryRarity = 50;
    // Higher than any ruin's surface, so no candidate ever passes. The search has to give up by
    // itself and fall back to the spawn point.
    drowned.config.waterLevel = 100000;
    const RespawnChoice r = chooseRespawn(&drowned, diedAt, -61.0f, spawn);
    EXPECT_EQ(r.place, spawn);
    EXPECT_STREQ(r.message, "You died! Returned to spawn.");
}

TEST(Respawn, DefaultWorldSendsADarkPlayerToTheKnownNearestBlackRuin) {
    // Seed 1337, 1 in 15625: the nearest black ruin (26, -48) has its surface
    // at exactly water level + 4 (100), which counts as flooded; the next,
    // (-49, 62), stands at 108.
    World w{WorldThreads::None};
    int surface = 0;
    w.sampleSurfaceFast(26 * 16 + 8, -48 * 16 + 8, &surface);
    // Pins the edge case: the surface must be strictly above water level + 4, so 100 is refused
    // and the farther ruin wins.
    ASSERT_EQ(surface, w.config.waterLevel + 4);
    const RespawnChoice r = chooseRespawn(&w, {0.5f, 90.0f, 0.5f}, -61.0f, g_spawnPoint);
    w.sampleSurfaceFast(-49 * 16 + 8, 62 * 16 + 8, &surface);
    // With surface 108 this is (-775.5, 111, 1000.5).
    EXPECT_EQ(r.place, glm::vec3(-49 * 16 + 8.5f, surface + 3.0f, 62 * 16 + 8.5f));
    EXPECT_STREQ(r.message, "You died! Reclaimed by the Shadows.");
}

// The marker replaces the block under the feet, so feet at 65 mean cell 64. Coordinates round
// down: -2.3 becomes -3 and -5.7 becomes -6, where a plain cast would give -2 and -5.
TEST(GraveMarker, LandsOnTheFloorCellAlsoAtNegativeCoordinates) {
    World w{WorldThreads::None};
    const struct {
        glm::vec3 feet;
        glm::ivec3 cell;
    } cases[] = {
        {{-2.3f, 65.0f, -5.7f}, {-3, 64, -6}},
        {{2.3f, 65.0f, 5.7f}, {2, 64, 5}},
        {{-0.5f, 65.0f, 0.5f}, {-1, 64, 0}},
    };
    for (auto& c : cases) {
        poke(w, c.cell.x, c.cell.y, c.cell.z, B_STONE);
        EXPECT_TRUE(placeGraveMarker(w, c.feet));
        EXPECT_EQ(w.getBlock(c.cell.x, c.cell.y, c.cell.z), B_GRAVE_MARKER);
    }
    // Truncation's neighbour cell at (-2, 64, -5) is untouched.
    EXPECT_EQ(w.getBlock(-2, 64, -5), B_AIR);
}

// The floor cell holds a chest that must not be overwritten, so the marker moves up one, into the
// cell of the feet.
TEST(GraveMarker, BesideAChestTheChestStaysAndTheMarkerGoesAbove) {
    World w{WorldThreads::None};
    poke(w, -4, 64, 7, B_CHEST);
    EXPECT_TRUE(placeGraveMarker(w, {-3.5f, 65.0f, 7.5f}));
    EXPECT_EQ(w.getBlock(-4, 64, 7), B_CHEST);
    EXPECT_EQ(w.getBlock(-4, 65, 7), B_GRAVE_MARKER);
}

TEST_F(DeathScene, ADeathInAWorldLeavesAGraveWhereThePlayerFell) {
    World w{WorldThreads::None};
    poke(w, -8, 69, 4, B_DIRT);
    // The grave has to use this position before the camera is moved to the spawn point. Feet at
    // (-7.2, 70, 4.9) stand on block (-8, 69, 4).
    cam.position = {-7.2f, 70.0f, 4.9f};
    player.hp = 0.0f;
    deathAndRespawn(0.016f, &player, &cam, &w);
    EXPECT_EQ(w.getBlock(-8, 69, 4), B_GRAVE_MARKER);
    EXPECT_EQ(cam.position, g_spawnPoint);
}

}  // namespace
