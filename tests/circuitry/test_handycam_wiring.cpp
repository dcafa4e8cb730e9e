// Cameras, handycams and televisions as the start-up wiring installs them:
// the E key and the left press on a handycam, its flight in the circuitry
// tick and where it comes down, a new camera's aim, the flying handycam's
// label, the tick's television and capture steps and the shell's commands.
#include <gtest/gtest.h>

#include "circuitry/pass_screens.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/circuitry_rules.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/station_hooks.h"
#include "input/block_edit.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/melee.h"
#include "input/combat/press_roads.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "input/use/use_hooks.h"
#include "items/player_inventory.h"
#include "world/persistence/temp_dir.h"
#include "support/world_fixture.h"

namespace {
constexpr int FLOOR = 60;
const glm::vec3 kEast{1.0f, 0.0f, 0.0f}, kNorth{0.0f, 0.0f, 1.0f};

struct HandycamWired : ::testing::Test {
    Circuitry& c = Circuitry::get();
    World w{WorldThreads::None};
    Scene s{w};
    PlayerInventory bag;
    const glm::ivec3 spot{3, FLOOR + 1, 5};      // where the handycam first stands
    const glm::vec3 eye{3.5f, FLOOR + 2.62f, 3.5f};  // the player beside it

    HandycamWired() {
        s.load(-16, -16, 80, 32);
        s.ground(-16, -16, 80, 32, FLOOR);
        installCircuitry();
        setCircuitryWorld(w);
        g_world = &w;
        g_playerInv = &bag;
    }
    ~HandycamWired() override {
        c.handycams.clear();
        c.handycamNames.clear();
        c.cameras.clear();
        c.cameraNames.clear();
        c.televisions.clear();
        c.blockTypes.clear();
        c.networkIds.clear();
        c.networkMembers.clear();
        c.computers.clear();
        c.terminalLastOutput.clear();
        c.nextCameraId = c.nextHandycamId = 1;
        c.handycamCarried = c.handycamThrown = false;
        c.handycamMoveName.clear();
        c.handycamLastKeyTime = -10.0f;
        c.tvFeedTimer = 0.0f;
        c.world = c.readWorld = nullptr;
        c.nowMs = Circuitry().nowMs;
        g_world = nullptr;
        g_playerInv = nullptr;
        g_circuitryHooks = CircuitryHooks{};
        g_useHooks = UseHooks{};
        g_inputHooks = InputHooks{};
        g_combatHooks.throwHandycam = CombatHooks{}.throwHandycam;
        g_stationDeviceHooks = StationDeviceHooks{};
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        g_hudPassHooks = HudPassHooks{};
    }

