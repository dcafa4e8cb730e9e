// The Human body: colours, limbs on their pivots, lantern, armour and the swim pose.
#include <gtest/gtest.h>

#include <cmath>

#include "box_decoder.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// The identity matrix leaves the decoded boxes in model space, and the tests find a box by its
// place in the draw order: 0 head, 1 body, 2 and 3 arms, 4 and 5 legs, then the lantern if lit,
// then armour. A reordered builder breaks those indices.
std::vector<DecodedBox> human(const NPC& n, float swing = 0.0f) {
    std::vector<float> batch;
    CreatureRenderer::renderHuman(batch, n, glm::mat4(1.0f), swing);
    return decodeBoxes(batch);
}

void expectHumanNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// The sleeves are the body colour times 0.9: 0.4, 0.6, 1.0 gives 0.36, 0.54, 0.9. With no swing, a
// limb centre lies half its 0.75 length below its pivot, so the arm pivot at 1.275 puts the centre
// at 0.9.
TEST(HumanBody, DefaultNpcIsSixBoxesInTheColoursOfTheBody) {
    const auto b = human(NPC{});
    ASSERT_EQ(b.size(), 6u);
    const struct {
        glm::vec3 centre, size, color;
    } want[6] = {
        {{0, 1.425f, 0}, {0.5f, 0.5f, 0.5f}, {0.95f, 0.78f, 0.62f}},
        {{0, 0.9f, 0}, {0.5f, 0.75f, 0.25f}, {0.4f, 0.6f, 1.0f}},
        {{0.375f, 0.9f, 0}, {0.25f, 0.75f, 0.25f}, {0.36f, 0.54f, 0.9f}},
        {{-0.375f, 0.9f, 0}, {0.25f, 0.75f, 0.25f}, {0.36f, 0.54f, 0.9f}},
        {{0.125f, 0.15f, 0}, {0.25f, 0.75f, 0.25f}, {0.2f, 0.2f, 0.6f}},
        {{-0.125f, 0.15f, 0}, {0.25f, 0.75f, 0.25f}, {0.2f, 0.2f, 0.6f}},
    };
    for (int i = 0; i < 6; ++i) {
        expectHumanNear(b[i].centre, want[i].centre, "centre " + std::to_string(i));
        expectHumanNear(b[i].size(), want[i].size, "size " + std::to_string(i));
        expectHumanNear(b[i].color, want[i].color, "colour " + std::to_string(i));
    }
}

TEST(HumanBody, ArmsAndLegsOfOneSideSwingAgainstEachOther) {
    const float s = 0.4f;
    const auto b = human(NPC{}, s);
    // A hanging limb turned by Rx(a) has its lower end at -z for a > 0.
    const struct {
        int box;
        float angle;
    } limbs[] = {{2, -s}, {3, s}, {4, s}, {5, -s}};
    for (const auto& l : limbs) {
        // Rx(a) takes the up axis to (0, cos a, sin a), so atan2 of z over y gives the angle back
        // with its sign.
        const glm::vec3 up = b[l.box].ey / glm::length(b[l.box].ey);
        EXPECT_NEAR(std::atan2(up.z, up.y), l.angle, 1e-5f) << "box " << l.box;
    }
}

