/*
 * Runs whole manager ticks and single steps of them, and checks what is spawned, removed, revived,
 * spoken and remeshed, and in which order. Tests put their own functions into g_npcTickSteps to
 * count a step, to look at the list in the middle of a tick or to edit blocks there. NPCs are kept
 * by id and looked up again after a tick, because a tick can take them off the list. The last
 * tests go one level up, to advance, which collects frame time and starts the ticks.
 */
#include <cmath>
#include <string>

#include "brain_fixture.h"
#include "npc/spawn_tables.h"

namespace {

constexpr float NPC_TICK_DT = BodyWorld::DT;
const glm::vec3 VIEW{0.0f, 0.0f, 1.0f};

// wild admits an NPC with the disposition of its kind, already standing on its target and with 100
// s on its state timer, far longer than the few ticks a test runs. tick runs a full update with
// one fixed view direction.
struct Tick : BrainWorld {
    void tick(const glm::vec3& player, float dt = NPC_TICK_DT) { m.update(dt, world, player, VIEW); }
    NpcId wild(MobKind kind, glm::vec3 pos) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.target = pos;
        n.disposition = static_cast<uint8_t>(mobDesc(kind).disposition);
        n.stateTimer = 100.0f;
        return m.admit(n);
    }
};

TEST_P(Tick, EmptyListStillRunsItsTimers) {
    int natural = 0, birds = 0, mutations = 0;
    g_npcTickSteps.naturalSpawning = [&](NPCManager&, World&, const glm::vec3&, const glm::vec3&) { ++natural; };
    g_npcTickSteps.birdSpawning = [&](NPCManager& mm, World&, const glm::vec3&) {
        ++birds;
        // The hook sets the bird clock to 4 s, so the second tick finds it still running and the
        // count stays at 1.
        mm.birdSpawnTimer = 4.0f;
    };
    g_npcTickSteps.mutations = [&](NPCManager&, float, World&, const glm::vec3&) { ++mutations; };
    m.spawnTimer = 0.1f;
    tick(eye(5.5f, 5.5f));
    // The spawn timer goes from 0.1 to about 0.033 in the first tick and passes zero in the
    // second. Only then does the natural pass run and the timer start again at 1.5.
    EXPECT_NEAR(m.spawnTimer, 0.1f - NPC_TICK_DT, 1e-6f);
    EXPECT_EQ(natural, 0);
    tick(eye(5.5f, 5.5f));
    EXPECT_FLOAT_EQ(m.spawnTimer, 1.5f);
    EXPECT_EQ(natural, 1);
    EXPECT_EQ(birds, 1);  // its clock started at 0
    EXPECT_NEAR(m.dungeonSpawnTimer, -NPC_TICK_DT, 1e-6f);
    // The mutation step has no clock at this level: it is called on every tick, even with no NPC
    // in the list.
    EXPECT_EQ(mutations, 2);
}

TEST_P(Tick, SeventyNpcsHoldTheSpawnersAndTheirClocks) {
    int passes = 0;
    auto count = [&](NPCManager&, World&, const glm::vec3&) { ++passes; };
    g_npcTickSteps.naturalSpawning = [&](NPCManager& mm, World& w, const glm::vec3& p, const glm::vec3&) {
        count(mm, w, p);
    };
    g_npcTickSteps.birdSpawning = count;
    g_npcTickSteps.dungeonSpawning = count;
    // Ten columns by seven rows, one block apart, fill the list to exactly 70, the count at which
    // spawning stops.
    for (int i = 0; i < 70; ++i) wild(MobKind::Pig, s.pt(2.5f + i % 10, FEET, 2.5f + i / 10));
    m.birdSpawnTimer = 3.0f;
    m.dungeonSpawnTimer = 5.0f;
    m.spawnTimer = 0.0f;
    tick(eye(20.5f, 20.5f));
    EXPECT_EQ(passes, 0);
    // The full list holds the three clocks back in different ways. The natural timer still starts
    // again at 1.5 with its pass skipped, while the bird and dungeon clocks stand still and keep
    // their remaining time.
    EXPECT_FLOAT_EQ(m.spawnTimer, 1.5f);
    EXPECT_FLOAT_EQ(m.birdSpawnTimer, 3.0f);
    EXPECT_FLOAT_EQ(m.dungeonSpawnTimer, 5.0f);
    // One fewer: the natural pass runs and both clocks move.
    m.remove(m.npcs[0].id);
    // With 69 left the gate is open. Only the natural timer is due, since the other two still have
    // seconds to go, so exactly one pass is counted.
    m.spawnTimer = 0.0f;
    tick(eye(20.5f, 20.5f));
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(m.birdSpawnTimer, 3.0f - NPC_TICK_DT, 1e-5f);
}