    BlockType at(glm::ivec3 p) { return w.getBlock(p.x, p.y, p.z); }
    // The player sets a block down by hand (protection, circuitry, packet).
    void set(glm::ivec3 p, BlockType b) { ASSERT_EQ(playerEdit(w, p, b), EditResult::Done); }
    bool held() { return g_useHooks.handycamHeld(); }
    bool e(float t, glm::vec3 from, glm::vec3 dir) { return g_useHooks.eKeyHandycam(glm::ivec3(0), B_AIR, from, dir, t); }
    bool eOn(glm::ivec3 cell, float t, glm::vec3 from) {
        return g_useHooks.eKeyHandycam(cell, at(cell), from, kNorth, t);
    }
    bool flying(glm::vec3* where = nullptr, std::string* name = nullptr) {
        glm::vec3 p{0.0f};
        std::string n;
        const bool f = thrownHandycamInFlight(p, n);
        if (where) *where = p;
        if (name) *name = n;
        return f;
    }
    // Runs the circuitry tick until the flight is over (at most 10 s).
    void fly(float dt) {
        for (int i = 0; i < static_cast<int>(10.0f / dt) && flying(); ++i) c.update(dt);
    }
    int bagHandycams() {
        int n = 0;
        for (const BagSlot& slot : bag.bag)
            if (slot.block == B_HANDYCAM) n += slot.count;
        return n;
    }
    // Every Handycam block in the loaded world.
    std::vector<glm::ivec3> worldHandycams() {
        std::vector<glm::ivec3> out;
        for (int x = -16; x <= 80; ++x)
            for (int z = -16; z <= 32; ++z)
                for (int y = 0; y < CHUNK_H; ++y)
                    if (w.getBlock(x, y, z) == B_HANDYCAM) out.push_back({x, y, z});
        return out;
    }
    // Exactly one Handycam, in the world with its record at its block, or in
    // the bag with its record waiting for the next one set down.
    void expectOneHandycam(const std::string& name, size_t frames) {
        const std::vector<glm::ivec3> placed = worldHandycams();
        EXPECT_EQ(placed.size() + static_cast<size_t>(bagHandycams()), 1u);
        ASSERT_EQ(c.handycamNames.count(name), 1u);
        const glm::ivec3 home = c.handycamNames.at(name);
        ASSERT_EQ(c.handycams.count(home), 1u);
        EXPECT_EQ(c.handycams.at(home).frames.size(), frames);
        if (placed.size() == 1) {
            EXPECT_EQ(home, placed[0]);
            EXPECT_EQ(c.blockTypes.at(home), B_HANDYCAM);
            EXPECT_TRUE(c.handycamMoveName.empty());
        } else {
            EXPECT_EQ(c.handycamMoveName, name);
        }
        EXPECT_FALSE(held());
        EXPECT_FALSE(flying());
    }
    // A handycam at `spot` holding a few frames, picked up at time t.
    void pickUp(float t, size_t frames = 5) {
        set(spot, B_HANDYCAM);
        c.handycams.at(spot).frames.resize(frames);
        ASSERT_TRUE(eOn(spot, t, eye));
    }
};

TEST_F(HandycamWired, PickedUpThenDroppedASecondLaterBelowTheEye) {
    set(spot, B_HANDYCAM);
    HandycamData& rec = c.handycams.at(spot);
    EXPECT_EQ(rec.name, "HC-001");
    rec.frames.resize(7);
    rec.recording = true;
    EXPECT_FALSE(held());
    EXPECT_TRUE(eOn(spot, 10.0f, eye));
    EXPECT_EQ(at(spot), B_AIR);
    EXPECT_TRUE(held());
    EXPECT_FALSE(flying());
    EXPECT_EQ(c.handycams.count(spot), 1u);  // the record waits where it stood
    EXPECT_EQ(c.blockTypes.count(spot), 0u);

    EXPECT_TRUE(e(11.0f, eye, kNorth));
    const glm::ivec3 below{3, FLOOR + 1, 3};
    EXPECT_EQ(at(below), B_HANDYCAM);
    ASSERT_EQ(c.handycams.count(below), 1u);
    EXPECT_EQ(c.handycams.at(below).name, "HC-001");
    EXPECT_EQ(c.handycams.at(below).worldPos, glm::vec3(3.5f, FLOOR + 1.5f, 3.5f));
    EXPECT_TRUE(c.handycams.at(below).recording);
    EXPECT_EQ(c.handycams.count(spot), 0u);
    expectOneHandycam("HC-001", 7);
}

TEST_F(HandycamWired, TheKeyPassesOnWhatIsNoCarriableHandycam) {
    const glm::vec3 far{3.5f, FLOOR + 2.62f, -2.0f};  // 7.5 blocks from the handycam
    set(spot, B_HANDYCAM);
    EXPECT_FALSE(eOn(spot, 1.0f, far));
    EXPECT_EQ(at(spot), B_HANDYCAM);
    const glm::ivec3 bare{4, FLOOR + 1, 4};  // a Handycam block with no record
    poke(w, bare.x, bare.y, bare.z, B_HANDYCAM);
    EXPECT_FALSE(eOn(bare, 1.0f, eye));
    EXPECT_EQ(at(bare), B_HANDYCAM);
    EXPECT_FALSE(g_useHooks.eKeyHandycam(spot, B_STONE, eye, kNorth, 1.0f));
    {
        // Another player's handycam stays where it is.
        ProtectedCells keep;
        keep.region(spot, spot);
        EXPECT_FALSE(eOn(spot, 1.0f, eye));
        EXPECT_EQ(at(spot), B_HANDYCAM);
    }
    EXPECT_FALSE(held());
    c.world = nullptr;
    EXPECT_FALSE(eOn(spot, 1.0f, eye));
}

TEST_F(HandycamWired, AQuickSecondPressThrowsAndPressesInFlightThrowOrDrop) {
    pickUp(10.0f);
    EXPECT_TRUE(e(10.2f, eye, kNorth));
    glm::vec3 where;
    std::string name;
    ASSERT_TRUE(flying(&where, &name));
    EXPECT_EQ(name, "HC-001");
    EXPECT_EQ(where, eye + 0.8f * kNorth);
    EXPECT_EQ(c.handycamThrowVel, glm::vec3(0.0f, 4.0f, 12.0f));
    for (int i = 0; i < 6; ++i) c.update(1.0f / 60.0f);
    ASSERT_TRUE(flying(&where));
    EXPECT_GT(where.z, eye.z + 0.8f);

    // Within 0.35 s of the last press: thrown again from the hand.
    const glm::vec3 eye2 = eye + glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(e(10.4f, eye2, kEast));
    ASSERT_TRUE(flying(&where));
    EXPECT_EQ(where, eye2 + 0.8f * kEast);
    EXPECT_EQ(c.handycamThrowTime, 0.0f);
    // Later: dropped below the eye, and the flight is over.
    EXPECT_TRUE(e(11.5f, eye2, kEast));
    EXPECT_EQ(at({3, FLOOR + 1, 4}), B_HANDYCAM);
    expectOneHandycam("HC-001", 5);
}

TEST_F(HandycamWired, TheLeftPressThrowsACarriedHandycamOnly) {
    ASSERT_TRUE(g_combatHooks.throwHandycam);
    EXPECT_FALSE(g_combatHooks.throwHandycam(eye, kEast));
    EXPECT_FALSE(flying());
    pickUp(10.0f);
    EXPECT_FALSE(flying());  // carried, not yet in flight
    EXPECT_TRUE(leftAttackRoad(eye, kEast));
    glm::vec3 where;
    ASSERT_TRUE(flying(&where));
    EXPECT_EQ(where, eye + 0.8f * kEast);
    EXPECT_EQ(c.handycamThrowVel, glm::vec3(16.0f, 3.0f, 0.0f));
    EXPECT_EQ(c.handycamThrowTime, 0.0f);
}

TEST_F(HandycamWired, ThrownIntoOpenAirItComesDownAfterThreeSeconds) {
    const glm::vec3 high{3.5f, 150.6f, 3.5f};
    set({3, 150, 4}, B_HANDYCAM);
    ASSERT_TRUE(eOn({3, 150, 4}, 10.0f, high));
    ASSERT_TRUE(g_combatHooks.throwHandycam(high, kEast));
    fly(1.0f / 60.0f);
    EXPECT_GT(c.handycamThrowTime, 3.0f);
    const std::vector<glm::ivec3> placed = worldHandycams();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_GT(placed[0].x, 45);        // 48 blocks east, give or take a tick
    EXPECT_GT(placed[0].y, FLOOR + 5);  // still in the air when it stopped
    expectOneHandycam("HC-001", 0);
}

TEST_F(HandycamWired, ThrownAtAWallItRestsInTheLastOpenCell) {
    // A wall one block thick. At the slowest frame the game runs (0.1 s) a
    // thrown handycam moves 1.6 blocks a tick, which alone would carry it
    // from x 10.7 to 12.3, past the wall; its path is followed cell by cell.
    s.fill(11, FLOOR + 1, -5, 11, FLOOR + 12, 12, B_STONE);
    for (const bool leftPress : {false, true}) {
        SCOPED_TRACE(leftPress ? "left press, ticks of 0.1 s" : "double E, ticks of 1/60 s");
        pickUp(10.0f);
        if (leftPress) ASSERT_TRUE(g_combatHooks.throwHandycam(eye, kEast));
        else ASSERT_TRUE(e(10.1f, eye, kEast));
        fly(leftPress ? 0.1f : 1.0f / 60.0f);
        const std::vector<glm::ivec3> placed = worldHandycams();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].x, 10);  // against the wall
        EXPECT_EQ(placed[0].z, 3);
        expectOneHandycam("HC-001", 5);
        // Clear the scene for the next throw: broken by hand.
        set(placed[0], B_AIR);
        EXPECT_TRUE(c.handycams.empty());
        EXPECT_TRUE(c.handycamNames.empty());
        c.nextHandycamId = 1;
    }
}

