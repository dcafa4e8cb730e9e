// The NPC pass and the single-creature preview, on batches captured at the draw seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "box_decoder.h"
#include "capture_draws.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// A quarter turn in radians, rounded. It serves as the limit of the downed tilt, the lying emote's
// turn and the preview angle.
constexpr float QUARTER = 1.5708f;

// A female Human at the origin facing +z: scale 1, so model units are world units.
NPC plainHuman() {
    NPC n;
    n.gender = 1;
    return n;
}

// Returns the manager's stored NPC rather than the one passed in, relying on admission having put
// it at the back of npcs.
NPC& add(NPCManager& m, const NPC& n) {
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_NE(m.admit(n), NO_NPC);
    NPC& in = m.npcs.back();
    // Admission may tidy fields; the cases here set what they test.
    in.hp = n.hp, in.maxHp = n.maxHp, in.growthScale = n.growthScale, in.dead = n.dead;
    return in;
}

// Builds the batch without drawing it and decodes it into boxes. The manager is not const because
// the pass also writes to it: the glow test reads back a colour multiplier and the dust test reads
// back new particles.
std::vector<DecodedBox> pass(NPCManager& m) {
    std::vector<float> batch;
    CreatureRenderer(m).buildRenderBatch(batch);
    return decodeBoxes(batch);
}

// The human's head is its first box and 0.5 wide at scale 1, so width / 0.5 is the scale. To
// measure a later creature, pass the index of its first box.
float headScale(const std::vector<DecodedBox>& b, size_t first = 0) { return b[first].size().x / 0.5f; }
// Angle of v in the plane of axes a and b, measured from b towards a. With (0, 2) on a forward
// axis this is the yaw: 0 along +z, a quarter turn along +x.
float angleOf(glm::vec3 v, int a, int b) { return std::atan2(v[a], v[b]); }

TEST(NpcPass, MaleIsEightPercentLarger) {
    NPCManager m;
    NPC male = plainHuman();
    male.gender = 0;
    add(m, male);
    add(m, plainHuman());
    const auto b = pass(m);
    ASSERT_EQ(b.size(), 12u);
    // Boxes come out in admission order, six per human, so the male's head is box 0 and the
    // female's box 6. Taking the ratio cancels any scale they share.
    EXPECT_NEAR(headScale(b, 0) / headScale(b, 6), 1.08f, 1e-5f);
}

TEST(NpcPass, ScaleFactors) {
    // Each case changes one field of the plain human, so the whole deviation from 1 comes from
    // that field. The glow case is small, 1 + 0.09 * |sin 12.6| or about 1.003, but still far
    // outside the 1e-5 tolerance.
    const struct {
        const char* what;
        std::function<void(NPC&)> set;
        float scale;
    } cases[] = {
        {"plain", [](NPC&) {}, 1.0f},
        {"hit flash 0.2", [](NPC& n) { n.hurtTimer = 0.2f; }, 1.05f},
        {"growth 0.5", [](NPC& n) { n.growthScale = 0.5f; }, 0.5f},
        {"stage 2", [](NPC& n) { n.evolutionStage = 2; }, 1.1f},
        {"level-up glow at 0.9 s", [](NPC& n) { n.levelUpGlow = 0.9f; },
         1.0f + 0.18f * 0.5f * std::fabs(std::sin(12.6f))},
        {"raccoon", [](NPC& n) { n.kind = MobKind::Raccoon; }, 0.55f},
    };
    for (const auto& c : cases) {
        NPCManager m;
        NPC n = plainHuman();
        c.set(n);
        // The add helper writes growthScale back after admission, so the 0.5 case reaches the
        // renderer as set.
        add(m, n);
        const auto b = pass(m);
        ASSERT_FALSE(b.empty()) << c.what;
        // The Raccoon's body box is 0.24 wide; the Human's head 0.5.
        const float unit = n.kind == MobKind::Raccoon ? 0.24f : 0.5f;
        EXPECT_NEAR(b[0].size().x / unit, c.scale, 1e-5f) << c.what;
    }
}

