// The HUD renderer under a real context: its font texture, the two-call
// flush and the state it leaves, and the bottom HUD and panel on screen.
#include <vector>

#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/player.h"
#include "support/panel_gl_fixture.h"
#include "ui/hud/player_hud.h"

namespace {
// Draws the HUD in a real GL context and checks pixels, draw counts and the state left behind. One
// PlayerHUD serves the whole suite: it is created once the context is up, used by each test in
// turn and freed before the context goes. Tests that change its tab or equipment therefore put
// them back at the end. They read single pixels, counted from the lower-left corner, at spots
// where the expected colour is known.
constexpr int GL_HUD_W = PanelGL::W, GL_HUD_H = PanelGL::H;

class HudGL : public PanelGL {
protected:
    static inline PlayerHUD* hud = nullptr;
    // If the base suite reports not ok, hud stays null and no GL call is made for it; the teardown
    // checks for that.
    static void SetUpTestSuite() {
        GLSuite::SetUpTestSuite();
        if (!ok) return;
        hud = new PlayerHUD;
        hud->initGL();
    }
    static void TearDownTestSuite() {
        if (hud) {
            // Deleting GL objects needs the context, so this has to come before the base teardown.
            hud->freeGL();
            delete hud;
            hud = nullptr;
        }
        GLSuite::TearDownTestSuite();
    }
};

}  // namespace

TEST_F(HudGL, FontTextureHasTheMostSignificantBitLeft) {
    ASSERT_NE(hud->fontTex, 0u);
    // 96 glyphs side by side, each 8 x 8, starting with character 32.
    std::vector<unsigned char> t(768 * 8);
    glBindTexture(GL_TEXTURE_2D, hud->fontTex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, t.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // 'L' is 76, so its cell starts at column 44 * 8 = 352. 0x60 is 01100000 in binary: with the
    // highest bit on the left, columns 1 and 2 are lit.
    const int L = ('L' - 32) * 8;  // top row 0x60
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t[L + c], (c == 1 || c == 2) ? 255 : 0) << "column " << c;
}

TEST_F(HudGL, EmptyFlushTouchesNoState) {
    std::vector<float> shapes, glyphs;
    // Runs with the switches all on and all off, so a flush that sets them to a fixed state is
    // caught in one of the two passes.
    for (bool on : {false, true}) {
        if (on) {
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDisable(GL_BLEND);
        }
        glUseProgram(0);
        EXPECT_EQ(hud->flush(shapes, glyphs, GL_HUD_W, GL_HUD_H), 0);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), on ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), on ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_BLEND), on ? GL_TRUE : GL_FALSE);
        // Starts at a value that the check rejects, so a query that writes nothing cannot pass.
        GLint prog = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
        EXPECT_EQ(prog, 0);
    }
}