TEST_F(HandycamWired, ThrownAtPointBlankIntoAWallItGoesToTheBag) {
    s.fill(4, FLOOR + 1, -5, 4, FLOOR + 12, 12, B_STONE);  // the throw starts inside it
    pickUp(10.0f);
    ASSERT_TRUE(g_combatHooks.throwHandycam(eye, kEast));
    fly(1.0f / 60.0f);
    EXPECT_EQ(bagHandycams(), 1);
    expectOneHandycam("HC-001", 5);
}

TEST_F(HandycamWired, ALandingInAnotherPlayersRegionGoesToTheBagAndTheRecordWaits) {
    ProtectedCells keep;
    keep.region({8, FLOOR - 5, -5}, {79, FLOOR + 40, 12});
    pickUp(10.0f, 9);
    ASSERT_TRUE(g_combatHooks.throwHandycam(eye, kEast));
    fly(1.0f / 60.0f);
    EXPECT_TRUE(worldHandycams().empty());
    EXPECT_EQ(bagHandycams(), 1);
    expectOneHandycam("HC-001", 9);
    // The next Handycam the player sets down takes the record over.
    const glm::ivec3 next{0, FLOOR + 1, 0};
    set(next, B_HANDYCAM);
    ASSERT_EQ(c.handycams.count(next), 1u);
    EXPECT_EQ(c.handycams.at(next).name, "HC-001");
    EXPECT_EQ(c.handycams.at(next).frames.size(), 9u);
    EXPECT_EQ(c.handycams.size(), 1u);
    EXPECT_TRUE(c.handycamMoveName.empty());
}

