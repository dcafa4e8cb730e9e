// Grass clumps and fire flames: which columns carry records, what the records
// hold, and when they are rebuilt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "effects_scene.h"
#include "render/world_renderer.h"
#include "world/decor_instances.h"

namespace {

struct Rec {
    float x, y, z, jx, jz, scale, rot, last;
};
std::vector<Rec> records(const std::vector<float>& f) {
    std::vector<Rec> out(f.size() / DECOR_RECORD_FLOATS);
    std::memcpy(out.data(), f.data(), out.size() * sizeof(Rec));
    return out;
}

// A flat field of one surface kind at y = 60 over the chunks cx0..cx1, cz0..cz1, all meshed.
void field(World& w, int cx0, int cx1, int cz0, int cz1, BlockType top) {
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cz = cz0; cz <= cz1; ++cz) {
            Chunk* c = addChunk(w, cx, cz);
            for (int lx = 0; lx < 16; ++lx)
                for (int lz = 0; lz < 16; ++lz) {
                    c->set(cellIndex(lx, 59, lz), B_DIRT);
                    c->set(cellIndex(lx, 60, lz), top);
                }
            c->hasMesh.store(true);
        }
}

}  // namespace

TEST(GrassClumps, DensityByDistance) {
    const float r2 = 80.0f * 80.0f;
    struct Case {
        float d2;
        uint32_t h;
        int clumps;
    } cases[] = {
        {0.0f, 1, 2},          {0.2209f * r2, 1, 2}, {0.2210f * r2, 0, 1}, {0.2210f * r2, 1, 0},
        {0.5476f * r2, 2, 1},  {0.5477f * r2, 8, 1}, {0.5477f * r2, 2, 0}, {r2, 16, 1},
        {r2 + 0.01f, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(clumpsForColumn(c.d2, r2, c.h), c.clumps) << c.d2 / r2 << " h " << c.h;
}

// On a wide grass field the rings carry two clumps a column, then about one
// in two columns, then about one in eight.
TEST(GrassClumps, RingsOfAFieldAndTheBufferLimit) {
    World w(WorldThreads::None);
    field(w, -6, 6, -6, 6, B_GRASS);
    const glm::vec3 cam(3.3f, 62.0f, -4.7f);
    std::vector<float> f;
    std::vector<DecorRange> ranges;
    buildGrassInstances(w, cam, 80.0f, f, &ranges);
    // One range per chunk with clumps, back to back, each record inside its box.
    int next = 0;
    for (const DecorRange& r : ranges) {
        EXPECT_EQ(r.first, next);
        for (int i = r.first; i < r.first + r.count; ++i) {
            const float* p = &f[i * DECOR_RECORD_FLOATS];
            EXPECT_TRUE(p[0] >= r.lo.x && p[0] + 1.0f <= r.hi.x && p[2] >= r.lo.z && p[2] + 1.0f <= r.hi.z);
            EXPECT_TRUE(p[1] >= r.lo.y && p[1] + 1.2f <= r.hi.y);
        }
        next += r.count;
    }
    EXPECT_EQ(static_cast<size_t>(next) * DECOR_RECORD_FLOATS, f.size());
    EXPECT_GT(ranges.size(), 60u);
    std::map<std::pair<int, int>, int> perColumn;
    for (const Rec& r : records(f)) {
        EXPECT_EQ(r.y, 61.0f);
        EXPECT_GE(r.last, -1.0f);
        EXPECT_LE(r.last, 1.0f);
        EXPECT_GE(r.scale, 0.55f);
        EXPECT_LE(r.scale, 1.1f);
        perColumn[{static_cast<int>(r.x), static_cast<int>(r.z)}]++;
    }
    int ring[3] = {0, 0, 0}, carried[3] = {0, 0, 0};
    for (int x = -96; x < 112; ++x)
        for (int z = -96; z < 112; ++z) {
            const float dx = x + 0.5f - cam.x, dz = z + 0.5f - cam.z, d = std::sqrt(dx * dx + dz * dz) / 80.0f;
            const auto it = perColumn.find({x, z});
            const int n = it == perColumn.end() ? 0 : it->second;
            if (d > 1.0f) {
                EXPECT_EQ(n, 0) << x << "," << z;
                continue;
            }
            const int k = d <= 0.47f ? 0 : (d <= 0.74f ? 1 : 2);
            if (k == 0) EXPECT_EQ(n, 2) << x << "," << z;
            else EXPECT_LE(n, 1);
            ++ring[k];
            carried[k] += n > 0;
        }
    EXPECT_NEAR(carried[1] / double(ring[1]), 0.5, 0.05);
    EXPECT_NEAR(carried[2] / double(ring[2]), 0.125, 0.03);

    // A larger radius would need more records than the buffer holds.
    buildGrassInstances(w, cam, 400.0f, f);
    EXPECT_EQ(f.size(), size_t(GRASS_MAX_RECORDS) * DECOR_RECORD_FLOATS);
}

TEST(GrassClumps, SurfaceRules) {
    World w(WorldThreads::None);
    field(w, -1, 0, -1, 0, B_STONE);
    poke(w, 2, 60, 2, B_GRASS);                          // grass under air
    poke(w, 4, 60, 2, B_GRASS), poke(w, 4, 61, 2, B_WATER);  // under water
    poke(w, -5, 60, -7, B_JUNGLE_GRASS);                 // negative chunk
    poke(w, 6, 255, 6, B_TUNDRA_GRASS);                  // the top of the world
    poke(w, 8, 60, 8, B_OAK_PLANKS);
    // Sand columns: dry clumps only where the column hash allows.
    int dryAllowed = 0;
    for (int x = -16; x < 0; ++x) {
        poke(w, x, 60, 10, B_SAND);
        dryAllowed += (decorColumnHash(x, 10) & 15u) > 9u;
    }
    std::vector<float> f;
    buildGrassInstances(w, glm::vec3(0.0f, 62.0f, 0.0f), 80.0f, f);
    std::map<std::tuple<int, int, int>, int> at;
    int dry = 0;
    for (const Rec& r : records(f)) {
        at[{int(r.x), int(r.y), int(r.z)}]++;
        if (r.last >= 9.0f) {
            EXPECT_LE(r.last, 11.0f);
            EXPECT_EQ(r.z, 10.0f);
            ++dry;
        }
    }
    EXPECT_EQ((at[{2, 61, 2}]), 2);
    EXPECT_EQ((at[{4, 61, 2}]), 0);
    EXPECT_EQ((at[{-5, 61, -7}]), 2);
    EXPECT_EQ((at[{6, 256, 6}]), 2);
    EXPECT_EQ((at[{8, 61, 8}]), 0);
    EXPECT_EQ(dry, 2 * dryAllowed);
    EXPECT_GT(dryAllowed, 0);
    EXPECT_EQ(f.size() / DECOR_RECORD_FLOATS, size_t(6 + 2 * dryAllowed));
}

TEST(GrassClumps, RebuildTriggers) {
    World w(WorldThreads::None);
    WorldRenderer wr;
    field(w, 0, 0, 0, 0, B_STONE);  // nothing to find
    const glm::vec3 a(8.0f, 62.0f, 8.0f);
    wr.updateGrassInstances(w, a);
    EXPECT_EQ(wr.decor.grassLastPos, a);
    EXPECT_EQ(wr.grassInstanceCount, 0);
    // Finding nothing does not make every frame scan again.
    wr.updateGrassInstances(w, a + glm::vec3(0, 0, 5.9f));
    EXPECT_EQ(wr.decor.grassLastPos, a);
    // A block write does.
    w.setBlock(3, 61, 3, B_GRASS);
    wr.updateGrassInstances(w, a + glm::vec3(0, 0, 5.9f));
    EXPECT_EQ(wr.decor.grassLastPos, a + glm::vec3(0, 0, 5.9f));
    EXPECT_EQ(wr.grassInstanceCount, 2);
    // A 6-block move does.
    wr.updateGrassInstances(w, a + glm::vec3(6.0f, 0, 5.9f));
    EXPECT_EQ(wr.decor.grassLastPos, a + glm::vec3(6.0f, 0, 5.9f));
    // New meshes bring their clumps, at most every 30 frames.
    const glm::vec3 b = wr.decor.grassLastPos;
    poke(w, 5, 61, 5, B_GRASS);
    wr.decor.meshesChanged = true;
    int frames = 0;
    while (wr.grassInstanceCount == 2 && frames < 100) {
        wr.updateGrassInstances(w, b);
        ++frames;
    }
    EXPECT_EQ(wr.grassInstanceCount, 4);
    EXPECT_EQ(frames, GRASS_NEW_MESH_FRAMES);
}

TEST(FireFlames, ThreeRecordsPerFireFromTheLightLists) {
    World w(WorldThreads::None);
    poke(w, -20, 70, -9, B_FIRE);
    poke(w, 5, 64, 3, B_FIRE);
    poke(w, 6, 64, 3, B_TORCH);  // a light, but no flames
    for (int cx = -2; cx <= 0; ++cx)
        for (int cz = -1; cz <= 0; ++cz) meshAndUpload(w, cx, cz);
    std::vector<float> f;
    buildFlameInstances(w, glm::vec3(0.0f, 66.0f, 0.0f), f);
    const std::vector<Rec> r = records(f);
    ASSERT_EQ(r.size(), 6u);
    int negative = 0;
    for (size_t i = 0; i < r.size(); i += 3) {
        negative += r[i].x == -20.0f && r[i].y == 71.0f && r[i].z == -9.0f;
        for (size_t j = i + 1; j < i + 3; ++j) {
            EXPECT_EQ(r[j].x, r[i].x);
            EXPECT_EQ(r[j].y, r[i].y);
            EXPECT_EQ(r[j].z, r[i].z);
            EXPECT_NE(r[j].jx, r[i].jx);
            EXPECT_NE(r[j].last, r[i].last);
        }
        for (size_t j = i; j < i + 3; ++j) {
            EXPECT_GE(r[j].scale, 0.5f);
            EXPECT_LE(r[j].scale, 1.1f);
            EXPECT_GE(r[j].last, 0.0f);
            EXPECT_LE(r[j].last, 6.283f);
        }
    }
    EXPECT_EQ(negative, 1);
}

TEST(FireFlames, ReachOf48Blocks) {
    struct Case {
        float camX;
        bool found;
    } cases[] = {{-42.5f, true}, {-42.51f, false}};  // the fire's column centre is at x = 5.5
    for (const Case& c : cases) {
        World w(WorldThreads::None);
        poke(w, 5, 64, 3, B_FIRE);
        meshAndUpload(w, 0, 0);
        std::vector<float> f;
        buildFlameInstances(w, glm::vec3(c.camX, 66.0f, 3.5f), f);
        EXPECT_EQ(f.size(), c.found ? 3u * DECOR_RECORD_FLOATS : 0u) << c.camX;
    }
}

TEST(FireFlames, RebuildTriggers) {
    World w(WorldThreads::None);
    WorldRenderer wr;
    meshAndUpload(w, 0, 0);
    const glm::vec3 a(8.0f, 66.0f, 8.0f);
    wr.updateFireFlameInstances(w, a);
    EXPECT_EQ(wr.decor.flameLastPos, a);
    EXPECT_EQ(wr.flameInstanceCount, 0);
    // A fire appears; with nothing found before, the scan still waits for its triggers.
    w.setBlock(5, 64, 3, B_FIRE);
    int frames = 1;
    const glm::vec3 b = a + glm::vec3(3.9f, 0, 0);
    while (wr.flameInstanceCount == 0 && frames < 500) {
        wr.updateFireFlameInstances(w, b);
        ++frames;
    }
    EXPECT_EQ(frames, FLAME_PERIOD_FRAMES);
    EXPECT_EQ(wr.flameInstanceCount, 3);
    // A 4-block move rebuilds at once.
    w.setBlock(5, 64, 3, B_AIR);
    wr.updateFireFlameInstances(w, b + glm::vec3(0, 0, 4.0f));
    EXPECT_EQ(wr.flameInstanceCount, 0);
}
