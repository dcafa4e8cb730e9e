// The overlays' clicks, through the game's own wiring and the mouse-button
// dispatch: the guide's tabs, the full map's waypoints and the minimap.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/panel_flags.h"
#include "core/waypoints.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "edit/interact_hooks.h"
#include "input/mouse_dispatch.h"
#include "input/panel_state.h"
#include "kit/layout_record.h"
#include "ui/guide_panel.h"
#include "ui/info_panels_wiring.h"
#include "ui/maps/full_map.h"
#include "ui/maps/full_map_picture.h"
#include "ui/maps/map_clicks.h"
#include "ui/maps/map_pictures.h"
#include "ui/maps/map_wiring.h"
#include "ui/maps/minimap.h"
#include "items/inventory.h"
#include "world/world.h"

namespace {

constexpr int OVERLAY_CLICKS_W = 1280, OVERLAY_CLICKS_H = 720;

struct OverlayClicks : ::testing::Test {
    // The dispatch runs only in a started game.
    Camera camera;
    World world{WorldThreads::None};
    Inventory inventory;
    void SetUp() override {
        g_camera = &camera;
        g_world = &world;
        g_inventory = &inventory;
        g_interactHooks = InteractHooks{};
        installInfoPanels();
        installMapViews();
        resetInputSeam();
        inputSeam().cursorCaptured = [] { return false; };
        inputSeam().setCursorCaptured = [](bool) {};
        g_guideOpen = g_mapOpen = g_pauseMenuOpen = g_skinEditorOpen = g_emoteWheelOpen = false;
        g_mapDirty = false;
        g_guideTab = 0;
        g_mapZoom = 4.0f;
        g_mapCenter = {0.0f, 0.0f};
        g_waypoints.clear();
        g_mmX = g_mmY = g_mmW = g_mmH = 0.0f;
    }
    void TearDown() override {
        g_camera = nullptr;
        g_world = nullptr;
        g_inventory = nullptr;
        resetInputSeam();
        g_interactHooks = InteractHooks{};
    }
    static ClickEvent press(float mx, float my, int button = 0) {
        ClickEvent ev;
        ev.button = button;
        ev.action = 1;
        ev.fbW = OVERLAY_CLICKS_W;
        ev.fbH = OVERLAY_CLICKS_H;
        ev.mx = mx;
        ev.my = my;
        ev.cx = mx;
        ev.cy = OVERLAY_CLICKS_H - my;
        return ev;
    }
};

}  // namespace

TEST_F(OverlayClicks, GuideTabStripPicksTabsAndTheRightEdgeChangesNothing) {
    const GuideLayout l = guideLayout(OVERLAY_CLICKS_W, OVERLAY_CLICKS_H);
    g_guideOpen = true;
    struct Case {
        float mx, my;
        int tab;
        bool open;
    };
    const Case cases[] = {
        {l.PX + 2.5f * l.TW, l.T - 10, 2, true},      // on tab 2
        {l.PX + l.PW, l.T - 10, 2, true},              // the strip's right edge: "tab 6", nothing
        {l.PX, l.T, 0, true},                          // the strip's corner is tab 0
        {l.PX + 1.5f * l.TW, l.T - 31, 0, true},       // inside below the strip: nothing, still open
        {l.PX + 5.5f * l.TW, l.T - 1, 5, true},
        {l.PX - 1, l.PY + 10, 5, false},               // outside: closes
    };
    for (const Case& c : cases) {
        dispatchClick(press(c.mx, c.my));
        EXPECT_EQ(g_guideTab, c.tab) << c.mx << "," << c.my;
        EXPECT_EQ(g_guideOpen, c.open) << c.mx << "," << c.my;
    }
}

