// Far-distance mesh: the chunk alone, no corner shading. Merged tops and water
// surfaces, one side face per exposed cell; chunk vertices whose tile bounds
// are the whole atlas.
#include <bit>
#include <memory>

#include "world/chunk_vertex.h"
#include "world/world.h"

namespace {

constexpr size_t RESERVE_LOD = 16384;  // words

struct LodScratch {
    MeshWords verts;
    BlockType own[CHUNK_CELLS];
    uint16_t solid[CHUNK_W][CHUNK_H];  // bit lz
    uint16_t water[CHUNK_W][CHUNK_H];
    uint16_t air[CHUNK_W][CHUNK_H];
    uint16_t cells[CHUNK_W];  // the layer's candidates, cleared as they are covered
};

LodScratch& lodScratch() {
    thread_local std::unique_ptr<LodScratch> s;
    if (!s) s = std::make_unique<LodScratch>();
    return *s;
}

inline bool isOpen(BlockType b) { return b == B_AIR || b == B_WATER || b == B_LAVA || b == B_SWAMP_WATER; }

// Corners counter-clockwise from outside, chunk-local; corner 0 takes (u0, v0),
// 1 (u0, v1), 2 (u1, v1), 3 (u1, v0): the same way round as the near mesher.
// Drawn as (0, 1, 2) and (0, 2, 3) always: a far quad has no corner shading.
void pushLodQuad(MeshWords& out, const float c[4][3], uint32_t tile, int normal) {
    static constexpr int UV_CORNERS[4] = {0, 1, 2, 3};
    const QuadCorner q[4] = {{c[0][0], c[0][1], c[0][2], 1.0f}, {c[1][0], c[1][1], c[1][2], 1.0f},
                             {c[2][0], c[2][1], c[2][2], 1.0f}, {c[3][0], c[3][1], c[3][2], 1.0f}};
    const size_t n = out.size();
    out.resize(n + QUAD_WORDS);
    writeQuadInOrder(out.data() + n, q, UV_CORNERS, QuadSurface{tile, 0, 0, 1.0f, normal, true});
}

// Merges the layer's candidate cells into rectangles (runs along +z, then rows
// along +x) of one kind each (`sameKind` false: any candidate merges).
template <class Emit>
void mergeLayer(LodScratch& s, int y, bool sameKind, Emit emit) {
    for (int lx = 0; lx < CHUNK_W; ++lx) {
        while (s.cells[lx]) {
            const int lz0 = std::countr_zero(s.cells[lx]);
            const BlockType k = s.own[cellIndex(lx, y, lz0)];
            auto fits = [&](int x, int z) {
                return ((s.cells[x] >> z) & 1u) && (!sameKind || s.own[cellIndex(x, y, z)] == k);
            };
            int lz1 = lz0 + 1;
            while (lz1 < CHUNK_W && fits(lx, lz1)) ++lz1;
            int lx1 = lx + 1;
            for (; lx1 < CHUNK_W; ++lx1) {
                bool all = true;
                for (int z = lz0; z < lz1 && all; ++z) all = fits(lx1, z);
                if (!all) break;
            }
            const uint16_t span = static_cast<uint16_t>(((1u << lz1) - 1u) & ~((1u << lz0) - 1u));
            for (int x = lx; x < lx1; ++x) s.cells[x] &= static_cast<uint16_t>(~span);
            emit(k, lx, lx1, lz0, lz1);
        }
    }
}

}  // namespace

