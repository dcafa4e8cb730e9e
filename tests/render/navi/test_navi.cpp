// The guide's movement, moods, tricks and dust, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/guide/navi.h"
#include "npc/npc_manager.h"
#include "render/navi/navi_geometry.h"
#include "render/navi/navi_renderer.h"

namespace {

// Steps a guide and a creature manager through fixed frames and checks the guide's public state
// between them. Creatures are admitted to the manager, which is handed to the guide on each
// update, and the guide keeps the id of the one it picks. Its modes form a cycle: 0 idle, 1
// seeking, 2 inspecting, 3 returning, then 0 again. Several tests write mode, timers or position
// directly to start in the middle of that cycle. Durations become frame counts, so the frame
// numbers in the checks hold for a step of 1/60 s.
constexpr float DT = 1.0f / 60.0f;
const glm::vec3 EYE(0.0f, 64.0f, 0.0f);
const glm::vec3 LOOK(0.0f, 0.0f, -1.0f);

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A NaN in either vector makes the comparison false, so EXPECT_TRUE(near(...)) also fails on a
// broken value.
bool near(glm::vec3 a, glm::vec3 b, float eps) { return glm::length(a - b) < eps; }

struct NaviTest : ::testing::Test {
    NPCManager npcs;
    Navi navi;

    void SetUp() override {
        // Restarts std::rand at the same point before each test, so whatever draws from it repeats
        // from run to run and does not depend on which tests ran before.
        std::srand(7);
        // The manager's time stands still at 0, so how long a test takes on the machine cannot
        // influence the creatures.
        npcs.clock = [] { return 0.0; };
    }
    // An empty name means the creature is unnamed and its label has to come from its kind. The id
    // check is an EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    NpcId add(glm::vec3 pos, MobKind kind = MobKind::Human, const char* name = "", int level = 1) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.customName = name;
        n.level = level;
        const NpcId id = npcs.admit(n);
        EXPECT_NE(id, NO_NPC);
        return id;
    }
    // Frames of 1/60 s; returns how many ran.
    int run(float seconds, glm::vec3 eye = EYE, glm::vec3 look = LOOK) {
        // Rounded, not truncated: a product that lands just below a whole number would otherwise
        // lose a frame. 12.5 s gives 750 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) navi.update(DT, eye, look, npcs);
        return frames;
    }
    // Runs until the mode changes (at most `limit` seconds); the seconds taken.
    float untilModeLeaves(int m, float limit) {
        // Returns 0 at once if the guide is already in another mode. When the limit runs out first
        // the mode is unchanged, so callers check the mode afterwards and don't rely on the return
        // alone.
        float t = 0.0f;
        while (navi.mode == m && t < limit) {
            navi.update(DT, EYE, LOOK, npcs);
            t += DT;
        }
        return t;
    }
    // Past the first scan at 12 s, ahead of the eye at `distance`.
    NpcId seekOne(float distance, MobKind kind = MobKind::Human, const char* name = "", int level = 1) {
        const NpcId id = add(EYE + LOOK * distance, kind, name, level);
        // One frame takes the timer to 11.99 + 0.017 = 12.007, past the 12 s mark, so the scan
        // falls due at once. The guide has to be idle beforehand, and the creature far enough away
        // that six frames don't already reach it.
        navi.scanTimer = 11.99f;
        run(0.1f);
        EXPECT_EQ(navi.mode, 1);
        EXPECT_EQ(navi.target, id);
        return id;
    }
};

