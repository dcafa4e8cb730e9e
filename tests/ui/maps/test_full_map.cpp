// The full map: its square, the picture's layout, the markers and the scale bar.
#include <gtest/gtest.h>

#include "overlay_text.h"
#include "ui/maps/full_map.h"

namespace {

constexpr int FULL_MAP_W = 1280, FULL_MAP_H = 720;

std::vector<OverlayQuad> overlayRects(const glm::vec3& player, glm::vec2 center, float zoom,
                               const std::vector<Waypoint>& wps, std::vector<OverlayText>* texts = nullptr, int w = FULL_MAP_W,
                               int h = FULL_MAP_H) {
    std::vector<float> rects, glyphs;
    fm_buildOverlay(w, h, player, center, zoom, wps, rects, glyphs);
    if (texts) *texts = overlayTextsOf(glyphs);
    return overlayQuadsOf(rects);
}

// The waypoint markers: the 8 x 8 squares among the rectangles.
std::vector<glm::vec2> markerCentres(const std::vector<OverlayQuad>& rects) {
    std::vector<glm::vec2> out;
    for (const OverlayQuad& q : rects)
        if (q.w == 8.0f && q.h == 8.0f) out.push_back({q.x + 4.0f, q.y + 4.0f});
    return out;
}

Waypoint at(float x, float z, const char* name = "camp") {
    Waypoint w;
    w.x = x;
    w.z = z;
    w.name = name;
    return w;
}

}  // namespace

TEST(FullMapSquare, ShorterSideTimesPointEightTwoCentred) {
    const FullMapSquare wide = fm_square(1280, 720);
    EXPECT_FLOAT_EQ(wide.side, 0.82f * 720);
    EXPECT_FLOAT_EQ(wide.left, (1280 - 0.82f * 720) / 2);
    EXPECT_FLOAT_EQ(wide.bottom, (720 - 0.82f * 720) / 2);
    EXPECT_FLOAT_EQ(wide.right - wide.left, wide.side);
    EXPECT_FLOAT_EQ(wide.top - wide.bottom, wide.side);
    const FullMapSquare tall = fm_square(600, 1000);
    EXPECT_FLOAT_EQ(tall.side, 492.0f);
    EXPECT_FLOAT_EQ(tall.left, 54.0f);
    EXPECT_FLOAT_EQ(tall.bottom, 254.0f);
}

TEST(FullMapLayout, TexelsShowTheirColumns) {
    const glm::vec2 c{100.4f, -50.6f};  // rounds to (100, -51)
    EXPECT_EQ(fm_texelWorld(256, 255, c, 4.0f), glm::ivec2(100, -51));
    EXPECT_EQ(fm_texelWorld(0, 0, c, 4.0f), glm::ivec2(100 - 1024, -51 + 1020));
    EXPECT_EQ(fm_texelWorld(511, 511, c, 4.0f), glm::ivec2(100 + 1020, -51 - 1024));
    // Products are truncated toward zero on both sides of the centre.
    EXPECT_EQ(fm_texelWorld(257, 254, c, 0.5f), glm::ivec2(100, -51));
    EXPECT_EQ(fm_texelWorld(255, 256, c, 0.5f), glm::ivec2(100, -51));
    EXPECT_EQ(fm_texelWorld(259, 252, c, 1.33f), glm::ivec2(103, -48));
}