TEST_F(OverlayClicks, GuidePressPicksTheTabDrawnUnderItAndAGapItsNearerSide) {
    // The tabs as the guide draws them, read from the layout record: its buttons.
    std::vector<LayoutEntry> drawn;
    {
        LayoutRecord rec;
        g_layoutRecord = &rec;
        std::vector<float> rects, glyphs;
        buildGuidePanel(OVERLAY_CLICKS_W, OVERLAY_CLICKS_H, -1, -1, rects, glyphs);
        g_layoutRecord = nullptr;
        for (const LayoutEntry& e : rec.entries)
            if (e.kind == LayoutKind::Button) drawn.push_back(e);
    }
    ASSERT_EQ(drawn.size(), static_cast<size_t>(GUIDE_TAB_COUNT));
    g_guideOpen = true;
    struct Case {
        const char* what;
        float dx, dy;  // from the drawn tab's lower-left corner, in its width and height
        float gaps;    // and across, in the gap between two tabs
        int tabDelta;  // the tab picked, from this one
    };
    const float gap = drawn[1].x - (drawn[0].x + drawn[0].w);
    ASSERT_GT(gap, 0.5f);
    const Case cases[] = {
        {"centre", 0.5f, 0.5f, 0, 0},
        {"left edge", 0, 0.5f, 0, 0},
        {"right edge", 1, 0.5f, 0, 0},
        {"lower edge", 0.5f, 0, 0, 0},
        {"upper edge", 0.5f, 1, 0, 0},
        {"the gap's first half", 1, 0.5f, 0.45f, 0},
        {"the gap's second half", 1, 0.5f, 0.55f, 1},
    };
    for (int i = 0; i < GUIDE_TAB_COUNT; ++i)
        for (const Case& c : cases) {
            const int want = i + c.tabDelta;
            if (want >= GUIDE_TAB_COUNT) continue;
            g_guideTab = want == 0 ? 1 : 0;
            const LayoutEntry& t = drawn[static_cast<size_t>(i)];
            dispatchClick(press(t.x + c.dx * t.w + c.gaps * gap, t.y + c.dy * t.h));
            EXPECT_EQ(g_guideTab, want) << "tab " << i << ", " << c.what;
            EXPECT_TRUE(g_guideOpen) << "tab " << i << ", " << c.what;
        }
}

TEST_F(OverlayClicks, MapClickInverseLandsTheMarkerWhereClicked) {
    g_mapCenter = {123.4f, -56.7f};
    g_mapZoom = 2.5f;
    const FullMapSquare sq = fm_square(OVERLAY_CLICKS_W, OVERLAY_CLICKS_H);
    for (const glm::vec2 at : {glm::vec2{sq.left + 10, sq.bottom + 20}, glm::vec2{640, 360}, glm::vec2{sq.right, sq.top}}) {
        const glm::vec2 w = fm_screenToWorld(sq, g_mapCenter, g_mapZoom, at.x, at.y);
        const glm::vec2 back = fm_worldToScreen(sq, g_mapCenter, g_mapZoom, w.x, w.y);
        EXPECT_NEAR(back.x, at.x, 1e-3f);
        EXPECT_NEAR(back.y, at.y, 1e-3f);
    }
    // A click in the middle of row 0's top texel names a z of that row's
    // blocks (row 0 shows z = centre + 255 zoom and the zoom - 1 below it);
    // half a span from the centre alone would be a texel too far north,
    // drawn above the square's top edge.
    const float texel = sq.side / 512.0f;
    const glm::vec2 w = fm_screenToWorld(sq, {0, 0}, 4.0f, 640.0f, sq.top - 0.5f * texel);
    const int row0 = fm_texelWorld(256, 0, {0, 0}, 4.0f).y;
    EXPECT_LE(w.y, static_cast<float>(row0));
    EXPECT_GT(w.y, static_cast<float>(row0) - 4.0f);
    const float naiveZ = 512.0f * 4.0f * ((sq.top - 0.5f * texel - sq.bottom) / sq.side - 0.5f);
    EXPECT_GT(fm_worldToScreen(sq, {0, 0}, 4.0f, 0.0f, naiveZ).y, sq.top);
}