TEST(NpcPass, LevelUpGlowWritesTheColourMultiplier) {
    NPCManager m;
    NPC n = plainHuman();
    n.levelUpGlow = 0.9f;
    add(m, n);
    // The boxes are not needed here; the pass is run for what it writes to the stored NPC.
    pass(m);
    // Must be read from the manager's NPC: the local n was only the source for admission and does
    // not see the write.
    EXPECT_NEAR(m.npcs[0].colorMul.r, 2.5f, 1e-5f);
    EXPECT_NEAR(m.npcs[0].colorMul.b, 2.5f, 1e-5f);
}

TEST(NpcPass, DownedTilt) {
    // The tilts fit twice the missing share of health, limited to a quarter turn: 15 of 20 gives 2
    // * 0.25 = 0.5, while 4 of 20 would give 1.6 and is held at QUARTER. A maximum of 0 has no
    // usable ratio and must give the full tilt.
    const struct {
        float hp, maxHp, tilt;
    } cases[] = {{10, 20, 1.0f}, {15, 20, 0.5f}, {4, 20, QUARTER}, {0, 20, QUARTER}, {5, 0, QUARTER}};
    for (const auto& c : cases) {
        NPCManager m;
        CreatureRenderer draw{m};
        NPC n = plainHuman();
        n.dead = true, n.hp = c.hp, n.maxHp = c.maxHp;
        add(m, n);
        std::vector<float> batch;
        draw.buildRenderBatch(batch);
        // Checks every float before decoding, since a division by a zero maxHp would spread
        // infinities or NaNs through the batch.
        for (float f : batch) ASSERT_TRUE(std::isfinite(f)) << c.hp << "/" << c.maxHp;
        const auto b = decodeBoxes(batch);
        // Rz turns the body's up axis towards -x.
        EXPECT_NEAR(std::atan2(-b[1].ey.x, b[1].ey.y), c.tilt, 1e-4f) << c.hp << "/" << c.maxHp;
    }
}

TEST(NpcPass, SpinMoveFacesTheSpinYaw) {
    NPCManager m;
    NPC n = plainHuman();
    // Yaw and spin angle differ on purpose: a result of 1.0 shows that the spin replaces the yaw,
    // where adding them would give 1.3.
    n.yaw = 0.3f, n.spinAngle = 1.0f, n.combatMove = 8;
    add(m, n);
    const auto b = pass(m);
    EXPECT_NEAR(angleOf(b[1].ez, 0, 2), 1.0f, 1e-5f);
    // The body's up edge is 0.75 long, so its y part reaches 0.75 only when the body is upright.
    EXPECT_NEAR(b[1].ey.y, 0.75f, 1e-5f) << "no tip";
}

TEST(NpcPass, HeavyMovesSwingExactlyOne) {
    for (uint8_t move : {5, 11}) {
        // Several walk phases with the same expected angle show that these moves ignore animPhase.
        for (float phase : {0.0f, 0.7f, 2.0f}) {
            NPCManager m;
            NPC n = plainHuman();
            n.combatMove = move, n.moveRecovery = 0.0f, n.animPhase = phase;
            add(m, n);
            const auto b = pass(m);
            // The left arm turns by -swing about x.
            EXPECT_NEAR(angleOf(b[2].ey, 2, 1), -1.0f, 1e-5f) << "move " << int(move) << " phase " << phase;
        }
    }
}

TEST(NpcPass, FootDustOnlyForRunningMoves) {
    // Human run speed 6.5: moves 2, 6 and 7 run at 9.75 (four puffs), 9 at 6.5 (two).
    for (uint8_t move = 0; move <= 12; ++move) {
        // Each pass can leave dust in its manager, so every move needs a new one for its count to
        // stand alone.
        NPCManager m;
        NPC n = plainHuman();
        n.combatMove = move, n.onGround = true;
        add(m, n);
        pass(m);
        // These counts follow the foot dust thresholds: 9.75 lies past the fourth step, and 6.5
        // between the second at 5 and the third at 7.
        const size_t want = (move == 2 || move == 6 || move == 7) ? 4 : move == 9 ? 2 : 0;
        EXPECT_EQ(m.particles.size(), want) << "move " << int(move);
    }
}

