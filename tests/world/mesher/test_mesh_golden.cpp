// The vertex lists of the mesher's benchmark chunks, pinned by digest: a faster
// mesher or another cell store must give exactly these floats (decoded from
// the packed lists).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "support/digest.h"
#include "support/mesh_scenes.h"
#include "world/chunk_vertex.h"

namespace {

// Named one by one: the unity unit also holds the world fixture's own Scene.
using mesh_scenes::Forest;
using mesh_scenes::GeneratedScene;
using mesh_scenes::generatedScene;
using mesh_scenes::Land;
using mesh_scenes::Plains;

struct Digests {
    uint64_t opaque, water, transparent, lava, lod;
};

// A packed list as the float list the meshers wrote before vertices were
// packed: six vertices a quad in the triangles' order, each position, uv,
// shade, normal id and (near lists) tile bounds, in world coordinates. The
// digests were pinned on those float lists, so equal digests mean every
// drawn vertex decodes to the very floats it was.
std::vector<float> asFloatList(const MeshWords& words, const Chunk& c, bool far) {
    std::vector<float> out;
    for (const ChunkVertex& v : decodeChunkTriangles(words.data(), words.size(), c.pos.x * CHUNK_W, c.pos.z * CHUNK_W)) {
        const float f[11] = {v.x, v.y, v.z, v.u, v.v, v.shade, v.normal, v.tile.u0, v.tile.v0, v.tile.u1, v.tile.v1};
        out.insert(out.end(), f, f + (far ? 7 : 11));
    }
    return out;
}

Digests meshDigests(World& w, Chunk& c) {
    EXPECT_TRUE(c.tryClaim());
    w.buildMesh(c);
    w.buildMeshLOD(c);
    c.release();
    std::lock_guard<std::mutex> lk(c.meshMutex);
    for (const MeshWords* l : {&c.opaqueVerts, &c.waterVerts, &c.transparentVerts, &c.lavaVerts, &c.lodVerts})
        EXPECT_EQ(l->size() % QUAD_WORDS, 0u);
    return {fnv1a(asFloatList(c.opaqueVerts, c, false)), fnv1a(asFloatList(c.waterVerts, c, false)),
            fnv1a(asFloatList(c.transparentVerts, c, false)), fnv1a(asFloatList(c.lavaVerts, c, false)),
            fnv1a(asFloatList(c.lodVerts, c, true))};
}

void expectDigests(const char* name, const Digests& got, const Digests& want) {
    // Printed so that a deliberate change of the mesh can be recorded anew.
    std::printf("%s: {0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64
                "ull, 0x%016" PRIx64 "ull}\n",
                name, got.opaque, got.water, got.transparent, got.lava, got.lod);
    EXPECT_EQ(got.opaque, want.opaque) << name << " near mesh";
    EXPECT_EQ(got.water, want.water) << name << " fluid mesh";
    EXPECT_EQ(got.transparent, want.transparent) << name << " see-through mesh";
    EXPECT_EQ(got.lava, want.lava) << name << " lava mesh";
    EXPECT_EQ(got.lod, want.lod) << name << " far mesh";
}

const char* const kLandNames[4] = {"plains", "mountains", "ocean", "forest"};

}  // namespace

TEST(MeshGolden, HandMadeBenchmarkChunks) {
    const Digests want[4] = {
        {0xd250c0d689e680ffull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0xf721347e25c99f0full},
        {0x42b285d83401e456ull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0xb21560c4614500e0ull},
        {0x48b3f9b7075d1595ull, 0xcac96d3b94ecab0bull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0x88c3181c2bd43ef7ull},
        {0xe105234b40410e44ull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0x47fe0d7eaf8e51e3ull, 0xd73ee4996df1ae73ull},
    };
    for (int l = 0; l < 4; ++l) {
        mesh_scenes::Scene s(static_cast<Land>(l));
        expectDigests(kLandNames[l], meshDigests(s.w, *s.centre), want[l]);
    }
}

