#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/graphics_settings.h"
#include "render/render_params.h"

TEST(RenderParams, SeasonTints) {
    struct Row {
        int season;
        glm::vec3 tint;
    };
    const Row rows[] = {{0, {1.02f, 1.05f, 0.97f}}, {1, {1.05f, 1.02f, 0.90f}}, {2, {1.08f, 0.95f, 0.80f}},
                        {3, {0.88f, 0.90f, 1.05f}}, {7, {0.88f, 0.90f, 1.05f}}, {-1, {0.88f, 0.90f, 1.05f}}};
    for (const Row& r : rows) EXPECT_EQ(seasonTint(r.season), r.tint) << r.season;
}

TEST(RenderParams, SeasonComesFromTheCalendarHook) {
    EXPECT_EQ(currentSeason(), 0);
    g_seasonSource = [] { return 2; };
    EXPECT_EQ(currentSeason(), 2);
    g_seasonSource = springSeason;
}

// The edge veil must leave the far-distance ring visible, and keep the world
// visible at small render distances (it starts 16 blocks out at the least).
TEST(RenderParams, VeilRadiusLeavesTheWorldVisible) {
    struct Row {
        int rd;
        bool lod;
        float radius;
    };
    const Row rows[] = {
        {16, false, 224.0f}, {16, true, 288.0f},  // far meshes reach rd + 5 chunks
        {8, true, 160.0f},   {4, false, 32.0f},   // the LOW preset: veil 32..64 blocks, the edge of the world
        {3, false, 16.0f},   {2, false, 16.0f},  {1, false, 16.0f},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(veilRadius(r.rd, r.lod), r.radius) << r.rd << " " << r.lod;
    // Every far mesh chunk centre (at most rd + 4 chunks out) is reached before the veil is complete.
    for (int rd = 2; rd <= 32; ++rd) EXPECT_GE(veilRadius(rd, true) + 32.0f, 16.0f * (rd + 4)) << rd;
}

TEST(RenderParams, FogFromTheRenderDistance) {
    const int savedRd = g_renderDist;
    const float savedStart = g_fogStartFrac, savedEnd = g_fogEndFrac;
    g_renderDist = 10;
    g_fogStartFrac = 0.6f;
    g_fogEndFrac = 1.0f;
    FogParams f = fogParams();
    EXPECT_FLOAT_EQ(f.start, 96.0f);
    EXPECT_FLOAT_EQ(f.end, 160.0f);
    EXPECT_FLOAT_EQ(f.density, 1.5f / 64.0f);
    g_fogStartFrac = g_fogEndFrac = 0.8f;  // no gap: density stays finite
    f = fogParams();
    EXPECT_FLOAT_EQ(f.density, 1.5f);
    g_renderDist = savedRd;
    g_fogStartFrac = savedStart;
    g_fogEndFrac = savedEnd;
}

TEST(RenderParams, ViewForwardAndWaterPlane) {
    const glm::vec3 eye(3, 70, -5), dir = glm::normalize(glm::vec3(1, -0.5f, 2));
    const glm::vec3 f = viewForward(glm::lookAt(eye, eye + dir, glm::vec3(0, 1, 0)));
    EXPECT_NEAR(glm::length(f - dir), 0.0f, 1e-5f);
    WorldConfig c;
    c.waterLevel = 96;
    EXPECT_FLOAT_EQ(waterPlaneY(c), 96.9f);
}
