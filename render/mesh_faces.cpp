// Full-cube faces: culled against opaque neighbours, corner-shaded and merged
// greedily slice by slice; plus the glass cubes, which are never merged.
#include <bit>
#include <cstring>

#include "render/mesh_context.h"

namespace {

constexpr int MAX_ROW_WORDS = CHUNK_H / 64;

// Face bits of the side slices: [slice][row p][q word].
thread_local uint64_t s_sideBits[CHUNK_W][CHUNK_W][MAX_ROW_WORDS];

inline bool testBit(const uint64_t* row, int q) { return (row[q >> 6] >> (q & 63)) & 1u; }

inline uint64_t wordRange(int w, int q0, int q1) {  // bits of [q0, q1) inside word w
    const int lo = q0 > w * 64 ? q0 - w * 64 : 0;
    const int hi = q1 < (w + 1) * 64 ? q1 - w * 64 : 64;
    if (hi <= lo) return 0;
    const uint64_t upto = hi == 64 ? ~0ull : ((1ull << hi) - 1);
    return upto & ~((1ull << lo) - 1);
}

inline bool allSet(const uint64_t* row, int words, int q0, int q1) {
    for (int w = 0; w < words; ++w) {
        const uint64_t r = wordRange(w, q0, q1);
        if ((row[w] & r) != r) return false;
    }
    return true;
}

inline void clearRange(uint64_t* row, int words, int q0, int q1) {
    for (int w = 0; w < words; ++w) row[w] &= ~wordRange(w, q0, q1);
}

int cellOf(const FaceDir& d, int layer, int p, int q, int cell[3]) {
    cell[d.axis] = layer;
    cell[d.pAxis] = p;
    cell[d.qAxis] = q;
    return cellIndex(cell[0], cell[1], cell[2]);
}

// Corner levels A..D (bytes 0..3) of a face of each direction, by occluder grid.
struct LevelTable {
    uint32_t lv[6][512];
    LevelTable() {
        for (int d = 0; d < 6; ++d)
            for (uint32_t g = 0; g < 512; ++g) {
                uint32_t packed = 0;
                for (int i = 0; i < 4; ++i)
                    packed |= uint32_t(aoLevel(gridCornerShade(g, FACE_DIRS[d].corner[i][0], FACE_DIRS[d].corner[i][1])))
                              << (8 * i);
                lv[d][g] = packed;
            }
    }
};
const LevelTable LEVELS;

// Slices of the vertical faces are 16 x 16 cells, those of the side faces 16 rows of 256.
template <int D>
constexpr int sliceLen() {
    return FACE_DIRS[D].axis == 1 ? CHUNK_W : CHUNK_H;
}

// Keys of every face cell of one slice (rowBits already hold the face cells),
// and the cells' occluder grids for the corners of the merged faces.
template <int D>
void buildKeys(MeshContext& m, int layer) {
    constexpr int rows = CHUNK_W, len = sliceLen<D>();
    constexpr const FaceDir& d = FACE_DIRS[D];
    constexpr int words = (len + 63) / 64;
    const bool top = d.normal == NORMAL_POS_Y, bottom = d.normal == NORMAL_NEG_Y;
    const bool edge = (top && layer == CHUNK_H - 1) || (bottom && layer == 0);
    const uint32_t* levels = LEVELS.lv[D];
    for (int p = 0; p < rows; ++p)
        for (int w = 0; w < words; ++w)
            for (uint64_t bits = m.rowBits[p][w]; bits; bits &= bits - 1) {
                const int q = w * 64 + std::countr_zero(bits);
                int cell[3];
                const BlockType k = m.own[cellOf(d, layer, p, q, cell)];
                uint32_t lv = 0x03030303u;
                uint8_t shade = 255;
                uint32_t grid = 0;  // what occluderGrid gives beyond the top or bottom
                if (!edge) {
                    grid = occluderGrid(m, d, cell);
                    lv = levels[grid];
                    if (top) shade = static_cast<uint8_t>(m.canopyShade(cell[0], cell[1], cell[2]) * 255.0f);
                }
                m.grids[p * len + q] = static_cast<uint16_t>(grid);
                m.keys[p * len + q] = uint64_t(k) | uint64_t(lv) << 16 | uint64_t(shade) << 48;
            }
}

template <int D>
void emitMerged(MeshContext& m, int layer, int p0, int p1, int q0, int q1, uint64_t key) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    const BlockType k = static_cast<BlockType>(key & 0xFFFF);
    QuadCorner c[4];
    faceCorners(m, d, layer, p0, p1, q0, q1, c);
    c[0].ao = levelShade(static_cast<int>((key >> 16) & 0xFF));
    constexpr int len = sliceLen<D>();
    for (int i = 1; i < 4; ++i) {
        const int sp = d.corner[i][0], sq = d.corner[i][1];
        c[i].ao = gridCornerShade(m.grids[(sp < 0 ? p0 : p1 - 1) * len + (sq < 0 ? q0 : q1 - 1)], sp, sq);
    }
    const UV4 tile = tileUV(k, d.tileColumn);
    const UV4 uv{tile.u0, tile.v0, tile.u0 + static_cast<float>(p1 - p0) * (tile.u1 - tile.u0),
                 tile.v0 + static_cast<float>(q1 - q0) * (tile.v1 - tile.v0)};
    float brightness = 1.0f;
    if (d.normal == NORMAL_POS_Y)
        brightness = k == B_RUNITE_ORE ? 1.35f : static_cast<float>((key >> 48) & 0xFF) / 255.0f;
    pushQuad(m.verts, c, uv, tile, brightness, static_cast<float>(d.normal));
}

