// The camera preview's source and matrices and the television screens worked
// out without GL (faces, size skip, links, sources, the text page, the
// arcade picture, which camera views are due); the peripheral tab views are
// tests/ui/circuitry/test_periph_tab_view.cpp.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuitry_fixture.h"
#include "kit/font8x8.h"
#include "screen_batches.h"
#include "support/world_fixture.h"

namespace {
struct CameraScreens : CircuitryTest {
    // The registry entry and the kind's placement rule, as placement runs them.
    void put(glm::ivec3 p, BlockType b) {
        c.blockTypes[p] = b;
        c.placeCameraDevice(p, b);
    }
    void feed(glm::ivec3 tv, const std::string& name) { c.televisions.at(tv).feedName = name; }
};

// Every point projects, one block to `k` window pixels.
Circuitry::WorldToScreen flat(float k) {
    return [k](glm::vec3 p, glm::vec2& s) {
        s = {p.x * k + p.z * k, -p.y * k};
        return true;
    };
}
}  // namespace

TEST(CameraMatrices, NinetyDegreesAndTheDepthRange) {
    const glm::mat4 p = Circuitry::cameraProjection(90.0f);
    EXPECT_NEAR(p[1][1], 1.0f, 1e-6f);
    EXPECT_NEAR(p[0][0], 0.5625f, 1e-6f);
    EXPECT_NEAR(p[2][2], -1.0005f, 1e-4f);
    EXPECT_NEAR(p[2][3], -1.0f, 1e-6f);
    EXPECT_NEAR(p[3][2], -0.20005f, 1e-5f);
    // A point straight ahead of the eye lands in the middle of the picture;
    // one to the right of it on the right half, whatever the look direction.
    for (glm::vec3 look : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 1, 0)}) {
        const Circuitry::CameraSource src{{10, 70, -4}, look * 3.0f, 75.0f};
        const glm::vec4 c = Circuitry::cameraViewProj(src) * glm::vec4(src.eye + look * 5.0f, 1.0f);
        EXPECT_NEAR(c.x / c.w, 0.0f, 1e-4f);
        EXPECT_NEAR(c.y / c.w, 0.0f, 1e-4f);
        EXPECT_GT(c.w, 0.0f);
    }
}

TEST_F(CameraScreens, ThePreviewSourceTable) {
    const glm::ivec3 tabCam{0, 64, 0}, feedCam{5, 64, 0}, hc{9, 64, 0}, tv1{0, 70, 0}, tv2{3, 70, 0};
    put(tabCam, B_CAMERA);  // CAM-001
    put(feedCam, B_CAMERA);  // CAM-002
    put(hc, B_HANDYCAM);     // HC-001
    c.cameras.at(tabCam).worldPos = {1, 2, 3};
    c.cameras.at(feedCam).worldPos = {4, 5, 6};
    c.handycams.at(hc).worldPos = {7, 8, 9};
    put(tv1, B_TELEVISION);
    put(tv2, B_TELEVISION);
    c.periphTabs = {{"CAM-001", "camera", tabCam, B_CAMERA}, {"HC-001", "handycam", hc, B_HANDYCAM},
                    {"LAMP-1", "lamp", {40, 64, 0}, B_COPPER_LAMP}};
    struct Case {
        const char* what;
        bool open;
        int tab;
        bool tabCamEnabled, feedCamEnabled;
        std::string feed1, feed2;
        bool found;
        glm::vec3 eye;
        bool feedShown;
    };
    const Case cases[] = {
        {"the camera tab wins over the feeds", true, 2, true, true, "CAM-002", "", true, {1, 2, 3}, true},
        {"a disabled tab camera falls back to the first feed", true, 2, false, true, "", "CAM-002", true, {4, 5, 6}, true},
        {"a handycam tab, recording or not", true, 3, true, true, "CAM-002", "", true, {7, 8, 9}, true},
        {"a lamp tab previews the feed", true, 4, true, true, "", "HC-001", true, {7, 8, 9}, true},
        {"a closed terminal previews the feed", false, 2, true, true, "CAM-002", "", true, {4, 5, 6}, true},
        {"a feed naming a device gone is skipped", false, 2, true, true, "CAM-404", "HC-001", true, {7, 8, 9}, true},
        {"a disabled camera feeds nothing", false, 2, true, false, "CAM-002", "", false, {}, false},
        {"nothing at all", false, 2, true, true, "", "", false, {}, false},
        {"a tab past the list falls back", true, 9, true, true, "HC-001", "", true, {7, 8, 9}, true},
    };
    for (const Case& k : cases) {
        c.terminalOpen = k.open;
        c.terminalTab = k.tab;
        c.cameras.at(tabCam).enabled = k.tabCamEnabled;
        c.cameras.at(feedCam).enabled = k.feedCamEnabled;
        // At most one feed of a case names a device that can feed, so the
        // map's order decides nothing here.
        feed(tv1, k.feed1);
        feed(tv2, k.feed2);
        Circuitry::CameraSource src;
        EXPECT_EQ(c.previewSource(src), k.found) << k.what;
        if (k.found) {
            EXPECT_EQ(src.eye, k.eye) << k.what;
        }
        EXPECT_EQ(c.televisionFeedShown(), k.feedShown) << k.what;
    }
}

