// The guide's vertex lists through the draw seam, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/guide/navi.h"
#include "render/fx/glow_batch.h"
#include "render/fx/hud_overlay.h"
#include "render/navi/navi_geometry.h"
#include "render/navi/navi_renderer.h"

namespace {

// Checks the numbers the guide's geometry is made of, with no GL calls. The builders append floats
// to a vector; the helpers here cut those back into vertices or rectangles, which the tests
// compare with values worked out by hand. Whole frames go through a recording sink in place of the
// GL one, so the order and size of the draws can be checked as well. The vertex indices used in
// the tests depend on the order in which the builders emit their parts.
constexpr int W = 800, H = 600;

// Records what a frame hands over.
struct Recorder : NaviDrawSink {
    struct Draw {
        NaviPass pass;
        size_t vertices;
    };
    std::vector<Draw> glows;
    std::vector<std::vector<float>> readouts;
    void glow(NaviPass pass, std::vector<float>& v, const glm::mat4&) override {
        // Empty lists are left out, so a frame without dust records three draws.
        if (!v.empty()) glows.push_back({pass, v.size() / GLOW_VERTEX_FLOATS});
        // Emptied because the sink takes over the contents; otherwise vertices could be carried
        // into the next pass if the caller reuses the vector.
        v.clear();
    }
    // Copied, since the caller's vector may not outlive the frame.
    void readout(std::vector<float>& v, int, int) override { readouts.push_back(v); }
};

struct Vertex {
    glm::vec3 pos, color;
    float brightness;
};
// Position, colour and brightness lie in that order, seven floats a vertex. An incomplete group at
// the end is ignored.
std::vector<Vertex> vertices(const std::vector<float>& v) {
    std::vector<Vertex> out;
    for (size_t i = 0; i + GLOW_VERTEX_FLOATS <= v.size(); i += GLOW_VERTEX_FLOATS)
        out.push_back({{v[i], v[i + 1], v[i + 2]}, {v[i + 3], v[i + 4], v[i + 5]}, v[i + 6]});
    return out;
}

struct Rect {
    float x0, y0, x1, y1;
    float r, g, b, a;
};
// A corner takes six floats, x, y and then r, g, b, a, so corner 2 starts at float 12. The colour
// is read from corner 0 and stands for the whole rectangle.
std::vector<Rect> rects(const std::vector<float>& v) {
    std::vector<Rect> out;
    for (size_t i = 0; i + HUD_RECT_FLOATS <= v.size(); i += HUD_RECT_FLOATS) {
        // Corners 0 and 2 of hudRect are opposite.
        out.push_back({v[i], v[i + 1], v[i + 12], v[i + 13], v[i + 2], v[i + 3], v[i + 4], v[i + 5]});
    }
    return out;
}

// A camera at the origin looking down -z, and a guide 5 ahead of it.
struct NaviRender : ::testing::Test {
    Navi navi;
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1000.0f);
    void SetUp() override { navi.position = {0.0f, -0.8f, -5.0f}; }
    // A temporary renderer is enough: building the lists and handing them to a sink needs no
    // initGL.
    Recorder frame() {
        Recorder r;
        NaviRenderer(navi).renderTo(r, proj * view, view, proj, W, H);
        return r;
    }
};

TEST_F(NaviRender, AFrameHandsOverWingsBodyRaysAndSixVerticesAMoteInFourDrawsAndOneReadout) {
    // No dust, a single mote and many: the dust draw has to disappear when empty and stay one draw
    // however many motes there are.
    for (size_t motes : {0u, 1u, 37u}) {
        navi.dust.assign(motes, NaviDust{glm::vec3(0, 0, -5), glm::vec3(0), 0.8f, 1.0f, 0.0f, glm::vec3(1), 0.01f, true});
        navi.readoutTimer = 2.0f;
        navi.nameLabel = "Bob";
        const Recorder r = frame();
        std::vector<Recorder::Draw> expect;
        if (motes) expect.push_back({NaviPass::Dust, 6 * motes});
        // Two upper wings of 72 vertices and two lower ones of 66: 2 * 72 + 2 * 66 = 276.
        expect.push_back({NaviPass::Wings, 276});
        expect.push_back({NaviPass::Body, 1176});
        // Eight rays of one triangle each.
        expect.push_back({NaviPass::Rays, 24});
        ASSERT_EQ(r.glows.size(), expect.size()) << motes;
        for (size_t i = 0; i < expect.size(); ++i) {
            EXPECT_EQ(r.glows[i].pass, expect[i].pass);
            EXPECT_EQ(r.glows[i].vertices, expect[i].vertices) << motes << " draw " << i;
        }
        EXPECT_EQ(r.readouts.size(), 1u);
    }
    navi.readoutTimer = 0.0f;
    EXPECT_TRUE(frame().readouts.empty()) << "no readout once its timer ran out";
}

