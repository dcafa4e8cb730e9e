// The companion panel's own sprite pass under a real context: block and item
// icons land in their slots over the panel, and the pass leaves the state the
// 2D pass expects.
#include <vector>

#include "items/inventory.h"
#include "items/player_inventory.h"
#include "npc/npc.h"
#include "support/overlay_gl_suite.h"
#include "support/panel_gl_fixture.h"
#include "kit/overlay.h"
#include "ui/panels/companion_panel.h"

namespace {

class CompanionPanelGL : public WithOverlayGL<PanelGL> {
protected:
    // A texture of one colour: any icon cut from it samples that colour.
    static unsigned solid(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
        unsigned t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return t;
    }
    // A Wolf's panel with Stone in the first bag slot and a wand in the
    // first hotbar slot, every item icon cut from the whole item atlas.
    static CompanionPanelFrame stoneAndWand() {
        pm_itemSpriteUV = [](int, float uv[4]) {
            uv[0] = 0, uv[1] = 0, uv[2] = 1, uv[3] = 1;
            return true;
        };
        PlayerInventory bag;
        Inventory hotbar;
        bag.bag[0].block = B_STONE;
        bag.bag[0].count = 5;
        hotbar.slots[0].item = IT_NPC_WAND;
        hotbar.slots[0].count = 1;
        NPC wolf;
        wolf.kind = MobKind::Wolf;
        CompanionPanelFrame f;
        buildCompanionPanel(W, H, wolf, &bag, &hotbar, 0, 0, 0.0f, f);
        pm_itemSpriteUV = nullptr;
        return f;
    }
};

TEST_F(CompanionPanelGL, IconsAreDrawnInTheirSlotsAndTheStateIsRestored) {
    const unsigned blocks = solid(48, 6352, 230, 20, 20);
    const unsigned items = solid(16, 16, 20, 230, 20);
    const CompanionPanelFrame f = stoneAndWand();
    pm_flush(f.rects, f.glyphs, W, H);
    const CompanionPanelLayout l = companionPanelLayout(W, H);
    const PmBtn b = l.bagSlot(0), h = l.hotbarSlot(0);
    const auto slotBefore = pixel(b.x + 20, b.y + 20);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    renderCompanionIcons(f, W, H, blocks, items);
    expectColour(pixel(b.x + 20, b.y + 20), 230 / 255.0f, 20 / 255.0f, 20 / 255.0f, "the block icon");
    expectColour(pixel(h.x + 20, h.y + 20), 20 / 255.0f, 230 / 255.0f, 20 / 255.0f, "the item icon");
    EXPECT_NE(slotBefore, pixel(b.x + 20, b.y + 20));
    // An empty slot stays the slot's colour.
    const PmBtn e = l.bagSlot(1);
    EXPECT_LT(pixel(e.x + 20, e.y + 20)[0], 60);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    glDeleteTextures(1, &blocks);
    glDeleteTextures(1, &items);
}

TEST_F(CompanionPanelGL, AnAtlasNotLoadedLeavesItsIconsOut) {
    const unsigned items = solid(16, 16, 20, 230, 20);
    const CompanionPanelFrame f = stoneAndWand();
    ASSERT_FALSE(f.blockIcons.empty());
    pm_flush(f.rects, f.glyphs, W, H);
    const CompanionPanelLayout l = companionPanelLayout(W, H);
    const PmBtn b = l.bagSlot(0), h = l.hotbarSlot(0);
    const auto slotBefore = pixel(b.x + 20, b.y + 20);
    renderCompanionIcons(f, W, H, 0, items);
    EXPECT_EQ(pixel(b.x + 20, b.y + 20), slotBefore) << "no block atlas: the slot keeps its colour";
    expectColour(pixel(h.x + 20, h.y + 20), 20 / 255.0f, 230 / 255.0f, 20 / 255.0f, "the item icon");
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    glDeleteTextures(1, &items);
}

}  // namespace
