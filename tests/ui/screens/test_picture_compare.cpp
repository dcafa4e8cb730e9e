// The comparison of screen pictures: what counts as a change at the kit's
// tolerance, where the change is, and how two folders are told apart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/png_write.h"
#include "screen_snapshot/picture_compare.h"
#include "screen_snapshot/screen_snapshot.h"

namespace {

// Builds small flat RGBA pictures in memory, shifts single channels and checks what
// comparePictures counts and boxes. The same kind of picture is then written as PNG files into two
// scratch folders to check the result codes and report of compareScreenFolders, and the last test
// turns screen names into file names. Width and height differ on purpose, so a picture with its
// sides swapped has as many bytes but another shape.
constexpr int CMP_W = 8, CMP_H = 6;

std::vector<uint8_t> flatPicture(uint8_t v) { return std::vector<uint8_t>(CMP_W * CMP_H * 4, v); }

// Rows are packed without padding, so pixel (3, 2), channel 1 is byte (2 * 8 + 3) * 4 + 1 = 77.
// The sum wraps at 256: 100 shifted by 200 becomes 44, a difference of 56.
void shiftChannel(std::vector<uint8_t>& p, int x, int y, int channel, int by) {
    uint8_t& c = p[(static_cast<size_t>(y) * CMP_W + static_cast<size_t>(x)) * 4 + static_cast<size_t>(channel)];
    c = static_cast<uint8_t>(c + by);
}

TEST(PictureCompare, ChangesPastTheToleranceAreCountedAndBoxed) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> shifts;  // x, y, channel, by
        bool identical, within;
        size_t over;
        int x0, y0, x1, y1;
    };
    // These rows hold only while SCREEN_TOLERANCE lies from 1 to 8, as a shift by 1 must pass and
    // one by 9 must not. The box includes both its corners and takes each axis by itself: pixels
    // (1, 4) and (6, 1) give (1, 1)-(6, 4).
    const Case cases[] = {
        {"nothing changed", {}, true, true, 0, 0, 0, 0, 0},
        {"one channel off by the tolerance", {{3, 2, 1, SCREEN_TOLERANCE}}, false, true, 0, 0, 0, 0, 0},
        {"one channel one past the tolerance", {{3, 2, 0, SCREEN_TOLERANCE + 1}}, false, false, 1, 3, 2, 3, 2},
        {"alpha counts too", {{0, 5, 3, 200}}, false, false, 1, 0, 5, 0, 5},
        {"two pixels apart", {{1, 4, 2, 9}, {6, 1, 0, 50}}, false, false, 2, 1, 1, 6, 4},
        {"one small, one large", {{1, 1, 0, 1}, {5, 3, 1, 40}}, false, false, 1, 5, 3, 5, 3},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> a = flatPicture(100);
        std::vector<uint8_t> b = a;
        for (const auto& s : c.shifts) shiftChannel(b, s[0], s[1], s[2], s[3]);
        const PictureDiff d = comparePictures(CMP_W, CMP_H, a, CMP_W, CMP_H, b, SCREEN_TOLERANCE);
        EXPECT_EQ(d.identical(), c.identical) << c.what;
        EXPECT_EQ(d.withinTolerance(), c.within) << c.what;
        EXPECT_EQ(d.pixelsOver, c.over) << c.what;
        // With no pixel over the tolerance the box is not checked, and the table's zeros are only
        // fillers.
        if (c.over == 0) continue;
        EXPECT_EQ(d.x0, c.x0) << c.what;
        EXPECT_EQ(d.y0, c.y0) << c.what;
        EXPECT_EQ(d.x1, c.x1) << c.what;
        EXPECT_EQ(d.y1, c.y1) << c.what;
    }
}