TEST_F(NaviRender, WingsLieFlatAtFlapZeroAndRiseSymmetricallyAtHalfARadian) {
    // The root lies off the origin, so a builder that forgot to add it would fail.
    const glm::vec3 P(1.0f, 2.0f, 3.0f), S(1, 0, 0), U(0, 1, 0), F(0, 0, 1);
    const NaviOutline outline = naviUpperWing();
    for (float theta : {0.0f, 0.5f}) {
        std::vector<float> plus, minus;
        pushNaviWing(plus, P, S, U, F, theta, outline, glm::vec3(1), glm::vec3(0.5f), 1.0f);
        // The wing turns about the forward axis F, so the mirrored side needs the opposite angle.
        // Turning -S by -theta gives -S * cos + U * sin, which rises with the first wing; with
        // +theta it would sink.
        pushNaviWing(minus, P, -S, U, F, -theta, outline, glm::vec3(1), glm::vec3(0.5f), 1.0f);
        const auto a = vertices(plus), b = vertices(minus);
        ASSERT_EQ(a.size(), 72u);
        ASSERT_EQ(b.size(), 72u);
        // The span axis turned by theta toward U, the up axis with it.
        const glm::vec3 span = S * std::cos(theta) + U * std::sin(theta);
        const glm::vec3 up = U * std::cos(theta) - S * std::sin(theta);
        // Membrane triangle j: root, point j, point j + 1.
        for (int j = 0; j + 1 < outline.count; ++j) {
            // An outline point is flat: x runs along the span and y along the up axis.
            const glm::vec2 o = outline.points[j];
            const glm::vec3 expect = P + o.x * span + o.y * up;
            const glm::vec3 got = a[static_cast<size_t>(6 * j + 1)].pos;
            EXPECT_NEAR(glm::length(got - expect), 0.0f, 1e-5f) << theta << " point " << j;
        }
        // Each outline segment has six vertices, after which come the veins.
        const size_t membrane = 6 * (outline.count - 1);
        for (size_t i = 0; i < a.size(); ++i) {
            // A vein's two base corners trade places in the mirror.
            size_t m = i;
            // Every third vertex of a vein is its tip and maps to itself; the other two swap. So
            // membrane + 0 is compared with membrane + 1 and the other way round, and membrane + 2
            // with membrane + 2.
            if (i >= membrane && (i - membrane) % 3 != 2) m = (i - membrane) % 3 == 0 ? i + 1 : i - 1;
            const glm::vec3 da = a[i].pos - P, db = b[m].pos - P;
            EXPECT_NEAR(da.x, -db.x, 1e-5f) << i;  // mirrored across the body
            EXPECT_NEAR(da.y, db.y, 1e-5f) << i;   // rising together
            EXPECT_NEAR(da.z, db.z, 1e-5f) << i;
            if (theta == 0.0f) {
                EXPECT_NEAR(da.z, 0.0f, 1e-6f) << "flat in the side-up plane";
            }
        }
    }
    // Flat wings: the tip of the span points straight along the side axis.
    std::vector<float> flat;
    pushNaviWing(flat, P, S, U, F, 0.0f, naviLowerWing(), glm::vec3(1), glm::vec3(0.5f), 1.0f);
    const auto v = vertices(flat);
    ASSERT_EQ(v.size(), 66u);
    // Normalising a vein of zero length would give NaN, which spreads to every corner built from
    // it.
    for (const Vertex& x : v)
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(std::isfinite(x.pos[k])) << "a vein at the root has no width";
}