TEST_F(HandycamWired, WithTheBagFullAndTheLandingRefusedItStaysInHand) {
    for (BagSlot& slot : bag.bag) {
        slot.block = B_STONE;
        slot.count = 64;
    }
    ProtectedCells keep;
    keep.region({8, FLOOR - 5, -5}, {79, FLOOR + 40, 12});
    pickUp(10.0f);
    ASSERT_TRUE(g_combatHooks.throwHandycam(eye, kEast));
    fly(1.0f / 60.0f);
    EXPECT_TRUE(held());
    EXPECT_FALSE(flying());
    EXPECT_TRUE(worldHandycams().empty());
    // And it can still be set down elsewhere.
    EXPECT_TRUE(e(20.0f, eye, kEast));
    expectOneHandycam("HC-001", 5);
}

TEST_F(HandycamWired, ANewCameraLooksStraightDownThroughItsSlot) {
    const glm::ivec3 cell{0, FLOOR + 1, 8};
    set(cell, B_CAMERA);
    ASSERT_EQ(c.cameras.count(cell), 1u);
    EXPECT_EQ(c.cameras.at(cell).name, "CAM-001");
    ASSERT_TRUE(g_interactHooks.circuitryCameraLookDir);
    g_interactHooks.circuitryCameraLookDir(cell, {0.0f, -0.5f, 0.0f});
    EXPECT_EQ(c.cameras.at(cell).lookDir, glm::vec3(0.0f, -1.0f, 0.0f));
    set(cell, B_AIR);  // broken: the record and its name go
    EXPECT_TRUE(c.cameras.empty());
    EXPECT_TRUE(c.cameraNames.empty());
}

TEST_F(HandycamWired, TheTickFeedsTelevisionsAndCapturesAndTheShellReachesTheCommands) {
    int64_t now = 2'000'000;
    c.nowMs = [&now] { return now; };
    const glm::ivec3 tvCell{0, FLOOR + 1, 10}, camCell{1, FLOOR + 1, 10};
    set(tvCell, B_TELEVISION);
    set(camCell, B_CAMERA);
    set(spot, B_HANDYCAM);
    c.update(1.0f / 60.0f);
    EXPECT_EQ(c.televisions.at(tvCell).feedName, "CAM-001");

    ComputerData computer;  // on no network: reaches every device
    EXPECT_EQ(c.runCommand(computer, "", "handycam HC-001 start").rfind("Recording started on HC-001.", 0), 0u);
    EXPECT_EQ(c.runCommand(computer, "", "cam CAM-001 disable"), "CAM-001 disabled.");
    for (int i = 0; i < 30; ++i) {
        now += 1000 / 60;
        c.update(1.0f / 60.0f);
    }
    EXPECT_EQ(static_cast<int64_t>(c.handycams.at(spot).frames.size()), (30 * (1000 / 60)) / 100);

    // A terminal's text reaches the televisions through the broadcast.
    g_circuitryRules.tvBroadcast(c, tvCell + glm::ivec3(0, 0, 3), "hello");
    EXPECT_EQ(c.televisions.at(tvCell).text, "hello");
    set(tvCell, B_AIR);
    EXPECT_TRUE(c.televisions.empty());
}

// A restart: the circuitry forgets every record and registration, then reads
// the ".circuits" file the save wrote.
void restart(Circuitry& c, const std::string& file) {
    c.cameras.clear();
    c.cameraNames.clear();
    c.handycams.clear();
    c.handycamNames.clear();
    c.televisions.clear();
    c.blockTypes.clear();
    c.nextCameraId = c.nextHandycamId = 1;
    c.handycamMoveName = "stale";
    c.loadCircuits(file);
}