// The limit lies between 79 and 81. The second row proves that height is ignored: at 79 across and
// 40 down the straight distance is about 88.6, and the sheep still stays.
TEST_P(Tick, DistantDespawnCountsOnlyXAndZ) {
    const glm::vec3 player = eye(5.5f, 5.5f);
    struct Row {
        const char* what;
        float dx, dy;
        bool persistent, companion, dead, downed;
        bool stays;
    };
    const Row rows[] = {
        {"wild at 81", 81.0f, 50.0f, false, false, false, false, false},
        {"wild at 79", 79.0f, -40.0f, false, false, false, false, true},
        {"persistent at 200", 200.0f, 0.0f, true, false, false, false, true},
        {"companion at 200", 200.0f, 0.0f, false, true, false, false, true},
        {"dead nearby", 1.0f, 0.0f, false, false, true, false, false},
        {"downed nearby", 1.0f, 0.0f, false, false, true, true, true},
        {"dead persistent", 1.0f, 0.0f, true, false, true, false, true},
    };
    for (const Row& r : rows) {
        // Empties the list so that each row is judged with its own NPC alone.
        m.removeIf([](const NPC&) { return true; });
        const NpcId id = wild(MobKind::Sheep, player + glm::vec3(r.dx, r.dy, 0.0f));
        NPC& n = *m.find(id);
        n.persistent = r.persistent;
        n.isCompanion = r.companion;
        n.dead = r.dead;
        n.downed = r.downed;
        // Keeps the downed row far from its revival, so it stays because it is downed and not
        // because it got up.
        n.downedTimer = 100.0f;
        m.despawnDistant(player);
        EXPECT_EQ(m.find(id) != nullptr, r.stays) << r.what;
    }
}

TEST_P(Tick, DeadPersistentNpcGoesInStepNineOfTheSameTick) {
    const NpcId id = wild(MobKind::Sheep, s.pt(3.5f, FEET, 3.5f));
    m.find(id)->persistent = true;
    m.find(id)->dead = true;
    bool presentAtBirths = false;
    // The births step runs late in the tick and must still see the dead NPC. despawnDistant spares
    // a persistent one, so the removal comes after this point.
    g_npcTickSteps.births = [&](NPCManager& mm, float) { presentAtBirths = mm.find(id); };
    tick(eye(10.5f, 10.5f));
    EXPECT_TRUE(presentAtBirths);
    EXPECT_EQ(m.find(id), nullptr);
}

TEST_P(Tick, DeadCompanionsOfOthersGoAndThePlayersDownedStay) {
    const NpcId other = wild(MobKind::Wolf, s.pt(3.5f, FEET, 3.5f));
    m.find(other)->isCompanion = true;
    m.find(other)->owner = 2;
    m.find(other)->dead = true;
    const NpcId villagers = wild(MobKind::Pig, s.pt(5.5f, FEET, 3.5f));
    m.find(villagers)->isCompanion = true;
    // This owner is another NPC, not a player, and no NPC in this test was given that id. The pig
    // is dead without being downed, so it goes like the wolf of owner 2.
    m.find(villagers)->owner = ownerFromNpc(12345);
    m.find(villagers)->dead = true;
    const NpcId mine = wild(MobKind::Wolf, s.pt(7.5f, FEET, 3.5f));
    m.find(mine)->isCompanion = true;
    m.find(mine)->owner = 0;
    // The player's own wolf goes through killNPC and is not just marked dead, because that call is
    // what puts it in the downed state. The next check makes sure of that before the tick.
    m.killNPC(*m.find(mine), false);
    ASSERT_TRUE(m.find(mine)->downed);
    tick(eye(10.5f, 10.5f));
    EXPECT_EQ(m.find(other), nullptr);
    EXPECT_EQ(m.find(villagers), nullptr);
    EXPECT_NE(m.find(mine), nullptr);
}