TEST_F(NaviTest, TheScanChoosesTheBestScoredCreatureInsideTheConeAndRange) {
    struct Npc {
        glm::vec3 offset;
        bool dead;
    };
    // The rows bracket each limit from both sides: 1.065 rad is 61.02 degrees and 1.03 rad is
    // 59.01, so the edge of the cone lies between them. In the row about straightness both
    // creatures are 10 blocks away, (6, 0, -8) and (0, 0, -10), so the angle alone decides. The
    // equal pair is mirrored about the view, which leaves the order of admission as the tie-break.
    const struct Case {
        const char* what;
        std::vector<Npc> npcs;
        int chosen;  // index into npcs, -1 none
    } cases[] = {
        {"none at all", {}, -1},
        {"2 blocks ahead is too close", {{{0, 0, -2}, false}}, -1},
        {"26 blocks ahead is too far", {{{0, 0, -26}, false}}, -1},
        {"3 and 25 blocks are in range", {{{0, 0, -25}, false}}, 0},
        {"3 blocks ahead", {{{0, 0, -3}, false}}, 0},
        {"behind the eye", {{{0, 0, 10}, false}}, -1},
        {"61 degrees off the view", {{{10 * std::sin(1.065f), 0, -10 * std::cos(1.065f)}, false}}, -1},
        {"59 degrees off the view", {{{10 * std::sin(1.03f), 0, -10 * std::cos(1.03f)}, false}}, 0},
        {"nearer scores higher", {{{0, 0, -12}, false}, {{0, 0, -5}, false}}, 1},
        {"straighter scores higher", {{{6, 0, -8}, false}, {{0, 0, -10}, false}}, 1},
        {"the first of equal scores", {{{3, 0, -8}, false}, {{-3, 0, -8}, false}}, 0},
        {"the dead are passed over", {{{0, 0, -5}, true}, {{0, 0, -12}, false}}, 1},
    };
    for (const Case& c : cases) {
        // A manager for each case, so creatures from earlier rows cannot win the scan.
        NPCManager m;
        std::vector<NpcId> ids;
        for (const Npc& n : c.npcs) {
            NPC r;
            r.pos = EYE + n.offset;
            r.dead = n.dead;
            ids.push_back(m.admit(r));
        }
        // Ids are collected in the order of the row, which lets the expected index be turned into
        // the id the manager gave out.
        const NpcId expect = c.chosen < 0 ? NO_NPC : ids[static_cast<size_t>(c.chosen)];
        EXPECT_EQ(naviScan(m, EYE, LOOK), expect) << c.what;
    }
}

TEST_F(NaviTest, WithNothingToSeeItStaysIdleAndScansAgainEveryTwelveSeconds) {
    add(EYE + glm::vec3(0, 0, -2));   // too close
    add(EYE + glm::vec3(0, 0, -26));  // too far
    add(EYE + glm::vec3(0, 0, 10));   // behind
    // 750 frames: the scan falls due near frame 720, finds nothing and restarts the timer, which
    // then stands at about 0.5 s.
    run(12.5f);
    EXPECT_EQ(navi.mode, 0);
    EXPECT_LT(navi.scanTimer, 1.0f) << "the scan ran at 12 s and starts over";
    // Something worth a look arrives just after the scan: the next one is
    // due 12 s after the last.
    const NpcId id = add(EYE + glm::vec3(0, 0, -10));
    // The timer goes from about 0.5 to 11.5 s, still short of the next scan although a suitable
    // creature is in view.
    run(11.0f);
    EXPECT_EQ(navi.mode, 0);
    // Another 36 frames bring it to about 12.1 s, so the scan has run and the guide has left for
    // the creature.
    run(0.6f);
    EXPECT_EQ(navi.mode, 1);
    EXPECT_EQ(navi.target, id);
}

