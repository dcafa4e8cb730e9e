// The drone's launch from a Cinema Camera and its landing with Escape,
// through the keys' slots as start-up fills them: the clip folder, the
// refused launch, the home block, the clip files and the computer's note.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/circuitry_views/camera_drone.h"
#include "app/circuitry_views/drone_flights.h"
#include "app/circuitry_views/install_circuitry_views.h"
#include "circuitry/cinema_clips.h"
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/notices.h"
#include "core/pending_callbacks.h"
#include "input/block_edit.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "fake_ffmpeg.h"
#include "support/temp_home.h"
#include "support/world_fixture.h"
#include "views_wiring.h"

namespace fs = std::filesystem;

namespace {

struct DroneWired : ::testing::Test {
    TempHome home{"drone_"};
    // The one shared instance, not a copy: whatever a test leaves in it would reach the next test,
    // so the destructor empties it.
    Circuitry& c = Circuitry::get();
    World w{WorldThreads::None};
    Scene s{w};
    Camera camera;
    // The cursor seam's functions hold a reference to this flag, so the seam has to be reset
    // before the fixture's members go.
    bool captured = false;
    // The floor's top blocks are at height 60, so this cell is the air right above them.
    const glm::ivec3 cell{2, 61, 2};

    DroneWired() {
        wireCircuitryViews(s, w);
        camera.yaw = 90.0f;
        camera.position = glm::vec3(0.5f, 61.0f, 0.5f);
        g_camera = &camera;
        fakeCursorSeam(captured);
        g_questNotifs.clear();
        reopenPendingCallbacks();
    }
    ~DroneWired() override {
        // The clip writer's thread lives until its writer is closed: close it
        // first, then wait, so no test's thread is still counted in the next.
        stopDroneRecording();
        waitForDetachedWorkers(std::chrono::milliseconds(3000));
        g_questNotifs.clear();
        // Comes after the wait, when no worker can still need the flight's data, and while the
        // world and camera that the globals point to still exist.
        unwireCircuitryViews(c);
    }
    BlockType at(glm::ivec3 p) { return w.getBlock(p.x, p.y, p.z); }
    // A failed ASSERT in a helper like this returns from the helper only; the calling test is
    // marked failed but runs on.
    void place(glm::ivec3 p, BlockType b) { ASSERT_EQ(playerEdit(w, p, b), EditResult::Done); }
    // Escape while flying, as the key cascade does it.
    void escape() {
        ASSERT_TRUE(g_inputHooks.droneFlying());
        g_inputHooks.landDrone();
    }
    fs::path cinema() const { return home.root / ".config/Brackenhold/cinema"; }
    // Waits for the landing's workers, then runs what they handed the frame.
    void settle() {
        // The wait has to come first: a callback queued by a worker after the drain would not be
        // run by this call.
        ASSERT_TRUE(waitForDetachedWorkers(std::chrono::milliseconds(3000)));
        drainPendingCallbacks();
    }
};

}  // namespace

TEST_F(DroneWired, LaunchMakesTheClipFolderAndTurnsTheYawToRadians) {
    place(cell, B_CINEMA_CAMERA);
    ASSERT_FALSE(g_useHooks.droneActive());
    // Read before the launch as a lower bound for the launch time, which is in milliseconds.
    const int64_t before = wallClockMs();
    g_useHooks.launchDrone(cell);
    ASSERT_TRUE(g_useHooks.droneActive());
    EXPECT_EQ(g_cineCam.homeBlock, cell);
    // The drone starts over the middle of its block: cell 2, 61, 2 gives 2.5 on x and z, and 61 +
    // 1.5 = 62.5 in height.
    EXPECT_EQ(g_cineCam.position, glm::vec3(2.5f, 62.5f, 2.5f));
    // The camera's yaw is in degrees and the drone's in radians, so 90 becomes pi / 2.
    EXPECT_NEAR(g_cineCam.yaw, 1.5707963f, 1e-6f);
    EXPECT_TRUE(g_cineCam.recording);
    EXPECT_GE(g_cineCam.launchTime, before);
    // No computer is wired to this camera, so "unlinked" takes the place of the address in the
    // path.
    const fs::path folder = cinema() / "unlinked" / std::to_string(g_cineCam.launchTime);
    EXPECT_EQ(g_cineCam.clipFolder, folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.back().text, "Drone launched \xE2\x80\x94 WASD/Space/Shift to fly, ESC to land");
    float* yaw = nullptr;
    float* pitch = nullptr;
    ASSERT_TRUE(g_inputHooks.droneAngles(yaw, pitch));
    // The hook gives the address of the drone's own field, so a caller that changes the angle
    // turns the drone directly.
    EXPECT_EQ(yaw, &g_cineCam.yaw);
    // A second E while it flies launches nothing new.
    const int64_t first = g_cineCam.launchTime;
    EXPECT_FALSE(launchDrone(g_cineCam, c, cell, 0.0f));
    EXPECT_EQ(g_cineCam.launchTime, first);
}