TEST(FullMapLayout, AWaypointAtATexelsColumnIsDrawnOnThatTexel) {
    const FullMapSquare sq = fm_square(FULL_MAP_W, FULL_MAP_H);
    const float texelSize = sq.side / 512.0f;
    const glm::vec2 center{-300.0f, 1200.0f};
    for (float zoom : {1.0f, 2.0f, 4.0f, 32.0f})
        for (glm::ivec2 t : {glm::ivec2(0, 0), glm::ivec2(10, 500), glm::ivec2(256, 255), glm::ivec2(511, 511),
                             glm::ivec2(300, 7)}) {
            const glm::ivec2 world = fm_texelWorld(t.x, t.y, center, zoom);
            const std::vector<glm::vec2> m = markerCentres(
                overlayRects({0, 0, 0}, center, zoom, {at(static_cast<float>(world.x), static_cast<float>(world.y))}));
            ASSERT_EQ(m.size(), 1u) << zoom << " " << t.x << "," << t.y;
            // Texel column c spans left + c..c+1 texels; row r hangs r..r+1 texels below the top.
            const float x0 = sq.left + texelSize * t.x, yTop = sq.top - texelSize * t.y;
            EXPECT_GE(m[0].x, x0 - 1e-3f);
            EXPECT_LT(m[0].x, x0 + texelSize);
            EXPECT_LE(m[0].y, yTop + 1e-3f);
            EXPECT_GT(m[0].y, yTop - texelSize);
        }
}

TEST(FullMapOverlay, ScaleBarLengthsByZoom) {
    const FullMapSquare sq = fm_square(FULL_MAP_W, FULL_MAP_H);
    struct Case {
        float zoom, blocks;
        const char* label;
    } cases[] = {{0.5f, 100, "100 blocks"}, {4.0f, 100, "100 blocks"}, {4.01f, 500, "500 blocks"},
                 {10.0f, 500, "500 blocks"}, {10.01f, 1000, "1000 blocks"}, {32.0f, 1000, "1000 blocks"}};
    for (const Case& c : cases) {
        EXPECT_EQ(fm_scaleBarBlocks(c.zoom), c.blocks) << c.zoom;
        std::vector<OverlayText> texts;
        const std::vector<OverlayQuad> q = overlayRects({0, 0, 0}, {0, 0}, c.zoom, {}, &texts);
        // The bar: 3 pixels tall at (left + 10, bottom + 10).
        const OverlayQuad* bar = nullptr;
        for (const OverlayQuad& r : q)
            if (r.h == 3.0f && r.x == sq.left + 10 && r.y == sq.bottom + 10) bar = &r;
        ASSERT_TRUE(bar);
        EXPECT_NEAR(bar->w, c.blocks / c.zoom * sq.side / 512.0f, 1e-3f) << c.zoom;
        const std::optional<OverlayText> label = findOverlayText(texts, c.label);
        ASSERT_TRUE(label) << c.label;
        EXPECT_FLOAT_EQ(label->y, sq.bottom + 16);
    }
    // At zoom 4 the bar is 25 texels long.
    const std::vector<OverlayQuad> q = overlayRects({0, 0, 0}, {0, 0}, 4.0f, {});
    bool found = false;
    for (const OverlayQuad& r : q) found |= r.h == 3.0f && std::abs(r.w - 25.0f * sq.side / 512.0f) < 1e-3f;
    EXPECT_TRUE(found);
}

TEST(FullMapOverlay, WaypointsOnTheBorderAreDrawnThePlayerAlways) {
    const FullMapSquare sq = fm_square(FULL_MAP_W, FULL_MAP_H);
    const float zoom = 2.0f;
    // World x at the square's right edge: (x - 0) / zoom + 256 = 512.
    const float edgeX = 512.0f, edgeZ = 0.0f;
    std::vector<OverlayText> texts;
    const std::vector<OverlayQuad> q =
        overlayRects({5000, 0, 5000}, {0, 0}, zoom, {at(edgeX, edgeZ, "edge"), at(edgeX + 0.5f, edgeZ, "out")}, &texts);
    const std::vector<glm::vec2> m = markerCentres(q);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_FLOAT_EQ(m[0].x, sq.right);
    EXPECT_TRUE(findOverlayText(texts, "edge"));
    EXPECT_FALSE(findOverlayText(texts, "out"));
    // The player's cross far outside the square: its first bar is still there.
    const float px = sq.left + (sq.side / 512.0f) * (5000.0f / zoom + 256.0f);
    EXPECT_FLOAT_EQ(q.at(0).x, px - 6.0f);
    EXPECT_FLOAT_EQ(q.at(0).w, 12.0f);
    EXPECT_GT(q.at(0).x, sq.right);
}

