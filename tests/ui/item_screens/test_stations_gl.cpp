// The furnace and cauldron panels as they reach the screen, beside the bag.
// Skipped without a display.
#include <string>

#include "items/items_helpers.h"
#include "support/panel_gl_fixture.h"
#include "ui/items/station_layout.h"
#include "ui/items_gl.h"

namespace {
constexpr int GL_STATION_W = PanelGL::W, GL_STATION_H = PanelGL::H;

// Adds a pixel search to the fixture, so each test draws a panel, asks bagLayout where it lies,
// and then reads colours back at offsets from that corner.
class StationsGL : public PanelGL {
protected:
    // Whether the title's colour shows somewhere along its glyph row,
    // centred on the panel of width w at (x, y).
    static bool titleShows(float x, float y, float w, size_t letters, float r, float g, float b) {
        // Glyphs count as 12 pixels wide, so half the title is 6 per letter. For a 186-wide panel
        // and 7 letters the scan starts 93 - 42 = 51 pixels in and covers 84 columns.
        const float start = x + w / 2 - 6.0f * static_cast<float>(letters);
        for (int i = 0; i < static_cast<int>(letters) * 12; ++i) {
            // The row is counted down from BAG_H, so a caller with a shorter panel must lower y by
            // the difference.
            const auto p = pixel(start + static_cast<float>(i), y + BagLayout::BAG_H - 22 + 6);
            // One matching pixel is enough: this proves the title's colour and rough place, not
            // its spelling.
            if (std::abs(p[0] - r * 255) < 6 && std::abs(p[1] - g * 255) < 6 && std::abs(p[2] - b * 255) < 6)
                return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(StationsGL, FurnaceTitleAndSlots) {
    Inventory hotbar;
    PlayerInventory inv;
    inv.hotbar = &hotbar;
    BagScreenGL gl;
    gl.initGL();
    // The station has to be open before drawing, since the inventory is what tells draw and
    // bagLayout which panel to show.
    inv.openFurnace({0, 0, 0});
    FurnaceContents f;
    gl.draw(inv, GL_STATION_W, GL_STATION_H, nullptr, &f, nullptr);
    // Takes the same inventory, size and contents as the draw call, so that the sampled points
    // fall on the panel just drawn.
    const BagLayout l = bagLayout(inv, GL_STATION_W, GL_STATION_H, nullptr, &f, nullptr, false);
    ASSERT_EQ(l.station, BagStation::Furnace);
    EXPECT_TRUE(titleShows(l.sx, l.by, 186, 7, 1.0f, 0.55f, 0.1f));
    struct Slot {
        const char* what;
        float dx, dy, r, g, b;
    };
    // The empty wells, a fifth of each slot's colour and a little more.
    const Slot slots[] = {
        {"INPUT", 25, 336.6f, 0.9f, 0.65f, 0.3f},
        {"OUTPUT", 115, 336.6f, 0.3f, 0.95f, 0.4f},
        {"FUEL", 25, 14, 0.9f, 0.45f, 0.15f},
    };
    for (const Slot& s : slots)
        expectColour(pixel(l.sx + s.dx + 10, l.by + s.dy + 30), 0.22f * s.r, 0.22f * s.g, 0.22f * s.b, s.what);
    gl.cleanup();
}

TEST_F(StationsGL, CauldronTitleAndHerbSlots) {
    Inventory hotbar;
    PlayerInventory inv;
    inv.hotbar = &hotbar;
    BagScreenGL gl;
    gl.initGL();
    inv.openCauldron({0, 0, 0});
    CauldronContents c;
    gl.draw(inv, GL_STATION_W, GL_STATION_H, nullptr, nullptr, &c);
    const BagLayout l = bagLayout(inv, GL_STATION_W, GL_STATION_H, nullptr, nullptr, &c, false);
    ASSERT_EQ(l.station, BagStation::Cauldron);
    EXPECT_TRUE(titleShows(l.sx, l.by, 226, 8, 0.22f, 0.9f, 0.65f));
    // Both wells share one colour and lie 50 pixels apart, each sampled at the same inner offset.
    expectColour(pixel(l.sx + 65 + 5, l.by + 434 + 40), 0.08f, 0.18f, 0.13f, "HERB 1");
    expectColour(pixel(l.sx + 115 + 5, l.by + 434 + 40), 0.08f, 0.18f, 0.13f, "HERB 2");
    gl.cleanup();
}

TEST_F(StationsGL, TableAnvilAndEnchantingTableTitles) {
    struct Case {
        const char* title;
        void (*open)(PlayerInventory&);
        BagStation station;
        // The size expected of the panel: width centres the title search, height corrects its row.
        float width, height;
        float r, g, b;
    };
    const Case cases[] = {
        {"CRAFTING TABLE", [](PlayerInventory& p) { p.openCraftingTable(); }, BagStation::CraftingTable, 420,
         BagLayout::BAG_H, 1.0f, 0.88f, 0.22f},
        {"ANVIL", [](PlayerInventory& p) { p.openAnvil(); }, BagStation::Anvil, 396, BagLayout::BAG_H, 0.75f, 0.52f,
         1.0f},
        {"ENCHANTING TABLE", [](PlayerInventory& p) { p.openSpellForge(); }, BagStation::SpellForge, 400, 380, 0.85f,
         0.4f, 1.0f},
        {"GRAND EXCHANGE", [](PlayerInventory& p) { p.openExchange(); }, BagStation::Exchange, 560, BagLayout::BAG_H,
         1.0f, 0.85f, 0.2f},
    };
    for (const Case& c : cases) {
        // The cases draw one after another within this test, so a title left from an earlier pass
        // could otherwise satisfy the search.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Inventory hotbar;
        PlayerInventory inv;
        inv.hotbar = &hotbar;
        BagScreenGL gl;
        gl.initGL();
        c.open(inv);
        gl.draw(inv, GL_STATION_W, GL_STATION_H, nullptr, nullptr, nullptr);
        const BagLayout l = bagLayout(inv, GL_STATION_W, GL_STATION_H, nullptr, nullptr, nullptr, false);
        // For the 380-high panel the correction below cancels BAG_H, putting the scan at l.by +
        // 364; for the full-height ones it is zero.
        ASSERT_EQ(l.station, c.station) << c.title;
        // The title row sits 22 pixels below the panel's top.
        EXPECT_TRUE(titleShows(l.sx, l.by - (BagLayout::BAG_H - c.height), c.width, std::string(c.title).size(), c.r,
                               c.g, c.b))
            << c.title;
        gl.cleanup();
    }
}
