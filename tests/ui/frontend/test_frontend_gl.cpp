#include <algorithm>
#include <functional>
#include <vector>

#include "kit/font_texture.h"
#include "kit/overlay.h"
#include "support/gl_test_context.h"
#include "support/overlay_gl_suite.h"
#include "ui/frontend/menu.h"
#include "ui/hud/player_hud.h"
#include "ui/items_gl.h"
#include "ui/workshop/social_arena.h"

// Drawing checks with a real (hidden) window; skipped when no display is available.

namespace {
constexpr int GL_MENU_W = 1280, GL_MENU_H = 720;

class GLFixture : public WithOverlayGL<GLSuite<GL_MENU_W, GL_MENU_H, 3, 3>> {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        if (IsSkipped()) return;
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(gl.window, &fw, &fh);
        glViewport(0, 0, fw, fh);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    static std::array<int, 3> pixel(int x, int y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static std::vector<unsigned char> readFont(unsigned tex) {
        std::vector<unsigned char> texels(768 * 8);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return texels;
    }
};

const unsigned char kBang[8] = {0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00, 0x00};
const unsigned char kX[8] = {0x22, 0x22, 0x14, 0x08, 0x14, 0x22, 0x22, 0x00};
}  // namespace

TEST_F(GLFixture, FontTexturesHoldTheGlyphBits) {
    const auto overlay = readFont(pm_fontTex);
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            EXPECT_EQ(overlay[(7 - r) * 768 + ('!' - 32) * 8 + b], ((kBang[r] >> b) & 1) ? 255 : 0);
            EXPECT_EQ(overlay[(7 - r) * 768 + ('X' - 32) * 8 + b], ((kX[r] >> b) & 1) ? 255 : 0);
        }
    Menu m;
    m.initGL(0);
    const auto menu = readFont(m.fontTexture);
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) EXPECT_EQ(menu[r * 768 + ('!' - 32) * 8 + b], ((kBang[r] >> b) & 1) ? 255 : 0);
    m.cleanup();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every 2D renderer draws text with the kit's texture of its variant, and its