// A placed camera keeps its name, settings and the televisions showing it
// over a restart, whatever order the world's blocks are met in again; a
// new camera after it takes the next name.
TEST_F(HandycamWired, CamerasKeepTheirNamesOverARestart) {
    TempDir dir;
    const std::string file = dir.file("w.vxl.circuits");
    const glm::ivec3 first{0, FLOOR + 1, 14}, second{10, FLOOR + 1, 14}, tvCell{11, FLOOR + 1, 14};
    set(first, B_CAMERA);
    set(second, B_CAMERA);
    set(tvCell, B_TELEVISION);
    ComputerData computer;
    EXPECT_EQ(c.runCommand(computer, "", "cam CAM-002 fov 60").rfind("CAM-002", 0), 0u);
    EXPECT_EQ(c.runCommand(computer, "", "cam CAM-002 disable"), "CAM-002 disabled.");
    c.setCameraLookDir(second, glm::vec3(0.0f, -1.0f, 0.0f));
    c.tvUpdateLiveFeeds(1.0f);
    ASSERT_EQ(c.televisions.at(tvCell).feedName, "CAM-002");
    ASSERT_TRUE(c.saveCircuits(file));

    restart(c, file);
    // Met again the other way round: the nearer camera first.
    EXPECT_EQ(c.kindAt(tvCell), B_TELEVISION);
    EXPECT_EQ(c.kindAt(second), B_CAMERA);
    EXPECT_EQ(c.kindAt(first), B_CAMERA);
    ASSERT_EQ(c.cameras.count(second), 1u);
    const CameraData& cam = c.cameras.at(second);
    EXPECT_EQ(cam.name, "CAM-002");
    EXPECT_EQ(cam.fov, 60.0f);
    EXPECT_FALSE(cam.enabled);
    EXPECT_EQ(cam.lookDir, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(c.cameras.at(first).name, "CAM-001");
    EXPECT_TRUE(c.cameras.at(first).enabled);
    c.tvUpdateLiveFeeds(1.0f);
    EXPECT_EQ(c.televisions.at(tvCell).feedName, "CAM-002");
    EXPECT_EQ(c.runCommand(computer, "", "cam CAM-002 enable"), "CAM-002 enabled.");
    const glm::ivec3 third{20, FLOOR + 1, 14};
    set(third, B_CAMERA);
    EXPECT_EQ(c.cameras.at(third).name, "CAM-003");

    // A file of an earlier build (the state text alone) leaves no records:
    // the cameras are named as they are met.
    const std::string full = readFile(file);
    writeFile(file, full.substr(0, full.find("CAMERAS:")));
    restart(c, file);
    EXPECT_TRUE(c.cameras.empty());
    EXPECT_TRUE(c.handycamMoveName.empty());
    EXPECT_EQ(c.kindAt(second), B_CAMERA);
    EXPECT_EQ(c.cameras.at(second).name, "CAM-001");
}

// The game ends with the handycam in hand or in the air: the shutdown puts
// it into the bag, or with the bag full back where it was picked up, and
// after the restart it is still exactly one Handycam with its name.
TEST_F(HandycamWired, AHandycamCarriedAtQuitEndsAsOne) {
    struct Case {
        const char* what;
        bool fullBag, thrown;
    };
    const Case cases[] = {{"in hand", false, false}, {"in the air", false, true}, {"with the bag full", true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const std::string file = dir.file("w.vxl.circuits");
        for (BagSlot& slot : bag.bag) {
            slot.clear();
            if (k.fullBag) slot.block = B_STONE, slot.count = 64;
        }
        pickUp(10.0f);
        const std::string name = c.handycams.at(spot).name;
        if (k.thrown) ASSERT_TRUE(g_combatHooks.throwHandycam(eye, kNorth));
        putAwayCarriedHandycam();
        expectOneHandycam(name, 5);
        EXPECT_EQ(at(spot) == B_HANDYCAM, k.fullBag);
        ASSERT_TRUE(c.saveCircuits(file));

        restart(c, file);
        if (k.fullBag) {
            EXPECT_EQ(c.kindAt(spot), B_HANDYCAM);
            ASSERT_EQ(c.handycams.count(spot), 1u);
            EXPECT_EQ(c.handycams.at(spot).name, name);
        } else {
            // The bag's Handycam set down takes its name back.
            EXPECT_EQ(c.handycamMoveName, name);
            const glm::ivec3 there{6, FLOOR + 1, 6};
            set(there, B_HANDYCAM);
            ASSERT_EQ(c.handycams.count(there), 1u);
            EXPECT_EQ(c.handycams.at(there).name, name);
            EXPECT_EQ(c.handycams.size(), 1u);
            set(there, B_AIR);
        }
        set(spot, B_AIR);
        c.handycams.clear();
        c.handycamNames.clear();
        c.handycamMoveName.clear();
        c.nextHandycamId = 1;
    }
}
}  // namespace
