// The Elf (always alike), the Ranger (clothes of its tint, hat, bow) and the
// Mad Wizard (robe and stepped hat, staff with a pulsing orb).
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

std::vector<DecodedBox> elf(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderElf, n, swing); }
std::vector<DecodedBox> ranger(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderRanger, n, swing); }
std::vector<DecodedBox> wizard(const NPC& n, float swing = 0.0f) {
    return build(&CreatureRenderer::renderMadWizard, n, swing);
}

// Elf boxes: 0 head, 1-4 ears with tips (right first), 5-6 eyes, 7 circlet,
// 8 gem, 9 body, 10 clasp, 11-12 shoulder pads, 13-14 arms, 15-18 daggers,
// 19-20 legs, 21-22 boots.
TEST(Elf, EveryElfLooksAlikeWhateverItsTintOrHit) {
    NPC base;
    std::vector<float> ref;
    CreatureRenderer::renderElf(ref, base, glm::mat4(1.0f), 0.3f);
    for (int variant = 0; variant < 3; ++variant) {
        NPC n = withTint(0.9f, 0.1f, 0.2f);
        if (variant >= 1) n.hurtTimer = 0.3f;
        if (variant == 2) n.tint[0] = 3.0f;
        std::vector<float> got;
        CreatureRenderer::renderElf(got, n, glm::mat4(1.0f), 0.3f);
        EXPECT_TRUE(sameBatch(got, ref)) << "variant " << variant;
    }
    const auto b = elf(base);
    expectNear(b[9].color, {0.62f, 0.75f, 0.65f}, "tunic");
    expectNear(b[0].color, {0.88f, 0.82f, 0.72f}, "skin");
    expectNear(b[19].color, {0.527f, 0.6375f, 0.5525f}, "legs 0.85 V on land");
    expectNear(b[21].color, {0.651f, 0.7875f, 0.6825f}, "boots");
}

TEST(Elf, EyesEarsAndHandGear) {
    const struct { float open, height; } eyes[] = {{1.0f, 0.08f}, {0.0f, 0.0f}, {0.5f, 0.04f}};
    for (const auto& c : eyes) {
        NPC n;
        n.eyeOpen = c.open;
        const auto b = elf(n);
        ASSERT_EQ(b.size(), 23u);
        EXPECT_NEAR(b[5].size().y, c.height, 1e-6f) << "openness " << c.open;
        EXPECT_NEAR(b[6].size().y, c.height, 1e-6f) << "openness " << c.open;
    }
    const auto b = elf(NPC{});
    // The right ear (x -0.28) leans its tip in by 0.3; its tip continues it.
    expectNear(axisY(b[1]), {std::sin(0.3f), std::cos(0.3f), 0}, "right ear");
    expectNear(b[2].centre, glm::vec3(-0.28f, 1.66f, 0) + 0.22f * glm::vec3(std::sin(0.3f), std::cos(0.3f), 0),
               "right ear tip");
    // Swing 0 hangs the daggers straight down from the hands.
    expectNear(b[15].centre, {0.32f, 0.525f, 0.14f}, "left hilt");
    expectNear(b[18].centre, {-0.32f, 0.285f, 0.14f}, "right blade");
    expectNear(b[21].centre, {0.1f, -0.175f, 0.04f}, "left boot");
    NPC swimmer;
    swimmer.inWater = true;
    expectNear(elf(swimmer)[15].color, {0.465f, 0.5625f, 0.4875f}, "legs 0.75 V in water");
}

// Ranger boxes: 0 crown, 1 brim, 2 head, 3-4 eyes, 5 body, 6 cloak, 7 quiver,
// 8-10 arrows, 11-12 arms, 13-16 bow, 17-18 legs.
TEST(Ranger, AHitReddensTheClothesButNotTheSkin) {
    NPC n = withTint(0.2f, 0.5f, 0.5f);
    n.hurtTimer = 0.2f;
    auto b = ranger(n);
    expectNear(b[5].color, {1.0f, 0.15f, 0.15f}, "body");
    expectNear(b[0].color, {0.55f, 0.0825f, 0.0525f}, "hat crown");
    expectNear(b[2].color, {0.85f, 0.7f, 0.55f}, "skin");
    expectNear(b[12].color, {0.9f, 0.135f, 0.135f}, "sleeve 0.9 T");
    expectNear(b[17].color, {0.75f, 0.1125f, 0.1125f}, "legs 0.75 T");
    expectNear(b[7].color, {0.35f, 0.18f, 0.08f}, "quiver");
    n.hurtTimer = 0.0f;
    b = ranger(n);
    expectNear(b[5].color, {0.2f, 0.5f, 0.5f}, "body in the tint");
    expectNear(b[6].color, {0.13f, 0.325f, 0.225f}, "cloak");
    expectNear(b[1].color, {0.06f, 0.15f, 0.1f}, "brim");
    n.inWater = true;
    expectNear(ranger(n)[11].color, {0.17f, 0.425f, 0.425f}, "sleeve 0.85 T in water");
}