TEST_P(Tick, DownedCompanionGetsUpBesideThePlayerWithItsOwnLines) {
    const glm::vec3 player = eye(15.5f, 15.5f);
    for (bool ownLines : {true, false}) {
        m.removeIf([](const NPC&) { return true; });
        const NpcId id = wild(MobKind::Wolf, s.pt(3.5f, FEET, 3.5f));
        NPC& n = *m.find(id);
        n.isCompanion = true;
        n.owner = 0;
        n.maxHp = 40.0f;
        n.hp = 0.0f;
        // A feud and a grudge from before the fall, set so the checks below can see that getting
        // up clears both.
        n.feudTarget = 77;
        n.upset = true;
        n.dialogueLines.clear();
        if (ownLines) n.dialogueLines = {"Where is the treasure?"};
        m.killNPC(n, false);
        // Less than one tick is left, so the single call to reviveDowned must bring the wolf back.
        n.downedTimer = 0.01f;
        m.reviveDowned(NPC_TICK_DT, world, player);
        const NPC& up = *m.find(id);
        EXPECT_FALSE(up.dead);
        EXPECT_FALSE(up.downed);
        EXPECT_EQ(up.state, Follow);
        EXPECT_FLOAT_EQ(up.hp, 40.0f);
        EXPECT_EQ(up.feudTarget, NO_NPC);
        EXPECT_FALSE(up.upset);
        // The wolf fell 12 blocks away on both axes, so standing within 3.5 of the player means
        // that it was moved.
        EXPECT_LT(std::fabs(up.pos.x - player.x), 3.5f);
        EXPECT_LT(std::fabs(up.pos.z - player.z), 3.5f);
        if (ownLines) {
            ASSERT_EQ(up.dialogueLines.size(), 1u);
            EXPECT_EQ(up.dialogueLines[0], "Where is the treasure?");
        } else {
            size_t lines = 0;
            // The table has four places per kind and some may be null. Only the filled ones count,
            // as only those may become lines.
            for (int i = 0; i < 4; ++i) lines += defaultDialogue(MobKind::Wolf)[i] ? 1 : 0;
            EXPECT_EQ(up.dialogueLines.size(), lines);
        }
    }
}

// Someone who is not a companion gets up where they fell, not beside the player: the player stands
// 12 blocks off, and x may shift by at most 2. A fall from 3 above ends on the ground, while 40
// above no ground is found and the height is kept.
TEST_P(Tick, RevivalPlacementStandsOnTheGroundOrKeepsTheHeight) {
    struct Row {
        const char* what;
        float y;      // where it went down
        float after;  // where it gets up (local)
    };
    const Row rows[] = {
        {"on the ground", FEET, FEET},
        {"three above the ground", FEET + 3.0f, FEET},
        {"over an all-Air column", FEET + 40.0f, FEET + 40.0f},
    };
    for (const Row& r : rows) {
        m.removeIf([](const NPC&) { return true; });
        const NpcId id = wild(MobKind::Human, s.pt(15.5f, r.y, 15.5f));
        NPC& n = *m.find(id);
        m.killNPC(n, false);
        n.downedTimer = 0.0f;
        m.reviveDowned(NPC_TICK_DT, world, eye(3.5f, 3.5f));
        EXPECT_FALSE(n.dead) << r.what;
        EXPECT_EQ(n.state, Idle) << r.what;
        EXPECT_NEAR(s.local(n.pos).y, r.after, 1e-4f) << r.what;
        EXPECT_LE(std::fabs(s.local(n.pos).x - 15.5f), 2.0f) << r.what;
    }
}

