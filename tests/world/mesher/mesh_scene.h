#pragma once
// A world with a 3 x 3 block of finished, empty chunks around chunk (0, 0),
// and helpers to mesh a chunk and read its vertex lists back.
#include <array>
#include <vector>

#include "world/chunk_vertex.h"
#include "support/world_fixture.h"

// A drawn vertex as the game decodes it, six a quad in the triangles' order.
using Vtx = ChunkVertex;

template <class A>
inline std::vector<Vtx> decode(const std::vector<uint32_t, A>& w, int originX = 0, int originZ = 0) {
    EXPECT_EQ(w.size() % QUAD_WORDS, 0u);
    return decodeChunkTriangles(w.data(), w.size(), originX, originZ);
}

inline std::vector<Vtx> withNormal(const std::vector<Vtx>& v, int n) {
    std::vector<Vtx> out;
    for (const Vtx& x : v)
        if (static_cast<int>(x.normal) == n) out.push_back(x);
    return out;
}

struct MeshLists {
    std::vector<Vtx> opaque, water, lava, glass;
    std::vector<ChunkLight> lights;
};

struct MeshScene {
    World w{WorldThreads::None};
    explicit MeshScene(bool neighbours = true) {
        addChunk(w, 0, 0);
        if (neighbours)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) addChunk(w, dx, dz);
    }
    Chunk* chunk(int cx = 0, int cz = 0) { return w.chunks.at({cx, cz}); }
    void set(int x, int y, int z, BlockType b) { poke(w, x, y, z, b); }
    void water(int x, int y, int z, BlockType b, uint8_t level) {
        poke(w, x, y, z, b);
        int cx, cz, lx, lz;
        worldToChunk(x, z, cx, cz, lx, lz);
        Chunk* c = chunk(cx, cz);
        if (b == B_LAVA) c->setLava(cellIndex(lx, y, lz), level);
        else c->setWater(cellIndex(lx, y, lz), level);
    }
    void meta(int x, int y, int z, uint8_t m) {
        int cx, cz, lx, lz;
        worldToChunk(x, z, cx, cz, lx, lz);
        chunk(cx, cz)->meta[cellIndex(lx, y, lz)] = m;
    }
    // Meshes a chunk as a worker does (holding its busy claim) and takes the lists.
    MeshLists mesh(int cx = 0, int cz = 0) {
        Chunk* c = chunk(cx, cz);
        EXPECT_TRUE(c->tryClaim());
        w.buildMesh(*c);
        c->release();
        std::lock_guard<std::mutex> lk(c->meshMutex);
        const int ox = cx * CHUNK_W, oz = cz * CHUNK_W;
        return {decode(c->opaqueVerts, ox, oz), decode(c->waterVerts, ox, oz), decode(c->lavaVerts, ox, oz),
                decode(c->transparentVerts, ox, oz), c->lights};
    }
};

// Corner positions of a quad's six vertices, as a set of distinct points.
inline std::vector<std::array<float, 3>> corners(const std::vector<Vtx>& v) {
    std::vector<std::array<float, 3>> out;
    for (const Vtx& x : v) {
        std::array<float, 3> p{x.x, x.y, x.z};
        bool seen = false;
        for (auto& q : out) seen = seen || q == p;
        if (!seen) out.push_back(p);
    }
    return out;
}