TEST(FullMapOverlay, NamesDistancesTitleHelpAndCount) {
    const FullMapSquare sq = fm_square(FULL_MAP_W, FULL_MAP_H);
    std::vector<OverlayText> texts;
    const std::string longName(200, 'x');
    overlayRects({0, 64, 0}, {12.0f, -40.0f}, 4.0f, {at(30, 40, "Home"), at(-20, -40, longName.c_str())}, &texts);
    EXPECT_TRUE(findOverlayText(texts, "Home"));
    EXPECT_TRUE(findOverlayText(texts, "50m"));
    EXPECT_TRUE(findOverlayText(texts, std::string(21, 'x') + "..."));  // names are cut to 24 glyphs
    EXPECT_TRUE(findOverlayText(texts, "44m"));
    const std::optional<OverlayText> title = findOverlayText(texts, "MAP  [12, -40]  zoom: 4.0x");
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->x, (FULL_MAP_W - 10.4f * title->s.size()) / 2.0f);
    EXPECT_FLOAT_EQ(title->y, sq.top + 6);
    const std::optional<OverlayText> help = findOverlayText(texts, "[M] Close  [Scroll] Zoom  [LClick] Place Waypoint  [RClick] Remove  [WASD] Pan");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->s.size(), 78u);
    EXPECT_FLOAT_EQ(help->x, (FULL_MAP_W - 655.2f) / 2.0f);
    const std::optional<OverlayText> count = findOverlayText(texts, "Waypoints: 2");
    ASSERT_TRUE(count);
    EXPECT_FLOAT_EQ(count->x, sq.right - 128);
}

// A waypoint's name (a player's or a mod's, up to 63 bytes) is cut to 24
// glyphs with "...", stands beside its marker on a box a pixel wider than it
// either side, and stays inside the map's square: near the right edge it
// flips to the marker's left, where the room is.
TEST(FullMapOverlay, WaypointNamesAreCutAndStayInsideTheSquare) {
    const FullMapSquare sq = fm_square(FULL_MAP_W, FULL_MAP_H);
    const std::string longest(63, 'x');
    enum Side { Right, Left };
    struct Case {
        float worldX;
        std::string name, shown;
        Side side;
    } cases[] = {
        {0, "Home", "Home", Right},
        {0, std::string(24, 'y'), std::string(24, 'y'), Right},
        {0, std::string(25, 'y'), std::string(21, 'y') + "...", Right},
        {0, longest, std::string(21, 'x') + "...", Right},
        {-250, longest, std::string(21, 'x') + "...", Right},
        {150, "Home", "Home", Right},
        {150, std::string(15, 'z'), std::string(15, 'z'), Left},
        {250, "Home", "Home", Left},
        {250, longest, std::string(21, 'x') + "...", Left},
        {256, longest, std::string(21, 'x') + "...", Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at x " + std::to_string(c.worldX));
        std::vector<OverlayText> texts;
        const std::vector<OverlayQuad> rects = overlayRects({0, 64, 0}, {0, 0}, 1.0f, {at(c.worldX, 0, c.name.c_str())}, &texts);
        const glm::vec2 marker = fm_worldToScreen(sq, {0, 0}, 1.0f, c.worldX, 0);
        const std::optional<OverlayText> t = findOverlayText(texts, c.shown);
        ASSERT_TRUE(t) << "shown as " << c.shown;
        const float width = 8.8f * static_cast<float>(t->s.size());
        EXPECT_NEAR(t->x, c.side == Right ? marker.x + 6 : marker.x - 6 - width, 1e-3f);
        EXPECT_GE(t->x - 1, sq.left - 1e-3f) << "the name's box runs out of the map";
        EXPECT_LE(t->x + width + 1, sq.right + 1e-3f) << "the name's box runs out of the map";
        bool box = false;
        for (const OverlayQuad& q : rects)
            box |= std::fabs(q.x - (t->x - 1)) < 1e-3f && std::fabs(q.w - (width + 2)) < 1e-3f && q.h == 10.0f;
        EXPECT_TRUE(box) << "the name's box";
    }
}

TEST(FullMapOverlay, BackdropFrameAndGround) {
    std::vector<float> rects;
    fm_buildBackdrop(FULL_MAP_W, FULL_MAP_H, rects);
    const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
    const FullMapSquare sq = fm_square(FULL_MAP_W, FULL_MAP_H);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[0].w, FULL_MAP_W);
    EXPECT_FLOAT_EQ(q[0].a, 0.72f);
    EXPECT_FLOAT_EQ(q[1].x, sq.left - 3);
    EXPECT_FLOAT_EQ(q[1].w, sq.side + 6);
    EXPECT_FLOAT_EQ(q[2].x, sq.left);
    EXPECT_FLOAT_EQ(q[2].b, 0.12f);
}

