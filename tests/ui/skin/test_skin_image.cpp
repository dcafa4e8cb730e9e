// The skin image: its default, painting, the texture's dirty flag and the
// skin file, written whole.
#include <fstream>
#include <iterator>
#include <vector>

#include "skin_fixture.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, so a caller checks the size before it indexes.
std::vector<uint8_t> fileBytes(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One rectangle of the image with a single expected colour. The bounds are inclusive at both ends:
// 0 to 31 by 0 to 15 is 32 * 16 = 512 pixels.
struct Area {
    const char* what;
    int x0, x1, y0, y1;
    std::array<int, 4> rgba;
};
// The areas tile the 64 x 32 image without gap or overlap, 512 + 512 + 512 + 384 + 128 = 2048
// pixels, so a walk through them checks each pixel once.
const Area DEFAULT_AREAS[] = {
    {"head", 0, 31, 0, 15, {229, 192, 140, 255}},
    {"arms", 32, 63, 0, 15, {64, 115, 200, 255}},
    {"legs", 0, 31, 16, 31, {51, 51, 140, 255}},
    {"body", 32, 55, 16, 31, {64, 115, 200, 255}},
    {"no part", 56, 63, 16, 31, {0, 0, 0, 0}},
};

// The assertion ends this helper at the first wrong pixel and so prints one failure instead of
// thousands; the calling test still goes on.
void expectDefaultSkin() {
    for (const Area& a : DEFAULT_AREAS)
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                ASSERT_EQ(SkinTest::pixel(x, y), a.rgba) << a.what << " at " << x << ", " << y;
}

}  // namespace

TEST_F(SkinTest, DefaultSkinPaintsEachAreaAndLeavesTheCornerOfNoPartTransparent) {
    g_skinPixels.fill(0x77);  // anything left over must be cleared
    skinInitDefault();
    expectDefaultSkin();
    EXPECT_TRUE(g_skinDirty);
}

TEST_F(SkinTest, SectionsCoverTheAreasOfTheDefaultSkin) {
    // name, image area x0..x1 by y0..y1 from the box net u..u+2(w+d)-1, v..v+d+h-1
    const struct { const char* name; int x0, x1, y0, y1; } want[] = {
        {"Head", 0, 31, 0, 15},      {"Left Arm", 32, 47, 0, 15},  {"Right Arm", 48, 63, 0, 15},
        {"Left Leg", 0, 15, 16, 31}, {"Right Leg", 16, 31, 16, 31}, {"Body", 32, 55, 16, 31},
    };
    // Sections are compared by position, so want has to keep the order of SKIN_SECTIONS. A net is
    // two widths and two depths across: the head's 0 to 31 means that width + depth is 16.
    for (int i = 0; i < SKIN_SECTION_COUNT; ++i) {
        const SkinSection& s = SKIN_SECTIONS[i];
        EXPECT_STREQ(s.name, want[i].name);
        EXPECT_EQ(s.u, want[i].x0) << s.name;
        EXPECT_EQ(s.u + 2 * (s.width + s.depth) - 1, want[i].x1) << s.name;
        EXPECT_EQ(s.v, want[i].y0) << s.name;
        EXPECT_EQ(s.v + s.depth + s.height - 1, want[i].y1) << s.name;
    }
}

