// Fluid surfaces: a top that follows the level where the fluid meets air, and
// side faces toward solid blocks or toward air below the fluid's height.
#include <algorithm>

#include "render/mesh_context.h"

namespace {

struct FluidCell {
    const MeshContext& m;
    bool lava;
    int lx, y, lz;

    bool sameFamily(BlockType b) const { return lava ? b == B_LAVA : (b == B_WATER || b == B_SWAMP_WATER); }
    // Height in eighths at a cell of this family (0 stands for a full cell).
    float level(int x, int z) const {
        int idx;
        const Chunk* c = m.chunkAt(x, y, z, idx);
        const uint8_t l = lava ? c->lava(idx) : c->water(idx);
        return static_cast<float>(l == 0 ? 8 : l) / 8.0f;
    }
    // A corner drops below the full height only where the fluid touches air.
    float cornerHeight(bool covered, int dx, int dz) const {
        const float top = static_cast<float>(y + 1);
        if (covered) return top;
        float sum = 0.0f;
        int count = 0;
        bool air = false;
        for (int sx = lx + std::min(dx, 0); sx <= lx + std::max(dx, 0); ++sx)
            for (int sz = lz + std::min(dz, 0); sz <= lz + std::max(dz, 0); ++sz) {
                if (m.absent(sx, sz)) {
                    sum += 1.0f;
                    ++count;
                    continue;
                }
                const BlockType b = m.kindAt(sx, y, sz);
                if (sameFamily(b)) {
                    sum += level(sx, sz);
                    ++count;
                } else if (b == B_AIR) {
                    air = true;
                }
            }
        if (count == 0 || !air) return top;
        return static_cast<float>(y) + std::max(sum / static_cast<float>(count), 0.125f);
    }
};

}  // namespace

void meshFluidCell(MeshContext& m, const Chunk& c, int lx, int y, int lz, BlockType k) {
    const FluidCell f{m, k == B_LAVA, lx, y, lz};
    VertexList& out = f.lava ? m.lavaVerts : m.waterVerts;
    const int idx = cellIndex(lx, y, lz);
    const uint8_t raw = f.lava ? c.lava(idx) : c.water(idx);
    const BlockType above = y < CHUNK_H - 1 ? m.own[cellIndex(lx, y + 1, lz)] : B_AIR;
    const bool covered = y <= CHUNK_H - 2 && f.sameFamily(above);

    const float x0 = static_cast<float>(lx), x1 = x0 + 1.0f;
    const float z0 = static_cast<float>(lz), z1 = z0 + 1.0f;
    const float fy = static_cast<float>(y);

    const uint32_t tile = tileCell(k, TILE_TOP);
    if (y == CHUNK_H - 1 || above == B_AIR) {
        float h[4];
        if (raw >= 1 && raw <= 7) {
            h[0] = f.cornerHeight(covered, -1, -1);
            h[1] = f.cornerHeight(covered, -1, +1);
            h[2] = f.cornerHeight(covered, +1, +1);
            h[3] = f.cornerHeight(covered, +1, -1);
        } else {
            h[0] = h[1] = h[2] = h[3] = fy + 1.0f;
        }
        const QuadCorner top[4] = {{x0, h[0], z0, 1.0f}, {x0, h[1], z1, 1.0f}, {x1, h[2], z1, 1.0f}, {x1, h[3], z0, 1.0f}};
        pushQuad(out, top, QuadSurface{tile, 0, 0, 1.0f, NORMAL_POS_Y});
    }

    const int level = raw == 0 ? 8 : raw;
    // Sides +X, -X, -Z, +Z: toward solid blocks always; toward air (an absent
    // chunk is never air) only where the fluid is covered or below full height.
    static constexpr int DIRS[4][3] = {{1, 0, NORMAL_POS_X}, {-1, 0, NORMAL_NEG_X}, {0, -1, NORMAL_NEG_Z}, {0, 1, NORMAL_POS_Z}};
    const bool mayFaceAir = covered || level <= 7;
    for (const auto& d : DIRS) {
        const int nx = lx + d[0], nz = lz + d[1];
        if (!m.opaqueAt(nx, y, nz) && !(mayFaceAir && m.isAir(nx, y, nz))) continue;
        const float H = covered ? fy + 1.0f : fy + static_cast<float>(level) / 8.0f;
        const float ax = d[0] > 0 ? x1 : x0, az = d[1] > 0 ? z1 : z0;
        QuadCorner q[4];
        switch (d[2]) {
            case NORMAL_POS_X: q[0] = {ax, fy, z0, 1}; q[1] = {ax, H, z0, 1}; q[2] = {ax, H, z1, 1}; q[3] = {ax, fy, z1, 1}; break;
            case NORMAL_NEG_X: q[0] = {ax, fy, z1, 1}; q[1] = {ax, H, z1, 1}; q[2] = {ax, H, z0, 1}; q[3] = {ax, fy, z0, 1}; break;
            case NORMAL_NEG_Z: q[0] = {x0, fy, az, 1}; q[1] = {x0, H, az, 1}; q[2] = {x1, H, az, 1}; q[3] = {x1, fy, az, 1}; break;
            default: q[0] = {x1, fy, az, 1}; q[1] = {x1, H, az, 1}; q[2] = {x0, H, az, 1}; q[3] = {x0, fy, az, 1}; break;
        }
        pushQuad(out, q, QuadSurface{tile, 0, 0, 0.8f, d[2]});
    }
}