TEST(TelevisionFaces, TheFaceThatLooksAtTheEye) {
    const glm::vec3 lo{0, 64, 0}, hi{2, 66, 1};
    struct Case {
        glm::vec3 eye;
        int face;
    };
    const Case cases[] = {
        {{1, 65, 5}, 0},      // in front of +z
        {{1, 65, -5}, 1},     // -z
        {{6, 65, 0.5f}, 2},   // +x
        {{-6, 65, 0.5f}, 3},  // -x
        // Equally far in front of the +z and the +x faces: +z keeps it.
        {{2.0f + 3.003f, 65, 1.0f + 3.003f}, 0},
        {{1, 65, 0.5f}, -1},  // inside the screen's slab in x and z
        {{1, 65, 1.002f}, -1},  // closer than the push of the face
    };
    for (const Case& k : cases)
        EXPECT_EQ(Circuitry::televisionFace(lo, hi, k.eye), k.face) << k.eye.x << "," << k.eye.z;

    // The corners of each face, bottom-left first as seen from outside:
    // bottom-left to bottom-right runs to the viewer's right.
    for (int face = 0; face < 4; ++face) {
        glm::vec3 q[4];
        Circuitry::televisionCorners(face, lo, hi, q);
        const glm::vec3 outward[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
        const glm::vec3 right = glm::cross(-outward[face], glm::vec3(0, 1, 0));
        EXPECT_GT(glm::dot(q[1] - q[0], right), 0.0f) << face;
        EXPECT_EQ(q[0].y, 64.0f);
        EXPECT_EQ(q[2].y, 66.0f);
        EXPECT_EQ(q[3] - q[0], q[2] - q[1]);
    }
    glm::vec3 q[4];
    Circuitry::televisionCorners(0, lo, hi, q);
    EXPECT_FLOAT_EQ(q[0].z, 1.003f);
    Circuitry::televisionCorners(3, lo, hi, q);
    EXPECT_FLOAT_EQ(q[0].x, -0.003f);
}

TEST_F(CameraScreens, SizeSkipGridSizeAndLinks) {
    const glm::ivec3 a{0, 64, 0};
    put(a, B_TELEVISION);
    c.televisions.at(a).gridSize = glm::ivec3(0);  // counts as 1 x 1 x 1
    const glm::vec3 eye{0.5f, 64.5f, 8};
    // One block is 4 pixels: drawn; 3.9: too small.
    auto plans = c.planTelevisions(flat(4.0f), eye, false);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].face, 0);
    EXPECT_EQ(plans[0].corners[0], glm::vec3(0, 64, 1.003f));
    EXPECT_EQ(plans[0].corners[2], glm::vec3(1, 65, 1.003f));
    EXPECT_TRUE(c.planTelevisions(flat(3.9f), eye, false).empty());
    // Nothing projects: skipped.
    EXPECT_TRUE(c.planTelevisions([](glm::vec3, glm::vec2&) { return false; }, eye, false).empty());

    // A 3-wide grid: only its origin draws, with the links of all three.
    const glm::ivec3 b{1, 64, 0}, d{2, 64, 0};
    put(b, B_TELEVISION);
    put(d, B_TELEVISION);
    for (glm::ivec3 p : {a, b, d}) {
        c.televisions.at(p).gridOrigin = a;
        c.televisions.at(p).gridSize = {3, 1, 1};
    }
    c.televisions.at(b).feedName = "CAM-007";
    c.televisions.at(d).computerPos = {9, 9, 9};
    c.televisions.at(d).arcadeFeed = true;
    c.televisions.at(d).arcadePos = {4, 4, 4};
    const Circuitry::TelevisionLinks links = c.gatherTelevisionLinks(a);
    EXPECT_EQ(links.cameraName, "CAM-007");
    EXPECT_EQ(links.computer, glm::ivec3(9, 9, 9));
    EXPECT_TRUE(links.arcade);
    EXPECT_EQ(links.arcadePos, glm::ivec3(4, 4, 4));
    plans = c.planTelevisions(flat(4.0f), eye, false);
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].origin, a);
    EXPECT_EQ(plans[0].corners[1].x, 3.0f);
    // The gathered camera name labels the screen at its top-left corner.
    EXPECT_TRUE(plans[0].labelShown);
    EXPECT_EQ(plans[0].labelAt, glm::vec2(0.0f * 4 + 1.003f * 4, -65.0f * 4));
}