// These follow the generator: when it changes, record them anew with the
// mesher and chunk store unchanged, never with a changed one.
TEST(MeshGolden, GeneratedBenchmarkChunks) {
    const Digests want[4] = {
        {0xb6cf887b4b32637dull, 0x4d475c8e1cf72944ull, 0x47fe0d7eaf8e51e3ull, 0x9441fda71321ac62ull, 0x967c81335d382a2aull},
        {0x213181a80e3963aeull, 0x110b8c73585f1bc8ull, 0x47fe0d7eaf8e51e3ull, 0x345d626af3261407ull, 0xf5759756dea95e0aull},
        {0x4f94d264072333c3ull, 0x83c0b11cb8c7cf02ull, 0x47fe0d7eaf8e51e3ull, 0x840bbc10c9a12013ull, 0xbba18c0b3883fec3ull},
    };
    // Plains, mountains and ocean: the generated chunks the benchmark meshes.
    for (int l = 0; l < 3; ++l) {
        GeneratedScene* g = generatedScene(l);
        if (!g) {
            // The benchmark skips such terrain too; the generator decides what lies near the origin.
            std::printf("%s: no such generated terrain near the origin\n", kLandNames[l]);
            continue;
        }
        expectDigests(kLandNames[l], meshDigests(g->w, *g->centre), want[l]);
    }
}

// The generated forest the benchmark meshes too: leaves and plants over the
// cube faces, so the see-through pass is pinned on generated terrain as well.
TEST(MeshGolden, GeneratedForestChunk) {
    GeneratedScene* g = generatedScene(Forest);
    if (!g) {
        std::printf("forest: no such generated terrain near the origin\n");
        return;
    }
    const Digests want{0xce776a89428df1ccull, 0x9c8aed1d7ccdd7abull, 0x47fe0d7eaf8e51e3ull, 0xf50f2c276fa4abefull,
                       0x6e05cd8058790061ull};
    expectDigests("forest", meshDigests(g->w, *g->centre), want);
}

// The hand-made plains with glass, ice, stained leaves, partial water and lava
// pools and a torch dropped in: every see-through and fluid path has output.
TEST(MeshGolden, SeeThroughAndFluidChunk) {
    mesh_scenes::Scene s(Plains);
    Chunk& c = *s.centre;
    for (int lx = 2; lx < 14; ++lx)
        for (int lz = 2; lz < 6; ++lz) {
            c.set(cellIndex(lx, 110, lz), lx % 3 ? B_GLASS : B_ICE);
            c.set(cellIndex(lx, 111 + lz % 2, lz), B_LEAVES);
        }
    for (int lx = 3; lx < 12; ++lx)
        for (int lz = 8; lz < 14; ++lz) {
            const int i = cellIndex(lx, 115, lz);
            if (lz < 11) {
                c.set(i, B_WATER);
                c.setWater(i, static_cast<uint8_t>(1 + (lx + lz) % 8));
            } else {
                c.set(i, B_LAVA);
                c.setLava(i, static_cast<uint8_t>(1 + (lx * lz) % 7));
            }
            c.set(cellIndex(lx, 114, lz), B_STONE);
        }
    c.set(cellIndex(8, 116, 8), B_TORCH);
    const Digests want{0x2a40ed61e1a681a0ull, 0x10a240f1d6eee71bull, 0xfdd2b8dcfd49aee5ull, 0xabd3dbfe218e2063ull,
                       0x94eab515a92fbd6eull};
    expectDigests("see-through", meshDigests(s.w, c), want);
}

// The lights a build lists (every lava cell of the plains' lake is one), in
// their order, pinned on the generated chunks the benchmark meshes.
TEST(MeshGolden, GeneratedChunkLights) {
    const uint64_t want[4] = {0x06c1d28ff5d736c4ull, 0x612f0ceacddc09a7ull, 0x2cf400c6e790b872ull, 0xb3604921a30c21a6ull};
    for (int l = 0; l < 4; ++l) {
        GeneratedScene* g = generatedScene(l);
        if (!g) continue;
        Chunk& c = *g->centre;
        ASSERT_TRUE(c.tryClaim());
        g->w.buildMesh(c);
        c.release();
        std::lock_guard<std::mutex> lk(c.meshMutex);
        const uint64_t n = c.lights.size();
        const uint64_t got = fnv1a(c.lights.data(), c.lights.size() * sizeof(ChunkLight), fnv1a(&n, sizeof n));
        std::printf("%s lights: %zu, 0x%016" PRIx64 "ull\n", kLandNames[l], c.lights.size(), got);
        EXPECT_EQ(got, want[l]) << kLandNames[l];
    }
}