TEST_P(Tick, WatchmanShoutsAndTheSleepingAndTheDeadNeverSpeak) {
    const glm::vec3 player = eye(3.5f, 3.5f);
    NPC& w = put(MobKind::Human, 18.5f, 3.5f);  // 15 from the player
    w.role = 25;
    w.dialogueLines = {"All quiet."};
    put(MobKind::Sheep, 28.5f, 3.5f).disposition = Passive;  // 10 from him
    NPC& sleeper = put(MobKind::Human, 4.5f, 3.5f);
    // The sleeper and the corpse stand one block from the player, well inside speaking distance,
    // so their silence comes from their condition.
    sleeper.sleeping = true;
    sleeper.dialogueLines = {"zzz"};
    NPC& corpse = put(MobKind::Human, 3.5f, 4.5f);
    corpse.dead = true;
    corpse.downed = true;
    corpse.dialogueLines = {"..."};
    m.updateSpeech(NPC_TICK_DT, player);
    EXPECT_EQ(w.speechLine, "HOSTILE SPOTTED! To arms!");
    EXPECT_FLOAT_EQ(w.speechTimer, 6.0f);
    EXPECT_EQ(w.emote, 6);
    EXPECT_GE(w.speechCooldown, 20.0f);
    EXPECT_TRUE(sleeper.speechLine.empty());
    EXPECT_TRUE(corpse.speechLine.empty());
    // Not again before the cooldown has run out.
    w.speechLine.clear();
    // 285 ticks are 19 s, just short of the cooldown of at least 20 s. The line was cleared first,
    // so a second shout would show up as new text.
    for (int i = 0; i < 15 * 19; ++i) m.updateSpeech(NPC_TICK_DT, player);
    EXPECT_TRUE(w.speechLine.empty());
}

TEST_P(Tick, BardSingsAndVillagersChatWithinTheirRanges) {
    // Fixed rolls make every chance come out the same way, so who speaks depends only on distance
    // and state.
    scriptNpcRand([] { return 0; });
    reseedRng(1);
    const glm::vec3 player = eye(3.5f, 3.5f);
    NPC& bard = put(MobKind::Human, 20.5f, 3.5f);  // 17 away
    bard.role = 28;
    bard.dialogueLines = {"La la"};
    // One bard speaks at 17 blocks and the other is silent at 19, so a bard's range ends between
    // the two. The chaser is only one block away and is kept quiet by its state.
    NPC& farBard = put(MobKind::Human, 3.5f, 22.5f);  // 19 away
    farBard.role = 28;
    farBard.dialogueLines = {"La la"};
    NPC& chaser = put(MobKind::Human, 4.5f, 3.5f);
    chaser.state = Chase;
    chaser.dialogueLines = {"Hey"};
    m.updateSpeech(NPC_TICK_DT, player);
    EXPECT_EQ(bard.speechLine, "La la");
    EXPECT_FLOAT_EQ(bard.speechTimer, 5.5f);
    EXPECT_EQ(bard.emote, 9);
    EXPECT_TRUE(farBard.speechLine.empty());
    EXPECT_TRUE(chaser.speechLine.empty());
}

TEST_P(Tick, BlocksBrokenInOneTickRemeshTheirChunkOnce) {
    MeshCounter meshes;
    meshes.install(world);
    // Two pigs walk into two separate walls in the same tick. Each must break the two lower blocks
    // in its way, which makes four edits from two different NPCs.
    for (float z : {4.5f, 9.5f}) {
        s.wall(5, static_cast<int>(z), 5, static_cast<int>(z), TOP, 3, B_STONE);
        NPC& pig = put(MobKind::Pig, 4.6f, z);
        pig.state = Wander;
        pig.target = s.pt(9.5f, FEET, z);
    }
    tick(eye(30.5f, 30.5f));
    for (int z : {4, 9}) {
        EXPECT_EQ(s.get(5, TOP + 1, z), B_AIR) << z;
        EXPECT_EQ(s.get(5, TOP + 2, z), B_AIR) << z;
    }
    EXPECT_EQ(meshes.total(), 1);  // four cells of one chunk
    // The counter is a local of this test, so the world must let go of the callback before the
    // counter is gone.
    world.onMeshBuilt = nullptr;
}