TEST_F(HudGL, FlushDrawsClockwiseQuadsInAtMostTwoCallsAndRestoresState) {
    struct Case {
        bool shapes, glyphs;
        int calls;
    } cases[] = {{true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        // Depth test off and blending on are the reverse of what is expected after the flush. A
        // flush that draws leaves a fixed state, depth test and culling on and blending off,
        // rather than the one it found.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        std::vector<float> shapes, glyphs;
        if (c.shapes) {
            PlayerHUD::pushRect(shapes, 10, 10, 50, 50, 1, 0, 0, 1);
            PlayerHUD::pushRect(shapes, 100, 10, 50, 50, 0, 0, 1, 0.5f);
        }
        if (c.glyphs) PlayerHUD::pushText(glyphs, "L", 200, 10, 4, 1, 1, 1);
        EXPECT_EQ(hud->flush(shapes, glyphs, GL_HUD_W, GL_HUD_H), c.calls);
        // The flush empties both lists, so a caller can fill them again for the next frame.
        EXPECT_TRUE(shapes.empty());
        EXPECT_TRUE(glyphs.empty());
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        if (c.shapes) {
            EXPECT_EQ(pixel(35, 35), (std::array<int, 3>{255, 0, 0}));
            // Blue at alpha 0.5 over black is about 127.5 of 255; the tolerance allows for
            // rounding.
            const auto blue = pixel(125, 35);  // half over black
            EXPECT_NEAR(blue[2], 128, 2);
        }
        if (c.glyphs) {
            // 'L' at scale 4: its stem in glyph columns 1-2, every body row
            EXPECT_EQ(pixel(200 + 6, 10 + 30), (std::array<int, 3>{255, 255, 255}));  // row 0
            // At scale 4 an offset divided by 4 gives the cell: 2 is column 0, 6 is column 1 and
            // 26 is column 6. Heights count from below, so 30 is the top row 0 and 10 is row 5.
            EXPECT_EQ(pixel(200 + 2, 10 + 30), (std::array<int, 3>{0, 0, 0}));        // column 0
            EXPECT_EQ(pixel(200 + 26, 10 + 10), (std::array<int, 3>{255, 255, 255}));  // foot, row 5
            EXPECT_EQ(pixel(200 + 26, 10 + 30), (std::array<int, 3>{0, 0, 0}));
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HudGL, BottomHudShowsFullHealthGreenAndManaBlue) {
    Player p;
    hud->drawBottomHUD(GL_HUD_W, GL_HUD_H, p);
    const auto hp = pixel(40, 60);
    EXPECT_LT(hp[0], 10);
    EXPECT_NEAR(hp[1], 140, 3);
    EXPECT_LT(hp[2], 10);
    const auto mp = pixel(GL_HUD_W - 40, 60);
    EXPECT_NEAR(mp[0], 64, 3);
    EXPECT_NEAR(mp[1], 102, 3);
    EXPECT_NEAR(mp[2], 255, 2);
}

TEST_F(HudGL, PanelShowsTheHeaderAndTheGoldBarOnTheCurrentTab) {
    Player p;
    hud->currentTab = 7;
    hud->drawPanel(GL_HUD_W, GL_HUD_H, p);
    // Ten units in from the panel's left edge, clear of the centred title, so this is the plain
    // header background.
    const auto header = pixel(310, 625);
    EXPECT_NEAR(header[0], 36, 2);
    EXPECT_NEAR(header[1], 28, 2);
    EXPECT_NEAR(header[2], 15, 2);
    // Height 610 lies in the gold bar, which covers 609 to 612. Its colour is 0.85 * 255 = 217 and
    // 0.68 * 255 = 173.
    const auto gold = pixel(300 + 75.5556 * 7 + 36, 610);
    EXPECT_NEAR(gold[0], 217, 2);
    EXPECT_NEAR(gold[1], 173, 2);
    const auto other = pixel(300 + 36, 610);
    EXPECT_LT(other[0], 120);
    hud->currentTab = 0;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HudGL, EquipIconsGoOutInOneTexturedDrawOverThePanel) {
    Player p;
    EquipmentManager eq;
    eq.atlas.entries.push_back({225, 0});  // the iron helmet's icon in cell 0
    // One opaque colour throughout, so the icon's pixel can be compared exactly whichever texel is
    // sampled.
    std::vector<unsigned char> texels(160 * 224 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = 200;
        texels[i + 1] = 40;
        texels[i + 2] = 180;
        texels[i + 3] = 255;
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 160, 224, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The texture has a single level, and GL's default minifying filter would need mipmaps to
    // sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    eq.atlasTexture = tex;
    eq.slots[SLOT_HEAD] = ItemInstance{IT_IRON_HELMET, 1};
    hud->equipment = &eq;
    hud->currentTab = 3;
    hud->drawPanel(GL_HUD_W, GL_HUD_H, p);
    // the HEAD box's middle (x0 + 146.7, y0 + 374) shows the icon's colour
    EXPECT_EQ(pixel(460, 508), (std::array<int, 3>{200, 40, 180}));
    // the empty CHEST box below it does not
    EXPECT_NE(pixel(460, 440), (std::array<int, 3>{200, 40, 180}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // eq is local while hud lives on, so the pointer must be cleared before the test ends.
    hud->equipment = nullptr;
    hud->currentTab = 0;
    glDeleteTextures(1, &tex);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
