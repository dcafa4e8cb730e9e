/*
 * Runs the bird and dungeon spawn passes on hand-built ground and checks where the new NPCs stand,
 * how many may exist and when the passes run. Most tests call a pass directly and then read the
 * manager's list and timers; the last goes through the manager's update. The fixture's scene turns
 * local coordinates into world ones, so each test runs once plain and once mirrored to negative x
 * and z.
 */
#include <cmath>

#include "spawn_fixture.h"

namespace {

struct BirdDungeon : SpawnWorld {
    int draws = 0;
    // Counts the rolls the spawners take, still drawing from the generator.
    void countDraws() {
        scriptNpcRand([this] {
            ++draws;
            // The mask drops the top bit, so the cast to int cannot give a negative roll.
            return static_cast<int>(rng()() & 0x7FFFFFFF);
        });
    }
    void birds(int n) {
        for (int i = 0; i < n; ++i) add(i % 2 ? MobKind::Crow : MobKind::Bird, s.pt(0.5f, TOP + 1.0f, 0.5f));
    }
    void undead(MobKind kind, int n) {
        for (int i = 0; i < n; ++i) add(kind, s.pt(0.5f, TOP + 1.0f, 0.5f));
    }
};

// Only the highest block of a column decides: leaves at 70 give a perch at 71, and leaves with
// stone above them give -1 unless more leaves top the stone.
TEST_P(BirdDungeon, PerchesOnFreeLeafTops) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, BlockType>> column;  // height, block
        int perch;
    };
    const Case cases[] = {
        {"bare", {}, -1},
        {"crown", {{70, B_LEAVES}, {69, B_WOOD}}, 71},
        {"top of the world", {{254, B_OAK_LEAVES}, {100, B_LEAVES}}, 255},
        {"overhang", {{100, B_LEAVES}, {101, B_STONE}}, -1},
        {"under an overhang of leaves", {{100, B_LEAVES}, {101, B_STONE}, {120, B_CLUSTER_LEAVES}}, 121},
        {"dark oak is no perch", {{80, B_DARK_OAK_LEAVES}}, -1},
        {"chocobean is no perch", {{80, B_CHOCOBEAN_LEAVES}}, -1},
        {"too low", {{19, B_LEAVES}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [y, b] : c.column) s.set(5, y, 5, b);
        // The perch lookup takes world coordinates, which differ from the local 5, 5 in the
        // mirrored run.
        const glm::ivec3 cell = s.at(5, 0, 5);
        EXPECT_EQ(MobSpawner::perchHeight(world, cell.x, cell.z), c.perch);
        s.fill(5, 0, 5, 5, 255, 5, B_AIR);
    }
}

// Nothing is built here, so each attempt fails after two rolls: 10 birds present leave room for 20
// attempts, 11 for one and 12 for none. Birds and crows are counted together.
TEST_P(BirdDungeon, BirdsCountTheirKindBeforeTrying) {
    struct Case {
        int present;
        int draws;  // two per attempt that finds no perch
    };
    for (const Case c : {Case{10, 40}, Case{11, 2}, Case{12, 0}}) {
        SCOPED_TRACE(c.present);
        clear();
        birds(c.present);
        draws = 0;
        countDraws();
        // The timer ends at exactly 4, so the overshoot of half a second is not carried over.
        m.birdSpawnTimer = -0.5f;
        MobSpawner::birdPass(m, world, eye());
        scriptNpcRand(nullptr);
        EXPECT_EQ(draws, c.draws);
        EXPECT_FLOAT_EQ(m.birdSpawnTimer, 4.0f);
        EXPECT_EQ(m.npcs.size(), static_cast<size_t>(c.present));
    }
}

TEST_P(BirdDungeon, BirdsPerchOnACanopyAwayFromThePlayer) {
    surface(B_LEAVES, 80);
    birds(10);
    MobSpawner::birdPass(m, world, eye());
    ASSERT_GT(m.npcs.size(), 20u);  // most of the 20 attempts find the canopy
    int crows = 0;
    // The first ten are the birds placed by hand, which stand close to the player and would fail
    // the checks.
    for (size_t i = 10; i < m.npcs.size(); ++i) {
        const NPC& n = m.npcs[i];
        ASSERT_TRUE(n.kind == MobKind::Bird || n.kind == MobKind::Crow);
        crows += n.kind == MobKind::Crow;
        const glm::vec3 d = n.pos - eye();
        // At least 24 blocks from the eye, height included: the canopy is 18.4 above it, so a bird
        // must be some 15.4 away horizontally.
        EXPECT_GE(glm::dot(d, d), 576.0f);
        EXPECT_FLOAT_EQ(s.local(n.pos).y, 81.0f);
        EXPECT_FLOAT_EQ(n.perchHeight, 81.3f);
        EXPECT_EQ(n.state, Idle);
        EXPECT_GE(n.stateTimer, 5.0f);
        EXPECT_LE(n.stateTimer, 20.0f);
        // The cell's centre.
        EXPECT_FLOAT_EQ(n.pos.x - std::floor(n.pos.x), 0.5f);
    }
    EXPECT_LT(crows, static_cast<int>(m.npcs.size()) - 10);
}

