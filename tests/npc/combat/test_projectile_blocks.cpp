/*
 * Checks what a projectile does to the cell it strikes: depending on its type number it leaves
 * lava, ice or a carried block, carves a hole or starts a tornado. Most tests build the projectile
 * by hand and pass it to projectileBlockEffect with the struck cell; the first goes through
 * stepProjectiles and the hook the fixture installs. Timed changes wait in the world until
 * tickWorldModifiers has been given enough seconds. Permissions and weather live in singletons
 * that the tests set up themselves.
 */
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "environment/weather/weather_system.h"
#include "core/game_globals.h"
#include "guilds/group_perms.h"
#include "environment/combat/projectile_blocks.h"

namespace {

constexpr int PROJECTILE_BLOCKS_Y = InteractGame::FLOOR_Y;

struct BlockShots : CombatGame {
    void SetUp() override {
        CombatGame::SetUp();
        // This must follow the base SetUp, which replaces g_projectileHooks with a fresh set.
        // Without it the shot in the stepped test would not reach the block effect.
        g_projectileHooks.blockEffect = projectileBlockEffect;
        world.worldModifiers.clear();
    }
    BlockType at(int x, int y, int z) { return world.getBlock(x, y, z); }
    void set(int x, int y, int z, BlockType b) { poke(world, x, y, z, b); }
    // A projectile of the type at the cell's centre, flying with vel.
    void hit(glm::ivec3 c, ProjType type, glm::vec3 vel = {0.0f, -10.0f, 0.0f}, float damage = 10.0f) {
        Projectile p;
        p.pos = glm::vec3(c) + glm::vec3(0.5f);
        p.vel = vel;
        p.type = type;
        p.damage = damage;
        projectileBlockEffect(p, c);
    }
};

TEST_F(BlockShots, FireLeavesLavaThatCoolsToObsidianAndThroughTheStepToo) {
    // Fired down from above through the real projectile step.
    ASSERT_TRUE(spawnProjectile(glm::vec3(4.5f, PROJECTILE_BLOCKS_Y + 3.0f, 4.5f), glm::vec3(0.0f, -1.0f, 0.0f), 1, 20.0f, 5.0f, 1.0f));
    // The loop ends once the projectile is used up; the limit of 30 steps, 0.6 s in all, keeps a
    // shot that never lands from hanging the test.
    for (int i = 0; i < 30 && !g_projectiles.empty(); ++i) stepProjectiles(g_projectiles, 0.02f, &world, &npcs);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y, 4), B_LAVA);
    // The ticks add up: still lava at 9 s, obsidian at 10.5 s, so the change falls between the
    // two.
    world.tickWorldModifiers(9.0f);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y, 4), B_LAVA);
    world.tickWorldModifiers(1.5f);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y, 4), B_OBSIDIAN);
    // The fire lit above the lava is gone after its 3 s.
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y + 1, 4), B_AIR);
}

TEST_F(BlockShots, FrostFreezesTheLakeAndRaisesAPillarThatMelts) {
    // The lake is 7 x 5 x 7, wider than the frozen box on every side and taller above it, so water
    // must remain around the ice.
    for (int x = 8; x <= 14; ++x)
        for (int z = 8; z <= 14; ++z)
            for (int y = PROJECTILE_BLOCKS_Y - 2; y <= PROJECTILE_BLOCKS_Y + 2; ++y) set(x, y, z, B_WATER);
    set(11, PROJECTILE_BLOCKS_Y - 2, 11, B_STONE);  // the lake bed under the shot
    rolls.clear();
    hit({11, PROJECTILE_BLOCKS_Y - 2, 11}, 2);
    int ice = 0, water = 0;
    // The comparison adds 1 or 0, so the stone bed cell counts toward neither total.
    for (int x = 8; x <= 14; ++x)
        for (int z = 8; z <= 14; ++z)
            for (int y = PROJECTILE_BLOCKS_Y - 2; y <= PROJECTILE_BLOCKS_Y + 2; ++y) (at(x, y, z) == B_ICE ? ice : water) += at(x, y, z) != B_STONE;
    // The 5 x 3 x 5 box around the bed cell (rows PROJECTILE_BLOCKS_Y-3..PROJECTILE_BLOCKS_Y-1), the bed itself stone.
    EXPECT_EQ(ice, 5 * 2 * 5 - 1);
    // This cell is a corner of the box, 2 across, 1 up and 2 deep from the bed, so the frozen
    // shape is not rounded off. The next cell is 3 across and stays water.
    EXPECT_EQ(at(9, PROJECTILE_BLOCKS_Y - 1, 9), B_ICE);
    EXPECT_EQ(at(8, PROJECTILE_BLOCKS_Y - 1, 11), B_WATER);
    EXPECT_EQ(at(11, PROJECTILE_BLOCKS_Y, 11), B_WATER);  // j = 2 is outside the box

    // Into dry ground: a pillar of 1 to 3 ice blocks that melts after 30 s.
    hit({4, PROJECTILE_BLOCKS_Y, 4}, 2);
    // Counting may go up to 4, one more than allowed, so that a pillar that is too tall fails the
    // upper limit instead of being cut off at 3.
    int pillar = 0;
    while (pillar < 4 && at(4, PROJECTILE_BLOCKS_Y + 1 + pillar, 4) == B_ICE) ++pillar;
    EXPECT_GE(pillar, 1);
    EXPECT_LE(pillar, 3);
    world.tickWorldModifiers(29.0f);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y + 1, 4), B_ICE);
    world.tickWorldModifiers(1.5f);
    // All three possible heights are checked, since the pillar's height is only known as a range.
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y + m, 4), B_AIR);
}

