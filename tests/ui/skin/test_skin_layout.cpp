// The editor's hit rectangles at 1280 x 720: panel origin (190, 80), canvas
// origin (372, 108). Points are window pixels, y up from the bottom.
#include <cmath>

#include <gtest/gtest.h>
#include "ui/skin/skin_layout.h"

namespace {
// At zoom 6 the 64 x 32 canvas is 384 x 192 pixels, x 372 to 756 and y 108 to 300. The points
// below hold for this window size and zoom alone.
const SkinEditorLayout L = skinEditorLayout(1280, 720, 6);
}

// Margins of 190 and 80 on both sides leave a box of 900 x 560. The canvas starts 182 right of its
// corner and 28 above it.
TEST(SkinLayout, PanelOriginCentresTheBoxInTheWindow) {
    EXPECT_EQ(L.px, 190);
    EXPECT_EQ(L.py, 80);
    EXPECT_EQ(L.canvasX(), 372);
    EXPECT_EQ(L.canvasY(), 108);
}

TEST(SkinLayout, SwatchesAreFoundByTheirInclusiveRectangles) {
    // Swatches count from the left, eight to a row, then downward, 20 pixels apart. Swatch 31 is
    // column 7 of row 3: x starts at 198 + 7 * 20 = 338, and y runs from 582 - 3 * 20 = 522 to
    // 540.
    const struct { double x, y; int swatch; } cases[] = {
        {238, 582, 2},  {256, 600, 2},  {247, 590, 2},   // swatch 2: x 238-256, y 582-600
        {237, 590, -1}, {257, 590, -1}, {258, 590, 3},   // the 2-pixel gaps between swatches
        {198, 582, 0},  {198, 522, 24}, {338, 540, 31},   // first of each row: y 582, 562, 542, 522
        {198, 521, -1}, {198, 601, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(skinSwatchAt(L, c.x, c.y), c.swatch) << c.x << ", " << c.y;
}

TEST(SkinLayout, SwatchColourIsThePaletteTimes255Truncated) {
    int rgba[4];
    skinSwatchColour(2, rgba);  // 0.87, 0.65, 0.43
    // The products are 221.85, 165.75 and 109.65; rounding would give 222, 166 and 110.
    EXPECT_EQ(rgba[0], 221);
    EXPECT_EQ(rgba[1], 165);
    EXPECT_EQ(rgba[2], 109);
    EXPECT_EQ(rgba[3], 255);
    skinSwatchColour(21, rgba);  // white
    EXPECT_EQ(rgba[0], 255);
    skinSwatchColour(26, rgba);  // black
    EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0);
}

TEST(SkinLayout, SlidersAndTheValueAPressGives) {
    // rows: red y 228-240, green 248-260, blue 268-280; x 210-360
    const struct { double x, y; int slider; } rows[] = {
        {285, 228, 0}, {285, 240, 0}, {285, 248, 1}, {285, 280, 2},
        {285, 244, -1}, {209, 230, -1}, {360, 270, 2}, {361, 270, -1},
    };
    for (const auto& r : rows) EXPECT_EQ(skinSliderAt(L, r.x, r.y), r.slider) << r.x << ", " << r.y;
    // The value is 255 * (x - 210) / 150, truncated and held to 0 to 255. The points 100 and 500
    // lie off the track and give its ends.
    const struct { double x; int value; } values[] = {
        {285, 127},  // 255 * 75 / 150 = 127.5
        {210, 0}, {360, 255}, {100, 0}, {500, 255}, {211, 1},  // 255 / 150 = 1.7
    };
    for (const auto& v : values) EXPECT_EQ(skinSliderValue(L, v.x), v.value) << v.x;
}

TEST(SkinLayout, SaveAndResetButtons) {
    EXPECT_TRUE(skinSaveButtonAt(L, 198, 88));
    EXPECT_TRUE(skinSaveButtonAt(L, 270, 108));
    EXPECT_FALSE(skinSaveButtonAt(L, 271, 100));
    EXPECT_FALSE(skinResetButtonAt(L, 271, 100));  // the gap between them
    EXPECT_TRUE(skinResetButtonAt(L, 274, 88));
    EXPECT_TRUE(skinResetButtonAt(L, 346, 108));
    EXPECT_FALSE(skinResetButtonAt(L, 346, 109));
}

TEST(SkinLayout, CellUnderThePointerAtZoom6) {
    // Several points sit on either side of a cell border: 377.9 is still column 0 and 378 is
    // column 1.
    for (double x : {372.0, 377.9, 378.0, 400.5, 749.0, 755.9})
        for (double y : {108.0, 113.9, 114.0, 200.25, 299.0, 299.9}) {
            int c = -1, r = -1;
            ASSERT_TRUE(skinCanvasCell(L, x, y, c, r)) << x << ", " << y;
            EXPECT_EQ(c, std::trunc((x - 372) / 6)) << x;
            // Image rows count downward while window y grows upward. y 200.25 gives 92.25 / 6 =
            // 15.375, so row 31 - 15 = 16.
            EXPECT_EQ(r, 31 - std::trunc((y - 108) / 6)) << y;
        }
    int c = -1, r = -1;
    ASSERT_TRUE(skinCanvasCell(L, 372, 108, c, r));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 31);  // the bottom-left cell is the image's bottom row
    ASSERT_TRUE(skinCanvasCell(L, 755, 299, c, r));
    EXPECT_EQ(c, 63);
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(skinCanvasCell(L, 756, 200, c, r));  // column 64
    EXPECT_FALSE(skinCanvasCell(L, 400, 300, c, r));  // row -1
    EXPECT_FALSE(skinCanvasCell(L, 365, 200, c, r));  // more than a cell left
}

TEST(SkinLayout, LessThanACellLeftOfTheCanvasIsOutsideButDragsToColumn0) {
    int c = -1, r = -1;
    EXPECT_FALSE(skinCanvasContains(L, 371.5, 200));
    EXPECT_FALSE(skinCanvasContains(L, 367, 200));
    // (367 - 372) / 6 = -0.83 truncates toward zero, to column 0. The cell lookup therefore
    // accepts a point that skinCanvasContains refuses.
    ASSERT_TRUE(skinCanvasCell(L, 367, 200, c, r));
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(skinCanvasContains(L, 372, 200));
    // Contained, yet x 756 has no cell, as column 64 does not exist; the two checks differ at this
    // edge too.
    EXPECT_TRUE(skinCanvasContains(L, 756, 300));   // the far edges are inside
    EXPECT_FALSE(skinCanvasContains(L, 757, 300));
    EXPECT_FALSE(skinCanvasContains(L, 400, 107));
}