// Blocks the later steps change (here a regional event, one edit at a time)
// join the creatures' own: the chunk meshes once when the tick ends, not
// once for every edit in the middle of it.
TEST_P(Tick, EditsOfEveryStepOfTheTickRemeshTheirChunkOnce) {
    MeshCounter meshes;
    meshes.install(world);
    s.wall(5, 4, 5, 4, TOP, 3, B_STONE);
    NPC& pig = put(MobKind::Pig, 4.6f, 4.5f);
    pig.state = Wander;
    pig.target = s.pt(9.5f, FEET, 4.5f);
    int events = 0;
    // Places the two planks through two separate calls, so an edit path that meshes after each
    // call would be caught by the count inside the hook.
    g_npcTickSteps.mutations = [&](NPCManager&, float, World& w, const glm::vec3&) {
        for (int x : {2, 3}) {
            const glm::ivec3 c = s.at(x, TOP + 1, 8);
            EXPECT_EQ(applyEdits(w, EditRequest{}, {CellEdit{c, B_PLANKS}})[0], EditVerdict::Accepted);
        }
        EXPECT_EQ(meshes.total(), 0) << "meshed in the middle of the tick";
        ++events;
    };
    tick(eye(30.5f, 30.5f));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(s.get(5, TOP + 1, 4), B_AIR);
    EXPECT_EQ(s.get(2, TOP + 1, 8), B_PLANKS);
    EXPECT_EQ(s.get(3, TOP + 1, 8), B_PLANKS);
    // Three sets of edits, the pig's and the two calls from the hook, end in one mesh. This and
    // the zero inside the hook show that the work waits for the end of the tick.
    EXPECT_EQ(meshes.total(), 1);  // the pig's cells and the event's, one chunk
    world.onMeshBuilt = nullptr;
}

// Links by id: removals before a linked NPC never redirect the link, and a
// follower whose owner is removed is freed.
TEST_P(Tick, LinksKeepTheirNpcThroughRemovals) {
    NpcId ids[8];
    // Sheep 7 will point at 5, 6 and 3. Removing sheep 0 moves the others up one place, so links
    // kept as list positions would each name the wrong neighbour.
    for (int i = 0; i < 8; ++i) ids[i] = wild(MobKind::Sheep, s.pt(2.5f + i, FEET, 8.5f));
    m.find(ids[5])->name = "owner";
    m.find(ids[6])->name = "rival";
    m.find(ids[3])->name = "founder";
    NPC& c = *m.find(ids[7]);
    c.isCompanion = true;
    c.owner = ownerFromNpc(ids[5]);
    c.state = Follow;
    c.feudTarget = ids[6];
    c.herdId = ids[3];
    m.find(ids[0])->dead = true;  // goes in this tick's despawn
    tick(eye(5.5f, 3.5f));
    ASSERT_EQ(m.find(ids[0]), nullptr);
    const NPC& after = *m.find(ids[7]);
    EXPECT_TRUE(after.isCompanion);
    EXPECT_EQ(m.find(npcFromOwner(after.owner))->name, "owner");
    EXPECT_EQ(m.find(after.feudTarget)->name, "rival");
    EXPECT_EQ(m.find(after.herdId)->name, "founder");

    m.find(ids[5])->dead = true;
    // Losing the owner must undo the whole tie in the same tick: the companion flag, the owner and
    // the Follow state. A follower left in Follow would have nobody to follow.
    tick(eye(5.5f, 3.5f));  // the owner goes in step 1
    EXPECT_EQ(m.find(ids[5]), nullptr);
    const NPC& freed = *m.find(ids[7]);
    EXPECT_FALSE(freed.isCompanion);
    EXPECT_EQ(freed.owner, OWNER_NONE);
    EXPECT_NE(freed.state, Follow);
}

