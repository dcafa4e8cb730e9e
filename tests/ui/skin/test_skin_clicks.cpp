// The skin editor's clicks through the installed slot: painting and erasing
// on the canvas, swatches, sliders, SAVE and RESET.
#include <fstream>

#include "edit/interact_hooks.h"
#include "skin_fixture.h"
#include "ui/skin/skin_clicks.h"
#include "ui/skin/skin_layout.h"

namespace {

constexpr int W = 1280, H = 720;

ClickEvent event(double x, double y, int button, int action = 1) {
    ClickEvent ev;
    ev.button = button;
    ev.action = action;
    ev.fbW = W;
    ev.fbH = H;
    ev.mx = static_cast<float>(x);
    ev.my = static_cast<float>(y);
    return ev;
}

struct SkinClicks : SkinTest {
    SkinEditorLayout l;
    void SetUp() override {
        SkinTest::SetUp();
        g_skinMouseDown = false;
        l = skinEditorLayout(W, H, g_skinCanvasZoom);
    }
    void click(double x, double y, int button, int action = 1) { skinEditorClick(event(x, y, button, action), path("saves/skin.dat")); }
    // The centre of skin pixel (x, y) on screen.
    double cellX(int x) const { return l.canvasX() + l.zoom * (x + 0.5); }
    double cellY(int y) const { return l.canvasY() + l.zoom * (31 - y + 0.5); }
};

}  // namespace

TEST_F(SkinClicks, TheInstalledSlotPaintsTheCellUnderALeftPress) {
    ASSERT_TRUE(g_interactHooks.skinEditorClick);
    g_interactHooks.skinEditorClick(event(cellX(10), cellY(3), 0));
    EXPECT_EQ(pixel(10, 3), (std::array<int, 4>{255, 210, 140, 255}));
    EXPECT_TRUE(g_skinMouseDown) << "the stroke goes on while the button is held";
    click(0, 0, 0, 0);
    EXPECT_FALSE(g_skinMouseDown);
}

TEST_F(SkinClicks, RightPressesLeftOfTheCanvasTruncateTowardZero) {
    g_skinPixels.fill(7);
    // A fraction of a cell left of the canvas: column 0 (truncation toward zero).
    click(l.canvasX() - 0.5 * l.zoom, cellY(5), 1);
    EXPECT_EQ(pixel(0, 5), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(g_skinErasing);
    EXPECT_TRUE(g_skinMouseDown);
    // A full cell left: nothing at all.
    g_skinPixels.fill(7);
    click(l.canvasX() - 1.0 * l.zoom - 0.01, cellY(6), 1);
    for (int x = 0; x < SKIN_W; ++x) EXPECT_EQ(pixel(x, 6)[3], 7) << x;
    // A left press just left of the canvas is off it and paints nothing.
    click(l.canvasX() - 0.5 * l.zoom, cellY(7), 0);
    EXPECT_EQ(pixel(0, 7)[3], 7);
    EXPECT_FALSE(g_skinErasing);
}

TEST_F(SkinClicks, SwatchesAndSlidersSetTheColourAndEndTheStroke) {
    const int swatch = 12;  // (0.2, 0.4, 0.85)
    click(skinSwatchX(l, swatch) + 9, skinSwatchY(l, swatch) + 9, 0);
    EXPECT_EQ(g_skinPaintR, 51);
    EXPECT_EQ(g_skinPaintG, 102);
    EXPECT_EQ(g_skinPaintB, 216);
    EXPECT_EQ(g_skinPaintA, 255);
    EXPECT_FALSE(g_skinMouseDown) << "a drag from the swatch paints nothing";

    click(l.px + 20 + 75, l.py + 168 + 6, 0);  // the green slider at half
    EXPECT_EQ(g_skinPaintG, 127);
    EXPECT_FALSE(g_skinMouseDown);
    click(l.px + 170, l.py + 188, 0);  // blue, right end
    EXPECT_EQ(g_skinPaintB, 255);
}

TEST_F(SkinClicks, SaveWritesTheWholeSkinAndAFailedSaveKeepsTheOldFile) {
    g_skinPixels.fill(0x5a);
    click(l.px + 20, l.py + 18, 0);  // SAVE
    EXPECT_EQ(std::filesystem::file_size(path("saves/skin.dat")), SKIN_BYTES);
    EXPECT_EQ(g_skinSaveMessage, "Skin saved.");
    EXPECT_FALSE(g_skinMouseDown);
    std::array<uint8_t, SKIN_BYTES> back{};
    ASSERT_TRUE(readSkinFile(path("saves/skin.dat"), back));
    EXPECT_EQ(back, g_skinPixels);

    // A target that cannot be written (a folder stands where the file goes).
    std::filesystem::create_directories(path("blocked/skin.dat"));
    g_skinPixels.fill(0x11);
    skinEditorClick(event(l.px + 20, l.py + 18, 0), path("blocked/skin.dat"));
    EXPECT_EQ(g_skinSaveMessage, "Skin not saved.");
    EXPECT_TRUE(std::filesystem::is_directory(path("blocked/skin.dat")));
    // The saved file is untouched by the failed save.
    ASSERT_TRUE(readSkinFile(path("saves/skin.dat"), back));
    EXPECT_EQ(back[0], 0x5a);
}

TEST_F(SkinClicks, ResetPaintsTheDefaultSkin) {
    g_skinPixels.fill(0x33);
    click(l.px + 100, l.py + 18, 0);
    std::array<uint8_t, SKIN_BYTES> painted = g_skinPixels;
    g_skinPixels.fill(0);
    skinInitDefault();
    EXPECT_EQ(painted, g_skinPixels);
    EXPECT_TRUE(g_skinDirty);
    EXPECT_FALSE(g_skinMouseDown);
}