TEST_F(NaviTest, ANamedCreatureIsInspectedWithItsNameLevelAndAFriendlyMood) {
    const NpcId id = seekOne(10.0f, MobKind::Human, "Bob", 12);
    EXPECT_EQ(navi.mood, 1);  // curious while seeking
    untilModeLeaves(1, 7.0f);
    ASSERT_EQ(navi.mode, 2);
    run(0.5f);
    EXPECT_EQ(navi.nameLabel, "Bob");
    EXPECT_EQ(navi.levelLabel, "LV.12");
    EXPECT_EQ(navi.dispositionLabel, "FRIENDLY");
    EXPECT_FALSE(navi.targetHostile);
    EXPECT_EQ(navi.mood, 3);
    run(1.0f);
    // The colour eases toward the green of the friendly mood, so the check waits a further second
    // and allows a small remainder.
    EXPECT_TRUE(near(navi.color, {0.2f, 1.0f, 0.3f}, 0.05f));
    // Hovering over it.
    const NPC* npc = npcs.find(id);
    // Horizontal distance alone, because the height is offset on purpose and is checked next with
    // room for bobbing.
    EXPECT_LT(glm::length(glm::vec2(navi.position.x - npc->pos.x, navi.position.z - npc->pos.z)), 0.1f);
    EXPECT_NEAR(navi.position.y - npc->pos.y, 2.5f, 0.4f);
    // 4.5 s of inspecting, then home with the readout up for 6 s.
    untilModeLeaves(2, 5.0f);
    EXPECT_EQ(navi.mode, 3);
    // The tolerance of 0.02 s is a little more than one frame (0.0167 s), since the loop sees the
    // change of mode a frame at a time.
    EXPECT_NEAR(navi.readoutTimer, 6.0f, 0.02f);
}

TEST_F(NaviTest, AnUnnamedHostileWolfTurnsTheGuideRedWhileInspectingAndSixSecondsAfter) {
    seekOne(8.0f, MobKind::Wolf);
    untilModeLeaves(1, 7.0f);
    run(1.0f);
    ASSERT_EQ(navi.mode, 2);
    // With no custom name the label falls back to the kind.
    EXPECT_EQ(navi.nameLabel, "Wolf");
    EXPECT_EQ(navi.levelLabel, "LV.1");
    EXPECT_EQ(navi.dispositionLabel, "HOSTILE");
    EXPECT_EQ(navi.mood, 2);
    EXPECT_TRUE(near(navi.color, {1.0f, 0.1f, 0.1f}, 0.02f));
    untilModeLeaves(2, 5.0f);
    // Home long before the readout fades: still red until it does.
    const float home = untilModeLeaves(3, 6.0f);
    // Less than 5 s of the 6 s readout may pass on the way home, which leaves idle frames in which
    // the red mood can be observed.
    EXPECT_LT(home, 5.0f);
    EXPECT_EQ(navi.mode, 0);
    // Stops at 0.05 s and not at 0: the mood is checked after each update, and the last one still
    // has to leave more than 0.03 s on the timer.
    while (navi.readoutTimer > 0.05f) {
        navi.update(DT, EYE, LOOK, npcs);
        ASSERT_EQ(navi.mood, 2) << "readout left " << navi.readoutTimer;
    }
    EXPECT_TRUE(near(navi.color, {1.0f, 0.1f, 0.1f}, 0.02f));
    npcs.remove(navi.target);  // nothing to look at again
    // 12 frames outlast the 0.05 s or less that remained, so the mood is back to neutral. The
    // colour needs the longer run below to ease back to cyan.
    run(0.2f);
    EXPECT_EQ(navi.mood, 0);
    run(3.0f);
    EXPECT_TRUE(near(navi.color, {0.0f, 0.9f, 1.0f}, 0.05f));
}

TEST_F(NaviTest, ACreatureWithoutANameOrKnownKindStillGetsALabel) {
    NPC n;
    n.kind = MobKind::Sheep;
    n.level = 7;
    NaviLabels l = naviLabels(n);
    EXPECT_EQ(l.name, "Sheep");
    EXPECT_EQ(l.level, "LV.7");
    EXPECT_EQ(l.disposition, "FRIENDLY");
    // A kind outside the known range must still give a fixed text and must not count as hostile.
    n.kind = static_cast<MobKind>(MOB_KIND_COUNT);  // a record from a newer file
    l = naviLabels(n);
    EXPECT_EQ(l.name, "Unknown");
    EXPECT_FALSE(l.hostile);
}