void World::buildMeshLOD(Chunk& chunk) {
    if (!chunk.genDone.load(std::memory_order_acquire)) return;
    LodScratch& s = lodScratch();
    MeshWords& out = s.verts;
    out.clear();
    if (out.capacity() < RESERVE_LOD) out.reserve(RESERVE_LOD);

    for (int lx = 0; lx < CHUNK_W; ++lx)
        for (int y = 0; y < CHUNK_H; ++y) {
            uint16_t so = 0, wa = 0, ai = 0;
            const int base = cellIndex(lx, y, 0);
            for (int lz = 0; lz < CHUNK_W; ++lz) {
                const BlockType b = chunk.get(base + lz);
                s.own[base + lz] = b;
                const uint16_t bit = static_cast<uint16_t>(1u << lz);
                if (!isOpen(b)) so |= bit;
                else if (b == B_AIR) ai |= bit;
                else if (b != B_LAVA) wa |= bit;
            }
            s.solid[lx][y] = so;
            s.water[lx][y] = wa;
            s.air[lx][y] = ai;
        }


    // A merged top spans its kind's tile once, stretched over the rectangle:
    // far vertices carry no tile bounds (the block program folds them into the
    // whole atlas), so a coordinate running past the tile would show the
    // neighbouring tiles of other kinds.
    auto emitTop = [&](int y, uint32_t t, int normal, int lx0, int lx1, int lz0, int lz1) {
        const float x0 = static_cast<float>(lx0), x1 = static_cast<float>(lx1), z0 = static_cast<float>(lz0),
                    z1 = static_cast<float>(lz1), fy = static_cast<float>(y + 1);
        const float c[4][3] = {{x0, fy, z0}, {x0, fy, z1}, {x1, fy, z1}, {x1, fy, z0}};
        pushLodQuad(out, c, t, normal);
    };

    // 1. Tops of solid cells under an open cell, merged per kind.
    for (int y = CHUNK_H - 1; y >= 0; --y) {
        for (int lx = 0; lx < CHUNK_W; ++lx) {
            const uint16_t openAbove = y == CHUNK_H - 1 ? 0xFFFF : static_cast<uint16_t>(~s.solid[lx][y + 1]);
            s.cells[lx] = s.solid[lx][y] & openAbove;
        }
        mergeLayer(s, y, true, [&](BlockType k, int lx0, int lx1, int lz0, int lz1) {
            emitTop(y, tileCell(k, TILE_TOP), NORMAL_POS_Y, lx0, lx1, lz0, lz1);
        });
    }
    // 2. Water surfaces under air; Water and Swamp Water merge and share the Water tile.
    const uint32_t waterTile = tileCell(B_WATER, TILE_TOP);
    for (int y = CHUNK_H - 1; y >= 0; --y) {
        for (int lx = 0; lx < CHUNK_W; ++lx)
            s.cells[lx] = s.water[lx][y] & (y == CHUNK_H - 1 ? 0xFFFF : s.air[lx][y + 1]);
        mergeLayer(s, y, false, [&](BlockType, int lx0, int lx1, int lz0, int lz1) {
            emitTop(y, waterTile, NORMAL_FAR_WATER, lx0, lx1, lz0, lz1);
        });
    }
    // 3. Side faces toward open cells; every solid cell on the chunk's border
    // shows its outward face (the neighbour is not read), on all four borders.
    for (int dir = 0; dir < 4; ++dir) {  // +X, -X, +Z, -Z
        for (int lx = 0; lx < CHUNK_W; ++lx)
            for (int y = 0; y < CHUNK_H; ++y) {
                const uint16_t so = s.solid[lx][y];
                if (!so) continue;
                uint16_t faces;
                switch (dir) {
                    case 0: faces = lx == 15 ? so : so & ~s.solid[lx + 1][y]; break;
                    case 1: faces = lx == 0 ? so : so & ~s.solid[lx - 1][y]; break;
                    case 2: faces = so & ~(s.solid[lx][y] >> 1); break;  // bit 15 sees an open "16"
                    default: faces = so & ~static_cast<uint16_t>(s.solid[lx][y] << 1); break;
                }
                const float x0 = static_cast<float>(lx), x1 = x0 + 1.0f, y0 = static_cast<float>(y), y1 = y0 + 1.0f;
                for (uint32_t f = faces; f; f &= f - 1) {
                    const int lz = std::countr_zero(f);
                    const float z0 = static_cast<float>(lz), z1 = z0 + 1.0f;
                    const uint32_t t = tileCell(s.own[cellIndex(lx, y, lz)], TILE_SIDE);
                    switch (dir) {
                        case 0: {
                            const float c[4][3] = {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}};
                            pushLodQuad(out, c, t, NORMAL_POS_X);
                        } break;
                        case 1: {
                            const float c[4][3] = {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}};
                            pushLodQuad(out, c, t, NORMAL_NEG_X);
                        } break;
                        case 2: {
                            const float c[4][3] = {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}};
                            pushLodQuad(out, c, t, NORMAL_POS_Z);
                        } break;
                        default: {
                            const float c[4][3] = {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}};
                            pushLodQuad(out, c, t, NORMAL_NEG_Z);
                        } break;
                    }
                }
            }
    }

    {
        std::lock_guard<std::mutex> lk(chunk.meshMutex);
        chunk.lodVerts = std::move(out);
        relaxedStore(chunk.lodReady, true);
    }
    out = {};
    if (onMeshBuilt) onMeshBuilt(chunk, true);
}
