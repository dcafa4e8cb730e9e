/*
 * Steps the per-frame rules of dungeon puzzles and traps in a small world, with the player placed
 * by hand. A typical test registers a record, puts blocks where the record points, moves the
 * camera and runs frames, then reads the outcome from blocks, health, notices and the record
 * itself. The rules find the player and camera through global pointers, which the fixture sets
 * before and clears after a test. Puzzle records are read under the world's registration mutex,
 * because the last test registers them from other threads while frames run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/dungeons/dungeon_rules.h"
#include "items/upkeep/conditions.h"
#include "items/player.h"
#include "npc/projectiles/projectile.h"
#include "support/world_fixture.h"

namespace {

// Stone ground with its top at y 64 over chunks -1..1, the player walking on
// it, and no record registered.
struct DungeonStep : ::testing::Test {
    World w{WorldThreads::None};
    Camera cam;
    Player player;

    // At 16 blocks to a chunk, chunks -1 to 1 span -16 to 31, the range the stone loop fills.
    // Timers and notices are global and outlive a test, so they are reset here as well.
    void SetUp() override {
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
        for (int x = -16; x < 32; ++x)
            for (int z = -16; z < 32; ++z) poke(w, x, 64, z, B_STONE);
        cam.walking = true;
        standAt(0, 0);
        player.hp = player.maxHp = 100.0f;
        g_camera = &cam;
        g_player = &player;
        g_questNotifs.clear();
        g_projectiles.clear();
        resetDungeonStepState();
        resetConditions();
    }
    void TearDown() override {
        // Both pointers lead into the fixture, which is destroyed after this, so they must not
        // outlast it.
        g_camera = nullptr;
        g_player = nullptr;
        g_questNotifs.clear();
        g_projectiles.clear();
    }
    // Feet on the ground, in the middle of column (x, z).
    void standAt(int x, int z) { cam.position = {x + 0.5f, 65.0f, z + 0.5f}; }
    // Frames of the dungeon rules, then the player's timers (the poison).
    void frames(int n, float dt = 0.05f) {
        // At the default step 20 frames make one second. Traps act before the conditions tick, so
        // poison given in a frame already loses that frame's 0.05 s when the test looks at it.
        for (int i = 0; i < n; ++i) {
            dungeonsAndTrapsStep(w, dt);
            playerConditions(dt, &player, &cam, nullptr, nullptr, w.config.waterLevel);
        }
    }
    int noticesWith(const std::string& text) const {
        int n = 0;
        for (const QuestNotif& q : g_questNotifs) n += q.text == text;
        return n;
    }
    BlockType at(glm::ivec3 p) { return w.getBlock(p.x, p.y, p.z); }
};

TEST_F(DungeonStep, PlatesPressInOrderSpringBackAndPayTheTopReward) {
    DungeonPuzzle p;
    p.count = 3;
    const glm::ivec3 plates[3] = {{2, 64, 2}, {4, 64, 2}, {6, 64, 2}};
    for (int i = 0; i < 3; ++i) {
        p.plates[i] = plates[i];
        poke(w, plates[i].x, plates[i].y, plates[i].z, B_PRESSURE_PLATE);
    }
    // The order holds plate indices: first plate 2 at x 6, then plate 0 at x 2, then plate 1 at x
    // 4. Standing at x 2 first is therefore the wrong start, though that plate is the second one
    // due.
    p.order[0] = 2, p.order[1] = 0, p.order[2] = 1;
    p.gate = {8, 65, 2};
    for (int k = 0; k < 3; ++k) poke(w, 8, 65 + k, 2, B_STONE);
    p.chest = {8, 65, 4};
    p.tier = 7;
    const uint64_t key = puzzleKey(2, 64, 2);
    w.registerDungeonPuzzle(key, p);
    // Takes the mutex itself and returns a copy, so a caller must not already hold the lock:
    // std::mutex is not recursive.
    auto progress = [&] {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        return w.dungeonPuzzles.at(key).progress;
    };

    standAt(2, 2);  // a plate, but not the first one
    frames(5);
    EXPECT_EQ(at(plates[0]), B_PRESSURE_PLATE);
    EXPECT_EQ(progress(), 0);

    standAt(6, 2);  // the first plate, stood on for a while: pressed once
    frames(10);
    EXPECT_EQ(at(plates[2]), B_PRESSURE_PLATE_DOWN);
    EXPECT_EQ(progress(), 1);

    standAt(0, 0);  // stepping off: it springs back, the progress stays
    frames(2);
    EXPECT_EQ(at(plates[2]), B_PRESSURE_PLATE);
    EXPECT_EQ(progress(), 1);
    EXPECT_EQ(noticesWith("Puzzle Solved! The gate opens..."), 0);

    // The same plate that was refused at the start now counts, because progress stands at 1. The
    // jump straight to x 4 then presses the last one with no other plate touched on the way.
    standAt(2, 2);
    frames(2);
    standAt(4, 2);
    frames(3);
    {
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        EXPECT_TRUE(w.dungeonPuzzles.at(key).solved);
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.getBlock(8, 65 + k, 2), B_AIR) << k;
    EXPECT_EQ(at(p.chest), B_CHEST);
    ChestContents* c = w.findChest(p.chest);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)[0].block, B_ADAMANTITE_ORE);  // tier 7 pays the tier-2 reward
    EXPECT_EQ((*c)[0].count, 2);
    EXPECT_EQ((*c)[3].item, IT_LEGENDARY_WAND);
    EXPECT_EQ((*c)[4].item, IT_COIN);
    EXPECT_EQ((*c)[4].count, 200);
    EXPECT_EQ(noticesWith("Puzzle Solved! The gate opens..."), 1);
    EXPECT_FALSE(g_confetti.empty());
}

TEST_F(DungeonStep, RewardChestNeverCoversAnotherBlockEntity) {
    DungeonPuzzle p;
    p.count = 1;
    p.plates[0] = {3, 64, 3};
    poke(w, 3, 64, 3, B_PRESSURE_PLATE);
    p.gate = {9, 65, 9};
    p.chest = {5, 65, 5};
    // The reward cell is already taken by a furnace with fuel in it. The puzzle must still count
    // as solved and announce itself, yet leave the furnace, its three coal and the chest records
    // alone.
    poke(w, 5, 65, 5, B_FURNACE);
    w.getFurnace(p.chest).fuel = {B_COAL_ORE, 3, IT_NONE};
    w.registerDungeonPuzzle(puzzleKey(3, 64, 3), p);
    standAt(3, 3);
    frames(2);
    EXPECT_EQ(noticesWith("Puzzle Solved! The gate opens..."), 1);
    EXPECT_EQ(at(p.chest), B_FURNACE);
    EXPECT_EQ(w.findChest(p.chest), nullptr);
    EXPECT_EQ(w.getFurnace(p.chest).fuel.count, 3);
}

// Two mirror rows at z 0 and z 4; a beam leaving the emitter at (0, y, 0)
// along (1, 0, 2) bounces between them, hitting x = 2, 4, 6, ... alternately
// on the far and the near row.
struct MirrorCase {
    const char* name;
    glm::ivec3 target;
    bool solved;
    size_t segments;
};

TEST_F(DungeonStep, MirrorBeamTracesAtMostNineRays) {
    // The rows are 4 apart and the beam moves 1 in x for 2 in z, so it meets a row every 2 blocks
    // of x. The ninth ray ends at x 18 on the far row: a target there is reached after reflections
    // at 2 to 16. A target at x 20 would need a tenth ray, so both cases show nine segments and
    // differ only in being solved.
    const MirrorCase cases[] = {
        {"eight reflections, then the target", {18, 70, 4}, true, 9},
        {"a ninth reflection ends the beam", {20, 70, 0}, false, 9},
    };
    for (const MirrorCase& mc : cases) {
        SCOPED_TRACE(mc.name);
        // Both cases use the same key and the same cells. The solved case leaves a finished
        // record, an open door and a chest, so all of them are set back before the next one; the
        // mirror loop also covers the old target.
        w.mirrorPuzzles.clear();
        for (int x = 1; x <= 24; ++x) {
            poke(w, x, 70, 0, B_MIRROR_BLOCK);
            poke(w, x, 70, 4, B_MIRROR_BLOCK);
        }
        poke(w, 0, 70, 0, B_STONE);  // the emitter
        poke(w, mc.target.x, mc.target.y, mc.target.z, B_BEAM_TARGET);
        for (int k = 0; k < 3; ++k) poke(w, 30, 65 + k, 10, B_STONE);
        poke(w, 30, 65, 12, B_AIR);
        {
            std::lock_guard<std::mutex> lk(w.chestMutex);
            w.chests.clear();
        }
        MirrorPuzzle m;
        m.emitter = {0, 70, 0};
        m.dir = {1.0f, 0.0f, 2.0f};
        m.door = {30, 65, 10};
        m.chest = {30, 65, 12};
        const uint64_t key = puzzleKey(0, 70, 0);
        w.registerMirrorPuzzle(key, m);
        resetDungeonStepState();
        g_questNotifs.clear();
        frames(1);
        // Held to the end of the loop body because r refers into the map; it is released before
        // the next case registers its puzzle.
        std::lock_guard<std::mutex> lk(w.registrationMutex);
        const MirrorPuzzle& r = w.mirrorPuzzles.at(key);
        EXPECT_EQ(r.solved, mc.solved);
        ASSERT_EQ(r.beam.size(), mc.segments);
        EXPECT_EQ(r.beam[0].from, glm::vec3(0.5f, 70.5f, 0.5f));
        // Segments run between cell centres: (0.5, 0.5) plus 2 in x and 4 in z gives (2.5, 4.5).
        EXPECT_EQ(r.beam[0].to, glm::vec3(2.5f, 70.5f, 4.5f));
        EXPECT_EQ(r.beam.back().to, glm::vec3(18.5f, 70.5f, 4.5f));
        EXPECT_EQ(w.getBlock(30, 66, 10), mc.solved ? B_AIR : B_STONE);
        EXPECT_EQ(w.getBlock(30, 65, 12), mc.solved ? B_CHEST : B_AIR);
        EXPECT_EQ(noticesWith("Beam aligned! The door opens..."), mc.solved ? 1 : 0);
    }
}

TEST_F(DungeonStep, MirrorBeamWithNoHitStopsAfterFortyBlocks) {
    MirrorPuzzle m;
    m.emitter = {0, 70, 0};
    poke(w, 0, 70, 0, B_STONE);
    m.dir = {0.0f, 1.0f, 0.0f};
    const uint64_t key = puzzleKey(0, 70, 0);
    w.registerMirrorPuzzle(key, m);
    frames(1);
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    const MirrorPuzzle& r = w.mirrorPuzzles.at(key);
    ASSERT_EQ(r.beam.size(), 1u);
    // Nothing lies above the emitter, so its centre at 70.5 plus 40 gives 110.5, as a single
    // segment.
    EXPECT_EQ(r.beam[0].to, glm::vec3(0.5f, 110.5f, 0.5f));
    EXPECT_FALSE(r.solved);
}

TEST_F(DungeonStep, FloodRoomAnnouncesFloodingAndSolvingOnce) {
    DungeonFloodRoom r;
    r.trigger = {2, 64, 2};
    r.roomMin = {1, 65, 1};
    r.roomMax = {5, 66, 5};
    r.exit = {6, 65, 3};
    r.chest = {5, 65, 5};
    w.registerFloodRoom(puzzleKey(2, 64, 2), r);
    standAt(2, 2);
    frames(5);
    EXPECT_EQ(noticesWith("The room floods! Swim to the top!"), 1);
    frames(80);  // two layers over 3 s: full
    // Only the height changes, to the room's top layer at y 66. The player has stayed in the
    // trigger's column all along, so the unchanged flooding count below shows that standing there
    // does not announce it again.
    cam.position.y = 66.0f;  // at the top
    frames(2);
    EXPECT_EQ(noticesWith("Flood puzzle solved! The water drains..."), 1);
    EXPECT_EQ(noticesWith("The room floods! Swim to the top!"), 1);
}

TEST_F(DungeonStep, SpikeHitsOncePerEntry) {
    TrapCell t;
    t.kind = 1;
    t.pos = {5, 65, 5};
    w.registerTrap(t);
    standAt(5, 5);
    frames(10);
    EXPECT_FLOAT_EQ(player.hp, 92.0f);
    EXPECT_EQ(noticesWith("Spike trap! -8 HP"), 1);
    // Leaving the cell arms the trap again: ten frames inside cost 8 once, and coming back costs
    // another 8, from 92 to 84.
    standAt(7, 7);
    frames(2);
    standAt(5, 5);
    frames(3);
    EXPECT_FLOAT_EQ(player.hp, 84.0f);
}

// Traps name themselves as the cause; in creative mode they neither hurt
// nor say so, nor does the poison of a vent.
TEST_F(DungeonStep, TrapsNameTheirKillAndSpareACreativePlayer) {
    for (const TrapCell& t : {TrapCell{1, {5, 65, 5}}, TrapCell{4, {10, 64, 10}}}) w.registerTrap(t);
    standAt(5, 5);
    frames(2);
    EXPECT_FLOAT_EQ(player.hp, 92.0f);
    EXPECT_EQ(deathCauseText(player.lastHurtBy), "Killed by a spike trap");

    const std::string mode = g_gameMode;
    g_gameMode = "creative";
    // Drops the notice of the survival hit, so the zero counts below speak for creative mode
    // alone.
    g_questNotifs.clear();
    standAt(7, 7);
    frames(2);
    standAt(5, 5);
    frames(3);
    standAt(10, 10);
    frames(60);
    standAt(-10, -10);
    // Six seconds away from the vent outlast the four seconds of poison a survival player would
    // carry off, so late damage would show as well.
    frames(120);
    g_gameMode = mode;
    EXPECT_FLOAT_EQ(player.hp, 92.0f);
    EXPECT_EQ(noticesWith("Spike trap! -8 HP"), 0);
    EXPECT_EQ(noticesWith("Poisoned! -1 HP"), 0);
}

TEST_F(DungeonStep, PoisonVentKeepsPoisonAtFourSecondsAndHurtsAboutFourTimes) {
    TrapCell t;
    t.kind = 4;
    t.pos = {10, 64, 10};
    w.registerTrap(t);
    standAt(10, 10);
    frames(60);  // 3 s by the vent: still nearly 4 s of poison
    EXPECT_GT(player.statusTimers[STATUS_POISON], 3.9f);
    // Taken after the three seconds at the vent, since poison may have hurt there already; the
    // range below covers just the poison carried away.
    const float before = player.hp;
    standAt(-10, -10);
    frames(120);
    EXPECT_FLOAT_EQ(player.statusTimers[STATUS_POISON], 0.0f);
    // Nearly 4 s of poison remain at about one point per second. Three or four hits fit, depending
    // on how far the damage timer had run when the player left.
    EXPECT_GE(before - player.hp, 3.0f);
    EXPECT_LE(before - player.hp, 4.0f);
    EXPECT_GE(noticesWith("Poisoned! -1 HP"), 1);

    // An antipoison buff keeps the vent harmless.
    player.buffs.push_back({BUFF_ANTIPOISON, 30.0f, 1.0f});
    standAt(10, 10);
    frames(10);
    EXPECT_FLOAT_EQ(player.statusTimers[STATUS_POISON], 0.0f);
}

TEST_F(DungeonStep, DispenserFiresEveryThreeSecondsWithinEightBlocks) {
    TrapCell near;
    near.kind = 0;
    near.pos = {0, 65, 6};
    w.registerTrap(near);
    TrapCell far;
    far.kind = 0;
    far.pos = {0, 65, 20};
    w.registerTrap(far);
    std::vector<int> fired;
    for (int i = 0; i < 200; ++i) {  // 10 s
        // A shot is seen as growth of the projectile list during one frame, and the frame's index
        // is kept to measure the gaps.
        const size_t n = g_projectiles.size();
        frames(1);
        if (g_projectiles.size() > n) fired.push_back(i);
    }
    // Ten seconds hold three shots, for instance near 3, 6 and 9 s. One shot at once and then
    // every 3 s would make four.
    ASSERT_EQ(fired.size(), 3u);
    for (size_t i = 1; i < fired.size(); ++i) EXPECT_GE((fired[i] - fired[i - 1]) * 0.05f, 3.0f - 1e-3f);
    // Aimed from the cell's centre at the player.
    EXPECT_LT(g_projectiles[0].pos.z, 6.5f);
}

TEST_F(DungeonStep, LavaDrainPoursOnlyIntoItsOwnCell) {
    TrapCell capped;
    capped.kind = 3;
    capped.pos = {12, 64, 12};
    poke(w, 12, 65, 12, B_STONE);
    w.registerTrap(capped);
    TrapCell open;
    open.kind = 3;
    open.pos = {20, 64, 20};
    w.registerTrap(open);
    standAt(20, 18);
    // The box takes in both drains and several blocks around them, so lava that spreads sideways
    // or downwards is counted too.
    auto lavaCells = [&] {
        int n = 0;
        for (int x = 8; x < 28; ++x)
            for (int y = 60; y < 72; ++y)
                for (int z = 8; z < 28; ++z) n += w.getBlock(x, y, z) == B_LAVA;
        return n;
    };
    for (int i = 0; i < 1240; ++i) {  // 62 s, the lava simulation running
        frames(1);
        w.updateLava();
        // A fatal check stops at the first bad frame and prints its index, instead of repeating
        // the failure for the rest of the run.
        ASSERT_LE(lavaCells(), 1) << i;
        ASSERT_NE(w.getBlock(12, 65, 12), B_LAVA);
    }
    // Pours begin at 0, 8, 16 and so on up to 56 s, which makes eight within 62 s.
    EXPECT_EQ(noticesWith("Lava drain activated!"), 8) << "one per pour of the 8-s cycle";
    // 62 s is 6 s into the cycle, its dry half: nothing at all.
    EXPECT_EQ(lavaCells(), 0);
    frames(60);  // 65 s: pouring again, into its own cell
    EXPECT_EQ(w.getBlock(20, 65, 20), B_LAVA);
    EXPECT_EQ(lavaCells(), 1);
}

}  // namespace

namespace {

// Generation threads register traps and puzzles (holding no chunk here)
// while the frame walks, acts on and writes back the records.
TEST_F(DungeonStep, RecordsRegisteredWhileTheFrameRuns) {
    std::atomic<bool> go{false};
    std::atomic<int> running{2};
    std::vector<std::thread> gen;
    // The thread takes g by value, because the loop variable changes and is gone while the thread
    // still runs.
    for (int g = 0; g < 2; ++g)
        gen.emplace_back([&, g] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 400; ++i) {
                std::this_thread::yield();  // spread over many frames
                TrapCell t;
                t.kind = i % 5;
                // No two traps share a cell: x follows i % 30, z moves on every 30 steps, and y
                // tells the threads apart. The puzzle keys differ in the same way by i and g,
                // which is why 800 of each are expected.
                t.pos = {-15 + i % 30, 66 + g, -15 + (i / 30) % 30};
                t.dir = {1, 0, 0};
                w.registerTrap(t);
                DungeonPuzzle p;
                p.count = 2;
                p.plates[0] = {i % 30, 64, g};
                w.registerDungeonPuzzle(puzzleKey(i, 80 + g, 0), p);
                MirrorPuzzle m;
                m.emitter = {i % 30, 90, g * 5};
                m.dir = {1.0f, 0.0f, 0.0f};
                w.registerMirrorPuzzle(puzzleKey(i, 90 + g, 0), m);
            }
            // Lowered only after the thread's last registration, so the frame loop cannot end
            // while records are still arriving.
            --running;
        });
    go = true;
    // Frames run for as long as the threads register, and 200 at least.
    for (int i = 0; i < 200 || running.load() > 0; ++i) {
        standAt(i % 30 - 15, (i / 7) % 30 - 15);
        frames(1);
    }
    for (std::thread& t : gen) t.join();
    // Mirrors registered after the last frame of the loop have no beam yet; these frames trace
    // them before the check that every beam has a segment.
    frames(2);
    std::lock_guard<std::mutex> lk(w.registrationMutex);
    EXPECT_EQ(w.traps.size(), 800u);
    EXPECT_EQ(w.dungeonPuzzles.size(), 800u);
    for (const auto& [key, m] : w.mirrorPuzzles) EXPECT_FALSE(m.beam.empty());
}

}  // namespace