// Far from the origin the title grows: it keeps clear of the waypoint count
// (its box ends 4 pixels before the count's box), and a short title stays
// centred. The scale bar's end ticks stop under its label.
TEST(FullMapOverlay, TheTitleAndTheScaleLabelKeepClearOfTheirNeighbours) {
    struct Case {
        int w, h;
        glm::vec2 center;
        const char* title;
        bool centred;
    } cases[] = {
        {1280, 720, {12.0f, -40.0f}, "MAP  [12, -40]  zoom: 1.0x", true},
        {1280, 720, {-1234567.0f, -7654321.0f}, "MAP  [-1234567, -7654321]  zoom: 1.0x", false},
        {1120, 710, {-1234567.0f, -7654321.0f}, "MAP  [-1234567, -7654321]  zoom: 1.0x", false},
    };
    for (const Case& c : cases) {
        const FullMapSquare sq = fm_square(c.w, c.h);
        std::vector<OverlayText> texts;
        const std::vector<OverlayQuad> q = overlayRects({0, 64, 0}, c.center, 1.0f, {}, &texts, c.w, c.h);
        const std::optional<OverlayText> title = findOverlayText(texts, c.title);
        ASSERT_TRUE(title) << c.title;
        const float width = 10.4f * title->s.size();
        if (c.centred) EXPECT_FLOAT_EQ(title->x, (c.w - width) / 2.0f) << c.title;
        EXPECT_LE(title->x + width + 4, sq.right - 130 - 4 + 1e-3f) << c.title;
        EXPECT_GE(title->x - 4, 0.0f) << c.title;
        const std::optional<OverlayText> count = findOverlayText(texts, "Waypoints: 0");
        ASSERT_TRUE(count);
        EXPECT_LE(title->x + width, count->x) << c.title;
        // The ticks: 2 pixels wide at the bar's two ends, below the label.
        int ticks = 0;
        for (const OverlayQuad& r : q)
            if (r.w == 2.0f && r.h == 8.0f) {
                ++ticks;
                EXPECT_LE(r.y + r.h, sq.bottom + 16) << c.title;
            }
        EXPECT_EQ(ticks, 2) << c.title;
    }
}