TEST_F(SkinTest, PaintingTakesTheColourErasingMakesTransparentBlack) {
    skinInitDefault();
    // skinInitDefault raises the flag, so it is lowered here to show that the erase raises it by
    // itself.
    g_skinDirty = false;
    g_skinErasing = true;
    skinPaintPixel(4, 4);  // head, skin tone before
    EXPECT_EQ(pixel(4, 4), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(g_skinDirty);

    g_skinErasing = false;
    g_skinDirty = false;
    g_skinPaintR = 10, g_skinPaintG = 20, g_skinPaintB = 30, g_skinPaintA = 255;
    skinPaintPixel(60, 20);  // the transparent corner
    EXPECT_EQ(pixel(60, 20), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_TRUE(g_skinDirty);
    EXPECT_EQ(pixel(59, 20), (std::array<int, 4>{0, 0, 0, 0}));  // the neighbour untouched
    EXPECT_EQ(pixel(60, 19), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(SkinTest, PaintingThroughTheEditorsStepFollowsTheMode) {
    g_skinPaintR = 1, g_skinPaintG = 2, g_skinPaintB = 3;
    // Stops the test before a step that was not installed could be called.
    ASSERT_TRUE(g_skinEditorSteps.paintPixel);
    // (63, 31) is the last pixel of the image, bytes 8188 to 8191, so this also tries the far end
    // of the buffer.
    g_skinEditorSteps.paintPixel(63, 31);
    EXPECT_EQ(pixel(63, 31), (std::array<int, 4>{1, 2, 3, 255}));
    g_skinErasing = true;
    g_skinEditorSteps.paintPixel(63, 31);
    EXPECT_EQ(pixel(63, 31), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(SkinTest, UploadBeforeTheTextureExistsKeepsTheDirtyFlag) {
    // A skipped upload must leave the flag up. Lowered, it would count pixels as uploaded that no
    // texture has received.
    g_skinDirty = true;
    skinUploadIfDirty();
    EXPECT_TRUE(g_skinDirty);
}

TEST_F(SkinTest, SavedFileHoldsThePixelsInMemoryOrderAndLoadsBack) {
    skinInitDefault();
    g_skinPaintR = 1, g_skinPaintG = 2, g_skinPaintB = 3, g_skinPaintA = 255;
    skinPaintPixel(10, 3);
    const std::string file = path("saves/skin.dat");  // the folder does not exist yet
    ASSERT_TRUE(skinSave(file));
    EXPECT_EQ(g_skinSaveMessage, "Skin saved.");
    std::vector<uint8_t> bytes = fileBytes(file);
    // 64 * 32 pixels of 4 bytes make 8192, so the file is the bare pixels with no header. The
    // assertion also guards the indexing below.
    ASSERT_EQ(bytes.size(), 8192u);
    // pixel (10, 3) at 3 * 256 + 10 * 4
    EXPECT_EQ(bytes[808], 1);
    EXPECT_EQ(bytes[809], 2);
    EXPECT_EQ(bytes[810], 3);
    EXPECT_EQ(bytes[811], 255);
    EXPECT_EQ(bytes[0], 229);  // head's first pixel, skin tone
    // The save goes through a file of this name, and a finished save leaves none behind.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // Editor settings leave no trace: another colour and zoom, same file.
    g_skinPaintR = 99, g_skinCanvasZoom = 12;
    ASSERT_TRUE(skinSave(file));
    EXPECT_EQ(fileBytes(file), bytes);

    // Memory is wiped first, so the colours checked next can come only from the file.
    g_skinPixels.fill(0);
    loadPlayerSkin(file);
    EXPECT_EQ(pixel(10, 3), (std::array<int, 4>{1, 2, 3, 255}));
    EXPECT_EQ(pixel(0, 0), (std::array<int, 4>{229, 192, 140, 255}));
    EXPECT_TRUE(g_skinDirty);
}

TEST_F(SkinTest, MissingOrShortFileGivesTheDefaultSkin) {
    // One byte short of a whole skin. The unnamed stream closes at the end of the statement, so
    // the file is complete before it is loaded.
    std::ofstream(path("short.dat"), std::ios::binary) << std::string(8191, '\x11');
    for (const std::string& file : {path("none.dat"), path("short.dat")}) {
        SCOPED_TRACE(file);
        // The same value as the short file's bytes, so neither stale memory nor a partly read file
        // can pass for the default skin.
        g_skinPixels.fill(0x11);
        g_skinDirty = false;
        loadPlayerSkin(file);
        expectDefaultSkin();
        EXPECT_TRUE(g_skinDirty);
    }
}

TEST_F(SkinTest, DirectoryInPlaceOfTheTemporaryFileFailsTheSaveAndKeepsTheOldFile) {
    const std::string file = path("skin.dat");
    skinInitDefault();
    ASSERT_TRUE(skinSave(file));
    const std::vector<uint8_t> before = fileBytes(file);
    // A directory of that name cannot be opened for writing, so the save fails whatever rights the
    // test runs with; permission bits would not stop root.
    std::filesystem::create_directories(file + ".tmp");

    skinPaintPixel(0, 0);  // a change that must not reach the file
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(skinSave(file));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_skinSaveMessage, "Skin not saved.");
    EXPECT_NE(err.find("Skin not saved"), std::string::npos) << err;
    EXPECT_EQ(fileBytes(file), before);
    // The brush colour in force when the test starts, since the test sets none. A failed save must
    // not roll the picture back.
    EXPECT_EQ(pixel(0, 0), (std::array<int, 4>{255, 210, 140, 255}));  // memory kept the edit
}

TEST_F(SkinTest, AFileInPlaceOfTheSavesFolderFailsTheSave) {
    // A plain file called saves keeps the folder of that name from being created, so this save
    // fails one step earlier than with a blocked temporary file.
    std::ofstream(path("saves"), std::ios::binary) << "x";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(skinSave(path("saves/skin.dat")));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_skinSaveMessage, "Skin not saved.");
}