// The first companion may be of a fierce kind (the picker's first card is
// a Wolf). Saved and loaded again, it still reads as on the player's side,
// while a wild Wolf beside it reads HOSTILE.
TEST_F(NaviTest, ThePlayersFierceCompanionReadsFriendlyAfterAReload) {
    NPCManager before;
    NPC pet;
    pet.kind = MobKind::Wolf;
    pet.customName = "My Wolf";
    pet.isCompanion = true;
    pet.owner = 0;
    pet.persistent = true;
    // Copied from the pet so that it stays persistent too. Both records have to reach the file for
    // the comparison after loading.
    NPC wild = pet;
    wild.customName.clear();
    wild.isCompanion = false;
    wild.owner = OWNER_NONE;
    wild.disposition = Hostile;
    before.admit(pet);
    before.admit(wild);
    EXPECT_EQ(naviLabels(before.npcs[0]).disposition, "FRIENDLY");
    const std::string bytes = before.npcFileBytes();
    NPCManager after;
    ASSERT_EQ(after.loadNPCBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              NPCManager::NpcFileStatus::Loaded);
    // Checked with ASSERT before the records are indexed. The pet was admitted first and is
    // expected to stay first after the reload.
    ASSERT_EQ(after.npcs.size(), 2u);
    const NaviLabels l = naviLabels(after.npcs[0]);
    EXPECT_EQ(l.name, "My Wolf");
    EXPECT_EQ(l.disposition, "FRIENDLY");
    EXPECT_FALSE(l.hostile);
    // The stored disposition is Neutral while the label reads FRIENDLY: being fierce by kind must
    // not turn a companion Hostile when it is loaded.
    EXPECT_EQ(after.npcs[0].disposition, Neutral);
    EXPECT_EQ(naviLabels(after.npcs[1]).disposition, "HOSTILE");
    EXPECT_EQ(after.npcs[1].disposition, Hostile);
}

TEST_F(NaviTest, ASeekThatTakesLongerThanSevenSecondsGivesUp) {
    const NpcId id = seekOne(20.0f);
    // It walks away faster than the guide flies.
    float t = 0.0f;
    // The 8 s cap lies beyond the expected 7 s, so a seek that didn't give up would end the loop
    // and fail the checks below.
    while (navi.mode == 1 && t < 8.0f) {
        // Moved before the update, so the guide chases the position of this frame. At 10 blocks a
        // second the creature is 20 + 70 = 90 blocks out after 7 s. It is looked up by id each
        // time, so no pointer is held across updates.
        npcs.find(id)->pos += LOOK * (10.0f * DT);
        navi.update(DT, EYE, LOOK, npcs);
        t += DT;
    }
    EXPECT_EQ(navi.mode, 3);
    EXPECT_NEAR(t, 7.0f, 0.1f);
    EXPECT_EQ(navi.readoutTimer, 0.0f) << "nothing was inspected";
}

TEST_F(NaviTest, RemovingTheInspectedCreatureSendsTheGuideHomeWhateverWasRemovedBeforeIt) {
    // These two stand 40 blocks out at right angles to the view, outside both range and cone, so
    // the scan cannot pick them. They are admitted first so that removing them can disturb
    // whatever is stored after them.
    const NpcId a = add(EYE + glm::vec3(40, 0, 0));
    const NpcId b = add(EYE + glm::vec3(-40, 0, 0));
    const NpcId id = seekOne(6.0f, MobKind::Human, "Cleo");
    untilModeLeaves(1, 7.0f);
    ASSERT_EQ(navi.mode, 2);
    // The ones before it go: it still watches the same creature.
    ASSERT_TRUE(npcs.remove(a));
    ASSERT_TRUE(npcs.remove(b));
    run(0.5f);
    EXPECT_EQ(navi.mode, 2);
    // The target is an id and not a position in the list, so removing other creatures must not
    // move the guide's attention to a neighbour.
    EXPECT_EQ(navi.target, id);
    EXPECT_EQ(navi.nameLabel, "Cleo");
    ASSERT_TRUE(npcs.remove(id));
    // A single update has to be enough to notice the loss. Waiting for the inspection to time out
    // would also reach mode 3, but much later.
    navi.update(DT, EYE, LOOK, npcs);
    EXPECT_EQ(navi.mode, 3);
    // And while seeking.
    untilModeLeaves(3, 10.0f);
    ASSERT_EQ(navi.mode, 0);
    const NpcId next = seekOne(6.0f);
    ASSERT_TRUE(npcs.remove(next));
    navi.update(DT, EYE, LOOK, npcs);
    EXPECT_EQ(navi.mode, 3);
}

