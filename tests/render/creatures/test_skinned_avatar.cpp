// The skinned player figure: texture corners, draw order, emotes and armour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "box_decoder.h"
#include "capture_draws.h"
#include "figure_checks.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"
#include "render/creatures/avatar/skin_batch.h"

namespace {

// Every draw of one figure, coloured and skinned, in the order made.
struct FigureDraws {
    // One recorded draw. The vertex floats are an owned copy for both sorts, five floats a vertex
    // when skinned and six when coloured; skin is filled in only for skinned draws.
    struct Draw {
        bool skinned = false;
        std::vector<float> floats;
        SkinDraw skin;
    };
    std::vector<Draw> draws;
    CaptureDraws coloured;
    // Read before the constructor body replaces the global hook, so the destructor can put back
    // whatever was installed.
    SkinDrawBackend saved = g_skinDrawBackend;
    // How many coloured draws have already been merged, which lets takeColoured run repeatedly
    // without adding one twice.
    size_t colouredSeen = 0;
    FigureDraws() {
        // The hook holds this, so the object has to stay at the same address while it is
        // installed.
        g_skinDrawBackend = [this](const SkinDraw& d) {
            // Coloured draws made before this skinned one must be queued first, or the merged
            // order would be wrong. With wings and armour, the wings are taken here and the armour
            // only later, by all().
            takeColoured();
            Draw x;
            x.skinned = true;
            x.floats.assign(d.data, d.data + d.floats);
            x.skin = d;
            // The pointer belongs to the caller's buffer. Clearing it keeps later code on the
            // copied floats.
            x.skin.data = nullptr;
            draws.push_back(std::move(x));
        };
    }
    ~FigureDraws() { g_skinDrawBackend = saved; }
    void takeColoured() {
        for (; colouredSeen < coloured.draws.size(); ++colouredSeen)
            draws.push_back({false, coloured.draws[colouredSeen].floats, {}});
    }
    // Call this after the last draw: coloured draws that follow the final skinned one are merged
    // only here. The reference lives as long as the object.
    const std::vector<Draw>& all() {
        takeColoured();
        return draws;
    }
};

std::vector<FigureDraws::Draw> drawFigure(int emote, float t, const ArmorVisuals* v = nullptr, bool wings = false) {
    // Capture has to be in place before the render call. The return type is by value, so the draws
    // are copied out before cap is destroyed and the hook restored.
    FigureDraws cap;
    NPCManager m;
    CreatureRenderer draw{m};
    draw.renderCharacterTextured(glm::mat4(1.0f), {}, 0.0f, 0.0f, wings, 0.0f, 7u, v, emote, t);
    return cap.all();
}

// Textured boxes as coloured ones (colour 0), for the box decoder.
std::vector<DecodedBox> skinnedBoxes(const std::vector<float>& f) {
    std::vector<float> c;
    for (size_t i = 0; i + 5 <= f.size(); i += 5) c.insert(c.end(), {f[i], f[i + 1], f[i + 2], 0.0f, 0.0f, 0.0f});
    return decodeBoxTriangles(c);
}

glm::vec2 uvAt(const std::vector<float>& f, int box, int vertex) {
    // A box has 36 vertices of five floats, position and then u, v. Box 2, vertex 12 starts at (72
    // + 12) * 5 = 420, with its texture corner at 423 and 424.
    const size_t at = static_cast<size_t>(box * 36 + vertex) * 5;
    return {f[at + 3], f[at + 4]};
}

TEST(SkinnedAvatar, BareFigureIsOneSkinnedDrawOfSixBoxes) {
    const auto d = drawFigure(-1, 0.0f);
    ASSERT_EQ(d.size(), 1u);
    ASSERT_TRUE(d[0].skinned);
    EXPECT_EQ(d[0].floats.size() / 5, 216u);
    EXPECT_EQ(d[0].skin.shade, 1.0f);
    EXPECT_EQ(d[0].skin.texture, 7u);
}

TEST(SkinnedAvatar, FirstTextureCornersOfHeadAndBody) {
    const auto d = drawFigure(-1, 0.0f);
    // Each face takes six vertices, so a vertex of 0, 12, 24 or 30 is the first corner of a face.
    // Expected values are pixels over a 64 by 32 sheet: the body front at (36, 28) gives 0.5625
    // and 0.875.
    const struct {
        int box, vertex;
        glm::vec2 uv;
        const char* what;
    } cases[] = {
        {0, 0, {0.125f, 0.5f}, "head top"},
        {0, 12, {0.125f, 0.25f}, "head +x side"},
        {1, 24, {0.5625f, 0.875f}, "body front"},
        {1, 30, {0.75f, 0.875f}, "body back"},      // 48/64, rows 16..28
        {2, 12, {36.0f / 64, 0.375f}, "+x arm's +x side"},
    };
    for (const auto& c : cases) {
        const glm::vec2 uv = uvAt(d[0].floats, c.box, c.vertex);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-6f) << c.what;
        EXPECT_NEAR(uv.y, c.uv.y, 1e-6f) << c.what;
    }
}