TEST_F(CameraScreens, TheSourcesInTheirOrder) {
    const glm::ivec3 tv{0, 64, 0};
    put(tv, B_TELEVISION);
    const glm::vec3 eye{0.5f, 64.5f, 8};
    auto source = [&](bool feeds = true) {
        auto plans = c.planTelevisions(flat(10.0f), eye, feeds);
        return plans.empty() ? Circuitry::TvSource::Text : plans[0].source;
    };
    // Nothing linked: the text page.
    EXPECT_EQ(source(), Circuitry::TvSource::Text);
    // A camera beside the screen feeds it without a link.
    put({-1, 64, 0}, B_CAMERA);
    EXPECT_EQ(source(), Circuitry::TvSource::Camera);
    EXPECT_EQ(c.planTelevisions(flat(10.0f), eye, true)[0].feed, "CAM-001");
    EXPECT_EQ(source(false), Circuitry::TvSource::Text);  // no world-render callback
    // A disabled camera feeds no screen: the text page shows.
    c.cameras.at({-1, 64, 0}).enabled = false;
    EXPECT_EQ(source(), Circuitry::TvSource::Text);
    c.cameras.at({-1, 64, 0}).enabled = true;
    // A linked arcade comes before the camera; a cabinet gone leaves the text page.
    c.televisions.at(tv).arcadeFeed = true;
    c.televisions.at(tv).arcadePos = {20, 64, 0};
    EXPECT_EQ(source(), Circuitry::TvSource::Text);
    c.arcades[{20, 64, 0}].pos = {20, 64, 0};
    EXPECT_EQ(source(), Circuitry::TvSource::Arcade);
    // A Computer Block beside the screen shows the mirror once it is rendered.
    c.blockTypes[{0, 65, 0}] = B_COMPUTER_BLOCK;
    c.mirrorTex = 7;  // a name is all the plan looks at
    EXPECT_EQ(source(), Circuitry::TvSource::Arcade);
    c.mirrorReady = true;
    EXPECT_EQ(source(), Circuitry::TvSource::Mirror);
    // A linked computer position does the same without one beside it.
    c.blockTypes.erase({0, 65, 0});
    EXPECT_EQ(source(), Circuitry::TvSource::Arcade);
    c.televisions.at(tv).computerPos = {50, 64, 50};
    EXPECT_EQ(source(), Circuitry::TvSource::Mirror);
    c.mirrorTex = 0;
}

