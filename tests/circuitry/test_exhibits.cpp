// Ghost recorders and display cases, and the in-world overlays of cabinets
// and ghosts built without GL.
#include <cmath>

#include "arcade_fixture.h"
#include "screen_batches.h"
#include "world/world.h"

namespace {
const glm::ivec3 DIORAMA{3, 70, 3};
constexpr float FRAME = 1.0f / 60.0f;
}  // namespace

TEST_F(ArcadeTest, ARecordingStopsAtSixHundredFramesAndPlays) {
    place(DIORAMA, B_EXHIBIT_DIORAMA);
    ASSERT_EQ(c.ghostReplays.count(DIORAMA), 1u);
    EXPECT_EQ(c.startGhostRecord(DIORAMA), "");
    for (int f = 0; f < 600; ++f) c.stepGhostReplays(FRAME, {float(f), 65.0f, 2.0f}, 0.5f);
    GhostReplay& g = c.ghostReplays.at(DIORAMA);
    EXPECT_TRUE(g.recording);
    ASSERT_EQ(g.frames.size(), 600u);
    EXPECT_FLOAT_EQ(g.frames[599].x, 599.0f);
    EXPECT_FLOAT_EQ(g.frames[0].yaw, 0.5f);
    EXPECT_FLOAT_EQ(g.frames[0].phase, 0.0f);
    c.stepGhostReplays(FRAME, {1000.0f, 0.0f, 0.0f}, 0.0f);  // the 601st is never stored
    EXPECT_FALSE(g.recording);
    EXPECT_TRUE(g.playing);
    EXPECT_EQ(g.frames.size(), 600u);
    EXPECT_EQ(g.frameIndex, 0);
    c.stepGhostReplays(FRAME * 1.01f, {}, 0.0f);
    EXPECT_EQ(g.frameIndex, 1);
    // Removal drops the record.
    remove(DIORAMA);
    EXPECT_EQ(c.ghostReplays.count(DIORAMA), 0u);
}

TEST_F(ArcadeTest, PlaybackTakesOneStepAFrameAtMostAndAnEmptyStopIdles) {
    c.stopGhostRecord(DIORAMA);  // no record: nothing
    EXPECT_TRUE(c.ghostReplays.empty());
    c.startGhostRecord(DIORAMA);
    c.stopGhostRecord(DIORAMA);
    GhostReplay& g = c.ghostReplays.at(DIORAMA);
    EXPECT_FALSE(g.recording);
    EXPECT_FALSE(g.playing);
    c.startGhostRecord(DIORAMA);
    for (int f = 0; f < 3; ++f) c.stepGhostReplays(FRAME, {float(f), 0, 0}, 0.0f);
    c.stopGhostRecord(DIORAMA);
    ASSERT_TRUE(g.playing);
    // A short frame gathers time without a step.
    c.stepGhostReplays(0.005f, {}, 0.0f);
    EXPECT_EQ(g.frameIndex, 0);
    EXPECT_FLOAT_EQ(g.stepTimer, 0.005f);
    // Thirty frames a second: one step a frame, the rest carried over.
    const int expected[] = {1, 2, 0, 1};
    for (int k = 0; k < 4; ++k) {
        c.stepGhostReplays(1.0f / 30.0f, {}, 0.0f);
        EXPECT_EQ(g.frameIndex, expected[k]);
    }
    EXPECT_NEAR(g.stepTimer, 0.005f + 4.0f / 60.0f, 1e-5f);
    // A start during playback discards the path.
    c.startGhostRecord(DIORAMA);
    EXPECT_TRUE(g.frames.empty());
    EXPECT_FALSE(g.playing);
}