TEST_F(NaviTest, ReturningEndsAtTheAnchorAfterASecond) {
    // The view runs along -z, so this is 30 blocks behind the eye, a long way from the resting
    // point in front of it.
    navi.position = EYE + glm::vec3(0, 0, 30);
    navi.mode = 3;
    const float t = untilModeLeaves(3, 10.0f);
    EXPECT_EQ(navi.mode, 0);
    // Being near the anchor isn't enough to end the return: mode 3 also has to have lasted for a
    // second.
    EXPECT_GT(t, 1.0f);
    EXPECT_LT(glm::length(navi.position - navi.anchor), 0.2f);
    // The anchor: ahead, above and to the right of the view.
    EXPECT_TRUE(near(navi.anchor, EYE + glm::vec3(2.6f, 2.4f, -4.5f), 1e-4f));
}

TEST_F(NaviTest, TrickThreeRisesHoldsAndSinksBackWhileItsColourFlashesWhite) {
    // Both guides ease toward the same mood colour, so comparing them frame by frame isolates what
    // the trick adds.
    Navi plain;  // the same frames without the trick
    // 1.8 s is 108 frames, exactly the length of the loop, so the trick has to be over when it
    // ends.
    navi.startTrick(3, 1.8f);
    float t = 0.0f;
    float maxY = 0.0f;
    bool whiter = false;
    for (int frame = 1; frame <= 108; ++frame) {
        navi.update(DT, EYE, LOOK, npcs);
        plain.update(DT, EYE, LOOK, npcs);
        // Computed from the frame number, so no rounding error builds up over the loop.
        t = frame * DT;
        const float y = navi.trickOffset.y;
        maxY = std::max(maxY, y);
        if (frame == 15) {
            EXPECT_NEAR(y, 0.35f, 0.01f) << "at 0.25 s";
        }
        if (frame == 18) {
            EXPECT_NEAR(y, 0.35f, 0.01f) << "held to 0.3 s";
        }
        // The descent runs from 0.3 s to 1.3 s. Frame 48 is 0.8 s, its midpoint, so half of 0.35
        // is left: 0.175.
        if (frame == 48) {
            EXPECT_NEAR(y, 0.175f, 0.01f) << "half way down at 0.8 s";
        }
        if (frame >= 78 && navi.trick) {
            EXPECT_NEAR(y, 0.0f, 0.01f) << "at rest from 1.3 s, t " << t;
        }
        if (frame == 6) whiter = navi.color.r - plain.color.r > 0.3f;
        if (frame >= 20) {
            EXPECT_TRUE(near(navi.color, plain.color, 0.01f)) << "back by 1/3 s, frame " << frame;
        }
    }
    EXPECT_TRUE(whiter) << "the colour flashes toward white";
    EXPECT_LE(maxY, 0.351f);
    EXPECT_EQ(navi.trick, 0);
}

// The frames (1-based) on which dust of this tint appeared.
std::vector<int> birthFrames(NaviTest& t, int trick, float seconds, glm::vec3 tint) {
    t.navi.startTrick(trick, seconds);
    std::vector<int> frames;
    for (int f = 1; f <= static_cast<int>(seconds * 60.0f); ++f) {
        t.navi.update(DT, EYE, LOOK, t.npcs);
        // Born this frame: one step of life used.
        size_t born = 0;
        // A mote loses DT / maxLife per frame, so a cut at one and a half steps accepts one that
        // has aged once and rejects one that has aged twice. With maxLife 1.3 a step is 0.0128,
        // the cut 0.0192 and two steps 0.0256.
        for (const NaviDust& d : t.navi.dust) born += d.tint == tint && d.life > d.maxLife - 1.5f * DT / d.maxLife;
        EXPECT_LE(born, 1u) << "frame " << f;
        if (born) frames.push_back(f);
    }
    return frames;
}