TEST_P(BirdDungeon, DungeonFloorsBelowThePlayer) {
    // The player stands on a brick floor at 40 over the -x half; beyond it a
    // floor 25 below, and farther out one 35 below, out of reach.
    const int floorY = 40;
    s.fill(-R, floorY, -R, -1, floorY, R, B_DUNGEON_BRICK);
    s.fill(0, floorY - 25, -R, 8, floorY - 25, R, B_DUNGEON_BRICK);
    // This floor starts 19.5 blocks from the player in x, inside the spawn ring, so only its depth
    // can rule it out.
    s.fill(9, floorY - 35, -R, R, floorY - 35, R, B_DUNGEON_BRICK);
    const glm::vec3 player = s.pt(-10.5f, floorY + 2.6f, 0.5f);
    int upper = 0, lower = 0;
    for (int pass = 0; pass < 10; ++pass) {
        MobSpawner::dungeonPass(m, world, player);
        EXPECT_FLOAT_EQ(m.dungeonSpawnTimer, 8.0f);
        for (const NPC& n : m.npcs) {
            // NPCs owned by another NPC are skipped, as they need not keep to the two kinds or the
            // distances checked here.
            if (npcFromOwner(n.owner) != NO_NPC) continue;
            ASSERT_TRUE(n.kind == MobKind::Skeleton || n.kind == MobKind::Goblin);
            const glm::vec3 l = s.local(n.pos);
            const glm::vec3 d = n.pos - player;
            const float r = std::sqrt(d.x * d.x + d.z * d.z);
            EXPECT_GE(r, 6.0f - 1.5f);
            EXPECT_LE(r, 28.01f + 1.5f);
            if (l.y == floorY + 1.0f) ++upper;
            else if (l.y == floorY - 24.0f) ++lower;
            else ADD_FAILURE() << "stands at " << l.y;
        }
        // Emptying the list keeps the counts of undead from filling up and stopping the later
        // passes.
        clear();
    }
    // Without these two, passes that spawned nothing would satisfy the test.
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
}

// The brick lies 20 below the stone, nearer than the floor 25 below that the previous test
// reaches, so it is the stone that stops the spawns and not the depth.
TEST_P(BirdDungeon, StoneCeilingHidesTheDungeon) {
    s.fill(-R, 40, -R, R, 40, R, B_DUNGEON_BRICK);
    surface(B_STONE);
    for (int pass = 0; pass < 5; ++pass) MobSpawner::dungeonPass(m, world, eye());
    EXPECT_TRUE(m.npcs.empty());
}

// Twelve of a kind is full. With one kind full the passes bring the other, and with both full they
// bring none.
TEST_P(BirdDungeon, FullUndeadCountsChangeTheKind) {
    s.fill(-R, TOP, -R, R, TOP, R, B_DUNGEON_BRICK);
    struct Case {
        int skeletons, goblins;
        bool skeletonsSpawn, goblinsSpawn;
    };
    for (const Case c : {Case{12, 3, false, true}, Case{3, 12, true, false}, Case{12, 12, false, false}}) {
        SCOPED_TRACE(c.skeletons * 100 + c.goblins);
        clear();
        undead(MobKind::Skeleton, c.skeletons);
        undead(MobKind::Goblin, c.goblins);
        const size_t before = m.npcs.size();
        for (int pass = 0; pass < 3; ++pass) MobSpawner::dungeonPass(m, world, eye());
        int skel = 0, gob = 0;
        for (size_t i = before; i < m.npcs.size(); ++i) {
            skel += m.npcs[i].kind == MobKind::Skeleton;
            gob += m.npcs[i].kind == MobKind::Goblin;
        }
        EXPECT_EQ(skel > 0, c.skeletonsSpawn);
        EXPECT_EQ(gob > 0, c.goblinsSpawn);
    }
}

// The first update finds spawnTimer run out and takes a turn, in which the step of about 0.067 s
// uses up the 0.05 s on the other two timers. The second only counts spawnTimer down from 1.5 and
// leaves the bird timer at 4.
TEST_P(BirdDungeon, TimersRunOnlyInNaturalTurns) {
    spawningStepsOn();
    surface(B_STONE);  // no key, no perch, no dungeon: the passes spawn nothing
    m.spawnTimer = 0.0f;
    m.birdSpawnTimer = 0.05f;
    m.dungeonSpawnTimer = 0.05f;
    const float dt = 1.0f / 15.0f;
    m.update(dt, world, eye(), DOWN);
    EXPECT_FLOAT_EQ(m.birdSpawnTimer, 4.0f);
    EXPECT_FLOAT_EQ(m.dungeonSpawnTimer, 8.0f);
    m.update(dt, world, eye(), DOWN);  // spawnTimer 1.5 - dt: no turn
    EXPECT_FLOAT_EQ(m.birdSpawnTimer, 4.0f);
    EXPECT_FLOAT_EQ(m.spawnTimer, 1.5f - dt);
}

INSTANTIATE_TEST_SUITE_P(BothSides, BirdDungeon, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mirrored" : "Plain"; });

}  // namespace