TEST_F(ArcadeTest, ChestSlotsFillTheCasesInRangeInTableOrder) {
    World w{WorldThreads::None};
    const glm::ivec3 chest{0, 60, 0};
    ChestContents& slots = w.getChest(chest);
    slots[0] = ChestSlot{B_STONE, 12, IT_NONE};
    slots[1] = ChestSlot{B_AIR, 2, IT_TORCH};
    slots[2] = ChestSlot{B_STONE, 0, IT_NONE};  // a block slot with nothing in it
    slots[5] = ChestSlot{B_DIRT, 3, IT_NONE};
    const glm::ivec3 cases[] = {{14, 60, 0}, {0, 60, 5}, {3, 64, 0}, {-7, 60, 7}, {15, 60, 0}, {5, 65, 5}};
    for (const glm::ivec3& p : cases) place(p, B_DISPLAY_CASE);
    for (auto& [p, d] : c.displayCases) d.label = p == cases[3] ? "Trophy" : "";
    c.displayCases.at(cases[3]).block = B_GOLD_BLOCK;  // a fourth case keeps what it showed
    c.guildAutoFillExhibits(chest, nullptr);  // no world: nothing
    for (const glm::ivec3& p : cases) EXPECT_EQ(c.displayCases.at(p).count, 1);
    c.guildAutoFillExhibits(chest, &w);
    // The cases within reach in the table's own order take slots 0, 1 and 5.
    std::vector<DisplayCaseData*> inReach;
    for (auto& [p, d] : c.displayCases) {
        const glm::ivec3 o = p - chest;
        if (std::abs(o.x) + std::abs(o.y) + std::abs(o.z) <= 14) inReach.push_back(&d);
    }
    ASSERT_EQ(inReach.size(), 4u);  // (15, 60, 0) and (5, 65, 5) are at 15
    const ChestSlot want[3] = {slots[0], slots[1], slots[5]};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(inReach[k]->block, want[k].block) << k;
        EXPECT_EQ(inReach[k]->item, want[k].item) << k;
        EXPECT_EQ(inReach[k]->count, want[k].count) << k;
    }
    const DisplayCaseData* fourth = inReach[3];
    if (fourth->pos == cases[3]) {
        EXPECT_EQ(fourth->block, B_GOLD_BLOCK);
        EXPECT_EQ(fourth->label, "Trophy");
    } else {
        EXPECT_EQ(fourth->block, 0);
        EXPECT_EQ(fourth->count, 1);
    }
    EXPECT_EQ(c.displayCases.at(cases[4]).block, 0);
    EXPECT_EQ(c.displayCases.at(cases[5]).block, 0);
    EXPECT_EQ(slots[0].count, 12) << "the chest itself is not changed";
    // A chest position without a chest gets an empty one and no case changes.
    const glm::ivec3 nowhere{100, 60, 100};
    c.guildAutoFillExhibits(nowhere, &w);
    EXPECT_NE(w.findChest(nowhere), nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(inReach[k]->count, want[k].count);
    EXPECT_EQ(c.getDisplayCase(inReach[0]->pos), inReach[0]);
    EXPECT_EQ(c.getDisplayCase({9, 9, 9}), nullptr);
    remove(cases[0]);
    EXPECT_EQ(c.getDisplayCase(cases[0]), nullptr);
}

// ---- The overlays, without GL ----
namespace {
// A projection that maps world x, y to window pixels at 100 a block, with
// y down and the origin at (200, 900); z is ignored.
bool flatProject(glm::vec3 p, glm::vec2& s) {
    s = {200.0f + p.x * 100.0f, 900.0f - p.y * 100.0f};
    return true;
}
}  // namespace

TEST(ArcadeOverlay, FaceTable) {
    const glm::ivec3 cab{0, 0, 0};
    const struct { glm::vec3 eye; int face; } cases[] = {
        {{0.5f, 1, 5.0f}, 0},  {{0.5f, 1, -5.0f}, 1}, {{5.0f, 1, 0.5f}, 2},   {{-5.0f, 1, 0.5f}, 3},
        {{3.5f, 1, 3.5f}, 0},  // on the diagonal: the z face
        {{-2.5f, 1, -2.5f}, 1}, {{0.505f, 1, 0.505f}, -1}, {{0.5f, 1, 0.5f}, -1}};
    for (const auto& k : cases)
        EXPECT_EQ(Circuitry::arcadeFace(cab, k.eye), k.face) << k.eye.x << "," << k.eye.z;
}