TEST_F(OverlayClicks, MapWaypointsCycleColoursAndRightPressRemovesTheNearest) {
    g_mapOpen = true;
    const FullMapSquare sq = fm_square(OVERLAY_CLICKS_W, OVERLAY_CLICKS_H);
    for (int i = 0; i < 5; ++i) dispatchClick(press(sq.left + 40.0f * (i + 1), sq.bottom + 50.0f));
    ASSERT_EQ(g_waypoints.size(), 5u);
    EXPECT_EQ(g_waypoints[0].name, "WP1");
    EXPECT_EQ(g_waypoints[4].name, "WP5");
    EXPECT_EQ(glm::vec3(g_waypoints[4].r, g_waypoints[4].g, g_waypoints[4].b), glm::vec3(1.0f, 0.4f, 0.4f));
    EXPECT_EQ(glm::vec3(g_waypoints[1].r, g_waypoints[1].g, g_waypoints[1].b), glm::vec3(0.4f, 1.0f, 0.4f));
    EXPECT_EQ(glm::vec3(g_waypoints[3].r, g_waypoints[3].g, g_waypoints[3].b), glm::vec3(1.0f, 1.0f, 0.3f));

    // A right press nearest the third removes it; the order of the rest stays.
    dispatchClick(press(sq.left + 121.0f, sq.bottom + 55.0f, 1));
    ASSERT_EQ(g_waypoints.size(), 4u);
    EXPECT_EQ(g_waypoints[2].name, "WP4");
    // Names count from the list's size: the next is WP5 again.
    dispatchClick(press(sq.left + 300.0f, sq.bottom + 300.0f));
    EXPECT_EQ(g_waypoints.back().name, "WP5");

    // Outside the square nothing happens, and the map stays open.
    const size_t before = g_waypoints.size();
    dispatchClick(press(sq.left - 5.0f, sq.bottom + 50.0f));
    dispatchClick(press(sq.right + 1.0f, sq.bottom + 50.0f, 1));
    EXPECT_EQ(g_waypoints.size(), before);
    EXPECT_TRUE(g_mapOpen);
}

TEST_F(OverlayClicks, RightPressWithNoWaypointDoesNothing) {
    g_mapOpen = true;
    dispatchClick(press(640, 360, 1));
    EXPECT_TRUE(g_waypoints.empty());
}

TEST_F(OverlayClicks, MinimapOpensTheMapEvenWithThePauseMenuOpen) {
    std::vector<float> rects, glyphs;
    mm_buildPanel(OVERLAY_CLICKS_W, OVERLAY_CLICKS_H, {0, 64, 0}, "Plains", MinimapReadouts{}, rects, glyphs);  // stores the picture's rectangle
    g_pauseMenuOpen = true;
    g_mapCenter = {7.0f, 9.0f};
    dispatchClick(press(g_mmX + 1, g_mmY + 79));
    EXPECT_TRUE(g_mapOpen);
    EXPECT_TRUE(g_mapDirty);
    EXPECT_EQ(g_mapCenter, glm::vec2(7.0f, 9.0f)) << "the minimap keeps the previous centre";
    // A press beside it is not the minimap's.
    g_mapOpen = false;
    EXPECT_FALSE(g_interactHooks.minimapClick(press(g_mmX - 1, g_mmY + 10)));
    EXPECT_FALSE(g_mapOpen);
}

TEST_F(OverlayClicks, WasdPansTheOpenMapByEightyZoomPerSecond) {
    bool w = true, a = true;
    inputSeam().keyDown = [&](GLFWwindow*, int key) { return (key == GLFW_KEY_W && w) || (key == GLFW_KEY_A && a); };
    g_mapZoom = 2.0f;
    fullMapPan(0.5f);
    EXPECT_EQ(g_mapCenter, glm::vec2(-80.0f, 80.0f));
}

TEST_F(OverlayClicks, TheFrameSlotsRefreshTheMinimapAndRebuildTheMap) {
    camera.position = {5.5f, 80.0f, -3.5f};
    std::fill(std::begin(mm_pixels), std::end(mm_pixels), 0);
    refreshMinimapPicture();
    // The player's plus in the middle of the picture; the rest from the world.
    EXPECT_EQ(mm_pixels[(40 * MM_SIZE + 40) * 4], 255);
    EXPECT_EQ(mm_pixels[3], 255);

    g_mapDirty = true;
    g_mapCenter = {64.0f, 64.0f};
    std::fill(std::begin(fm_pixels), std::end(fm_pixels), 0);
    rebuildFullMapPicture();
    EXPECT_FALSE(g_mapDirty);
    unsigned char want[4];
    const glm::ivec2 c = fm_texelWorld(10, 20, g_mapCenter, g_mapZoom);
    int h = 0;
    const BlockType surface = world.sampleSurfaceFast(c.x, c.y, &h);  // before h is read
    fm_texelColour(surface, c.x, c.y, h, want);
    EXPECT_EQ(0, std::memcmp(want, &fm_pixels[(20 * FM_SIZE + 10) * 4], 4)) << "at " << c.x << "," << c.y;
}