TEST_F(NaviRender, WingColoursFadeOutwardAndVeinsFadeToTheirTips) {
    std::vector<float> out;
    // Pure red at the root and pure blue outside, so any mixture at either end shows in the
    // comparison.
    const glm::vec3 Ci(1.0f, 0.0f, 0.0f), Co(0.0f, 0.0f, 1.0f);
    pushNaviWing(out, glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 0.3f, naviLowerWing(),
                 Ci, Co, 0.5f);
    const auto v = vertices(out);
    EXPECT_EQ(v[0].color, Ci);  // the root
    EXPECT_EQ(v[0].brightness, 0.5f);
    // Index 50: segment 8 is the last of nine, and its third vertex is the outer end.
    const Vertex& lastPoint = v[6 * 8 + 2];  // point 9 of the last membrane triangle
    EXPECT_TRUE(glm::length(lastPoint.color - Co) < 1e-6f);
    EXPECT_NEAR(lastPoint.brightness, 0.5f * 0.55f, 1e-6f);
    // The veins start after nine segments of six vertices, at 54.
    const Vertex* vein = &v[54];
    // The factor 1.3 takes the blue above 1, so the builder must not clamp its colours.
    EXPECT_TRUE(glm::length(vein[0].color - Co * 1.3f) < 1e-6f);
    EXPECT_NEAR(vein[0].brightness, 0.275f, 1e-6f);
    // No brightness at the tip, so the vein fades out instead of ending in a hard edge.
    EXPECT_EQ(vein[2].brightness, 0.0f);
}

TEST_F(NaviRender, AnAlarmedGuidesBodyAndWingsDrawBrighter) {
    navi.pulsePhase = 0.0f;  // s = 1.14, or 1.49 alarmed
    std::vector<float> calmBody, alarmedBody, calmWings, alarmedWings;
    buildNaviBody(calmBody, navi);
    buildNaviWings(calmWings, navi);
    EXPECT_NEAR(naviScale(navi), 1.14f, 1e-6f);
    // Mood 2 adds 0.35 to the scale: 1.14 becomes 1.49.
    navi.mood = 2;
    EXPECT_NEAR(naviScale(navi), 1.49f, 1e-6f);
    buildNaviBody(alarmedBody, navi);
    buildNaviWings(alarmedWings, navi);
    const auto c = vertices(calmBody), a = vertices(alarmedBody);
    ASSERT_EQ(c.size(), 1176u);
    // 1.3 * 1.14 = 1.482 when calm, and 1.3 * 1.49 = 1.937 when alarmed.
    EXPECT_NEAR(c[0].brightness, 1.3f * 1.14f, 1e-5f);     // the white core
    EXPECT_NEAR(a[0].brightness, 1.3f * 1.49f, 1e-5f);
    // This sphere takes the scale with a factor of 1, so its brightness grows by the full 0.35.
    EXPECT_NEAR(a[600].brightness - c[600].brightness, 0.35f, 1e-5f);  // the small white sphere
    EXPECT_EQ(a[1000].brightness, 1.5f);                                 // the coloured halo keeps 1.5
    const auto cw = vertices(calmWings), aw = vertices(alarmedWings);
    // In the wings the scale multiplies the colour: alarmed is calm times 1.49 / 1.14, about
    // 1.307.
    for (size_t i = 0; i < cw.size(); ++i)
        EXPECT_TRUE(glm::length(aw[i].color - cw[i].color * (1.49f / 1.14f)) < 1e-4f) << i;
}

TEST_F(NaviRender, SpheresHaveTheirCountsAndDarkerPoles) {
    std::vector<float> v;
    NaviRenderer::pushSphere(v, glm::vec3(1, 2, 3), 0.5f, 4, 6, glm::vec3(1.0f, 0.5f, 0.0f), 2.0f);
    const auto s = vertices(v);
    // 4 rings of 6 cells, each cell two triangles: 4 * 6 * 6 = 144 vertices.
    ASSERT_EQ(s.size(), 4u * 6u * 6u);
    for (const Vertex& x : s) {
        EXPECT_NEAR(glm::length(x.pos - glm::vec3(1, 2, 3)), 0.5f, 1e-5f);
        EXPECT_EQ(x.brightness, 2.0f);
    }
    // The pole gets 0.85 of the colour, which shades the sphere although its brightness is the
    // same all over.
    EXPECT_NEAR(s[0].color.r, 0.85f, 1e-6f);  // the top pole
    v.clear();
    // Zero rings must yield an empty list, not a division by zero that leaves broken vertices.
    NaviRenderer::pushSphere(v, glm::vec3(0), 1.0f, 0, 6, glm::vec3(1), 1.0f);
    EXPECT_TRUE(v.empty());
}