// Greedy merge of one slice: rows ascending, cells along the run ascending;
// a rectangle grows along the run, then row by row, over equal keys only.
template <int D>
void mergeSlice(MeshContext& m, int layer) {
    constexpr int rows = CHUNK_W, len = sliceLen<D>();
    constexpr int words = (len + 63) / 64;
    for (int p = 0; p < rows; ++p) {
        for (int w = 0; w < words; ++w) {
            while (m.rowBits[p][w]) {
                const int q0 = w * 64 + std::countr_zero(m.rowBits[p][w]);
                const uint64_t key = m.keys[p * len + q0];
                int q1 = q0 + 1;
                while (q1 < len && testBit(m.rowBits[p], q1) && m.keys[p * len + q1] == key) ++q1;
                int p1 = p + 1;
                for (; p1 < rows; ++p1) {
                    if (!allSet(m.rowBits[p1], words, q0, q1)) break;
                    bool same = true;
                    for (int q = q0; q < q1 && same; ++q) same = m.keys[p1 * len + q] == key;
                    if (!same) break;
                }
                for (int pp = p; pp < p1; ++pp) clearRange(m.rowBits[pp], words, q0, q1);
                emitMerged<D>(m, layer, p, p1, q0, q1, key);
            }
        }
    }
}

// Bits (lz + 1) of a row that have a face toward the neighbour row.
inline uint32_t exposed(uint32_t cube, uint32_t neighbourOpaque) { return cube & ~neighbourOpaque & 0x1FFFEu; }

// Layers that cannot hold a face: work out once per build which to skip.
struct LayerSkips {
    int top = -1;                  // highest layer with a cube cell
    bool ownOpaque[CHUNK_H];       // every cell of the chunk's layer is opaque
    bool closed[CHUNK_H];          // ... all cubes, and the ring around it opaque too
};
thread_local LayerSkips s_skips;

void findLayerSkips(const MeshContext& m, LayerSkips& k) {
    k.top = -1;
    for (int y = 0; y < CHUNK_H; ++y) {
        bool ownOpaque = true, closed = (m.opaque[0][y] & 0x1FFFEu) == 0x1FFFEu && (m.opaque[17][y] & 0x1FFFEu) == 0x1FFFEu;
        uint32_t anyCube = 0;
        for (int px = 1; px <= CHUNK_W; ++px) {
            anyCube |= m.cube[px][y];
            ownOpaque = ownOpaque && (m.opaque[px][y] & 0x1FFFEu) == 0x1FFFEu;
            closed = closed && m.cube[px][y] == 0x1FFFEu && m.opaque[px][y] == 0x3FFFFu;
        }
        k.ownOpaque[y] = ownOpaque;
        k.closed[y] = closed;
        if (anyCube) k.top = y;
    }
}