namespace {
struct TextPage : ::testing::Test {
    std::vector<uint8_t> atlas = std::vector<uint8_t>(768 * 8);
    std::vector<uint8_t> px = std::vector<uint8_t>(320 * 180 * 4);
    TextPage() { buildFontTexels(fontRegular, false, atlas.data()); }
    std::array<int, 4> at(int x, int y) const {
        const uint8_t* p = &px[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    bool lit(unsigned char ch, int col, int row) const {
        return atlas[static_cast<size_t>(row * 768 + (ch - 32) * 8 + col)] > 49;
    }
    // The cell of character `ch` with its top-left at (x, y): every texel
    // lit in the font is an ink block, every other the background.
    void expectCell(unsigned char ch, int x, int y, std::array<int, 4> ink, const std::string& what) const {
        const std::array<int, 4> bg{5, 38, 5, 255};
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                if (x + 2 * col >= 320) continue;
                const bool on = ch >= 32 && ch <= 127 && lit(ch, col, row);
                for (int d = 0; d < 4; ++d) {
                    const int px_ = x + 2 * col + (d & 1), py = y + 2 * row + (d >> 1);
                    if (px_ >= 320) continue;
                    ASSERT_EQ(at(px_, py), on ? ink : bg) << what << " texel " << col << "," << row;
                }
            }
    }
};
const std::array<int, 4> kInk{50, 255, 80, 255};
}  // namespace

TEST_F(TextPage, BackgroundIdleTextLastTenLinesClipAndBlankCells) {
    Circuitry::rasterTextPage("", atlas.data(), px.data());
    const std::string idle = "> NO INPUT";
    for (size_t j = 0; j < idle.size(); ++j)
        expectCell(static_cast<unsigned char>(idle[j]), 4 + 16 * static_cast<int>(j), 4, {50, 255, 50, 255}, "idle");
    EXPECT_EQ(at(319, 179), (std::array<int, 4>{5, 38, 5, 255}));
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{5, 38, 5, 255}));

    // Eleven lines: lines 2 to 11 show, line 2 at the top.
    std::string eleven;
    for (int i = 1; i <= 11; ++i) eleven += std::string(1, static_cast<char>('@' + i)) + (i < 11 ? "\n" : "");
    Circuitry::rasterTextPage(eleven, atlas.data(), px.data());
    for (int i = 0; i < 10; ++i)
        expectCell(static_cast<unsigned char>('B' + i), 4, 18 * i, kInk, "line " + std::to_string(i + 2));

    // 25 solid cells: ink from x 4 to the page's right edge, nothing wraps.
    Circuitry::rasterTextPage(std::string(25, '\x7f'), atlas.data(), px.data());
    for (int x = 4; x < 320; ++x) ASSERT_EQ(at(x, 0), kInk) << x;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, 0), (std::array<int, 4>{5, 38, 5, 255}));
    EXPECT_EQ(at(4, 18), (std::array<int, 4>{5, 38, 5, 255}));  // no second line

    // Tab, carriage return and a byte above 127 leave blank cells.
    Circuitry::rasterTextPage("A\tB\rC\xC8" "D", atlas.data(), px.data());
    const std::string line = "A\tB\rC\xC8" "D";
    for (size_t j = 0; j < line.size(); ++j)
        expectCell(static_cast<unsigned char>(line[j]), 4 + 16 * static_cast<int>(j), 0, kInk, "cell " + std::to_string(j));

    // Without the font only the background shows.
    Circuitry::rasterTextPage("HELLO", nullptr, px.data());
    for (int x = 0; x < 320; x += 7) EXPECT_EQ(at(x, 4), (std::array<int, 4>{5, 38, 5, 255}));
}