// A waypoint's distance (up to 11 glyphs: "1000000000m" for a player panned
// a billion blocks off) stands on a box sized to its text, under the name and
// on the name's side of the marker; near the square's right edge both go left,
// and near its top or bottom edge both move along the marker, so neither box
// leaves the square.
TEST(FullMapOverlay, WaypointDistancesAndNamesStayInsideTheSquare) {
    enum Side { Right, Left };
    struct Case {
        const char* what;
        int w, h;
        float worldX, worldZ;
        std::string name;
        glm::vec3 player;
        std::string distance;
        Side side;
    } cases[] = {
        {"a near one in the middle", 1280, 720, 30, 40, "Home", {0, 64, 0}, "50m", Right},
        {"a far one in the middle", 1280, 720, 30, 40, "Home", {1.0e9f, 64, 1.0e9f}, "1000000000m", Right},
        {"a far one by the right edge", 1280, 720, 250, 0, "Home", {1.0e9f, 64, 0}, "999999744m", Left},
        {"a short name whose distance has no room on the right", 1280, 720, 198, 0, "A", {-1.0e9f, 64, 0},
         "1000000000m", Left},
        {"a near one by the right edge", 1280, 720, 246, 0, "camp", {0, 64, 0}, "246m", Left},
        {"one by the bottom edge", 1280, 720, 0, -250, "Low", {0, 64, 0}, "250m", Right},
        {"one on the bottom-right corner", 1280, 720, 256, -255, "Corner", {1.0e9f, 64, 1.0e9f}, "1000000000m", Left},
        {"one on the top edge", 1280, 720, -20, 255, "High", {0, 64, 0}, "255m", Right},
        {"one on the left edge", 1280, 720, -256, 10, "West", {1.0e9f, 64, 1.0e9f}, "1000000000m", Right},
        {"the least window, bottom-right", 1120, 710, 255, -254, std::string(63, 'M'), {1.0e9f, 64, 1.0e9f},
         "1000000000m", Left},
        {"the least window, top-left", 1120, 710, -256, 255, std::string(63, 'W'), {-1.0e9f, 64, 1.0e9f},
         "1000000000m", Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FullMapSquare sq = fm_square(c.w, c.h);
        std::vector<OverlayText> texts;
        const std::vector<OverlayQuad> rects =
            overlayRects(c.player, {0, 0}, 1.0f, {at(c.worldX, c.worldZ, c.name.c_str())}, &texts, c.w, c.h);
        const glm::vec2 marker = fm_worldToScreen(sq, {0, 0}, 1.0f, c.worldX, c.worldZ);
        const std::optional<OverlayText> dist = findOverlayText(texts, c.distance);
        ASSERT_TRUE(dist) << "the whole distance " << c.distance;
        const float distW = 8.0f * static_cast<float>(dist->s.size());
        // The name is the one text at scale 1.1 that is not the scale bar's.
        std::optional<OverlayText> name;
        for (const OverlayText& t : texts)
            if (std::fabs(t.scale - 1.1f) < 1e-4f && t.s.find("blocks") == std::string::npos &&
                t.s.rfind("Waypoints", 0) != 0)
                name = t;
        ASSERT_TRUE(name);
        const float nameW = 8.8f * static_cast<float>(name->s.size());
        EXPECT_NEAR(dist->x, c.side == Right ? marker.x + 6 : marker.x - 6 - distW, 1e-3f);
        EXPECT_NEAR(name->x, c.side == Right ? marker.x + 6 : marker.x - 6 - nameW, 1e-3f);
        // The distance hangs 10 under the name.
        EXPECT_FLOAT_EQ(name->y - dist->y, 10.0f);
        // Each box a pixel past its text either side and inside the square.
        const struct {
            const OverlayText& t;
            float width;
        } boxed[] = {{*dist, distW}, {*name, nameW}};
        for (const auto& b : boxed) {
            const OverlayQuad* box = nullptr;
            for (const OverlayQuad& q : rects)
                if (std::fabs(q.x - (b.t.x - 1)) < 1e-3f && std::fabs(q.y - (b.t.y - 1)) < 1e-3f && q.h == 10.0f)
                    box = &q;
            ASSERT_TRUE(box) << "the box of " << b.t.s;
            EXPECT_NEAR(box->w, b.width + 2, 1e-3f) << b.t.s;
            EXPECT_GE(box->x, sq.left - 1e-3f) << b.t.s << " runs out of the map's left";
            EXPECT_LE(box->x + box->w, sq.right + 1e-3f) << b.t.s << " runs out of the map's right";
            EXPECT_GE(box->y, sq.bottom - 1e-3f) << b.t.s << " drops below the map";
            EXPECT_LE(box->y + box->h, sq.top + 1e-3f) << b.t.s << " rises above the map";
        }
    }
}
