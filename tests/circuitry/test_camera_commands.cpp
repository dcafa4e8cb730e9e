// The terminal's camera and handycam commands, row by row in the order a
// player would type them: each row's answer and what it changed.
#include <string>
#include <vector>

#include "circuitry_fixture.h"

namespace {
using Words = std::vector<std::string>;

// One typed command, with the command's own name as its first word, and the exact answer expected.
struct Row {
    Words words;
    std::string reply;
};

// Two cameras and a handycam, named CAM-001, CAM-002 and HC-001 in the order they are placed. The
// first camera and the handycam share network 3 with pc, the second camera is on network 4, and
// loner has no network entry.
struct DeviceCommands : CircuitryTest {
    int64_t now = 1'700'000'000'000;
    ComputerData pc;     // on network 3
    ComputerData loner;  // on no network
    const glm::ivec3 cam1{5, 64, 0}, cam2{9, 64, 9}, hc1{6, 64, 0};
    DeviceCommands() {
        // The clock reads the member at the moment of the call, so a test moves time by assigning
        // to now.
        c.nowMs = [this] { return now; };
        pc.pos = {0, 64, 0};
        loner.pos = {50, 64, 50};
        for (auto [p, b] : {std::pair{cam1, B_CAMERA}, std::pair{cam2, B_CAMERA}, std::pair{hc1, B_HANDYCAM}}) {
            // The block type is registered before the placement rule runs, the same order the
            // device tests use.
            c.blockTypes[p] = b;
            c.placeCameraDevice(p, b);
        }
        c.networkIds[pc.pos] = 3;
        c.networkIds[cam1] = 3;
        c.networkIds[hc1] = 3;
        c.networkIds[cam2] = 4;
    }
    // Rows share one state, so each starts from what the rows before it left behind. The trace
    // names the typed words when a row fails, and later rows still run after a mismatch.
    void run(ComputerData& computer, const std::vector<Row>& rows, bool handycam) {
        for (const Row& r : rows) {
            std::string typed;
            for (const std::string& w : r.words) typed += w + " ";
            SCOPED_TRACE(typed);
            EXPECT_EQ(handycam ? c.cmdHandycam(computer, r.words) : c.cmdCamera(computer, r.words), r.reply);
        }
    }
    HandycamData& hc() { return c.handycams.at(hc1); }
    // Replaces the handycam's recording with n frames timed at multiples of the step: frames(3)
    // gives 100, 200 and 300 ms. A step of 0 puts them all at time 0.
    void frames(int n, int64_t stepMs = 100) {
        hc().frames.clear();
        for (int i = 0; i < n; ++i) hc().frames.push_back({{}, (i + 1) * stepMs});
    }
};

const std::string kUsage = "Usage: camera <CAM-ip> status|enable|disable|fov <deg>|motion";
// Both ends belong to the range: the rows refuse 9 and 171 and accept 10 and 170.
const std::string kRange = "ERROR: FOV must be 10\u2013170.";

TEST_F(DeviceCommands, CameraRowsInTheOrderTyped) {
    const std::string list = "=== Cameras on network 3 ===\n  CAM-001  pos=(5,64,0)  fov=75deg  ACTIVE\n" + kUsage;
    // Subcommands match in any case, as FOV, Motion and DISABLE show, but LIST and cam-001 are
    // looked up as camera names and not found. A number is read from its leading digits, so 90x
    // sets 90, while abc and the oversized 99999999999 are refused. The status row after the
    // refusals still shows 90 degrees.
    run(pc,
        {
            {{"cam"}, list},
            {{"camera", "list"}, list},
            {{"camera", "LIST"}, "ERROR: Camera not found: LIST"},
            {{"camera", "CAM-001"},
             "=== CAM-001 ===\n  Status:   ACTIVE\n  Position: (5, 64, 0)\n  FOV:      75 deg\n  Motion:   0 point(s)"},
            {{"camera", "cam-001", "status"}, "ERROR: Camera not found: cam-001"},
            {{"camera", "CAM-001", "FOV", "90"}, "CAM-001 FOV set to 90 deg."},
            {{"camera", "CAM-001", "fov", "9"}, kRange},
            {{"camera", "CAM-001", "fov", "171"}, kRange},
            {{"camera", "CAM-001", "fov", "abc"}, "ERROR: FOV must be a whole number of degrees."},
            {{"camera", "CAM-001", "fov", "99999999999"}, "ERROR: FOV must be a whole number of degrees."},
            {{"camera", "CAM-001", "status"},
             "=== CAM-001 ===\n  Status:   ACTIVE\n  Position: (5, 64, 0)\n  FOV:      90 deg\n  Motion:   0 point(s)"},
            {{"camera", "CAM-001", "fov", "10"}, "CAM-001 FOV set to 10 deg."},
            {{"camera", "CAM-001", "fov", "170"}, "CAM-001 FOV set to 170 deg."},
            {{"camera", "CAM-001", "fov", "90x"}, "CAM-001 FOV set to 90 deg."},
            {{"camera", "CAM-001", "fov"}, "Usage: camera <CAM-ip> fov <30-120>"},
            {{"camera", "CAM-001", "Motion"}, "CAM-001: no motion detected."},
            {{"camera", "CAM-001", "zoom"},
             kUsage +
                 "\n       camera view <CAM-ip>   (show camera POV info)\n       camera list            (list all "
                 "cameras on network)"},
            {{"camera", "CAM-002", "status"}, "ERROR: CAM-002 is not on this network (net 3)"},
            {{"camera", "CAM-002", "disable"}, "ERROR: CAM-002 is not on this network (net 3)"},
            {{"camera", "view"}, "Usage: camera view <CAM-ip>"},
            {{"camera", "view", "CAM-009"}, "ERROR: Camera not found: CAM-009"},
            // The view form checks no network.
            {{"camera", "view", "CAM-002"},
             "Switching to POV: CAM-002  pos=(9,64,9)  fov=75 deg\n[Right-click the camera block in-world to enter "
             "its live view.]"},
            {{"camera", "CAM-001", "DISABLE"}, "CAM-001 disabled."},
            {{"camera", "view", "CAM-001"}, "ERROR: CAM-001 is offline."},
            {{"camera"}, "=== Cameras on network 3 ===\n  CAM-001  pos=(5,64,0)  fov=90deg  offline\n" + kUsage},
            {{"camera", "CAM-001", "enable"}, "CAM-001 enabled."},
        },
        false);
    // The value passed through 10 and 170 before 90x brought it back to 90, and the later rows
    // leave it alone.
    EXPECT_EQ(c.cameras.at(cam1).fov, 90.0f);
    EXPECT_TRUE(c.cameras.at(cam1).enabled);
    EXPECT_TRUE(c.cameras.at(cam2).enabled);  // another network's camera was never switched
}

TEST_F(DeviceCommands, AComputerWithoutANetworkListsNoCameraButReachesEvery) {
    // The list prints a missing network as 0 and finds nothing there. Named cameras on networks 3
    // and 4 still answer, because the network refusal that pc meets does not apply to a computer
    // without a network.
    run(loner,
        {
            {{"camera"}, "=== Cameras on network 0 ===\n  (none)\n" + kUsage},
            {{"camera", "CAM-002", "fov", "120"}, "CAM-002 FOV set to 120 deg."},
            {{"camera", "CAM-001", "disable"}, "CAM-001 disabled."},
        },
        false);
    run(loner, {{{"handycam"}, "=== Handycams on network 0 ===\n  (none)\nUsage: handycam <HC-ip> start|stop|status|clear"}},
        true);
    EXPECT_EQ(c.cameras.at(cam2).fov, 120.0f);
    EXPECT_FALSE(c.cameras.at(cam1).enabled);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(c.cmdHandycam(loner, {"handycam", "HC-001", "status"}).rfind("=== HC-001 ===", 0), 0u);
}

TEST_F(DeviceCommands, MotionPointsAreListedWhenThereAreAny) {
    // The points are written straight into the record. The answer rounds to two decimals, and
    // 0.125, which a float holds exactly, is a tie that prints as 0.12.
    c.cameras.at(cam1).motionPoints = {{0.25f, -0.5f}, {1.0f, 0.125f}};
    EXPECT_EQ(c.cmdCamera(pc, {"camera", "CAM-001", "motion"}),
              "CAM-001: 2 motion point(s):\n  rel=(0.25, -0.50)\n  rel=(1.00, 0.12)\n");
    EXPECT_NE(c.cmdCamera(pc, {"camera", "CAM-001"}).find("\n  Motion:   2 point(s)"), std::string::npos);
}

// This form, with play at its end, answers an unknown subcommand. The list ends with a shorter one
// that lacks it.
const std::string kHcUsage = "Usage: handycam <HC-ip> start|stop|status|clear|play";

TEST_F(DeviceCommands, HandycamRecordingFromStartToClear) {
    const std::string listHead = "=== Handycams on network 3 ===\n  HC-001  pos=(6,64,0)  ";
    const std::string listTail = "\nUsage: handycam <HC-ip> start|stop|status|clear";
    // The list says idle before the first recording and REC during one, where the status says
    // RECORDING. Playing is refused while there are no frames, even during a recording.
    run(pc,
        {
            {{"handycam"}, listHead + "idle  frames=0" + listTail},
            {{"handycam", "hc-001"}, "ERROR: Handycam not found: hc-001"},
            {{"handycam", "HC-001", "START"}, "Recording started on HC-001. Use 'handycam HC-001 stop' to stop."},
            {{"handycam", "HC-001", "start"}, "HC-001 is already recording."},
            {{"handycam", "list"}, listHead + "REC  frames=0" + listTail},
            {{"handycam", "HC-001"},
             "=== HC-001 ===\n  Status:  RECORDING\n  Frames:  0 / 600\n  Duration: 0.0s / 60.0s\n  FOV:     75 deg"},
            {{"handycam", "HC-001", "play"}, "HC-001: No recording to play."},
            {{"handycam", "HC-001", "rewind"}, kHcUsage},
            // Stopped before any frame: none reported, and the file says so.
            {{"handycam", "HC-001", "stop"},
             "Recording stopped on HC-001.\nFrames: 0  Duration: 0.0s\n(file saved to FTP filesystem)"},
            {{"handycam", "HC-001", "stop"}, "HC-001 is not recording."},
        },
        true);
    // The clock does not move during these rows, so the same value serves as the start time, in
    // the file's name and as both of its stamps.
    EXPECT_EQ(hc().recordStartMs, now);
    const std::string file = "handycam_HC-001_" + std::to_string(now) + ".mp4";
    ASSERT_EQ(pc.files.count(file), 1u);
    EXPECT_EQ(pc.files.at(file).name, file);
    EXPECT_EQ(pc.files.at(file).content, "[Handycam recording: HC-001]\nframes=0  fps=10  dur=0.0s\n");
    EXPECT_EQ(pc.files.at(file).created, now);
    EXPECT_EQ(pc.files.at(file).modified, now);

    // All 600 frames get time 0 and then the last one gets 59,900 ms. The status shows 59.9s, so
    // the duration comes from the last frame's time and not from the count, which at 10 fps would
    // give 60.0s.
    frames(600, 0);
    hc().frames.back().elapsedMs = 59'900;
    run(pc,
        {
            {{"handycam", "HC-001", "status"},
             "=== HC-001 ===\n  Status:  stopped\n  Frames:  600 / 600\n  Duration: 59.9s / 60.0s\n  FOV:     75 deg"},
            {{"handycam"}, listHead + "stopped  frames=600" + listTail},
            {{"handycam", "HC-001", "Clear"}, "Recording cleared on HC-001."},
            {{"handycam", "HC-001", "status"},
             "=== HC-001 ===\n  Status:  idle\n  Frames:  0 / 600\n  Duration: 0.0s / 60.0s\n  FOV:     75 deg"},
        },
        true);
    EXPECT_FALSE(hc().recording);
    EXPECT_TRUE(hc().frames.empty());
}

TEST_F(DeviceCommands, PlaybackListsTheFirstEightFramesAndCountsTheRest) {
    // The bar is 38 marks wide whatever the recording's length: 12, 3 and 1 frames all print the
    // same one.
    const std::string bar = "[" + std::string(38, '#') + "]\n";
    // Twelve frames end at 1200 ms, hence 1.2s. Eight are listed, which leaves four for the
    // closing line.
    frames(12);
    std::string twelve = "=== PLAYBACK HC-001 ===\n12 frames  (1.2s @ 10fps)\n" + bar;
    for (int i = 0; i < 8; ++i) {
        char line[64];
        // The index is padded to three places and the time to four, so the first line reads [  0]
        // t= 100ms.
        std::snprintf(line, sizeof line, "  [%3d] t=%4dms\n", i, (i + 1) * 100);
        twelve += line;
    }
    twelve += "  ... (4 more frames)\n";
    EXPECT_EQ(c.cmdHandycam(pc, {"handycam", "HC-001", "play"}), twelve);
    // With eight frames or fewer there is nothing left to count, so the closing line is absent
    // here and for the single frame below.
    frames(3);
    EXPECT_EQ(c.cmdHandycam(pc, {"handycam", "HC-001", "PLAY"}),
              "=== PLAYBACK HC-001 ===\n3 frames  (0.3s @ 10fps)\n" + bar +
                  "  [  0] t= 100ms\n  [  1] t= 200ms\n  [  2] t= 300ms\n");
    frames(1);
    EXPECT_EQ(c.cmdHandycam(pc, {"handycam", "HC-001", "play"}),
              "=== PLAYBACK HC-001 ===\n1 frames  (0.1s @ 10fps)\n" + bar + "  [  0] t= 100ms\n");
}

TEST_F(DeviceCommands, EveryStopInItsOwnMillisecondKeepsItsOwnFile) {
    const glm::ivec3 hc2{7, 64, 0};
    c.blockTypes[hc2] = B_HANDYCAM;
    c.placeCameraDevice(hc2, B_HANDYCAM);
    // Without this entry the second handycam would be refused, since pc is on network 3.
    c.networkIds[hc2] = 3;
    // The list copies both times before the loop starts, so assigning now inside does not shift
    // the second one. Afterwards now holds the later time, which is why the check below looks for
    // now - 1 and now.
    for (int64_t t : {now, now + 1}) {
        now = t;
        c.cmdHandycam(pc, {"handycam", "HC-001", "start"});
        c.cmdHandycam(pc, {"handycam", "HC-002", "start"});
        // This fills HC-001 alone, with 3 frames in the first round and 4 in the second. HC-002 is
        // stopped without any, and its file is expected all the same.
        frames(static_cast<int>(t % 7) + 2);
        c.cmdHandycam(pc, {"handycam", "HC-001", "stop"});
        c.cmdHandycam(pc, {"handycam", "HC-002", "stop"});
    }
    // Two handycams stopped at two times make four names. Device and time are both part of the
    // name, so no file replaces another.
    EXPECT_EQ(pc.files.size(), 4u);
    for (const char* name : {"HC-001", "HC-002"})
        for (int64_t t : {now - 1, now})
            EXPECT_EQ(pc.files.count(std::string("handycam_") + name + "_" + std::to_string(t) + ".mp4"), 1u)
                << name << " " << t;
}

TEST_F(DeviceCommands, AHandycamOfAnotherNetworkIsRefused) {
    c.networkIds[hc1] = 4;
    run(pc,
        {
            {{"handycam", "HC-001", "start"}, "ERROR: HC-001 is not on this network (net 3)"},
            {{"handycam"}, "=== Handycams on network 3 ===\n  (none)\nUsage: handycam <HC-ip> start|stop|status|clear"},
        },
        true);
    // The refusal has to come before any change to the record, so the handycam is still not
    // recording.
    EXPECT_FALSE(hc().recording);
}
}  // namespace