TEST_F(NaviTest, TrickFourShedsATearEveryHalfSecondAndTrickSixAHeartEveryThird) {
    const std::vector<int> tears = birthFrames(*this, 4, 4.0f, {0.5f, 0.7f, 1.0f});
    ASSERT_EQ(tears.size(), 8u) << "at 0.5, 1.0, ... 4.0 s";
    // Tear i is due on frame 30 * (i + 1), from 30 up to 240, with one frame of slack for rounding
    // in the summed time.
    for (size_t i = 0; i < tears.size(); ++i) EXPECT_NEAR(tears[i], 30 * (i + 1), 1) << "tear " << i;
    const std::vector<int> hearts = birthFrames(*this, 6, 4.0f, {1.0f, 0.45f, 0.7f});
    // 4 s at one heart every 20 frames: 240 / 20 = 12. The tint keeps tears left from the trick
    // before out of this count.
    ASSERT_EQ(hearts.size(), 12u);
    for (size_t i = 0; i < hearts.size(); ++i) EXPECT_NEAR(hearts[i], 20 * (i + 1), 1) << "heart " << i;
    // Tears sink, hearts rise.
    for (const NaviDust& d : navi.dust)
        if (d.tint == glm::vec3(1.0f, 0.45f, 0.7f)) {
            EXPECT_GT(d.vel.y, 0.0f);
        }
}

TEST_F(NaviTest, ATrickOfTwoAndAHalfSecondsEndsOnItsHundredAndFiftiethFrame) {
    for (int trick : {1, 2, 5, 7, 8, 9, 10, 11, 12}) {
        navi.startTrick(trick, 2.5f);
        // Frames 1 to 149 must still be running it and the next one must end it: 2.5 * 60 = 150.
        // Summing 1/60 that often may not slip the end by a frame.
        for (int f = 1; f < 150; ++f) {
            navi.update(DT, EYE, LOOK, npcs);
            ASSERT_EQ(navi.trick, trick) << "frame " << f;
        }
        navi.update(DT, EYE, LOOK, npcs);
        EXPECT_EQ(navi.trick, 0) << trick;
        // Compared exactly, so no trace of the movement stays on the resting position.
        EXPECT_EQ(navi.trickOffset, glm::vec3(0.0f)) << trick;
        EXPECT_EQ(navi.trickTimeLeft, 0.0f);
    }
}

TEST_F(NaviTest, ANewStartReplacesARunningTrickAndBurstsFifteenSparks) {
    // Sparks are told from the ordinary motes by their drift flag, which is false for them.
    auto sparks = [&] {
        size_t n = 0;
        for (const NaviDust& d : navi.dust) n += d.drift ? 0 : 1;
        return n;
    };
    // Starting a trick leaves the burst pending; the sparks appear during the next update, which
    // clears the flag.
    navi.startTrick(1, 2.5f);
    navi.update(DT, EYE, LOOK, npcs);
    EXPECT_EQ(sparks(), 15u);
    EXPECT_FALSE(navi.burstPending);
    // Six frames is short enough for the first 15 sparks to survive, so the second burst brings
    // the count to 30.
    run(0.1f);
    navi.startTrick(7, 3.5f);
    // Checked before any update: the start itself has to drop the offset of the trick it replaces.
    EXPECT_EQ(navi.trickOffset, glm::vec3(0.0f));
    const glm::vec3 colourBefore = navi.color;
    navi.update(DT, EYE, LOOK, npcs);
    EXPECT_EQ(navi.trick, 7);
    EXPECT_NEAR(navi.trickElapsed, DT, 1e-6f);
    EXPECT_EQ(sparks(), 30u);
    // The new sparks carry the colour of that moment and ring the guide.
    const NaviDust* last = nullptr;  // wing motes follow the burst
    for (const NaviDust& d : navi.dust) {
        if (!d.drift) last = &d;
    }
    ASSERT_TRUE(last);
    const NaviDust& s = *last;
    // The update moves the colour on before the burst, so the new sparks carry the new value and
    // not the one saved above.
    EXPECT_FALSE(near(s.tint, colourBefore, 1e-6f));
    EXPECT_TRUE(near(s.tint, navi.color, 1e-6f));
}

