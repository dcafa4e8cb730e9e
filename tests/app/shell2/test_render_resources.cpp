// What start-up reads from disk for the render resources: the item icon
// atlas and the player skin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/item_atlas_image.h"
#include "render/creatures/avatar/skin_image.h"
#include "common/png_write.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory that lives as long as its object, so a test must keep the object in scope
// while its files are in use. A copy would delete the same directory a second time.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id separates test programs running side by side, the counter separates
        // objects within one process. Without both, one destructor could delete files another test
        // still reads.
        path = fs::temp_directory_path() / ("dm_shell2_" + std::to_string(getpid()) + "_" + std::to_string(counter()++));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Ends in a slash because callers append a file name directly.
    std::string dir() const { return path.string() + "/"; }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

// Compares all four bytes, so a clear texel with alpha 0 never counts as magenta.
bool magenta(const uint8_t* t) { return t[0] == 255 && t[1] == 0 && t[2] == 255 && t[3] == 255; }

// Number of magenta texels in atlas cell i.
int magentaTexels(const ItemAtlasImage& img, int cell) {
    int n = 0;
    // Cells lie ten to a row, 16 texels square: cell 118 is column 8, row 11, and starts at texel
    // (128, 176).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) n += magenta(img.texel(16 * (cell % 10) + x, 16 * (cell / 10) + y));
    return n;
}

// A w x h picture whose texel (x, y) (row 0 at the top) is (x, y, 7, 255).
void writeGradient(const std::string& path, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The byte cast wraps at 256; the pictures made here are at most 24 texels a side, so
            // each value names one column or row.
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    // A failed ASSERT returns only from this helper. The calling test is marked failed but carries
    // on.
    ASSERT_TRUE(writePngWhole(path, w, h, px.data()));
}

}  // namespace

TEST(ItemAtlas, WithoutPicturesEveryCellIsMagentaAndEveryIdStillResolves) {
    TempDir empty;
    ItemAtlas atlas;
    const ItemAtlasImage img = buildItemAtlasImage(empty.dir() + "missing/", atlas);
    // 10 x 14 cells of 16 x 16 texels, four bytes each. Both sizes are asserted because the loop
    // indexes by them.
    ASSERT_EQ(img.rgba.size(), 160u * 224u * 4u);
    ASSERT_EQ(atlas.entries.size(), 135u);
    for (int i = 0; i < SPRITE_TABLE_SIZE; ++i) {
        EXPECT_EQ(magentaTexels(img, i), 256) << i;
        EXPECT_EQ(atlas.entries[i].spriteId, SPRITE_TABLE[i].id);
        EXPECT_EQ(atlas.entries[i].cell, i);
        EXPECT_FALSE(atlas.uvForSprite(SPRITE_TABLE[i].id).empty());
    }
    for (int i = SPRITE_TABLE_SIZE; i < 140; ++i) EXPECT_EQ(magentaTexels(img, i), 0);  // the unused cells stay clear
}

TEST(ItemAtlas, SpritesMapToTheirCells) {
    TempDir empty;
    ItemAtlas atlas;
    // The image is dropped: the mapping from id to cell is filled in even when no picture is
    // found.
    buildItemAtlasImage(empty.dir(), atlas);
    struct Case {
        int id;
        float u, v;
    };
    // u is the cell's column over 10 and v its row over 14: cell 77 gives 0.7 and 7/14.
    const Case cases[] = {
        {192, 0.0f, 0.0f},                  // cell 0
        {201, 0.9f, 0.0f},                  // cell 9
        {202, 0.0f, 1.0f / 14.0f},          // cell 10
        {271, 0.8f, 11.0f / 14.0f},         // the bucket, cell 118, between the potato and the spyglass
        {407, 0.4f, 13.0f / 14.0f},         // the last cell, 134
        {346, 0.7f, 7.0f / 14.0f},          // the second magic wand picture, cell 77
    };
    for (const Case& c : cases) {
        const UVRect r = atlas.uvForSprite(c.id);
        EXPECT_NEAR(r.uMin, c.u, 1e-6f) << c.id;
        EXPECT_NEAR(r.vMin, c.v, 1e-6f) << c.id;
        EXPECT_NEAR(r.uMax - r.uMin, 0.1f, 1e-6f);
        EXPECT_NEAR(r.vMax - r.vMin, 1.0f / 14.0f, 1e-6f);
    }
    // An id without a sprite gets an empty rectangle, not some other sprite's cell.
    EXPECT_TRUE(atlas.uvForSprite(250).empty());
    EXPECT_TRUE(atlas.uvForSprite(0).empty());
}