TEST_P(Tick, AdvanceTicksAtFifteenHertzWithTheCollectedTime) {
    std::vector<float> ticks, plays;
    g_npcTickSteps.mutations = [&](NPCManager&, float dt, World&, const glm::vec3&) { ticks.push_back(dt); };
    g_npcTickSteps.companionGroupPlay = [&](NPCManager&, float dt) { plays.push_back(dt); };
    int ran = 0;
    // Sixty frames of 1/60 s give 15 ticks, one every fourth frame. Each tick is handed the time
    // it really collected, 4/60 = 0.067 s.
    for (int frame = 0; frame < 60; ++frame) ran += m.advance(1.0f / 60.0f, world, eye(5.5f, 5.5f), VIEW);
    EXPECT_EQ(ran, 15);
    ASSERT_EQ(ticks.size(), 15u);
    // Both hooks must get the same step, so a tick may not hand some of its stages the frame time
    // and others the collected time.
    EXPECT_EQ(plays, ticks);
    for (float dt : ticks) EXPECT_NEAR(dt, 4.0f / 60.0f, 1e-5f);
    // Below 15 frames a second every frame ticks with its own time.
    ticks.clear();
    // Drops what is left of the first part. Any rest would be added to the next frame, and the
    // exact comparison with 0.1 would fail.
    m.tickAccumulator = 0.0f;
    for (int frame = 0; frame < 3; ++frame) m.advance(0.1f, world, eye(5.5f, 5.5f), VIEW);
    EXPECT_EQ(ticks, std::vector<float>({0.1f, 0.1f, 0.1f}));
}

// Headless, on the flat ground at 15 Hz: a wolf finds the player, fights and
// hits; bled out by the player's weapon it dies as the player's kill and is
// gone when that tick ends.
TEST_P(Tick, WolfHuntsThePlayerAndDiesAsThePlayersKill) {
    // Enough health to outlast the hunt, so the test ends on the first wound and not on the
    // player's death.
    player.hp = player.maxHp = 10000.0f;
    const glm::vec3 feet = s.pt(15.5f, FEET, 15.5f), eyePos = feet + glm::vec3(0.0f, EYE, 0.0f);
    const NpcId id = m.spawnMob(s.pt(25.5f, FEET, 15.5f), MobKind::Wolf, 1.0f, 1.0f, 1.0f);
    ASSERT_NE(id, NO_NPC);
    // Clears the queue of anything waiting so far, so the single notice at the end can only be the
    // wolf's death.
    m.deliverNotices();
    bool chased = false, fought = false;
    int frame = 0;
    // Stops as soon as the wolf has been seen fighting and the player has lost health, or after 20
    // s of frames, when the checks below fail.
    for (; frame < 60 * 20 && !(fought && player.hp < player.maxHp); ++frame) {
        m.advance(1.0f / 60.0f, world, eyePos, VIEW);
        const NPC* w = m.find(id);
        ASSERT_NE(w, nullptr);
        chased |= w->state == Chase || w->state == Fight;
        fought |= w->state == Fight;
    }
    EXPECT_TRUE(chased);
    EXPECT_TRUE(fought);
    EXPECT_LT(player.hp, player.maxHp);

    const float xpBefore = player.xp[COMBAT];
    NPC& w = *m.find(id);
    w.hp = 0.05f;
    // With 0.05 health left the bleeding kills within the second the loop allows. The experience
    // check then shows that a death by bleeding is still credited to the player.
    w.bleedTimer = 2.0f;
    bool gone = false;
    // advance returns 0 on frames that only collect time. Joining it with the lookup means the
    // wolf's absence is judged right after a tick, when the removal has been done.
    for (int i = 0; i < 60 && !gone; ++i) gone = m.advance(1.0f / 60.0f, world, eyePos, VIEW) && !m.find(id);
    EXPECT_TRUE(gone);
    EXPECT_GT(player.xp[COMBAT], xpBefore);
    EXPECT_EQ(m.pendingNotices(), 1u);
}

// Runs each test for both values of the flag and names the runs, so a failure tells on which side
// of the world it happened.
INSTANTIATE_TEST_SUITE_P(BothSides, Tick, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mirrored" : "positive"; });

}  // namespace