TEST(NpcPass, EmotePoses) {
    const float H = 1.8f;  // the Human's collision height
    using Pose = std::function<glm::mat4(float t)>;
    using Swing = std::function<float(float t)>;
    const glm::mat4 I(1.0f);
    const glm::vec3 X(1, 0, 0), Z(0, 0, 1);
    // For each emote, pose gives the transform of the whole figure at time t and swing gives the
    // leg angle, both worked out independently of the renderer.
    const struct {
        int emote;
        Pose pose;
        Swing swing;
    } cases[] = {
        {1, [&](float t) { return glm::rotate(I, std::sin(2.5f * t) * 0.12f, Z); }, [](float t) { return std::sin(1.5f * t) * 0.4f; }},
        {2, [&](float t) { return glm::translate(I, {0, std::fabs(std::sin(6 * t)) * 0.12f, 0}); }, [](float t) { return std::sin(5 * t) * 0.9f; }},
        {3, [&](float) { return glm::rotate(I, -0.25f, X); }, [](float t) { return std::sin(t) * 0.1f; }},
        {4, [&](float t) { return glm::translate(I, {std::sin(20 * t) * 0.03f, 0, 0}); }, [](float t) { return std::sin(14 * t) * 0.8f; }},
        {5, [&](float t) {
             // Lying down: lift by half the height, tip back a quarter turn, then bob. The bob
             // comes last, so it runs along the tipped up axis, which is horizontal, and the body
             // centre ends near (0, 0.9, -0.9).
             return glm::translate(glm::rotate(glm::translate(I, {0, H * 0.5f, 0}), -QUARTER, X), {0, std::sin(0.8f * t) * 0.015f, 0});
         }, [](float) { return 0.0f; }},
        {6, [&](float t) { return glm::rotate(I, std::exp(-3 * t) * 0.4f, X); }, [](float) { return 0.7f; }},
        {7, [&](float t) { return glm::rotate(I, std::sin(1.8f * t) * 0.18f, Z); }, [](float t) { return std::sin(1.5f * t) * 0.3f; }},
        {8, [&](float) { return glm::rotate(I, -0.12f, X); }, [](float) { return -0.6f; }},
        {9, [&](float t) {
             // The hop is applied outside the roll, so it stays vertical however far the figure
             // leans.
             return glm::rotate(glm::translate(I, {0, std::fabs(std::sin(5 * t)) * 0.08f, 0}), std::sin(5 * t) * 0.1f, Z);
         }, [](float t) { return std::sin(4.5f * t) * 0.8f; }},
    };
    for (const auto& c : cases) {
        for (float t : {0.3f, 1.1f}) {
            NPCManager m;
            NPC n = plainHuman();
            // animPhase differs from both emote times, so a pose driven by the wrong clock would
            // miss its expected place.
            n.emote = c.emote, n.emoteTimer = t, n.animPhase = 0.9f;
            add(m, n);
            const auto b = pass(m);
            const glm::mat4 M = c.pose(t);
            const float s = c.swing(t);
            const glm::vec3 body = glm::vec3(M * glm::vec4(0, 0.9f, 0, 1));
            // The leg hangs from a hip at y 0.525 with its centre 0.375 below. Turning that offset
            // by s about x gives these y and z parts; at s = 0 the centre is at y 0.15.
            const glm::vec3 leg = glm::vec3(M * glm::vec4(0.125f, 0.525f - 0.375f * std::cos(s), -0.375f * std::sin(s), 1));
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(b[1].centre[k], body[k], 1e-5f) << "emote " << c.emote << " t " << t;
                EXPECT_NEAR(b[4].centre[k], leg[k], 1e-5f) << "emote " << c.emote << " t " << t;
            }
        }
    }
}

