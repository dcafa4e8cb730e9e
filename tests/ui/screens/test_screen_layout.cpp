// Every registered screen, opened with its full-length fixture, keeps the
// layout rules at 1280 x 720 and at the smallest window the game allows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/window_limits.h"
#include "kit/layout_record.h"
#include "layout_checker.h"
#include "screen_gallery.h"

namespace {

struct ScreenLayoutSize {
    int w, h;
};
constexpr ScreenLayoutSize kScreenLayoutSizes[] = {{1280, 720}, {MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT}};

// What the screen pushed, drawn once into a w x h window.
LayoutRecord screenLayoutRecord(const GalleryScreen& s, int w, int h) {
    LayoutRecord rec;
    rec.windowH = static_cast<float>(h);
    g_layoutRecord = &rec;
    s.open();
    s.draw(w, h);
    s.close();
    g_layoutRecord = nullptr;
    return rec;
}

TEST(ScreenLayout, TheGalleryNamesEachScreenOnce) {
    std::set<std::string> seen;
    for (const GalleryScreen& s : screenGallery()) EXPECT_TRUE(seen.insert(s.name).second) << s.name;
    EXPECT_GE(seen.size(), 40u);
    for (const GalleryScreen& s : screenGalleryLeftOut()) EXPECT_TRUE(seen.insert(s.name).second) << s.name;
}

// A screen left out for a known fault keeps a working fixture: it opens,
// draws texts and closes, ready to join the gallery once mended.
TEST(ScreenLayout, EveryLeftOutScreenStillDraws) {
    for (const GalleryScreen& s : screenGalleryLeftOut()) {
        const LayoutRecord rec = screenLayoutRecord(s, 1280, 720);
        bool text = false;
        for (const LayoutEntry& e : rec.entries) text = text || e.kind == LayoutKind::Text;
        EXPECT_TRUE(text) << s.name << " drew no text";
    }
}

TEST(ScreenLayout, TheSmallestWindowIsSmallerThanTheFirstOne) {
    EXPECT_LT(MIN_WINDOW_WIDTH, 1280);
    EXPECT_LT(MIN_WINDOW_HEIGHT, 720);
}

TEST(ScreenLayout, EveryScreenKeepsItsTextsInsideItsBoxesAndItsBoxesApart) {
    for (const ScreenLayoutSize& size : kScreenLayoutSizes)
        for (const GalleryScreen& s : screenGallery()) {
            const std::string name = s.name + " at " + std::to_string(size.w) + " x " + std::to_string(size.h);
            const LayoutRecord rec = screenLayoutRecord(s, size.w, size.h);
            // A screen that pushes nothing is not drawn by its entry.
            bool text = false;
            for (const LayoutEntry& e : rec.entries) text = text || e.kind == LayoutKind::Text;
            EXPECT_TRUE(text) << name << " drew no text";
            const std::vector<std::string> faults =
                layout_check::layoutFailures(name, rec, static_cast<float>(size.w), static_cast<float>(size.h));
            std::string all;
            for (const std::string& f : faults) all += "\n  " + f;
            EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
        }
}

}  // namespace