TEST(HumanBody, HeadRollsByTiltPlusTheAttentionBob) {
    // The head-shake timer serves as the attention timer: a bob only while positive.
    const struct {
        // A timer of 0.5 adds 0.05 sin 1.5 to the tilt, a roll of about 0.2499; at 0 or -1 the
        // roll is the tilt alone.
        float tilt, timer, roll;
    } cases[] = {{0.2f, 0.0f, 0.2f}, {0.2f, -1.0f, 0.2f}, {0.2f, 0.5f, 0.2f + 0.05f * std::sin(1.5f)}, {0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        NPC n;
        n.headTilt = c.tilt, n.headShakeTimer = c.timer;
        const auto b = human(n);
        EXPECT_NEAR(std::atan2(b[0].ex.y, b[0].ex.x), c.roll, 1e-5f) << "tilt " << c.tilt << " timer " << c.timer;
        // Armour does not follow the roll.
        n.armorBlocks[0] = 129;
        // Without a lantern the helmet is box 6, right after the six body boxes.
        EXPECT_NEAR(human(n)[6].ex.y, 0.0f, 1e-6f);
    }
}

TEST(HumanBody, FemaleAndOtherGenderColours) {
    const struct {
        uint8_t gender;
        // For gender 1 the red is raised by 1.15 and capped at 1: 0.9 would give 1.035 and becomes
        // 1.0, while 0.5 gives 0.575. Sleeves take 0.9 of the result, so 0.5175. Gender 2 keeps
        // the tint as it is.
        float tintRed, bodyRed, sleeveRed;
        glm::vec3 skin, trousers;
    } cases[] = {
        {1, 0.9f, 1.0f, 0.9f, {0.98f, 0.76f, 0.60f}, {0.55f, 0.15f, 0.3f}},
        {1, 0.5f, 0.575f, 0.5175f, {0.98f, 0.76f, 0.60f}, {0.55f, 0.15f, 0.3f}},
        {2, 0.5f, 0.5f, 0.45f, {0.95f, 0.78f, 0.62f}, {0.2f, 0.2f, 0.6f}},
    };
    for (const auto& c : cases) {
        NPC n;
        n.gender = c.gender;
        n.tint[0] = c.tintRed;
        const auto b = human(n);
        const std::string what = "gender " + std::to_string(c.gender) + " red " + std::to_string(c.tintRed);
        EXPECT_NEAR(b[1].color.r, c.bodyRed, 1e-6f) << what;
        EXPECT_NEAR(b[2].color.r, c.sleeveRed, 1e-6f) << what;
        expectHumanNear(b[0].color, c.skin, what);
        expectHumanNear(b[4].color, c.trousers, what);
        // Only the red tint was set, so 0.6 and 1.0 are the default green and blue, scaled by 0.75
        // and 0.85.
        if (c.gender == 1) {
            EXPECT_NEAR(b[1].color.g, 0.75f * 0.6f, 1e-6f);
            EXPECT_NEAR(b[1].color.b, 0.85f * 1.0f, 1e-6f);
        }
    }
}

TEST(HumanBody, ArmourColoursBySlotMaterial) {
    const struct {
        uint16_t block;
        glm::vec3 color;
    } cases[] = {{129, {0.72f, 0.72f, 0.75f}}, {133, {0.95f, 0.8f, 0.15f}}, {135, {0.35f, 0.75f, 0.9f}},
                 {131, {0.6f, 0.6f, 0.65f}}, {7, {0.6f, 0.6f, 0.65f}}};
    for (const auto& c : cases) {
        NPC n;
        n.armorBlocks[0] = c.block;
        const auto b = human(n);
        ASSERT_EQ(b.size(), 7u);
        expectHumanNear(b[6].color, c.color, "helmet of " + std::to_string(c.block));
        // The helmet is 0.06 wider than the 0.5 head, which leaves 0.03 on each side and keeps
        // their faces from coinciding.
        expectHumanNear(b[6].size(), glm::vec3(0.56f), "helmet size");
    }
}

// The lantern adds 3 boxes, and the four armour slots add 1, 3, 2 and 2. With the body's 6 that
// makes 6 + 3 + 8 = 17.
TEST(HumanBody, LanternAndFullArmourAreSeventeenBoxes) {
    const struct {
        bool lantern;
        uint16_t slots[4];
        size_t boxes;
    } cases[] = {{true, {0, 0, 0, 0}, 9},   {false, {0, 129, 0, 0}, 9},  {false, {0, 0, 129, 0}, 8},
                 {false, {0, 0, 0, 129}, 8}, {true, {129, 133, 135, 131}, 17}};
    for (const auto& c : cases) {
        NPC n;
        n.lanternLit = c.lantern;
        for (int i = 0; i < 4; ++i) n.armorBlocks[i] = c.slots[i];
        EXPECT_EQ(human(n).size(), c.boxes);
    }
}

// With all 17 boxes drawn the lantern starts at 6, and the armour slots start at 9, 10, 13 and 15.
// The tilt about x moves the body centre from y 0.9 to about y 0.748, z -0.781, while the lantern
// and armour keep their land positions.
TEST(HumanBody, SwimPoseLeansBackWhileLanternAndArmourStayUpright) {
    NPC n;
    n.inWater = true;
    n.lanternLit = true;
    for (auto& s : n.armorBlocks) s = 129;
    const auto b = human(n);
    ASSERT_EQ(b.size(), 17u);
    // The body in the swim frame: raised 0.3 and tilted 1.05 rad towards -z.
    expectHumanNear(b[1].centre, {0, 0.3f + 0.9f * std::cos(1.05f), -0.9f * std::sin(1.05f)}, "swimming body");
    // Lantern body and helmet where the land pose holds them, axes upright.
    expectHumanNear(b[6].centre, {-0.375f, 1.275f - 0.75f, 0}, "lantern");
    expectHumanNear(b[6].ey, {0, 0.14f, 0}, "lantern upright");
    expectHumanNear(b[9].centre, {0, 1.425f, 0}, "helmet");
    expectHumanNear(b[10].centre, {0, 0.9f, 0}, "breastplate");
    expectHumanNear(b[15].centre, {0.125f, 0.525f - 0.7f, 0.04f}, "left boot");
}

}  // namespace
