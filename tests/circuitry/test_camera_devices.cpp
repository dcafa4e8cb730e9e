// Camera, handycam and television records on a circuitry object of their
// own: names, placement over an existing record, the aim of a new camera,
// television screens, text broadcasts, live feeds and handycam capture
// against a clock the test turns.
#include <string>
#include <vector>

#include "circuitry_fixture.h"

namespace {
struct CameraDevices : CircuitryTest {
    int64_t now = 1'000'000;
    CameraDevices() {
        c.nowMs = [this] { return now; };
    }
    // The registry entry and the kind's placement rule, as placement runs them.
    void put(glm::ivec3 p, BlockType b) {
        c.blockTypes[p] = b;
        c.placeCameraDevice(p, b);
    }
    // The removal rules of the three kinds, in the order removal runs them.
    void take(glm::ivec3 p) {
        c.blockTypes.erase(p);
        c.removeTelevision(p);
        c.removeCameraDevice(p);
    }
    const TelevisionData& tv(glm::ivec3 p) const { return c.televisions.at(p); }
};

TEST_F(CameraDevices, NamesCountOnAndAreNeverReused) {
    const glm::ivec3 a{0, 64, 0}, b{1, 64, 0}, d{2, 64, 0};
    put(a, B_CAMERA);
    put(b, B_CAMERA);
    EXPECT_EQ(c.cameras.at(a).name, "CAM-001");
    EXPECT_EQ(c.cameras.at(b).name, "CAM-002");
    take(a);
    take(b);
    EXPECT_TRUE(c.cameras.empty());
    EXPECT_TRUE(c.cameraNames.empty());
    put(d, B_CAMERA);
    EXPECT_EQ(c.cameras.at(d).name, "CAM-003");
    EXPECT_EQ(c.cameraNames.at("CAM-003"), d);

    put(a, B_HANDYCAM);
    put(b, B_HANDYCAM);
    EXPECT_EQ(c.handycams.at(a).name, "HC-001");
    EXPECT_EQ(c.handycams.at(b).name, "HC-002");
    take(a);
    take(b);
    EXPECT_TRUE(c.handycamNames.empty());
    put(a, B_HANDYCAM);
    EXPECT_EQ(c.handycams.at(a).name, "HC-003");

    // A number past three digits prints in full.
    c.nextCameraId = 1234;
    put({9, 64, 9}, B_CAMERA);
    EXPECT_EQ(c.cameras.at({9, 64, 9}).name, "CAM-1234");
}

TEST_F(CameraDevices, ValuesAtCreationAndPlacementOverAnExistingRecord) {
    const glm::ivec3 p{-3, 70, 5};
    put(p, B_CAMERA);
    c.cameras.at(p).fov = 90.0f;
    c.cameras.at(p).enabled = false;
    put(p, B_CAMERA);  // placed again over its record
    const CameraData& cam = c.cameras.at(p);
    EXPECT_EQ(cam.name, "CAM-001");
    EXPECT_EQ(cam.fov, 90.0f);
    EXPECT_FALSE(cam.enabled);
    EXPECT_EQ(c.nextCameraId, 2);
    EXPECT_EQ(cam.worldPos, glm::vec3(-2.5f, 70.5f, 5.5f));
    EXPECT_EQ(cam.lookDir, glm::vec3(0, 0, 1));

    put(p, B_HANDYCAM);
    const HandycamData& hc = c.handycams.at(p);
    EXPECT_EQ(hc.fov, 75.0f);
    EXPECT_FALSE(hc.recording);
    EXPECT_TRUE(hc.frames.empty());
    EXPECT_EQ(hc.worldPos, glm::vec3(-2.5f, 70.5f, 5.5f));
    put(p, B_HANDYCAM);
    EXPECT_EQ(c.handycams.at(p).name, "HC-001");
    EXPECT_EQ(c.nextHandycamId, 2);

    put({0, 64, 0}, B_TELEVISION);
    const TelevisionData& t = tv({0, 64, 0});
    EXPECT_EQ(t.gridSize, glm::ivec3(1));
    EXPECT_TRUE(t.text.empty());
    EXPECT_EQ(t.computerPos, glm::ivec3(0));
}

TEST_F(CameraDevices, AHandycamPlacedTakesOverTheRecordThatWaitsForIt) {
    const glm::ivec3 from{0, 64, 0}, to{10, 64, 4};
    put(from, B_HANDYCAM);
    HandycamData& hc = c.handycams.at(from);
    hc.recording = true;
    hc.recordStartMs = 77;
    hc.frames.resize(12);
    hc.fov = 60.0f;
    c.handycamMoveName = "HC-001";
    put(to, B_HANDYCAM);
    EXPECT_FALSE(c.handycams.count(from));
    const HandycamData& moved = c.handycams.at(to);
    EXPECT_EQ(moved.name, "HC-001");
    EXPECT_EQ(moved.pos, to);
    EXPECT_EQ(moved.worldPos, glm::vec3(10.5f, 64.5f, 4.5f));
    EXPECT_TRUE(moved.recording);
    EXPECT_EQ(moved.recordStartMs, 77);
    EXPECT_EQ(moved.frames.size(), 12u);
    EXPECT_EQ(moved.fov, 60.0f);
    EXPECT_EQ(c.handycamNames.at("HC-001"), to);
    EXPECT_TRUE(c.handycamMoveName.empty());

    // A name nobody bears is consumed and a fresh handycam made.
    c.handycamMoveName = "HC-404";
    put({20, 64, 0}, B_HANDYCAM);
    EXPECT_EQ(c.handycams.at({20, 64, 0}).name, "HC-002");
    EXPECT_TRUE(c.handycamMoveName.empty());
}

TEST_F(CameraDevices, ACameraLooksWhereThePlayerLooked) {
    const glm::ivec3 p{4, 64, 4};
    put(p, B_CAMERA);
    c.setCameraLookDir(p, {0.0f, -3.0f, 0.0f});  // straight down
    EXPECT_EQ(c.cameras.at(p).lookDir, glm::vec3(0.0f, -1.0f, 0.0f));
    c.setCameraLookDir(p, {3.0f, 0.0f, 4.0f});
    EXPECT_NEAR(c.cameras.at(p).lookDir.x, 0.6f, 1e-6f);
    EXPECT_NEAR(c.cameras.at(p).lookDir.z, 0.8f, 1e-6f);
    c.setCameraLookDir(p, glm::vec3(0.0f));  // no direction: the aim stays
    EXPECT_NEAR(glm::length(c.cameras.at(p).lookDir), 1.0f, 1e-6f);
    c.setCameraLookDir({5, 64, 4}, {1, 0, 0});  // no camera there
    EXPECT_EQ(c.cameras.size(), 1u);
}

TEST_F(CameraDevices, TelevisionsJoinIntoTheirBoundingBox) {
    const glm::ivec3 l{0, 64, 0}, r{1, 64, 0}, top{0, 65, 0};
    put(l, B_TELEVISION);
    put(r, B_TELEVISION);
    for (glm::ivec3 p : {l, r}) {
        EXPECT_EQ(tv(p).gridSize, glm::ivec3(2, 1, 1));
        EXPECT_EQ(tv(p).gridOrigin, l);
    }
    put(top, B_TELEVISION);
    for (glm::ivec3 p : {l, r, top}) {
        EXPECT_EQ(tv(p).gridSize, glm::ivec3(2, 2, 1));
        EXPECT_EQ(tv(p).gridOrigin, l);
    }
}

TEST_F(CameraDevices, RemovingTheMiddleTelevisionSplitsTheRowAndLeavesTheOneAbove) {
    const glm::ivec3 a{0, 64, 0}, b{1, 64, 0}, d{2, 64, 0}, above{1, 65, 0};
    for (glm::ivec3 p : {a, b, d, above}) put(p, B_TELEVISION);
    EXPECT_EQ(tv(above).gridSize, glm::ivec3(3, 2, 1));
    take(b);
    EXPECT_EQ(tv(a).gridSize, glm::ivec3(1));
    EXPECT_EQ(tv(a).gridOrigin, a);
    EXPECT_EQ(tv(d).gridSize, glm::ivec3(1));
    EXPECT_EQ(tv(d).gridOrigin, d);
    // Only the horizontal neighbours are re-formed.
    EXPECT_EQ(tv(above).gridSize, glm::ivec3(3, 2, 1));
    EXPECT_EQ(tv(above).gridOrigin, a);
}

TEST_F(CameraDevices, BroadcastsReachTheirNetworkOrTheTelevisionsAround) {
    const glm::ivec3 computer{0, 64, 0}, far3{900, 10, -700}, near4{1, 64, 0}, nearNone{0, 64, 1};
    for (glm::ivec3 p : {far3, near4, nearNone}) put(p, B_TELEVISION);
    c.networkIds[computer] = 3;
    c.networkIds[far3] = 3;
    c.networkIds[near4] = 4;
    c.tvBroadcast(computer, "net three");
    EXPECT_EQ(tv(far3).text, "net three");
    EXPECT_EQ(tv(near4).text, "");
    EXPECT_EQ(tv(nearNone).text, "");

    // No network: every television within 16 blocks horizontally, any height.
    c.networkIds.clear();
    const glm::ivec3 lone{100, 64, 100};
    const glm::ivec3 edge = lone + glm::ivec3(16, 0, 0), up = lone + glm::ivec3(0, 100, 0),
                     diag = lone + glm::ivec3(-12, -50, 9), out = lone + glm::ivec3(16, 0, 1);
    for (glm::ivec3 p : {edge, up, diag, out}) put(p, B_TELEVISION);
    c.tvBroadcast(lone, "around");
    EXPECT_EQ(tv(edge).text, "around");
    EXPECT_EQ(tv(up).text, "around");
    EXPECT_EQ(tv(diag).text, "around");
    EXPECT_EQ(tv(out).text, "");
    EXPECT_EQ(tv(far3).text, "net three");
}

TEST_F(CameraDevices, LiveFeedsChooseTheNearestSource) {
    // A camera beside a television on no network.
    const glm::ivec3 tvA{0, 64, 0};
    put(tvA, B_TELEVISION);
    put(tvA + glm::ivec3(0, 0, 1), B_CAMERA);
    // A television of network 3 and sources of that network at any distance;
    // a closer camera of network 4 does not count.
    const glm::ivec3 tvB{200, 64, 0}, hc3{240, 64, 0}, cam3{300, 64, 0}, cam4{202, 64, 0};
    put(tvB, B_TELEVISION);
    put(cam3, B_CAMERA);
    put(hc3, B_HANDYCAM);
    put(cam4, B_CAMERA);
    c.networkIds[tvB] = 3;
    c.networkIds[cam3] = 3;
    c.networkIds[hc3] = 3;
    c.networkIds[cam4] = 4;
    c.tvUpdateLiveFeeds(1.0f / 60.0f);  // the first tick refreshes at once
    EXPECT_EQ(tv(tvA).feedName, "CAM-001");
    EXPECT_EQ(tv(tvB).feedName, "HC-001");

    // A source gone shows on the next refresh, 0.25 s later, not before.
    take(hc3);
    c.tvUpdateLiveFeeds(0.1f);
    EXPECT_EQ(tv(tvB).feedName, "HC-001");
    c.tvUpdateLiveFeeds(0.2f);
    EXPECT_EQ(tv(tvB).feedName, "CAM-002");
}

TEST_F(CameraDevices, AComputerFeedShowsItsOutputOrItsAddress) {
    struct Case {
        const char* what;
        std::string ip;        // the computer's address ("" none)
        std::string output;    // its last terminal text
        std::string preset;    // the television's text before
        std::string expected;  // after the refresh
    };
    const std::vector<Case> cases = {
        {"no record, no output", "", "", "", "=== Cobaltix v1.0 ===\nIP: (unassigned)\n> _"},
        {"an address", "10.0.3.2", "", "", "=== Cobaltix v1.0 ===\nIP: 10.0.3.2\n> _"},
        {"its output", "10.0.3.2", "$ ls\nreadme", "", "$ ls\nreadme"},
        {"a text already set", "10.0.3.2", "", "breaking news", "breaking news"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Circuitry fresh;
        const glm::ivec3 t{5, 64, 5}, pc{5, 64, 6};
        fresh.blockTypes[t] = B_TELEVISION;
        fresh.placeCameraDevice(t, B_TELEVISION);
        fresh.blockTypes[pc] = B_COMPUTER_BLOCK;
        if (!k.ip.empty()) fresh.computers[pc].ip = k.ip;
        if (!k.output.empty()) fresh.terminalLastOutput[pc] = k.output;
        fresh.televisions.at(t).text = k.preset;
        fresh.tvUpdateLiveFeeds(0.0f);
        EXPECT_EQ(fresh.televisions.at(t).computerPos, pc);
        EXPECT_EQ(fresh.televisions.at(t).text, k.expected);
    }
}

TEST_F(CameraDevices, AComputerAtTheOriginNeverFeedsNorHidesAnotherSource) {
    const glm::ivec3 t{0, 1, 0};
    put(t, B_TELEVISION);
    c.blockTypes[glm::ivec3(0)] = B_COMPUTER_BLOCK;
    put({40, 1, 0}, B_CAMERA);
    c.networkIds[t] = 3;
    c.networkIds[glm::ivec3(0)] = 3;
    c.networkIds[{40, 1, 0}] = 3;
    c.tvUpdateLiveFeeds(0.0f);
    EXPECT_EQ(tv(t).computerPos, glm::ivec3(0));
    EXPECT_EQ(tv(t).feedName, "CAM-001");
    EXPECT_EQ(tv(t).text, "");
}

TEST_F(CameraDevices, AnArcadeBesideATelevisionFeedsIt) {
    const glm::ivec3 t{0, 64, 0}, cab{0, 65, 0};
    put(t, B_TELEVISION);
    c.arcades[cab].pos = cab;
    c.tvUpdateLiveFeeds(0.0f);
    EXPECT_TRUE(tv(t).arcadeFeed);
    EXPECT_EQ(tv(t).arcadePos, cab);
    c.arcades.clear();
    c.tvUpdateLiveFeeds(0.25f);
    EXPECT_FALSE(tv(t).arcadeFeed);
    EXPECT_EQ(tv(t).arcadePos, cab);  // the position is not cleared
}

// A handycam recording since `agoMs` before the test clock.
struct Capture : CameraDevices {
    HandycamData& start(double agoMs = 0) {
        put({0, 64, 0}, B_HANDYCAM);
        HandycamData& hc = c.handycams.at({0, 64, 0});
        hc.recording = true;
        hc.recordStartMs = now - static_cast<int64_t>(agoMs);
        return hc;
    }
};

TEST(CaptureClock, AtSixtyTicksASecondTheFramesFollowTheWallClock) {
    struct Case {
        double seconds;
        size_t frames;
        bool recording;
    };
    for (const Case& k : {Case{10.0, 100, true}, Case{70.0, 600, false}}) {
        SCOPED_TRACE(k.seconds);
        Circuitry fresh;
        int64_t clock = 5'000'000;
        fresh.nowMs = [&clock] { return clock; };
        fresh.blockTypes[{0, 64, 0}] = B_HANDYCAM;
        fresh.placeCameraDevice({0, 64, 0}, B_HANDYCAM);
        HandycamData& hc = fresh.handycams.at({0, 64, 0});
        hc.recording = true;
        hc.recordStartMs = clock;
        const int64_t t0 = clock;
        const int ticks = static_cast<int>(k.seconds * 60.0);
        for (int i = 1; i <= ticks; ++i) {
            clock = t0 + static_cast<int64_t>(i) * 1000 / 60;
            fresh.captureHandycamFrames();
        }
        EXPECT_EQ(hc.frames.size(), k.frames);
        EXPECT_EQ(hc.recording, k.recording);
        // Each frame carries the time it was taken.
        for (size_t i = 0; i < hc.frames.size(); ++i) ASSERT_GE(hc.frames[i].elapsedMs, int64_t(i + 1) * 100);
    }
}

TEST_F(Capture, FastTicksKeepTheCountAtElapsedOverAHundredAndSlowOnesCatchUp) {
    HandycamData& hc = start();
    const int64_t t0 = now;
    for (int i = 1; i <= 2000; ++i) {  // 240 ticks a second
        now = t0 + static_cast<int64_t>(i) * 1000 / 240;
        c.captureHandycamFrames();
        ASSERT_EQ(static_cast<int64_t>(hc.frames.size()), (now - t0) / 100) << "tick " << i;
    }
    // A stall of 2 s: one frame a tick until the count has caught up.
    const size_t before = hc.frames.size();
    now += 2000;
    c.captureHandycamFrames();
    EXPECT_EQ(hc.frames.size(), before + 1);
    EXPECT_EQ(hc.frames.back().elapsedMs, now - t0);
    // A handycam that is not recording gains nothing.
    hc.recording = false;
    now += 5000;
    c.captureHandycamFrames();
    EXPECT_EQ(hc.frames.size(), before + 1);
}

TEST_F(CameraDevices, TheTickEmptiesCameraMotionLists) {
    put({0, 64, 0}, B_CAMERA);
    c.cameras.at({0, 64, 0}).motionPoints = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    c.clearCameraMotion();
    EXPECT_TRUE(c.cameras.at({0, 64, 0}).motionPoints.empty());
}
}  // namespace

namespace {
TEST_F(Capture, ThePanelsSwitchStartsAFreshRecordingFromNow) {
    put({0, 64, 0}, B_HANDYCAM);
    HandycamData& hc = c.handycams.at({0, 64, 0});
    hc.frames.resize(40);  // an old recording
    c.toggleHandycamRecording({0, 64, 0});
    EXPECT_TRUE(hc.recording);
    EXPECT_EQ(hc.recordStartMs, now);
    EXPECT_TRUE(hc.frames.empty());
    now += 250;
    c.captureHandycamFrames();
    EXPECT_EQ(hc.frames.size(), 1u);  // not a frame for every 100 ms since 1970
    EXPECT_EQ(hc.frames[0].elapsedMs, 250);
    c.toggleHandycamRecording({0, 64, 0});
    EXPECT_FALSE(hc.recording);
    EXPECT_EQ(hc.frames.size(), 1u);  // stopped, the frames stay
    c.toggleHandycamRecording({9, 9, 9});  // no handycam there
}
}  // namespace