template <int D>
void verticalFaces(MeshContext& m) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    for (int y = 0; y <= s_skips.top; ++y) {
        const int ny = y + (d.sign > 0 ? 1 : -1);
        if (ny >= 0 && ny < CHUNK_H && s_skips.ownOpaque[ny]) continue;
        uint64_t any = 0;
        for (int lx = 0; lx < CHUNK_W; ++lx) {
            const uint32_t nOpaque = (ny >= 0 && ny < CHUNK_H) ? m.opaque[lx + 1][ny] : 0u;
            const uint64_t f = exposed(m.cube[lx + 1][y], nOpaque) >> 1;
            m.rowBits[lx][0] = f;
            any |= f;
        }
        if (!any) continue;
        buildKeys<D>(m, y);
        mergeSlice<D>(m, y);
    }
}

// Side faces: the slice is lx (for +-X) or lz (for +-Z); fill every slice's
// bits in one walk over the rows, then merge slice by slice.
template <int D>
void sideFaces(MeshContext& m) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    std::memset(s_sideBits, 0, sizeof(s_sideBits));
    uint32_t sliceAny = 0;
    auto faceBits = [&](int lx, int y) {
        if (d.axis == 0) return exposed(m.cube[lx + 1][y], m.opaque[lx + 1 + d.sign][y]) >> 1;
        return exposed(m.cube[lx + 1][y], d.sign > 0 ? m.opaque[lx + 1][y] >> 1 : m.opaque[lx + 1][y] << 1) >> 1;
    };
    // Rows above the top cube and rows of a closed layer have no side face;
    // four rows at a time are passed over when none of them has one.
    const int yEnd = s_skips.top + 1;
    for (int lx = 0; lx < CHUNK_W; ++lx) {
        for (int y = 0; y < yEnd; ++y) {
            if ((y & 3) == 0 && y + 4 <= yEnd && !(faceBits(lx, y) | faceBits(lx, y + 1) | faceBits(lx, y + 2) | faceBits(lx, y + 3))) {
                y += 3;
                continue;
            }
            if (s_skips.closed[y]) continue;
            for (uint32_t f = faceBits(lx, y); f; f &= f - 1) {
                const int lz = std::countr_zero(f);
                // +-X: slice lx, row lz; +-Z: slice lz, row lx. Runs along y.
                const int slice = d.axis == 0 ? lx : lz, row = d.axis == 0 ? lz : lx;
                s_sideBits[slice][row][y >> 6] |= 1ull << (y & 63);
                sliceAny |= 1u << slice;
            }
        }
    }
    for (int s = 0; s < CHUNK_W; ++s) {
        if (!((sliceAny >> s) & 1u)) continue;
        std::memcpy(m.rowBits, s_sideBits[s], sizeof(s_sideBits[s]));
        buildKeys<D>(m, s);
        mergeSlice<D>(m, s);
    }
}

}  // namespace

void meshCubeFaces(MeshContext& m) {
    findLayerSkips(m, s_skips);
    verticalFaces<0>(m);
    verticalFaces<1>(m);
    sideFaces<2>(m);
    sideFaces<3>(m);
    sideFaces<4>(m);
    sideFaces<5>(m);
}

void meshGlassCube(MeshContext& m, int lx, int y, int lz, BlockType k) {
    const int cell[3] = {lx, y, lz};
#pragma GCC unroll 6
    for (const FaceDir& d : FACE_DIRS) {
        int n[3] = {lx, y, lz};
        n[d.axis] += d.sign;
        bool draw = true;
        if (n[1] >= 0 && n[1] < CHUNK_H && !m.absent(n[0], n[2])) {
            const BlockType nk = m.kindAt(n[0], n[1], n[2]);
            if (nk != B_AIR && (nk == k || nk == B_WATER || nk == B_SWAMP_WATER || isOpaque(nk))) draw = false;
        }
        if (!draw) continue;
        QuadCorner c[4];
        faceCorners(m, d, cell[d.axis], cell[d.pAxis], cell[d.pAxis] + 1, cell[d.qAxis], cell[d.qAxis] + 1, c);
        float brightness = 0.8f;
        if (d.axis == 1) {
            const uint32_t grid = occluderGrid(m, d, cell);
            for (int i = 0; i < 4; ++i) c[i].ao = gridCornerShade(grid, d.corner[i][0], d.corner[i][1]);
            brightness = d.sign > 0 ? m.canopyShade(lx, y, lz) : 1.0f;
        }
        const UV4 tile = tileUV(k, d.tileColumn);
        pushQuad(m.glassVerts, c, tile, tile, brightness, static_cast<float>(d.normal));
    }
}