TEST_F(BlockShots, AThrownBlockLandsOnTheFaceTowardTheShooter) {
    Projectile p;
    p.type = 7;
    p.carriedBlock = B_GLASS;
    p.pos = glm::vec3(4.5f, PROJECTILE_BLOCKS_Y + 0.5f, 4.5f);
    // Flying straight down, the shot meets the top face, so the glass belongs one cell above the
    // struck one.
    p.vel = glm::vec3(0.0f, -10.0f, 0.0f);
    projectileBlockEffect(p, {4, PROJECTILE_BLOCKS_Y, 4});
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y + 1, 4), B_GLASS);
    // Diagonal, equal x and y speed: the x face wins the tie.
    set(8, PROJECTILE_BLOCKS_Y + 1, 8, B_STONE);
    // Moving toward +x, the shooter's side is x - 1: striking x = 8 lays the glass at x = 7, and
    // the cell above stays empty.
    p.vel = glm::vec3(7.0f, -7.0f, 0.0f);
    projectileBlockEffect(p, {8, PROJECTILE_BLOCKS_Y + 1, 8});
    EXPECT_EQ(at(7, PROJECTILE_BLOCKS_Y + 1, 8), B_GLASS);
    EXPECT_EQ(at(8, PROJECTILE_BLOCKS_Y + 2, 8), B_AIR);
    // Nothing carried, nothing laid.
    set(12, PROJECTILE_BLOCKS_Y + 1, 12, B_STONE);
    // The velocity is still the diagonal one, so a block laid by mistake would land at x = 11, the
    // cell checked below.
    p.carriedBlock = 0;
    projectileBlockEffect(p, {12, PROJECTILE_BLOCKS_Y + 1, 12});
    EXPECT_EQ(at(11, PROJECTILE_BLOCKS_Y + 1, 12), B_AIR);
}

TEST_F(BlockShots, TheBlastsCarveOnlyWhatTheyMay) {
    // Five layers of stone under the floor give the blast known material beyond its reach, down to
    // the cell at depth 4 that must survive.
    for (int y = PROJECTILE_BLOCKS_Y - 5; y < PROJECTILE_BLOCKS_Y; ++y)
        for (int x = 0; x <= 8; ++x)
            for (int z = 0; z <= 8; ++z) set(x, y, z, B_STONE);
    set(4, PROJECTILE_BLOCKS_Y - 1, 4, B_WATER);
    set(5, PROJECTILE_BLOCKS_Y - 1, 4, B_LAVA);
    set(4, PROJECTILE_BLOCKS_Y - 1, 5, B_FOUNDATION);
    set(3, PROJECTILE_BLOCKS_Y - 1, 4, B_DIRT);
    // The sheep stand 2 and 4.5 blocks from the blast along z. The near one loses the full 10
    // damage, from 50 to 40, with no falloff, and the far one loses nothing.
    const NpcId near = add(MobKind::Sheep, glm::vec3(4.5f, PROJECTILE_BLOCKS_Y + 1.0f, 6.5f), 50.0f).id;
    const NpcId far = add(MobKind::Sheep, glm::vec3(4.5f, PROJECTILE_BLOCKS_Y + 1.0f, 9.0f), 50.0f).id;
    hit({4, PROJECTILE_BLOCKS_Y, 4}, 8);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y, 4), B_AIR);
    // The dirt lies as far from the centre as the lava and the foundation, one cell down and one
    // sideways, so what survives is decided by block type and not by distance.
    EXPECT_EQ(at(3, PROJECTILE_BLOCKS_Y - 1, 4), B_AIR);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y - 3, 4), B_AIR);   // radius 3 straight down
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y - 4, 4), B_STONE);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y - 1, 4), B_WATER);
    EXPECT_EQ(at(5, PROJECTILE_BLOCKS_Y - 1, 4), B_LAVA);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y - 1, 5), B_FOUNDATION);
    EXPECT_FLOAT_EQ(byId(near).hp, 40.0f);
    EXPECT_FLOAT_EQ(byId(far).hp, 50.0f);

    // Type 9 strips soil and plants and leaves stone and ore.
    set(20, PROJECTILE_BLOCKS_Y + 1, 20, B_DIRT);
    set(21, PROJECTILE_BLOCKS_Y + 1, 20, B_GRASS);
    set(20, PROJECTILE_BLOCKS_Y + 1, 21, B_TALL_GRASS);
    set(19, PROJECTILE_BLOCKS_Y + 1, 20, B_SNOW);
    set(20, PROJECTILE_BLOCKS_Y + 2, 20, B_GRAVEL);
    set(22, PROJECTILE_BLOCKS_Y + 1, 20, B_COAL_ORE);
    // The stripped cells are the struck one and four direct neighbours. The floor stone below is a
    // direct neighbour too, so it stays because of its type.
    hit({20, PROJECTILE_BLOCKS_Y + 1, 20}, 9);
    for (glm::ivec3 c : {glm::ivec3(20, PROJECTILE_BLOCKS_Y + 1, 20), glm::ivec3(21, PROJECTILE_BLOCKS_Y + 1, 20), glm::ivec3(20, PROJECTILE_BLOCKS_Y + 1, 21),
                         glm::ivec3(19, PROJECTILE_BLOCKS_Y + 1, 20), glm::ivec3(20, PROJECTILE_BLOCKS_Y + 2, 20)})
        EXPECT_EQ(at(c.x, c.y, c.z), B_AIR);
    EXPECT_EQ(at(22, PROJECTILE_BLOCKS_Y + 1, 20), B_COAL_ORE);
    EXPECT_EQ(at(20, PROJECTILE_BLOCKS_Y, 20), B_STONE);
}