TEST_F(DroneWired, LinkedComputerNamesTheFolder) {
    // Computer, wire and camera stand in a row on x = 0, 1 and 2, so the camera reaches the
    // computer through the wire.
    place({0, 61, 2}, B_COMPUTER_BLOCK);
    place({1, 61, 2}, B_COPPER_WIRE);
    place(cell, B_CINEMA_CAMERA);
    const std::string ip = c.resolveNetworkComputerIP(cell);
    ASSERT_FALSE(ip.empty());
    g_useHooks.launchDrone(cell);
    EXPECT_EQ(g_cineCam.linkedAddress, ip);
    EXPECT_TRUE(fs::is_directory(cinema() / ip / std::to_string(g_cineCam.launchTime)));
}

TEST_F(DroneWired, AFolderThatCannotBeMadeRefusesTheLaunch) {
    place(cell, B_CINEMA_CAMERA);
    // A file where the cinema folder's parent should be.
    fs::create_directories(home.root / ".config");
    // A plain file with this name keeps any directory from being created below it, which makes the
    // launch fail on disk.
    TempHome::touch(home.root / ".config/Brackenhold");
    g_useHooks.launchDrone(cell);
    EXPECT_FALSE(g_useHooks.droneActive());
    // A refused launch must leave nothing half set: no time, no folder, no writer and no running
    // thread.
    EXPECT_EQ(g_cineCam.launchTime, 0);
    EXPECT_TRUE(g_cineCam.clipFolder.empty());
    EXPECT_EQ(g_cineCam.writer, nullptr);
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.back().text, "Cannot record here");
    EXPECT_EQ(liveDetachedWorkers(), 0);
}

TEST_F(DroneWired, EscapeLandsAndPutsTheBlockBackOnlyIntoAir) {
    FakeFfmpeg fake(home.root, 0);
    // If the cell is air at landing, the camera block returns; if stone was put there meanwhile,
    // the stone stays.
    struct Case {
        bool builtOver;
        BlockType after;
    } cases[] = {{false, B_CINEMA_CAMERA}, {true, B_STONE}};
    for (const Case& k : cases) {
        place(cell, B_CINEMA_CAMERA);
        g_useHooks.launchDrone(cell);
        ASSERT_TRUE(g_cineCam.active);
        // The block is broken while the drone flies, and maybe built over.
        place(cell, B_AIR);
        if (k.builtOver) place(cell, B_STONE);
        escape();
        EXPECT_FALSE(g_inputHooks.droneFlying());
        EXPECT_FALSE(g_cineCam.recording);
        EXPECT_EQ(at(cell), k.after) << k.builtOver;
        settle();
        // Empties the cell so that the next round can place its camera, whichever block the
        // landing left.
        place(cell, B_AIR);
    }
}

TEST_F(DroneWired, LandingWithoutFramesWritesNothing) {
    FakeFfmpeg fake(home.root, 0);
    place({0, 61, 2}, B_COMPUTER_BLOCK);
    place({1, 61, 2}, B_COPPER_WIRE);
    place(cell, B_CINEMA_CAMERA);
    g_useHooks.launchDrone(cell);
    // Folder and address are copied before the landing, so the checks do not depend on what
    // landing does to the drone's data.
    const fs::path folder = g_cineCam.clipFolder;
    const std::string ip = g_cineCam.linkedAddress;
    escape();
    settle();
    EXPECT_FALSE(fake.ran());
    EXPECT_TRUE(fs::is_empty(folder));
    ComputerData* comp = c.getComputerByIp(ip);
    ASSERT_NE(comp, nullptr);
    // Searching backwards from position 0 can match only at the start, so npos means the name does
    // not begin with the prefix.
    for (const auto& [name, f] : comp->files) EXPECT_EQ(name.rfind("cinema_", 0), std::string::npos) << name;
}