TEST(SkinnedAvatar, NoFaceSamplesTheUnusedCorner) {
    const auto d = drawFigure(-1, 0.0f);
    for (size_t i = 0; i < d[0].floats.size(); i += 5) {
        const float u = d[0].floats[i + 3], v = d[0].floats[i + 4];
        // Strict comparisons let faces touch the edge of the corner region, so a vertex at exactly
        // u 56/64 passes.
        const bool inCorner = u > 56.0f / 64 && v > 0.5f;
        EXPECT_FALSE(inCorner) << "vertex " << i / 5 << " at " << u << ", " << v;
    }
}

TEST(SkinnedAvatar, WingsBeforeTheBodyArmourAfterIt) {
    ArmorVisuals v;
    v.headWorn = v.chestWorn = v.legsWorn = v.feetWorn = true;
    const auto d = drawFigure(-1, 0.0f, &v, true);
    // The wings, the body and the worn pieces make one draw each; the eight armour boxes share a
    // single batch.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FALSE(d[0].skinned);
    EXPECT_EQ(decodeBoxes(d[0].floats).size(), 4u);
    EXPECT_TRUE(d[1].skinned);
    EXPECT_FALSE(d[2].skinned);
    EXPECT_EQ(decodeBoxes(d[2].floats).size(), 8u);
}

TEST(SkinnedAvatar, GlovesAreNotDrawnHere) {
    ArmorVisuals v;
    v.handsWorn = true;
    const auto d = drawFigure(-1, 0.0f, &v);
    // Gloves alone must not cause even an empty armour draw.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].skinned);
}

TEST(SkinnedAvatar, BowHoldsItsLeanToTheEnd) {
    for (float t : {5.0f, 0.1f}) {
        const auto b = skinnedBoxes(drawFigure(1, t)[0].floats);
        EXPECT_NEAR(pitchOf(b[1].ey), 0.55f, 1e-5f) << "t " << t;
    }
}

TEST(SkinnedAvatar, EmoteArmsAndTheirGuards) {
    ArmorVisuals v;
    v.chestWorn = true;
    const struct {
        // Columns are the emote, then the pitch of the +x arm and of the -x arm. For emote 0 at t
        // 1, sin 6 is about -0.279, so the +x arm is at about -0.688. A negative pitch swings a
        // hanging arm forward.
        int emote;
        float armPlus, armMinus;
    } cases[] = {{9, -0.05f, -1.2f}, {5, -1.45f, 0.05f}, {0, -(0.8f + 0.4f * std::sin(6.0f)), -0.1f}};
    for (const auto& c : cases) {
        const auto d = drawFigure(c.emote, 1.0f, &v);
        ASSERT_EQ(d.size(), 2u);
        const auto b = skinnedBoxes(d[0].floats);
        EXPECT_NEAR(pitchOf(b[2].ey), c.armPlus, 1e-5f) << "emote " << c.emote;
        EXPECT_NEAR(pitchOf(b[3].ey), c.armMinus, 1e-5f) << "emote " << c.emote;
        const auto a = decodeBoxes(d[1].floats);
        // The chest piece comes first, then the +x and -x guards. The guards are built apart from
        // the skinned arms, so each pitch is checked again to keep armour and arm together.
        ASSERT_EQ(a.size(), 3u);
        EXPECT_NEAR(pitchOf(a[1].ey), c.armPlus, 1e-5f) << "+x guard, emote " << c.emote;
        EXPECT_NEAR(pitchOf(a[2].ey), c.armMinus, 1e-5f) << "-x guard, emote " << c.emote;
    }
    // Pointing reaches forward.
    EXPECT_GT(skinnedBoxes(drawFigure(5, 1.0f)[0].floats)[2].centre.z, 0.3f);
}

}  // namespace
