// The hotbar and the bag screen as they reach the screen: a hidden window,
// the real renderer, pixels read back. Skipped without a display.
#include <array>

#include "items/items_helpers.h"
#include "support/panel_gl_fixture.h"
#include "ui/items/bag_layout.h"
#include "ui/items_gl.h"

namespace {
constexpr int GL_ITEMS_W = PanelGL::W, GL_ITEMS_H = PanelGL::H;

using ItemsGL = PanelGL;

}  // namespace

TEST_F(ItemsGL, HotbarSlotsAtTheBottomCentre) {
    Inventory inv;
    HotbarGL gl;
    gl.initGL();
    inv.selected = 2;
    gl.drawHotbar(inv, GL_ITEMS_W, GL_ITEMS_H);
    const float left = (GL_ITEMS_W - 482) / 2.0f;
    // Inner fills at alpha 0.92 over the outer frames (alpha 0.92 over black).
    auto over = [](float inner, float outer) { return inner * 0.92f + outer * 0.92f * 0.08f; };
    expectColour(pixel(left + 25, 37), over(0.22f, 0.18f), over(0.22f, 0.18f), over(0.26f, 0.22f), "a plain slot");
    expectColour(pixel(left + 2 * 54 + 25, 37), over(0.55f, 0.65f), over(0.55f, 0.65f), over(0.65f, 0.75f),
                 "the selected slot");
    expectColour(pixel(left + 2 * 54 + 20, 9.5f), 1.0f, 0.85f, 0.2f, "the gold bar");
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    gl.cleanup();
    EXPECT_EQ(gl.program, 0u);
}

TEST_F(ItemsGL, BagScreenPanelAndTitle) {
    Inventory hotbar;
    PlayerInventory inv;
    inv.hotbar = &hotbar;
    BagScreenGL gl;
    gl.initGL();
    inv.open = true;
    gl.draw(inv, GL_ITEMS_W, GL_ITEMS_H, nullptr, nullptr, nullptr);
    const BagLayout l = bagLayout(inv, GL_ITEMS_W, GL_ITEMS_H, nullptr, nullptr, nullptr, false);
    expectColour(pixel(l.bx + 100, l.by + 520), 0.18f, 0.18f, 0.24f, "the title bar");
    // Somewhere along the title's glyph row the text colour shows.
    bool titleDrawn = false;
    for (int x = 0; x < 9 * 12 && !titleDrawn; ++x) {
        const auto p = pixel(l.bx + 179 + x, l.by + 502 + 6);
        titleDrawn = p[0] > 240 && p[1] > 200 && p[2] < 100;
    }
    EXPECT_TRUE(titleDrawn);
    gl.cleanup();
}