TEST_F(NaviRender, DustBrightnessIsLifeSquaredAndItsColourWhiteMixedTowardTheTint) {
    const glm::vec3 tint(0.5f, 0.7f, 1.0f);
    const struct {
        float life, brightness;
    } cases[] = {{1.3f, 1.69f}, {1.0f, 1.0f}, {0.5f, 0.25f}};
    // With life 0.5 the mix is 0.6 white plus 0.4 tint, (0.8, 0.88, 1.0). With life 1.3 the white
    // share is -0.04, so the colour passes slightly beyond the tint, and the formula must not be
    // clamped.
    for (const auto& c : cases) {
        navi.dust = {NaviDust{glm::vec3(0, 0, -5), glm::vec3(0), c.life, 1.3f, 0.0f, tint, 0.02f, true}};
        std::vector<float> out;
        buildNaviDust(out, navi, view);
        const auto v = vertices(out);
        ASSERT_EQ(v.size(), 6u);
        EXPECT_NEAR(v[0].brightness, c.brightness, 1e-5f) << c.life;
        const glm::vec3 colour = glm::vec3(1.0f - 0.8f * c.life) + 0.8f * c.life * tint;
        EXPECT_TRUE(glm::length(v[0].color - colour) < 1e-5f) << c.life;
        // A square of half-extent 0.02 around the mote, facing the camera.
        EXPECT_TRUE(glm::length(v[0].pos - glm::vec3(-0.02f, -0.02f, -5.0f)) < 1e-5f);
    }
}

TEST_F(NaviRender, RaysStartAtTheCentreAndFadeToTheirTips) {
    std::vector<float> out;
    buildNaviRays(out, navi);
    const auto v = vertices(out);
    ASSERT_EQ(v.size(), 24u);
    // Compared with the drawn centre, which can differ from the guide's plain position.
    const glm::vec3 c = naviDrawnCentre(navi);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(glm::length(v[3 * i].pos - c) < 1e-6f);
        // The ripple gives each ray its own brightness: ray 0 has 1.2 and ray 1 has 1.2 + 0.35 *
        // sin(1.1), about 1.51.
        EXPECT_NEAR(v[3 * i].brightness, 1.2f + 0.35f * std::sin(1.1f * i), 1e-5f);
        EXPECT_EQ(v[3 * i + 1].brightness, 0.0f);
        // A ray ends in two corners, so its length is measured to the point midway between them.
        const float len = glm::length((v[3 * i + 1].pos + v[3 * i + 2].pos) * 0.5f - c);
        EXPECT_NEAR(len, 0.14f, 1e-4f);
    }
    EXPECT_EQ(v[0].color, glm::vec3(1.0f, 0.3f, 0.3f));
    EXPECT_EQ(v[3 * 5].color, glm::vec3(1.0f, 0.9f, 0.2f));
}