TEST(ArcadeOverlay, ACabinetBatchIs3600QuadsInItsPixelColours) {
    ArcadeData a;
    a.pos = {0, 0, 0};
    a.screen[0] = 0x80FF0000u;
    a.screen[79] = 0x00000000u;
    Circuitry::TermBatch batch;
    ASSERT_TRUE(Circuitry::buildArcadeBatch(a, flatProject, 1000, 1000, {0.5f, 0.5f, 5.0f}, batch));
    ASSERT_EQ(batch.size(), 3600u * 48u);
    const std::vector<QuadSeen> q = quadsOf(batch);
    EXPECT_FLOAT_EQ(q[0].r, 1.0f);
    EXPECT_FLOAT_EQ(q[0].g, 0.0f);
    EXPECT_NEAR(q[0].a, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(q[79].a, 0.0f);
    EXPECT_FLOAT_EQ(q[1].a, 1.0f);
    EXPECT_FLOAT_EQ(q[1].r + q[1].g + q[1].b, 0.0f);
    // The face spans x 0..1 and heights 0.3..0.9: 100 by 60 pixels.
    EXPECT_NEAR(q[0].x, 200.0f, 1e-3f);
    EXPECT_NEAR(q[0].y, 810.0f, 1e-3f);
    EXPECT_NEAR(q[0].w, 100.0f / 80.0f, 1e-4f);
    EXPECT_NEAR(q[0].h, 60.0f / 45.0f, 1e-4f);
    // Half the window at most, anchored at the top-left: a 150-pixel window.
    batch.clear();
    ASSERT_TRUE(Circuitry::buildArcadeBatch(a, flatProject, 150, 100, {0.5f, 0.5f, 5.0f}, batch));
    const std::vector<QuadSeen> cut = quadsOf(batch);
    EXPECT_NEAR(cut.back().x + cut.back().w - cut.front().x, 75.0f, 1e-3f);
    EXPECT_NEAR(cut.back().y + cut.back().h - cut.front().y, 50.0f, 1e-3f);
    // Nothing when the eye is on the centre line, a corner fails to project,
    // or the face is under 4 pixels.
    batch.clear();
    EXPECT_FALSE(Circuitry::buildArcadeBatch(a, flatProject, 1000, 1000, {0.5f, 0.5f, 0.5f}, batch));
    EXPECT_FALSE(Circuitry::buildArcadeBatch(
        a, [](glm::vec3 p, glm::vec2& s) { s = {p.x, p.y}; return p.y < 0.5f; }, 1000, 1000, {0.5f, 0.5f, 5.0f},
        batch));
    EXPECT_FALSE(Circuitry::buildArcadeBatch(
        a, [](glm::vec3 p, glm::vec2& s) { s = {p.x * 3, p.y * 3}; return true; }, 1000, 1000, {0.5f, 0.5f, 5.0f},
        batch));
    EXPECT_TRUE(batch.empty());
}

TEST(ArcadeOverlay, AGhostIsFourRectanglesAtItsFrame) {
    Circuitry c;
    GhostReplay& g = c.ghostReplays[{0, 0, 0}];
    g.frames = {{1, 1, 0, 0, 0}, {2, 2, 0, 0, 0}};
    g.frameIndex = 1;
    Circuitry::TermBatch batch;
    c.buildGhostBatch(flatProject, batch);
    EXPECT_TRUE(batch.empty()) << "a replay that does not play shows nothing";
    g.playing = true;
    c.buildGhostBatch(flatProject, batch);
    const std::vector<QuadSeen> q = quadsOf(batch);
    ASSERT_EQ(q.size(), 4u);
    const float sx = 400.0f, sy = 700.0f;
    const struct { float x0, y0, x1, y1; } want[4] = {{sx - 4, sy - 12, sx + 4, sy - 4},
                                                      {sx - 2.4f, sy - 4, sx + 2.4f, sy + 4},
                                                      {sx - 8, sy - 3, sx - 2.4f, sy - 1},
                                                      {sx + 2.4f, sy - 3, sx + 8, sy - 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(q[k].x, want[k].x0, 1e-3f) << k;
        EXPECT_NEAR(q[k].y, want[k].y0, 1e-3f) << k;
        EXPECT_NEAR(q[k].x + q[k].w, want[k].x1, 1e-3f) << k;
        EXPECT_NEAR(q[k].y + q[k].h, want[k].y1, 1e-3f) << k;
        EXPECT_FLOAT_EQ(q[k].a, 0.6f);
        EXPECT_FLOAT_EQ(q[k].g, 0.9f);
    }
}
