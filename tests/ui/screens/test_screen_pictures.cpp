// Every screen of the gallery drawn offscreen through the game's own 2D
// renderers: each draws something without a GL error, and the same lists
// drawn twice give the same bytes (what the before / after comparison of
// two builds relies on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_gallery.h"
#include "screen_snapshot/picture_compare.h"
#include "screen_snapshot/screen_snapshot.h"
#include "support/gl_test_context.h"

namespace {

constexpr int PICTURE_W = 1280, PICTURE_H = 720;

std::vector<ScreenPicture> drawEveryScreen() {
    std::vector<ScreenPicture> pictures;
    std::string error;
    const bool ran =
        renderScreenPictures(PICTURE_W, PICTURE_H, [&](const ScreenPicture& p) { pictures.push_back(p); }, error);
    EXPECT_TRUE(ran) << error;
    return pictures;
}

TEST(ScreenPictures, EveryScreenDrawsTheSamePictureTwice) {
    if (const std::string why = missingDisplay(); !why.empty()) DM_GL_UNAVAILABLE(why);
    const std::vector<ScreenPicture> first = drawEveryScreen(), second = drawEveryScreen();
    ASSERT_EQ(first.size(), screenGallery().size() + screenGalleryLeftOut().size());
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const ScreenPicture &a = first[i], &b = second[i];
        ASSERT_EQ(a.name, b.name);
        ASSERT_EQ(a.rgba.size(), static_cast<size_t>(PICTURE_W) * PICTURE_H * 4) << a.name;
        EXPECT_TRUE(a.glErrors.empty()) << a.name << " raised " << a.glErrors.size() << " GL errors";
        // A screen whose GL path draws nothing leaves the backdrop alone.
        EXPECT_GT(screenPixelsDrawn(a), 0u) << a.name << " drew nothing";
        const PictureDiff d = comparePictures(a.width, a.height, a.rgba, b.width, b.height, b.rgba, 0);
        EXPECT_TRUE(d.identical()) << a.name << ": " << d.pixelsOver << " pixels differ between two draws, box ("
                                   << d.x0 << ", " << d.y0 << ")-(" << d.x1 << ", " << d.y1 << ")";
    }
}

TEST(ScreenPictures, EveryScreenHasAPictureFileOfItsOwn) {
    std::vector<std::string> files;
    for (const auto* list : {&screenGallery(), &screenGalleryLeftOut()})
        for (const GalleryScreen& s : *list) {
            const std::string f = screenPictureFile(s.name);
            for (const std::string& other : files) EXPECT_NE(f, other) << s.name;
            files.push_back(f);
        }
}

}  // namespace