TEST(Ranger, EyesHatAndBow) {
    const struct { float open, x, height; } eyes[] = {{1.0f, 1.0f, 0.091f}, {1.0f, 0.0f, 0.07f}, {0.5f, 0.0f, 0.035f}};
    for (const auto& c : eyes) {
        NPC n;
        n.eyeOpen = c.open, n.alertness = c.x;
        EXPECT_NEAR(ranger(n)[3].size().y, c.height, 1e-6f) << "openness " << c.open << " expression " << c.x;
    }
    // The hat does not roll with the head.
    NPC tilted;
    tilted.headTilt = 0.4f;
    const auto a = ranger(NPC{}), b = ranger(tilted);
    expectNear(b[0].centre, a[0].centre, "crown");
    expectNear(b[0].ex, a[0].ex, "crown axis");
    EXPECT_NEAR(angleBetween(b[2].ex, a[2].ex), 0.4f, 1e-5f) << "while the head rolls";
    // The bow hangs beside the right hand, both limb ends toward +x, string behind the grip.
    expectNear(a[13].centre, {-0.555f, 0.875f, 0.08f}, "grip");
    expectNear(axisY(a[14]), {std::sin(0.22f), std::cos(0.22f), 0}, "upper limb");
    expectNear(axisY(a[15]), {-std::sin(0.22f), std::cos(0.22f), 0}, "lower limb");
    expectNear(a[16].centre, {-0.555f, 0.875f, 0.06f}, "string");
    const auto s = ranger(NPC{}, 0.5f);
    expectNear(axisY(s[13]), axisY(s[12]), "the bow swings with the right arm");
}

// Wizard boxes: 0-2 hat tiers, 3 brim, 4 head, 5-6 eyes, 7 beard, 8-9 brows,
// 10 robe, 11 skirt, 12-13 arms, 14 staff, 15 orb, 16-17 feet.
TEST(MadWizard, AHitReddensRobeAndHatOnly) {
    NPC n = withTint(0.5f, 0.5f, 0.5f);
    n.hurtTimer = 0.1f;
    const auto b = wizard(n);
    expectNear(b[10].color, {1.0f, 0.15f, 0.15f}, "robe");
    for (int i : {0, 1, 2}) expectNear(b[i].color, {0.7f, 0.105f, 0.135f}, "hat tier " + std::to_string(i));
    expectNear(b[3].color, {0.6f, 0.09f, 0.12f}, "brim");
    expectNear(b[4].color, {0.92f, 0.78f, 0.68f}, "face");
    expectNear(b[7].color, {0.95f, 0.92f, 0.9f}, "beard");
    expectNear(b[8].color, {0.9f, 0.88f, 0.85f}, "brow");
    expectNear(b[14].color, {0.3f, 0.2f, 0.12f}, "staff");
    expectNear(b[15].color, {0.48f, 0.15f, 0.76f}, "orb");
    expectNear(b[16].color, {0.18f, 0.12f, 0.3f}, "foot");
}

TEST(MadWizard, OrbPulsesEveryQuarterTurnOfPhase) {
    const float quarter = 1.5707964f;
    for (float a : {0.0f, 0.3f, 1.0f}) {
        NPC n, later;
        n.animPhase = a;
        later.animPhase = a + quarter;
        const float k = 0.8f + 0.2f * std::sin(4.0f * a);
        expectNear(wizard(n)[15].color, {0.6f * k, 0.15f, 0.95f * k}, "orb");
        expectNear(wizard(later)[15].color, wizard(n)[15].color, "a quarter turn later", 1e-5f);
    }
    NPC peak;
    peak.animPhase = quarter / 4.0f;  // sin(4 a) = 1
    expectNear(wizard(peak)[15].color, {0.6f, 0.15f, 0.95f}, "the orb at its brightest");
}

TEST(MadWizard, HatEyesStaffAndFeet) {
    NPC shut;
    shut.eyeOpen = 0.0f;
    auto b = wizard(shut);
    ASSERT_EQ(b.size(), 18u);
    EXPECT_NEAR(b[5].size().y, 0.0f, 1e-7f);
    const float heights[4] = {2.22f, 2.52f, 2.76f, 2.1f};
    for (int i = 0; i < 4; ++i) expectNear(b[i].centre, {0, heights[i], 0}, "hat box " + std::to_string(i));
    // Staff and orb ride the left arm: with swing 0 they hang below the left hand.
    expectNear(b[14].centre, {0.375f, 0.475f, 0.12f}, "staff");
    expectNear(b[15].centre, {0.375f, 0.975f, 0.12f}, "orb");
    b = wizard(NPC{}, 0.5f);
    expectNear(axisY(b[14]), axisY(b[12]), "the staff swings with the left arm");
    // The feet turn about their own centres.
    expectNear(b[16].centre, {0.125f, 0.12f, 0}, "left foot");
    expectNear(axisY(b[16]), {0, std::cos(0.5f), std::sin(0.5f)}, "left foot turn");
    expectNear(axisY(b[17]), {0, std::cos(0.5f), -std::sin(0.5f)}, "right foot turn");
    NPC swimmer;
    swimmer.inWater = true;
    b = wizard(swimmer);
    expectNear(b[14].color, {0.3f, 0.45f, 0.75f}, "swimming legs 0.75 T");
    expectNear(b[14].size(), {0.25f, 0.75f, 0.25f}, "the human's leg boxes");
}

}  // namespace
