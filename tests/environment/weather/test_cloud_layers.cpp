/*
 * Checks how cloud layers are generated, meshed, judged stale and refreshed. buildCloudLayer turns
 * an input record into a cache of vertices, stamped with the scroll, cover and archetype it was
 * built for, and meshCloud merges exposed voxel faces into quads. Helpers here decode those quads
 * and compare them with the density grid. The last tests follow refreshCloudLayers, which rebuilds
 * a stale layer on the spot or hands it to a worker whose result a later refresh collects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "environment/weather/cloud_layers.h"
#include "environment/weather/cloud_worker.h"
#include "environment/weather/weather_system.h"

namespace {

// Player position and scroll are fixed and away from zero, so inputs differ by the five arguments
// alone. snowy keeps its default, and a test that wants snow sets it afterwards.
CloudLayerInput layerInput(int pass, int featured, float cover, bool stormy, float rain) {
    CloudLayerInput in;
    in.pass = pass;
    in.featuredArchetype = featured;
    in.cover = cover;
    in.stormy = stormy;
    in.rain = rain;
    in.playerPos = {10.0f, 70.0f, -20.0f};
    in.scrollX = 130.0f;
    in.scrollZ = 17.0f;
    return in;
}

TEST(CloudLayers, TheSameInputsGiveIdenticalVertexLists) {
    for (int featured : {0, 1, 3}) {
        CloudLayerCache a, b;
        const CloudLayerInput in = layerInput(1, featured, 0.7f, true, 0.0f);
        buildCloudLayer(in, a);
        buildCloudLayer(in, b);
        ASSERT_FALSE(a.vertices.empty()) << featured;
        EXPECT_EQ(a.vertices, b.vertices) << featured;
    }
}

TEST(CloudLayers, ARefusedLayerIsEmptiedWithOnlyDirtyCleared) {
    struct Case {
        const char* what;
        int pass, featured;
        bool stormy;
        float rain;
    };
    const Case cases[] = {
        {"no featured archetype", 1, -1, false, 0.0f},
        {"streaks in rain above 0.35", 0, 1, false, 0.36f},
        {"towers without a storm", 1, 3, false, 0.5f},
    };
    for (const Case& c : cases) {
        // The cache is filled with values a build would overwrite, so a refusal that touched more
        // than vertices and dirty would show.
        CloudLayerCache cache;
        cache.vertices = {1.0f, 2.0f, 3.0f, 1.0f};
        cache.anchorX = 5.0f;
        cache.anchorZ = 6.0f;
        cache.builtCover = 0.4f;
        cache.builtArchetype = 7;
        cache.dirty = true;
        buildCloudLayer(layerInput(c.pass, c.featured, 0.8f, c.stormy, c.rain), cache);
        EXPECT_TRUE(cache.vertices.empty()) << c.what;
        EXPECT_FALSE(cache.dirty) << c.what;
        // The old anchor, cover and archetype stay, and cloudLayerStale compares against these, so
        // a refusal does not pass for a build with the new input.
        EXPECT_EQ(cache.anchorX, 5.0f) << c.what;
        EXPECT_EQ(cache.anchorZ, 6.0f) << c.what;
        EXPECT_EQ(cache.builtCover, 0.4f) << c.what;
        EXPECT_EQ(cache.builtArchetype, 7) << c.what;
    }
}

TEST(CloudLayers, RainOfExactlyPoint35StillBuildsTheStreaks) {
    CloudLayerCache cache;
    const CloudLayerInput in = layerInput(0, 1, 0.5f, false, 0.35f);
    buildCloudLayer(in, cache);
    EXPECT_FALSE(cache.vertices.empty());
    EXPECT_EQ(cache.anchorX, in.scrollX);
    EXPECT_EQ(cache.anchorZ, in.scrollZ);
    EXPECT_EQ(cache.builtCover, 0.5f);
    EXPECT_EQ(cache.builtArchetype, 1);  // the featured archetype, on both layers
    // Streaks, not stormy, not snowy: grey 0.99, blue +0.02, alpha 0.52 x 0.85.
    EXPECT_FLOAT_EQ(cache.grey, 0.99f);
    EXPECT_FLOAT_EQ(cache.blueBoost, 0.02f);
    EXPECT_FLOAT_EQ(cache.alpha, 0.442f);
}

TEST(CloudLayers, StormAndSnowTintTheLayer) {
    CloudLayerCache cache;
    // The storm flag is needed, since archetype 3 is refused on layer 1 without it. The tints
    // multiply: grey 0.68 x 0.72 is 0.4896 and alpha 0.95 x 0.92 is 0.874.
    CloudLayerInput in = layerInput(1, 3, 1.0f, true, 0.9f);
    in.snowy = true;
    buildCloudLayer(in, cache);
    EXPECT_FLOAT_EQ(cache.grey, 0.68f * 0.72f);
    EXPECT_FLOAT_EQ(cache.blueBoost, 0.07f);
    EXPECT_FLOAT_EQ(cache.alpha, 0.95f * 0.92f);
}

TEST(CloudLayers, SpawnChanceAtFullCover) {
    // 1.2 x cover x coverage for heaps, sheets and towers; streaks fixed.
    const float expected[4] = {0.72f, 0.6f, 0.32f, 0.66f};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(cloudSpawnChance(k, 1.0f), expected[k], 1e-6f) << k;
    EXPECT_NEAR(cloudSpawnChance(0, 0.5f), 0.36f, 1e-6f);
    EXPECT_NEAR(cloudSpawnChance(2, 0.3f), 0.32f, 1e-6f);
}

TEST(CloudLayers, VoxelEdgeGrowsFrom80To180Units) {
    struct Case {
        float d, factor;
    };
    // The factor is 1 up to distance 80 and 2.5 from 180 on. At 130, halfway between, it is 1.75,
    // the mean of the two.
    const Case cases[] = {{0.0f, 1.0f}, {80.0f, 1.0f}, {130.0f, 1.75f}, {180.0f, 2.5f}, {400.0f, 2.5f}};
    for (const Case& c : cases)
        for (float v : {2.0f, 2.5f, 4.0f}) EXPECT_NEAR(cloudVoxelEdge(v, c.d), c.factor * v, 1e-4f) << c.d;
}

TEST(CloudLayers, GridRunsFrom4x3x4To21x15x21Samples) {
    struct Case {
        float rx, ry, rz, v;
        glm::ivec3 cells;
    };
    // The results count cells, and a grid has one sample more per axis: {3, 2, 3} cells are 4 x 3
    // x 4 samples. In the last case 120 / 2 asks for 60 cells and is cut to 20, 14 and 20.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 5.0f, {3, 2, 3}},        // tiny: the least samples
        {20.0f, 11.0f, 16.0f, 2.5f, {16, 9, 13}},   // 40/2.5, ceil(8.8), 32/2.5 rounded up
        {60.0f, 60.0f, 60.0f, 2.0f, {20, 14, 20}},  // clamped: the most samples
    };
    for (const Case& c : cases) EXPECT_EQ(cloudGridCells(c.rx, c.ry, c.rz, c.v), c.cells);
}

// A cloud placed by hand: the nearest heap near the origin of drift space.
CloudShape nearCloud(int k) {
    // Tries cells 0 to 63 of one row until placeCloud accepts one. The voxel edge and grid size
    // are then set by hand from the archetype's base size, because densities and meshing need
    // them.
    CloudShape s;
    for (int cell = 0; cell < 64; ++cell)
        if (placeCloud(k, cell, 0, 1.0f, 0.0f, 0.0f, s)) break;
    s.v = CLOUD_ARCHETYPES[k].voxelSize;
    const glm::ivec3 g = cloudGridCells(s.rx, s.ry, s.rz, s.v);
    s.nx = g.x;
    s.ny = g.y;
    s.nz = g.z;
    return s;
}

// One quad read back from the vertex list: its bounding box, and axis -1 if it is not flat across
// any axis.
struct Quad {
    int axis;       // the axis the quad is flat across
    float plane;
    float lo[3], hi[3];
    float bright;
};

// Cuts the list into groups of 24 floats, six vertices of x, y, z and brightness, and takes the
// bounding box of each group, so the order of corners does not matter. The six brightness values
// must agree, since a quad faces one way.
std::vector<Quad> quadsOf(const std::vector<float>& v) {
    std::vector<Quad> out;
    for (size_t q = 0; q + 24 <= v.size(); q += 24) {
        Quad d{};
        for (int a = 0; a < 3; ++a) {
            d.lo[a] = d.hi[a] = v[q + a];
            for (int n = 1; n < 6; ++n) {
                d.lo[a] = std::min(d.lo[a], v[q + 4 * n + a]);
                d.hi[a] = std::max(d.hi[a], v[q + 4 * n + a]);
            }
        }
        d.axis = -1;
        for (int a = 0; a < 3; ++a)
            if (d.lo[a] == d.hi[a]) d.axis = a;
        d.plane = d.lo[d.axis < 0 ? 0 : d.axis];
        d.bright = v[q + 3];
        for (int n = 1; n < 6; ++n) EXPECT_EQ(v[q + 4 * n + 3], d.bright);
        out.push_back(d);
    }
    return out;
}

// Tells whether the voxel around a point is solid. A sample owns a cube of edge v centred on it,
// so the offset from the low corner is divided by v and rounded: 0.4 v belongs to sample 0, 0.6 v
// to sample 1. Points outside the grid count as open air. The index runs x first, then z, then y.
bool solidAt(const CloudShape& c, const std::vector<float>& dens, const glm::vec3& p) {
    const float base[3] = {c.centre.x - c.rx, c.centre.y - c.ry, c.centre.z - c.rz};
    const int N[3] = {c.nx + 1, c.ny + 1, c.nz + 1};
    int s[3];
    for (int a = 0; a < 3; ++a) {
        s[a] = static_cast<int>(std::lround((p[a] - base[a]) / c.v));
        if (s[a] < 0 || s[a] >= N[a]) return false;
    }
    return dens[static_cast<size_t>(s[0] + N[0] * (s[2] + N[2] * s[1]))] >= CLOUD_SOLID;
}

TEST(CloudLayers, EveryQuadIsAxisAlignedWithTheBrightnessOfItsDirection) {
    for (int k = 0; k < 4; ++k) {
        const CloudShape c = nearCloud(k);
        const std::vector<float> dens = cloudDensities(c);
        std::vector<float> verts;
        meshCloud(c, dens, verts);
        ASSERT_EQ(verts.size() % 24, 0u);
        const std::vector<Quad> quads = quadsOf(verts);
        ASSERT_FALSE(quads.empty()) << k;
        for (const Quad& q : quads) {
            ASSERT_GE(q.axis, 0) << "quad not flat across an axis";
            // Brightness by direction: +y 1.0, -y 0.55, z 0.8, x 0.7.
            const float expected = q.axis == 0 ? 0.7f : q.axis == 2 ? 0.8f : -1.0f;
            if (q.axis != 1) EXPECT_EQ(q.bright, expected);
            // The solid voxel lies behind the face, open air (or the grid's
            // edge) in front of it.
            glm::vec3 centre((q.lo[0] + q.hi[0]) / 2, (q.lo[1] + q.hi[1]) / 2, (q.lo[2] + q.hi[2]) / 2);
            // A small corner cell of the quad, so merged quads are probed too.
            for (int a = 0; a < 3; ++a)
                if (a != q.axis) centre[a] = q.lo[a] + 0.02f + c.v / 2;
            // Distance from the face back to the centre of its voxel; side faces are taken to sit
            // 0.02 farther out than top and bottom ones. The second probe goes c.v - inset
            // forward, so the two points lie one voxel apart: with v = 2, 1.02 back and 0.98
            // forward on a side face.
            const float inset = q.axis == 1 ? c.v / 2 : c.v / 2 + 0.02f;
            glm::vec3 n(0.0f);
            if (q.axis == 1) {
                ASSERT_TRUE(q.bright == 1.0f || q.bright == 0.55f) << q.bright;
                n[1] = q.bright == 1.0f ? 1.0f : -1.0f;
            } else {
                glm::vec3 e(0.0f);
                e[q.axis] = 1.0f;
                // x and z faces have one brightness for both directions, so the solid side is
                // found by probing, and the normal points away from it.
                n = solidAt(c, dens, centre - e * inset) ? e : -e;
            }
            EXPECT_TRUE(solidAt(c, dens, centre - n * inset)) << k;
            EXPECT_FALSE(solidAt(c, dens, centre + n * (c.v - inset))) << k;
        }
    }
}

// Counts exposed voxel sides straight from the densities, without meshCloud, as the reference for
// its output. Neighbours outside the grid count as air, so sides on the grid's border are
// included.
int exposedFaces(const CloudShape& c, const std::vector<float>& dens) {
    const int N[3] = {c.nx + 1, c.ny + 1, c.nz + 1};
    auto solid = [&](int i, int j, int k) {
        if (i < 0 || j < 0 || k < 0 || i >= N[0] || j >= N[1] || k >= N[2]) return false;
        return dens[static_cast<size_t>(i + N[0] * (k + N[2] * j))] >= CLOUD_SOLID;
    };
    int faces = 0;
    for (int j = 0; j < N[1]; ++j)
        for (int k = 0; k < N[2]; ++k)
            for (int i = 0; i < N[0]; ++i) {
                if (!solid(i, j, k)) continue;
                faces += !solid(i + 1, j, k) + !solid(i - 1, j, k) + !solid(i, j + 1, k) + !solid(i, j - 1, k) +
                         !solid(i, j, k + 1) + !solid(i, j, k - 1);
            }
    return faces;
}

// Quads reach 0.02 past their voxels at each end, so 0.04 comes off both side lengths. A quad
// merged from two faces at v = 2 measures 2.04 x 4.04 and counts as 8.
double areaLessOverlaps(const std::vector<Quad>& quads) {
    double area = 0.0;
    for (const Quad& q : quads) {
        double sides = 1.0;
        for (int a = 0; a < 3; ++a)
            if (a != q.axis) sides *= static_cast<double>(q.hi[a] - q.lo[a]) - 0.04;
        area += sides;
    }
    return area;
}

TEST(CloudLayers, OneCloudIsWatertight) {
    for (int k = 0; k < 4; ++k) {
        const CloudShape c = nearCloud(k);
        const std::vector<float> dens = cloudDensities(c);
        std::vector<float> verts;
        meshCloud(c, dens, verts);
        const int faces = exposedFaces(c, dens);
        ASSERT_GT(faces, 0) << k;
        // An exposed face has an area of v squared. A missing face lowers the sum and a doubled
        // one raises it, however the faces were merged.
        const double expected = faces * static_cast<double>(c.v) * c.v;
        EXPECT_NEAR(areaLessOverlaps(quadsOf(verts)), expected, expected * 1e-4) << k;
        // Merging pays: fewer quads than faces.
        EXPECT_LT(verts.size() / 24, static_cast<size_t>(faces)) << k;
    }
}

TEST(CloudLayers, GreedyMergeOfHandMadeGrids) {
    CloudShape c;
    c.centre = {0.0f, 200.0f, 0.0f};
    c.rx = c.ry = c.rz = 4.0f;
    c.v = 2.0f;
    c.nx = 3;
    c.ny = 2;
    c.nz = 3;  // 4 x 3 x 4 samples
    struct Case {
        const char* what;
        std::vector<int> solid;  // sample indices, x fastest, then z, then y
        size_t quads;
        int faces;
    };
    std::vector<int> all;
    for (int n = 0; n < 48; ++n) all.push_back(n);
    // Two voxels along x have 12 sides less the 2 where they touch, so 10 faces, yet merge into a
    // box of 6 quads. Sample 5 is x 1, z 1 in rows of 4; it shares only an edge with sample 0, so
    // nothing merges and 12 faces stay 12 quads.
    const Case cases[] = {
        {"every sample solid: the box's six sides, one quad each, boundary faces included", all, 6, 2 * (16 + 12 + 12)},
        {"one voxel in a corner", {0}, 6, 6},
        {"two voxels side by side along x", {0, 1}, 6, 10},
        {"two voxels diagonal in the x-z plane", {0, 5}, 12, 12},
    };
    for (const Case& cs : cases) {
        std::vector<float> dens(48, 0.0f);
        for (int n : cs.solid) dens[static_cast<size_t>(n)] = 1.0f;
        std::vector<float> verts;
        meshCloud(c, dens, verts);
        EXPECT_EQ(verts.size() / 24, cs.quads) << cs.what;
        EXPECT_EQ(exposedFaces(c, dens), cs.faces) << cs.what;
        EXPECT_NEAR(areaLessOverlaps(quadsOf(verts)), cs.faces * 4.0, 1e-3) << cs.what;
    }
}

// The layer's float limit is soft: the total may pass it, but by no more than one cloud. The test
// therefore works out the largest single cloud that could be placed around the player.
TEST(CloudLayers, AFullLayerStopsNearTheBufferSize) {
    for (int featured : {0, 1, 3}) {
        CloudLayerInput in = layerInput(1, featured, 1.0f, true, 0.9f);
        CloudLayerCache cache;
        buildCloudLayer(in, cache);
        // The largest single cloud of this archetype bounds the overshoot.
        size_t biggest = 0;
        const float c = CLOUD_ARCHETYPES[featured].cellSize;
        const int n = static_cast<int>(600.0f / c);
        for (int i = -n - 1; i <= n + 1; ++i)
            for (int j = -n - 1; j <= n + 1; ++j) {
                CloudShape s;
                // The search centres on the player's cell in drift space, position less scroll:
                // (10 - 130) / c and (-20 - 17) / c. Both are negative, so floor is needed; a
                // plain cast would round towards zero.
                if (!placeCloud(featured, j + static_cast<int>(std::floor((in.playerPos.x - in.scrollX) / c)),
                                i + static_cast<int>(std::floor((in.playerPos.z - in.scrollZ) / c)),
                                cloudSpawnChance(featured, 1.0f), in.scrollX, in.scrollZ, s))
                    continue;
                s.v = CLOUD_ARCHETYPES[featured].voxelSize;
                const glm::ivec3 g = cloudGridCells(s.rx, s.ry, s.rz, s.v);
                s.nx = g.x;
                s.ny = g.y;
                s.nz = g.z;
                std::vector<float> one;
                meshCloud(s, cloudDensities(s), one);
                biggest = std::max(biggest, one.size());
            }
        EXPECT_LE(cache.vertices.size(), CLOUD_LAYER_SOFT_FLOATS + biggest) << featured;
    }
}

TEST(CloudLayers, AnOversizedLayerIsNotDrawn) {
    CloudLayerCache c;
    c.vertices.assign(CLOUD_BUFFER_FLOATS, 0.0f);
    EXPECT_TRUE(cloudLayerDrawn(c, 0, 0.0f, false));
    c.vertices.resize(CLOUD_BUFFER_FLOATS + 4);
    EXPECT_FALSE(cloudLayerDrawn(c, 0, 0.0f, false));
}

TEST(CloudLayers, WhichLayersAreDrawn) {
    CloudLayerCache c;
    c.vertices.assign(24, 0.0f);
    struct Case {
        int archetype;
        float rain;
        bool stormy, drawn;
    };
    // The draw rules match the build rules: streaks stop above rain 0.35, and towers need a storm
    // however hard it rains.
    const Case cases[] = {
        {-1, 0.0f, false, false}, {2, 0.35f, false, true}, {2, 0.36f, false, false},
        {3, 0.9f, false, false},  {3, 0.2f, true, true},   {0, 1.0f, true, true},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(cloudLayerDrawn(c, cs.archetype, cs.rain, cs.stormy), cs.drawn) << cs.archetype << " " << cs.rain;
    EXPECT_FALSE(cloudLayerDrawn(CloudLayerCache{}, 0, 0.0f, false));
}

TEST(CloudLayers, CoverAndStorm) {
    EXPECT_NEAR(cloudCover(0.0f, 0.0f), 0.3f, 1e-6f);
    EXPECT_NEAR(cloudCover(0.6f, 0.0002f), 0.63f, 1e-6f);  // fog must exceed 0.0002
    EXPECT_NEAR(cloudCover(0.6f, 0.00045f), 0.98f, 1e-6f);
    EXPECT_NEAR(cloudCover(1.0f, 0.0008f), 1.0f, 1e-6f);   // capped
    EXPECT_TRUE(cloudStormy(WT_STORMY, 0.0f));
    EXPECT_TRUE(cloudStormy(WT_RAINY, 0.71f));
    EXPECT_FALSE(cloudStormy(WT_RAINY, 0.7f));
}

TEST(CloudLayers, StalenessTable) {
    CloudLayerCache c;
    c.anchorX = 100.0f;
    c.anchorZ = -20.0f;
    c.builtCover = 0.5f;
    c.builtArchetype = 1;
    struct Case {
        const char* what;
        float scrollX, scrollZ, cover;
        int featured;
        bool stale;
    };
    // Drift is judged per axis and in both directions: from -20 to -68.01 is 48.01. The cover rows
    // sit around 0.05: 0.551 is 0.051 off and stale, 0.451 is 0.049 off and not.
    const Case cases[] = {
        {"unchanged", 100.0f, -20.0f, 0.5f, 1, false},
        {"x drift 48.01", 148.01f, -20.0f, 0.5f, 1, true},
        {"x drift 47.99", 147.99f, -20.0f, 0.5f, 1, false},
        {"z drift 48.01 back", 100.0f, -68.01f, 0.5f, 1, true},
        {"cover +0.051", 100.0f, -20.0f, 0.551f, 1, true},
        {"cover -0.049", 100.0f, -20.0f, 0.451f, 1, false},
        {"new featured archetype", 100.0f, -20.0f, 0.5f, 3, true},
        {"featured archetype gone", 100.0f, -20.0f, 0.5f, -1, true},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(cloudLayerStale(c, cs.scrollX, cs.scrollZ, cs.cover, cs.featured), cs.stale) << cs.what;
}

// Starts with both layers built. The budget is large enough that refreshCloudLayers builds on the
// calling thread, and the refresh in SetUp brings cloudLayerBuilds to 2, the base for the counts
// in the tests.
struct CloudRefresh : ::testing::Test {
    WeatherSystem ws;
    void SetUp() override {
        ws.cloudBudgetMs = 1e9f;  // always here, on this thread
        ws.playerPos = {0.0f, 80.0f, 0.0f};
        ws.featuredArchetype = 1;
        ws.refreshCloudLayers(0.5f, false, false);
    }
};

TEST_F(CloudRefresh, ANewFeaturedArchetypeRebuildsBothLayers) {
    EXPECT_EQ(ws.cloudLayerBuilds, 2);
    ws.refreshCloudLayers(0.5f, false, false);
    EXPECT_EQ(ws.cloudLayerBuilds, 2) << "nothing stale, nothing rebuilt";
    ws.featuredArchetype = 0;
    ws.refreshCloudLayers(0.5f, false, false);
    EXPECT_EQ(ws.cloudLayerBuilds, 4);
    EXPECT_EQ(ws.cloudCaches[0].builtArchetype, 0);
    EXPECT_EQ(ws.cloudCaches[1].builtArchetype, 0);
}

TEST_F(CloudRefresh, DriftAndCoverRebuildOnlyPastTheirThresholds) {
    ws.cloudScrollX += 47.99f;
    ws.refreshCloudLayers(0.5f, false, false);
    EXPECT_EQ(ws.cloudLayerBuilds, 2);
    // Drift adds up from the last build: 47.99 + 0.03 = 48.02 passes the limit although this step
    // is small. The rebuild moves the anchor, so the next one comes from cover alone.
    ws.cloudScrollX += 0.03f;
    ws.refreshCloudLayers(0.5f, false, false);
    EXPECT_EQ(ws.cloudLayerBuilds, 4);
    ws.refreshCloudLayers(0.551f, false, false);
    EXPECT_EQ(ws.cloudLayerBuilds, 6);
}

TEST_F(CloudRefresh, WithoutAFeaturedArchetypeTheEmptyLayerIsRetriedEveryFrame) {
    ws.featuredArchetype = -1;
    ws.refreshCloudLayers(0.5f, false, false);  // both stale: the archetype changed
    // Layer 0 builds its streaks and records -1, so it is fresh again. Layer 1 is refused and
    // keeps its old archetype 1, which still differs from -1, so both later refreshes try it
    // again.
    const int after = ws.cloudLayerBuilds;
    ws.refreshCloudLayers(0.5f, false, false);
    ws.refreshCloudLayers(0.5f, false, false);
    EXPECT_EQ(ws.cloudLayerBuilds, after + 2) << "layer 1 keeps failing its test; layer 0 stays built";
    EXPECT_TRUE(ws.cloudCaches[1].vertices.empty());
    EXPECT_FALSE(ws.cloudCaches[0].vertices.empty());
}

TEST(CloudWorker, TheSwappedLayerIsWhatASynchronousBuildGives) {
    const CloudLayerInput in = layerInput(1, 0, 0.9f, false, 0.2f);
    CloudLayerCache direct;
    buildCloudLayer(in, direct);
    CloudLayerWorker worker;
    ASSERT_TRUE(worker.start(in));
    // This must fail even if the thread is already done, or the result would depend on timing.
    EXPECT_FALSE(worker.start(in)) << "one build at a time";
    worker.wait();
    CloudLayerCache swapped;
    swapped.vertices = {9.0f};
    float ms = -1.0f;
    ASSERT_TRUE(worker.collect(swapped, &ms));
    EXPECT_GE(ms, 0.0f);
    EXPECT_FALSE(worker.busy());
    EXPECT_EQ(swapped.vertices, direct.vertices);
    EXPECT_EQ(swapped.anchorX, direct.anchorX);
    EXPECT_EQ(swapped.builtCover, direct.builtCover);
    EXPECT_FALSE(swapped.dirty);
}

TEST(CloudWorker, ASlowLayerKeepsDrawingWhileTheWorkerBuilds) {
    WeatherSystem ws;
    ws.playerPos = {0.0f, 80.0f, 0.0f};
    ws.featuredArchetype = 0;
    // A fresh layer has no build time yet and counts as slow.
    ws.refreshCloudLayers(0.6f, false, false);
    EXPECT_EQ(ws.cloudWorkerBuilds, 2);
    EXPECT_TRUE(ws.cloudCaches[1].vertices.empty()) << "nothing to draw until the worker is done";
    // wait lets the build finish but leaves the caches alone; the next refresh collects the
    // result.
    cloudWorker(0).wait();
    cloudWorker(1).wait();
    ws.refreshCloudLayers(0.6f, false, false);
    const std::vector<float> first = ws.cloudCaches[1].vertices;
    ASSERT_FALSE(first.empty());
    // No build time is below -1, so both layers go to the workers, and a scroll of 60 is well past
    // the drift that makes them stale.
    ws.cloudBudgetMs = -1.0f;  // every layer counts as slow now
    ws.cloudScrollX += 60.0f;
    ws.refreshCloudLayers(0.6f, false, false);
    EXPECT_EQ(ws.cloudWorkerBuilds, 4);
    EXPECT_EQ(ws.cloudCaches[1].vertices, first) << "the stale layer stays until the new one is ready";
    EXPECT_TRUE(ws.cloudCaches[1].dirty);
    cloudWorker(0).wait();
    cloudWorker(1).wait();
    ws.refreshCloudLayers(0.6f, false, false);
    EXPECT_FALSE(ws.cloudCaches[1].dirty);
    EXPECT_EQ(ws.cloudCaches[1].anchorX, ws.cloudScrollX);
    CloudLayerCache direct;
    buildCloudLayer(ws.cloudInput(1, 0.6f, false, false), direct);
    EXPECT_EQ(ws.cloudCaches[1].vertices, direct.vertices);
}

}  // namespace