TEST(TelevisionArcade, SeeThroughPixelsLeaveTheBlackBackground) {
    ArcadeData a;
    a.screen.fill(0x00FF0000u);          // alpha 0: nothing
    a.screen[0] = 0x02FFFFFFu;           // alpha 2: nothing
    a.screen[81] = 0xFF10A0F0u;          // (1, 1) opaque
    a.screen[80 * 45 - 1] = 0x03010203u;  // (79, 44) alpha 3: drawn
    Circuitry::TermBatch b;
    Circuitry::buildArcadeTvBatch(a, b);
    const auto quads = quadsOf(b);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 4.0f);
    EXPECT_EQ(quads[0].y, 4.0f);
    EXPECT_EQ(quads[0].w, 4.0f);
    EXPECT_EQ(quads[0].h, 4.0f);
    EXPECT_FLOAT_EQ(quads[0].r, 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(quads[0].g, 0xA0 / 255.0f);
    EXPECT_FLOAT_EQ(quads[0].b, 0xF0 / 255.0f);
    EXPECT_FLOAT_EQ(quads[0].a, 1.0f);
    EXPECT_EQ(quads[1].x, 316.0f);
    EXPECT_EQ(quads[1].y, 176.0f);
}

TEST_F(CameraScreens, EachViewIsDueEveryTenthOfASecondTwoAFrameOldestFirst) {
    const std::vector<std::string> names{"A", "B", "C", "A"};
    // Never rendered: all due, the first two in screen order.
    EXPECT_EQ(c.cameraViewsDue(names, 0.0f), (std::vector<std::string>{"A", "B"}));
    auto rendered = [&](const std::string& n, float t) {
        c.tvCameraViews[n].rendered = true;
        c.tvCameraViews[n].renderedAt = t;
    };
    rendered("A", 1.0f);
    rendered("B", 1.0f);
    // C never rendered comes first; A and B are 0.05 s old: not due.
    EXPECT_EQ(c.cameraViewsDue(names, 1.05f), (std::vector<std::string>{"C"}));
    rendered("C", 1.05f);
    EXPECT_TRUE(c.cameraViewsDue(names, 1.08f).empty());
    // At 1.1 A and B are due; at 1.2 all three, the two oldest first.
    EXPECT_EQ(c.cameraViewsDue(names, 1.1f), (std::vector<std::string>{"A", "B"}));
    rendered("B", 1.1f);
    EXPECT_EQ(c.cameraViewsDue(names, 1.2f), (std::vector<std::string>{"A", "C"}));
}

// Cameras, handycams and televisions that came with a loaded world get their
// records when the circuitry first meets them, so their tabs and screens
// work after a restart.
TEST_F(CameraScreens, DevicesOfALoadedWorldGetTheirRecordsWhenMet) {
    World w{WorldThreads::None};
    const glm::ivec3 cam{1, 64, 1}, hc{2, 64, 1}, tv{3, 64, 1};
    poke(w, cam.x, cam.y, cam.z, B_CAMERA);
    poke(w, hc.x, hc.y, hc.z, B_HANDYCAM);
    poke(w, tv.x, tv.y, tv.z, B_TELEVISION);
    c.readWorld = &w;
    c.handycamMoveName = "HC-042";  // a carried handycam's move stays pending
    EXPECT_EQ(c.kindAt(cam), B_CAMERA);
    EXPECT_EQ(c.kindAt(hc), B_HANDYCAM);
    EXPECT_EQ(c.kindAt(tv), B_TELEVISION);
    ASSERT_TRUE(c.cameras.count(cam));
    EXPECT_EQ(c.cameras.at(cam).name, "CAM-001");
    EXPECT_EQ(c.cameras.at(cam).worldPos, glm::vec3(1.5f, 64.5f, 1.5f));
    ASSERT_TRUE(c.handycams.count(hc));
    EXPECT_EQ(c.handycams.at(hc).name, "HC-001");
    EXPECT_EQ(c.handycamMoveName, "HC-042");
    EXPECT_TRUE(c.televisions.count(tv));
    // Met again, the records stay as they are.
    c.cameras.at(cam).fov = 50.0f;
    c.blockTypes.erase(cam);
    EXPECT_EQ(c.kindAt(cam), B_CAMERA);
    EXPECT_EQ(c.cameras.at(cam).fov, 50.0f);
    EXPECT_EQ(c.nextCameraId, 2);
    c.readWorld = nullptr;
}