TEST_F(NaviTest, AStandingGuideKeepsItsFacingWhileBankAndPitchDecay) {
    // Returning and already home, with its second not yet up: it stands.
    run(3.0f);
    navi.mode = 3;
    // The return needs a second to have passed. Starting at -100, the timer only reaches about -98
    // in this run, so the guide stays in mode 3 at its anchor.
    navi.modeTimer = -100.0f;
    navi.position = navi.anchor;
    navi.facing = glm::normalize(glm::vec3(1.0f, 0.2f, -0.5f));
    navi.bank = 0.4f;
    navi.pitch = -0.3f;
    const glm::vec3 facing = navi.facing;
    run(2.0f);
    EXPECT_EQ(navi.position, navi.anchor);
    // Exact equality: a guide that doesn't move has no direction to face, and must keep its old
    // one instead of deriving one from a zero step.
    EXPECT_EQ(navi.facing, facing);
    EXPECT_LT(std::fabs(navi.bank), 0.4f * 0.01f);
    EXPECT_LT(std::fabs(navi.pitch), 0.3f * 0.01f);
}

TEST_F(NaviTest, TenSecondsOfDustStayUnderAHundredMotes) {
    size_t most = 0;
    for (int f = 0; f < 600; ++f) {
        navi.update(DT, EYE, LOOK, npcs);
        most = std::max(most, navi.dust.size());
    }
    // At about 56 births a second, these bounds correspond to a mean lifetime of roughly 0.9 to
    // 1.8 s.
    EXPECT_LT(most, 100u);
    EXPECT_GT(most, 50u) << "about 56 motes a second";
}

TEST_F(NaviTest, AMoteBornWithLifeLLastsLSquaredSeconds) {
    // Life starts at L and drops by DT / L each frame, so it lasts L * L seconds: 1.44 s for 1.2
    // and 0.49 s for 0.7.
    for (float L : {1.2f, 0.7f}) {
        // A tint used by no other dust here, so the mote can be found among those the guide sheds
        // meanwhile.
        const glm::vec3 tint(0.1f, 0.2f, 0.3f);
        navi.dust.clear();
        NaviDust m;
        m.life = m.maxLife = L;
        m.tint = tint;
        m.drift = true;
        navi.dust.push_back(m);
        int frames = 0;
        auto present = [&] {
            for (const NaviDust& d : navi.dust)
                if (d.tint == tint) return true;
            return false;
        };
        while (present() && frames < 600) {
            navi.update(DT, EYE, LOOK, npcs);
            ++frames;
        }
        EXPECT_NEAR(frames * DT, L * L, 1.5f * DT) << L;
    }
}

TEST_F(NaviTest, LookingStraightUpOrDownKeepsEverythingFinite) {
    run(1.0f);
    // Taken from a level view first. Looking straight up or down gives no sideways direction of
    // its own, so this one has to be carried over.
    const glm::vec3 side = navi.viewSide;
    for (glm::vec3 look : {glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)}) {
        for (int f = 0; f < 120; ++f) {
            navi.update(DT, EYE, look, npcs);
            ASSERT_TRUE(finite(navi.position)) << f;
            ASSERT_TRUE(finite(navi.facing)) << f;
            ASSERT_TRUE(std::isfinite(navi.bank)) << f;
            ASSERT_TRUE(std::isfinite(navi.pitch)) << f;
        }
        // The last side is kept: the anchor is above (or below) the eye,
        // still off to that side.
        EXPECT_TRUE(near(navi.anchor, EYE + 4.5f * look + glm::vec3(0, 2.4f, 0) + 2.6f * side, 1e-4f));
        std::vector<float> v;
        buildNaviWings(v, navi);
        buildNaviBody(v, navi);
        for (float x : v) ASSERT_TRUE(std::isfinite(x));
    }
    // A guide flying straight up has no horizontal facing either.
    navi.facing = {0.0f, 1.0f, 0.0f};
    std::vector<float> v;
    buildNaviWings(v, navi);
    for (float x : v) ASSERT_TRUE(std::isfinite(x));
}

}  // namespace