TEST(ItemAtlas, PicturesStandUprightAndOnlyTheirLowerLeftSixteenAreTaken) {
    TempDir dir;
    writeGradient(dir.dir() + SPRITE_TABLE[0].stem + ".png", 16, 16);
    writeGradient(dir.dir() + SPRITE_TABLE[1].stem + ".png", 20, 24);  // larger
    writeGradient(dir.dir() + SPRITE_TABLE[2].stem + ".png", 8, 8);    // smaller
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // atlas is built.
    std::ofstream(dir.dir() + SPRITE_TABLE[3].stem + ".png") << "not a picture";
    ItemAtlas atlas;
    const ItemAtlasImage img = buildItemAtlasImage(dir.dir(), atlas);

    // Cell row 0 (the texture's bottom) holds the picture's last row.
    const uint8_t* t = img.texel(3, 0);
    // Red carries the picture's column and green its row from the top, so a texel tells where it
    // came from.
    EXPECT_EQ(t[0], 3);
    EXPECT_EQ(t[1], 15);
    EXPECT_EQ(img.texel(3, 15)[1], 0);
    // 20 x 24: columns 0-15 of the bottom 16 rows (rows 23 .. 8).
    EXPECT_EQ(img.texel(16 + 15, 0)[0], 15);
    EXPECT_EQ(img.texel(16 + 15, 0)[1], 23);
    // Cell row 15 lies 15 above the picture's last row, 23, and so holds row 8.
    EXPECT_EQ(img.texel(16, 15)[1], 8);
    // 8 x 8: the rest of the cell stays transparent.
    EXPECT_EQ(img.texel(32 + 7, 0)[1], 7);
    // Cell 2 starts at texel 32, so x = 40 is just past the small picture's width; the next check
    // is just above its height.
    EXPECT_EQ(img.texel(32 + 8, 0)[3], 0);
    EXPECT_EQ(img.texel(32, 8)[3], 0);
    // Unreadable and missing pictures: magenta.
    EXPECT_EQ(magentaTexels(img, 3), 256);
    EXPECT_EQ(magentaTexels(img, 4), 256);
    EXPECT_EQ(magentaTexels(img, 0), 0);
}

TEST(ItemAtlas, WithThePaintedIconsNoCellIsMagenta) {
    ItemAtlas atlas;
    const ItemAtlasImage img =
        buildItemAtlasImage(std::string(DM_SOURCE_DIR) + "/assets/Textures/Generated/ItemSprites/PNG/", atlas);
    for (int i = 0; i < SPRITE_TABLE_SIZE; ++i) {
        EXPECT_EQ(magentaTexels(img, i), 0) << SPRITE_TABLE[i].stem;
        // A fully transparent icon would pass the magenta check, so at least one texel must have
        // some alpha.
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) opaque += img.texel(16 * (i % 10) + x, 16 * (i / 10) + y)[3] != 0;
        EXPECT_GT(opaque, 0) << SPRITE_TABLE[i].stem;
    }
}

TEST(PlayerSkin, AFileOfAtLeast8192BytesIsTheSkinAShorterOneIsIgnored) {
    TempDir dir;
    const std::string shortFile = dir.dir() + "short.dat", longFile = dir.dir() + "long.dat";
    {
        // One byte below the limit, to pin the boundary; the other file is longer than needed.
        std::ofstream(shortFile, std::ios::binary) << std::string(8191, '\x11');
        std::string bytes(8200, '\x22');
        // A first byte unlike the rest shows that the pixels are taken from the start of the file.
        bytes[0] = '\x33';
        std::ofstream(longFile, std::ios::binary) << bytes;
    }
    std::array<uint8_t, SKIN_BYTES> px{};
    // A known fill makes any write by a failed read visible.
    px.fill(9);
    EXPECT_FALSE(readSkinFile(shortFile, px));
    EXPECT_FALSE(readSkinFile(dir.dir() + "none.dat", px));
    EXPECT_EQ(px[0], 9);  // untouched
    EXPECT_TRUE(readSkinFile(longFile, px));
    EXPECT_EQ(px[0], 0x33);
    EXPECT_EQ(px[SKIN_BYTES - 1], 0x22);

    // Without a usable file the default skin is painted.
    int painted = 0;
    // The hook refers to a local variable, so it has to be cleared before the test returns.
    g_skinInitDefault = [&] { ++painted; };
    // Cleared first, so that finding it set later proves the load did it.
    g_skinDirty = false;
    loadPlayerSkin(shortFile);
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(g_skinDirty);
    loadPlayerSkin(longFile);
    // Still 1: a usable file does not call the default painter.
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(g_skinPixels[0], 0x33);
    g_skinInitDefault = nullptr;
}