TEST(PictureCompare, PicturesOfOtherSizesDiffer) {
    const std::vector<uint8_t> a = flatPicture(7);
    // Both pictures hold 192 equal bytes and the tolerance of 255 lets any byte difference
    // through, so only the sizes can make this fail.
    const std::vector<uint8_t> b(CMP_H * CMP_W * 4, 7);
    const PictureDiff d = comparePictures(CMP_W, CMP_H, a, CMP_H, CMP_W, b, 255);
    EXPECT_FALSE(d.sameSize);
    EXPECT_FALSE(d.withinTolerance());
    // Bytes too few for the size given are no picture either.
    EXPECT_FALSE(comparePictures(CMP_W, CMP_H, a, CMP_W, CMP_H, std::vector<uint8_t>(10, 7), 255).withinTolerance());
}

TEST(PictureCompare, FoldersDifferWhenAPictureChangesOrIsMissing) {
    char tmpl[] = "/tmp/dm_screen_cmp_XXXXXX";
    const std::string root = mkdtemp(tmpl);
    const std::string a = root + "/a", b = root + "/b";
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    const std::vector<uint8_t> flat = flatPicture(60);
    std::vector<uint8_t> near = flat, far = flat;
    shiftChannel(near, 2, 2, 0, SCREEN_TOLERANCE);
    // The shift of 30 is past SCREEN_TOLERANCE but exactly at the wider tolerance used further
    // down, which must accept it.
    shiftChannel(far, 4, 1, 2, 30);
    ASSERT_TRUE(writePngWhole(a + "/same.png", CMP_W, CMP_H, flat.data()));
    ASSERT_TRUE(writePngWhole(b + "/same.png", CMP_W, CMP_H, flat.data()));
    ASSERT_TRUE(writePngWhole(a + "/near.png", CMP_W, CMP_H, flat.data()));
    ASSERT_TRUE(writePngWhole(b + "/near.png", CMP_W, CMP_H, near.data()));
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(compareScreenFolders(a, b, SCREEN_TOLERANCE, out), 0);
    // One picture changed past the tolerance: the folders differ, and the
    // report names the picture and its box.
    ASSERT_TRUE(writePngWhole(a + "/moved.png", CMP_W, CMP_H, flat.data()));
    ASSERT_TRUE(writePngWhole(b + "/moved.png", CMP_W, CMP_H, far.data()));
    // The second report is written from the start of the stream, over the first.
    std::rewind(out);
    EXPECT_EQ(compareScreenFolders(a, b, SCREEN_TOLERANCE, out), 1);
    std::fflush(out);
    // A stream open for both must be flushed or repositioned between writing and reading.
    std::rewind(out);
    std::string report;
    for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) report += static_cast<char>(ch);
    EXPECT_NE(report.find("moved.png"), std::string::npos) << report;
    EXPECT_NE(report.find("(4, 1)-(4, 1)"), std::string::npos) << report;
    // At a wider tolerance that change passes; a picture on one side only does not.
    EXPECT_EQ(compareScreenFolders(a, b, 30, out), 0);
    ASSERT_TRUE(writePngWhole(a + "/gone.png", CMP_W, CMP_H, flat.data()));
    EXPECT_EQ(compareScreenFolders(a, b, 30, out), 1);
    // A folder that does not exist gives 2, apart from the 1 for pictures that differ.
    EXPECT_EQ(compareScreenFolders(a, root + "/none", 30, out), 2);
    std::fclose(out);
    std::filesystem::remove_all(root);
}

TEST(PictureCompare, PictureFilesAreNamedFromTheScreensNames) {
    // Letters become lower case, each run of other characters between words becomes one
    // underscore, and none is left at either end.
    const std::pair<const char*, const char*> cases[] = {
        {"pause menu", "pause_menu.png"},
        {"pause menu, statistics at the top", "pause_menu_statistics_at_the_top.png"},
        {"NPC context menu", "npc_context_menu.png"},
        {"guide, tab 3", "guide_tab_3.png"},
        {"  (turn-in) ", "turn_in.png"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(screenPictureFile(name), file) << name;
}

}  // namespace