// cleanup leaves that texture to the kit: another screen may still draw with it.
TEST_F(GLFixture, PanelsShareTheKitsFontAndLeaveItWhenTheyClose) {
    struct Case {
        const char* name;
        FontTextureVariant variant;
        std::function<unsigned()> open;  // initGL; the font name the renderer holds
        std::function<void()> close;     // its cleanup
    };
    Menu menu;
    PlayerHUD hud;
    SocialArena workshop;
    HotbarGL hotbar;
    BagScreenGL bag;
    const Case cases[] = {
        {"overlay", {FontWeight::Regular, true, true}, [] { return pm_fontTex; }, [] {}},
        {"front end", {FontWeight::Regular, false, false},
         [&] {
             menu.initGL(0);
             return menu.fontTexture;
         },
         [&] { menu.cleanup(); }},
        {"HUD", {FontWeight::Bold, false, false},
         [&] {
             hud.initGL();
             return hud.fontTex;
         },
         [&] { hud.freeGL(); }},
        {"workshop", {FontWeight::Regular, false, false},
         [&] {
             workshop.initGL();
             return workshop.fontTex;
         },
         [&] { workshop.cleanupGL(); }},
        {"hotbar", {FontWeight::Regular, true, true},
         [&] {
             hotbar.initGL();
             return hotbar.fontTexture;
         },
         [&] { hotbar.cleanup(); }},
        {"bag screen", {FontWeight::Regular, false, true},
         [&] {
             bag.initGL();
             return bag.fontTexture;
         },
         [&] { bag.cleanup(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned held = c.open();
        ASSERT_NE(held, 0u);
        EXPECT_EQ(held, uiFontTexture(c.variant)) << "a copy of its own instead of the kit's";
        c.close();
        EXPECT_TRUE(glIsTexture(held)) << "its cleanup deleted the kit's font";
    }
    // Six renderers, four variants: four textures.
    EXPECT_EQ(uiFontTextureCount(), 4);
    // The overlay still draws its text with it.
    std::vector<float> glyphs;
    pm_pushText(glyphs, "X", 200, 10, 4, 1, 1, 1, 1);
    pm_flush({}, glyphs, GL_MENU_W, GL_MENU_H);
    EXPECT_EQ(pixel(200 + 4 * 1 + 2, 10 + 32 - 2)[0], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLFixture, FlushDrawsAndRestoresState) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    std::vector<float> rects, glyphs;
    pm_pushRect(rects, 10, 10, 50, 50, 1, 0, 0, 1);
    pm_pushRect(rects, 100, 10, 50, 50, 0, 0, 1, 0.5f);  // half see-through blue over black
    pm_pushText(glyphs, "X", 200, 10, 4, 1, 1, 1, 1);
    pm_flush(rects, glyphs, GL_MENU_W, GL_MENU_H);
    const auto red = pixel(35, 35);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    const auto blue = pixel(125, 35);
    EXPECT_NEAR(blue[2], 128, 2);
    // "X": its top row lights bit 1 (the stroke's left end), the centre of that row is not.
    EXPECT_EQ(pixel(200 + 4 * 1 + 2, 10 + 32 - 2)[0], 255);
    EXPECT_EQ(pixel(200 + 4 * 3 + 2, 10 + 32 - 2)[0], 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint vao = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    EXPECT_EQ(vao, 0);
    pm_flush({}, {}, GL_MENU_W, GL_MENU_H);  // empty lists draw nothing and leave the same state
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The lit pixels of a w x h block from (x, y), row by row from the bottom.
static std::vector<bool> litBlock(int x, int y, int w, int h) {
    std::vector<unsigned char> p(static_cast<size_t>(4 * w * h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    std::vector<bool> lit(static_cast<size_t>(w * h));
    for (size_t i = 0; i < lit.size(); ++i) lit[i] = p[4 * i] > 128;
    return lit;
}

TEST_F(GLFixture, SmallTextKeepsTheStemsOfItsLetters) {
    // "L" and "[" stand on a one-texel upright stroke; below full size
    // nearest sampling dropped it at some pen positions ("Lv.1" read "_v.1",
    // "[store]" ".store.").
    for (float scale : {0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f})
        for (float fraction : {0.0f, 0.2f, 0.4f, 0.5f, 0.6f, 0.8f}) {
            glClear(GL_COLOR_BUFFER_BIT);
            std::vector<float> glyphs;
            const float x = 100 + fraction, y = 100;
            pm_pushText(glyphs, "L[", x, y, scale, 1, 1, 1, 1);
            pm_flush({}, glyphs, GL_MENU_W, GL_MENU_H);
            const float S = 8 * scale;
            for (int g = 0; g < 2; ++g) {
                const int x0 = static_cast<int>(x + g * S), w = static_cast<int>(S) + 2, h = static_cast<int>(S) + 2;
                const std::vector<bool> lit = litBlock(x0, static_cast<int>(y) - 1, w, h);
                int tallest = 0;  // the longest upright run of lit pixels
                for (int c = 0; c < w; ++c) {
                    int run = 0;
                    for (int r = 0; r < h; ++r) {
                        run = lit[static_cast<size_t>(r * w + c)] ? run + 1 : 0;
                        tallest = std::max(tallest, run);
                    }
                }
                EXPECT_GE(tallest, static_cast<int>(7 * scale) - 1)
                    << (g ? "[" : "L") << " at scale " << scale << ", pen + " << fraction;
            }
        }
    // At full size on whole pixels every glyph is its 8 x 8 drawing, texel for pixel.
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<float> glyphs;
    pm_pushText(glyphs, "L[X", 300, 200, 1, 1, 1, 1, 1);
    pm_flush({}, glyphs, GL_MENU_W, GL_MENU_H);
    const std::vector<bool> lit = litBlock(300, 200, 24, 8);
    const unsigned char kL[8] = {0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x3e, 0x00};
    const unsigned char kBracket[8] = {0x1c, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1c, 0x00};
    const unsigned char* rows[3] = {kL, kBracket, kX};
    for (int g = 0; g < 3; ++g)
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                EXPECT_EQ(lit[static_cast<size_t>((7 - r) * 24 + 8 * g + b)], ((rows[g][r] >> b) & 1) != 0)
                    << "glyph " << g << " row " << r << " bit " << b;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLFixture, TitleScreenShowsItsButtonsAndTitle) {
    Menu m;
    m.initGL(0);
    m.mouseX = m.mouseY = -100;
    m.draw(GL_MENU_W, GL_MENU_H);
    const float ys[6] = {465, 395, 325, 255, 185, 115};
    for (float y : ys) {
        // Button body (grey 0.35) left of its label, and its lighter border.
        const auto body = pixel(510, static_cast<int>(y) + 27);
        EXPECT_NEAR(body[0], 89, 2) << y;
        EXPECT_EQ(body[0], body[2]) << y;
        EXPECT_NEAR(pixel(500, static_cast<int>(y) + 27)[0], 153, 2) << y;
    }
    // "DUNMARROW!" in white at scale 5 from (440, 540): the D's left stroke.
    int white = 0;
    for (int x = 440; x < 840; x += 2)
        for (int y = 540; y < 580; y += 2) white += pixel(x, y)[0] > 240;
    EXPECT_GT(white, 200);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    m.screen = Menu::SETTINGS;  // the scissored screen leaves no scissor behind
    m.openSettings();
    m.draw(GL_MENU_W, GL_MENU_H);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    m.cleanup();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLFixture, APanelProgramThatFailedToBuildDrawsNothing) {
    const unsigned built = pm_shader;
    pm_shader = 0;
    std::vector<float> rects;
    pm_pushRect(rects, 10, 10, 50, 50, 1, 0, 0, 1);
    pm_flush(rects, {}, GL_MENU_W, GL_MENU_H);
    pm_shader = built;
    Menu m;
    m.initGL(0);
    const unsigned menuProgram = m.program;
    m.program = 0;
    m.draw(GL_MENU_W, GL_MENU_H);
    m.program = menuProgram;
    m.cleanup();
    EXPECT_EQ(pixel(35, 35)[0], 0);
    EXPECT_EQ(pixel(520, 492)[0], 0);  // where a title-screen button would be
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