TEST_F(DroneWired, AVideoThatExistsIsAnnouncedToTheLinkedComputer) {
    place({0, 61, 2}, B_COMPUTER_BLOCK);
    place({1, 61, 2}, B_COPPER_WIRE);
    place(cell, B_CINEMA_CAMERA);
    // Only an encoder run that ends with status 0 may put a note on the computer; with status 1
    // the file must be missing.
    struct Case {
        int status;
        bool announced;
    } cases[] = {{1, false}, {0, true}};
    for (const Case& k : cases) {
        FakeFfmpeg fake(home.root / std::to_string(k.status), k.status);
        g_useHooks.launchDrone(cell);
        // Two captured frames, as the drone view hands them over.
        for (int i = 0; i < 2; ++i)
            g_cineCam.writer->push(std::vector<uint8_t>(8 * 4 * 3, 9), clipFramePath(g_cineCam.clipFolder, g_cineCam.frames++), 8, 4);
        const std::string folder = g_cineCam.clipFolder;
        const std::string ip = g_cineCam.linkedAddress;
        const std::string file = "cinema_" + std::to_string(g_cineCam.launchTime) + ".mp4";
        escape();
        settle();
        // Frames are written on another thread, so an encoder started too early would see fewer
        // than the two that were pushed.
        EXPECT_EQ(fake.framesSeen(), 2) << "the encoder waits for the flight's writer";
        const ComputerData* comp = c.getComputerByIp(ip);
        ASSERT_NE(comp, nullptr);
        const auto f = comp->files.find(file);
        ASSERT_EQ(f != comp->files.end(), k.announced) << k.status;
        if (k.announced) {
            // The counter was raised once for each push, so frame numbers 0 and 1 give a count of
            // 2.
            EXPECT_EQ(f->second.content, "[Cinema clip: " + folder + "/output.mp4]\nframes=2  fps=10\n");
            EXPECT_GT(f->second.created, 0);
        }
        if (at(cell) == B_AIR) place(cell, B_CINEMA_CAMERA);
        // Launch times are milliseconds: the next flight gets a folder of its own.
        const int64_t t = wallClockMs();
        // Spins until the clock shows another millisecond; two launches within the same one would
        // share a folder and a note name.
        while (wallClockMs() == t) {
        }
    }
}

TEST_F(DroneWired, StrangeAddressesStayInsideTheCinemaFolder) {
    FakeFfmpeg fake(home.root, 0);
    // The first address would climb out of the folder as a path, the second would run a command if
    // a shell expanded it.
    for (const char* address : {"../../x", "$(touch pwned)"}) {
        CineCamData d;
        d.linkedAddress = address;
        d.launchTime = 42;
        const fs::path folder = cinemaClipDir(d);
        // An unfit address is replaced as a whole, not trimmed, so both end in the same folder.
        EXPECT_EQ(folder, cinema() / "unlinked" / "42") << address;
    }
    place(cell, B_CINEMA_CAMERA);
    g_useHooks.launchDrone(cell);
    // Set after the launch, when the folder is already chosen, so this tries the landing and
    // encoding steps alone.
    g_cineCam.linkedAddress = "$(touch pwned)";  // as if a computer answered with it
    // One 4 x 4 frame of 48 bytes, because a landing without frames does not start the encoder at
    // all.
    g_cineCam.writer->push(std::vector<uint8_t>(4 * 4 * 3, 1), clipFramePath(g_cineCam.clipFolder, g_cineCam.frames++), 4, 4);
    escape();
    settle();
    EXPECT_FALSE(fs::exists(home.root / "pwned"));
    EXPECT_FALSE(fs::exists(home.root / "x"));
    // Only the "unlinked" folder was made under the cinema folder.
    for (const auto& e : fs::directory_iterator(cinema())) EXPECT_EQ(e.path().filename(), "unlinked");
    // Looks at every depth under the home folder, since a stray file could have been made in any
    // directory there.
    for (const auto& e : fs::recursive_directory_iterator(home.root))
        EXPECT_EQ(e.path().filename().string().find("pwned"), std::string::npos) << e.path();
}