TEST_F(BlockShots, BlastsSpareClaimsAndChestsAndTellThePeers) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    // The claim starts at x = 6, while a radius of 3 around x = 4 reaches x = 7, so the blast
    // overlaps two columns that it must leave whole.
    gp.addRegion("home_Ann", {6, 0, -10}, {20, 100, 10}, "Ann's Home");
    set(3, PROJECTILE_BLOCKS_Y + 1, 4, B_CHEST);
    hit({4, PROJECTILE_BLOCKS_Y, 4}, 8);
    EXPECT_EQ(at(4, PROJECTILE_BLOCKS_Y, 4), B_AIR);
    // The chest is well inside the radius and outside the claim, so only its block type can spare
    // it.
    EXPECT_EQ(at(3, PROJECTILE_BLOCKS_Y + 1, 4), B_CHEST);
    for (int x = 6; x <= 7; ++x)
        for (int z = 2; z <= 6; ++z) EXPECT_EQ(at(x, PROJECTILE_BLOCKS_Y, z), B_STONE) << x << "," << z;
    EXPECT_FALSE(packets.empty());
    // The transmuting bolt on a claimed cell changes nothing either.
    hit({6, PROJECTILE_BLOCKS_Y, 4}, 3);
    EXPECT_EQ(at(6, PROJECTILE_BLOCKS_Y, 4), B_STONE);
}

// Another player's bolt changes blocks in its shooter's name: where Ann may
// build, her own bolt carves and Kim's, arriving here, does not.
TEST_F(BlockShots, ARemoteBoltActsInItsShootersName) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    gp.addRegion("home_Ann", {0, 0, 0}, {40, 100, 40}, "Ann's Home");
    // The name is global and is put back on the last line. The checks in between use EXPECT, which
    // carries on after a failure; an ASSERT there could leave the function before the name is
    // restored.
    const std::string before = g_localUsername;
    g_localUsername = "Ann";
    for (const char* owner : {"Kim", ""}) {
        SCOPED_TRACE(owner);
        set(10, PROJECTILE_BLOCKS_Y, 10, B_STONE);
        Projectile p;
        p.type = 8;
        p.pos = glm::vec3(10.5f, PROJECTILE_BLOCKS_Y + 0.5f, 10.5f);
        p.vel = glm::vec3(0.0f, -10.0f, 0.0f);
        p.owner = owner;
        projectileBlockEffect(p, {10, PROJECTILE_BLOCKS_Y, 10});
        // A named owner must leave the stone in place, while a shot without an owner acts as the
        // local player, Ann, and carves it. The stone is laid again each round, so the rounds do
        // not affect each other.
        EXPECT_EQ(at(10, PROJECTILE_BLOCKS_Y, 10), *owner ? B_STONE : B_AIR);
    }
    // Spells cast here afterwards are the local player's again.
    EXPECT_EQ(spellEditRequest().actor, "Ann");
    g_localUsername = before;
}

TEST_F(BlockShots, AFourthTornadoReplacesTheOldest) {
    WeatherSystem* weather = WeatherSystem::get();
    weather->tornados.clear();
    for (int i = 0; i < 4; ++i) {
        Projectile p;
        p.type = 10;
        // The x positions 0, 10, 20 and 30 mark the order of creation, so finding no tornado at x
        // = 0 shows that the first one made way for the fourth.
        p.pos = glm::vec3(10.0f * i, PROJECTILE_BLOCKS_Y + 1.0f, 0.0f);
        projectileBlockEffect(p, {10 * i, PROJECTILE_BLOCKS_Y, 0});
    }
    ASSERT_EQ(weather->tornados.size(), 3u);
    for (const Tornado& t : weather->tornados) EXPECT_NE(t.pos.x, 0.0f);
    weather->tornados.clear();
}

}  // namespace