TEST_F(NaviRender, TheReadoutSitsAboveTheGuideAndFadesInItsLastSecond) {
    navi.nameLabel = "Bob";
    navi.levelLabel = "LV.7";
    navi.dispositionLabel = "FRIENDLY";
    navi.color = {0.2f, 1.0f, 0.3f};
    // Anchored at the screen centre: 0.8 above the guide's position.
    navi.position = {0.0f, -0.8f, -5.0f};
    navi.trickOffset = {1.0f, 1.0f, 0.0f};  // ignored by the anchor
    navi.readoutTimer = 1.0f;
    std::vector<float> out;
    ASSERT_TRUE(buildNaviReadout(out, navi, view, proj, W, H));
    const auto r = rects(out);
    // Eight cells at 11.5 less the last gap of 1.5, plus 20 of padding: 110.5 pixels.
    const float bw = 11.5f * 8 - 1.5f + 20.0f;  // FRIENDLY is the widest line
    EXPECT_NEAR(r[0].y0, H / 2.0f, 1e-3f);
    EXPECT_NEAR((r[0].x0 + r[0].x1) / 2.0f, W / 2.0f, 1e-3f);
    EXPECT_NEAR(r[0].x1 - r[0].x0, bw, 1e-3f);
    EXPECT_NEAR(r[0].y1 - r[0].y0, 65.0f, 1e-3f);
    // Opacity is the time left over 1.25 s, so 1.0 s gives 0.8, and the panel's own 0.7 becomes
    // 0.56.
    EXPECT_NEAR(r[0].a, 0.56f, 1e-6f);
    EXPECT_NEAR(r[0].g, 0.15f, 1e-6f);
    // Every character of the three lines draws something in its own cell.
    const float cx = W / 2.0f, top = H / 2.0f;
    // The expected layout, written out by hand. Heights count upward from the panel's lower edge,
    // so the name, at 40, is the top line. The level's 0.68 is 0.85 times the fade of 0.8.
    struct Line {
        const char* text;
        float y, cw, ch, advance, margin, alpha;
        glm::vec3 color;
    } lines[] = {{"Bob", top + 40, 14, 20, 16, 2, 0.8f, navi.color},
                 {"LV.7", top + 22, 10, 14, 11.5f, 1.5f, 0.68f, navi.color},
                 {"FRIENDLY", top + 6, 10, 14, 11.5f, 1.5f, 0.8f, {0.2f, 1.0f, 0.3f}}};
    // Starts at 1 for the background panel, which is rectangle 0 and belongs to no character.
    size_t counted = 1;
    for (const Line& l : lines) {
        const size_t n = std::strlen(l.text);
        // The gap after the last character doesn't count toward the width. For Bob that is 16 * 3
        // - 2 = 46 pixels, so the line starts 23 left of the centre.
        const float left = cx - (l.advance * n - l.margin) / 2.0f;
        for (size_t i = 0; i < n; ++i) {
            const float x0 = left + l.advance * i;
            size_t inCell = 0;
            for (size_t k = 1; k < r.size(); ++k) {
                const Rect& q = r[k];
                // The whole rectangle has to fit in the cell, with a little slack for rounding.
                // Cells don't overlap, so no rectangle is counted twice and the total below can
                // match exactly.
                if (q.x0 >= x0 - 1e-3f && q.x1 <= x0 + l.cw + 1e-3f && q.y0 >= l.y - 1e-3f && q.y1 <= l.y + l.ch + 1e-3f) {
                    ++inCell;
                    EXPECT_NEAR(q.a, l.alpha, 1e-5f) << l.text[i];
                    EXPECT_TRUE(glm::length(glm::vec3(q.r, q.g, q.b) - l.color) < 1e-5f) << l.text[i];
                }
            }
            EXPECT_GT(inCell, 0u) << l.text << " character " << i;
            if (l.text[i] == '7') {
                EXPECT_EQ(inCell, 3u) << "a seven-segment 7";
            }
            counted += inCell;
        }
    }
    EXPECT_EQ(counted, r.size()) << "nothing drawn outside the cells";

    // Past 1.25 s left the readout is fully opaque.
    out.clear();
    navi.readoutTimer = 3.0f;
    ASSERT_TRUE(buildNaviReadout(out, navi, view, proj, W, H));
    EXPECT_NEAR(rects(out)[0].a, 0.7f, 1e-6f);
}

TEST_F(NaviRender, AReadoutAnchoredBehindTheCameraDrawsNothing) {
    navi.nameLabel = "Bob";
    navi.readoutTimer = 2.0f;
    // With the camera looking down -z, z = 5 is behind it. Dividing by the negative w there would
    // mirror the anchor back onto the screen.
    navi.position = {0.0f, 0.0f, 5.0f};
    std::vector<float> out;
    EXPECT_FALSE(buildNaviReadout(out, navi, view, proj, W, H));
    EXPECT_TRUE(out.empty());
    // The frame has to respect the false result and not hand an empty readout to the sink.
    EXPECT_TRUE(frame().readouts.empty());
}

}  // namespace