TEST(NpcPass, OneDrawForAllAndNoneForNobody) {
    CaptureDraws cap;
    NPCManager m;
    CreatureRenderer draw{m};
    draw.render(glm::mat4(1.0f));
    EXPECT_TRUE(cap.draws.empty());
    for (int i = 0; i < 500; ++i) {
        NPC n = plainHuman();
        n.pos.x = static_cast<float>(i);
        add(m, n);
    }
    draw.render(glm::mat4(1.0f));
    // The earlier empty render added nothing, so the single captured draw holds all 500 humans at
    // six boxes each.
    ASSERT_EQ(cap.draws.size(), 1u);
    EXPECT_EQ(cap.draws[0].floats.size(), 500u * 6u * BOX_FLOATS);
}

TEST(NpcPass, PirateHasTheHumanBody) {
    NPCManager humans, pirates;
    NPC n = plainHuman();
    n.gender = 0;
    add(humans, n);
    // Reusing n means the two creatures differ in kind alone, which allows an exact comparison of
    // the floats.
    n.kind = MobKind::Pirate;
    add(pirates, n);
    std::vector<float> a, b;
    CreatureRenderer(humans).buildRenderBatch(a);
    CreatureRenderer(pirates).buildRenderBatch(b);
    ASSERT_EQ(a.size(), 6u * BOX_FLOATS);
    EXPECT_EQ(a, b);
    // And in the preview.
    std::vector<float> c;
    CreatureRenderer::buildSingleNPC(c, n, 0.0f);
    EXPECT_EQ(c.size(), 6u * BOX_FLOATS);
}

TEST(SingleRender, AngleTurnsTheCreatureAndNothingElseDoes) {
    NPC base = plainHuman();
    base.animPhase = 0.4f;
    std::vector<float> ref;
    CreatureRenderer::buildSingleNPC(ref, base, QUARTER);
    const auto b = decodeBoxes(ref);
    ASSERT_EQ(b.size(), 6u);
    // Facing +x: the body's forward axis lies along world +x.
    EXPECT_NEAR(b[1].ez.x, 0.25f, 1e-4f);
    EXPECT_NEAR(b[1].ez.z, 0.0f, 1e-4f);
    // The scale, tilt and emote tests above show several of these fields altering the pass. In the
    // preview, none of them may change a single float.
    const std::function<void(NPC&)> changes[] = {
        [](NPC& n) { n.growthScale = 3.0f; }, [](NPC& n) { n.evolutionStage = 3; },
        [](NPC& n) { n.combatMove = 5; }, [](NPC& n) { n.emote = 5, n.emoteTimer = 1.0f; },
        [](NPC& n) { n.hurtTimer = 0.3f, n.levelUpGlow = 1.0f; }, [](NPC& n) { n.dead = true, n.hp = 1; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        NPC n = base;
        changes[i](n);
        std::vector<float> got;
        CreatureRenderer::buildSingleNPC(got, n, QUARTER);
        EXPECT_EQ(got, ref) << "change " << i;
    }
}

TEST(SingleRender, FlushesOnceAndNotForAnEmptyKind) {
    CaptureDraws cap;
    NPCManager m;
    CreatureRenderer draw{m};
    NPC n = plainHuman();
    draw.renderSingleNPC(glm::mat4(1.0f), n, 0.0f);
    EXPECT_EQ(cap.draws.size(), 1u);
    n.kind = static_cast<MobKind>(60);  // no such kind: no body
    draw.renderSingleNPC(glm::mat4(1.0f), n, 0.0f);
    // The capture still holds the first draw, so a count of 1 means the bodiless kind added none.
    EXPECT_EQ(cap.draws.size(), 1u);
}

}  // namespace
