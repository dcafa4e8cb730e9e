// Full-cube faces: culled against opaque neighbours, corner-shaded and merged
// greedily slice by slice; plus the glass cubes, which are never merged.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "world/mesh/mesh_context.h"

namespace {

constexpr int MAX_ROW_WORDS = CHUNK_H / 64;

inline bool testBit(const uint64_t* row, int q) { return (row[q >> 6] >> (q & 63)) & 1u; }

inline uint64_t wordRange(int w, int q0, int q1) {  // bits of [q0, q1) inside word w
    const int lo = q0 > w * 64 ? q0 - w * 64 : 0;
    const int hi = q1 < (w + 1) * 64 ? q1 - w * 64 : 64;
    if (hi <= lo) return 0;
    const uint64_t upto = hi == 64 ? ~0ull : ((1ull << hi) - 1);
    return upto & ~((1ull << lo) - 1);
}

// Only the words that [q0, q1) reaches are looked at.
inline bool allSet(const uint64_t* row, int q0, int q1) {
    for (int w = q0 >> 6; w <= (q1 - 1) >> 6; ++w) {
        const uint64_t r = wordRange(w, q0, q1);
        if ((row[w] & r) != r) return false;
    }
    return true;
}

inline void clearRange(uint64_t* row, int q0, int q1) {
    for (int w = q0 >> 6; w <= (q1 - 1) >> 6; ++w) row[w] &= ~wordRange(w, q0, q1);
}

int cellOf(const FaceDir& d, int layer, int p, int q, int cell[3]) {
    cell[d.axis] = layer;
    cell[d.pAxis] = p;
    cell[d.qAxis] = q;
    return cellIndex(cell[0], cell[1], cell[2]);
}

// What a face cell's occluder grid gives, by direction: the corner levels
// A..D (bytes 0..3) where the merge key holds them (from bit 16), and the
// corners' CORNER_SHADE_INDEX entry (the merged face's corner shades).
struct LevelTable {
    uint64_t lv[6][512];
    uint16_t idx[6][512];
    LevelTable() {
        for (int d = 0; d < 6; ++d)
            for (uint32_t g = 0; g < 512; ++g) {
                uint64_t packed = 0;
                for (int i = 0; i < 4; ++i)
                    packed |= uint64_t(aoLevel(gridCornerShade(g, FACE_DIRS[d].corner[i][0], FACE_DIRS[d].corner[i][1])))
                              << (8 * i);
                lv[d][g] = packed << 16;
                idx[d][g] = CORNER_SHADE_INDEX.idx[d][g];
            }
    }
};
const LevelTable LEVELS;

// Slices of the vertical faces are 16 x 16 cells, those of the side faces 16 rows of 256.
template <int D>
constexpr int sliceLen() {
    return FACE_DIRS[D].axis == 1 ? CHUNK_W : CHUNK_H;
}

// A slice's face cells: bit q of word q / 64 of row p.
using SliceBits = uint64_t[CHUNK_W][MAX_ROW_WORDS];

// Words of a slice that may hold face cells: bit p * words + w for word w of
// row p (a slice has at most 64 words).
template <int D>
constexpr int sliceWords() {
    return (sliceLen<D>() + 63) / 64;
}
static_assert(CHUNK_W * MAX_ROW_WORDS <= 64, "a slice's words fit one mask");

// The occluders of a side face's neighbour cells in layer yy (see
// occluderGrid): the three along p at bits 0, 3 and 6; none outside the world.
template <int D>
inline uint32_t sideGridLayer(const MeshContext& m, int lx, int yy, int lz) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    if (static_cast<unsigned>(yy) >= static_cast<unsigned>(CHUNK_H)) return 0;
    if constexpr (d.axis == 0) {  // p = z: three bits of one row
        static constexpr uint8_t SPREAD[8] = {0, 1, 8, 9, 64, 65, 72, 73};
        return SPREAD[(m.occluder[lx + 1 + d.sign][yy] >> lz) & 7u];
    } else {  // p = x: one bit of three rows
        const int pz = lz + 1 + d.sign;
        return ((m.occluder[lx][yy] >> pz) & 1u) | ((m.occluder[lx + 1][yy] >> pz) & 1u) << 3 |
               ((m.occluder[lx + 2][yy] >> pz) & 1u) << 6;
    }
}

// Keys of every face cell of one slice, and the cells' corner shade indices
// for the corners of the merged faces. Along a side face's run (q = y) the
// next cell's grid is the last one moved down a layer with the layer above
// added, so a wall's cells read one layer each, not three.
template <int D>
void buildKeys(MeshContext& m, int layer, const SliceBits& rowBits, uint64_t used) {
    constexpr int len = sliceLen<D>();
    constexpr const FaceDir& d = FACE_DIRS[D];
    constexpr int words = sliceWords<D>();
    const bool top = d.normal == NORMAL_POS_Y, bottom = d.normal == NORMAL_NEG_Y;
    const bool edge = (top && layer == CHUNK_H - 1) || (bottom && layer == 0);
    const uint64_t* levels = LEVELS.lv[D];
    const uint16_t* shadeIdx = LEVELS.idx[D];
    int lastQ = -2, lastP = -1;
    uint32_t grid = 0;
    for (; used; used &= used - 1) {
        const int p = std::countr_zero(used) / words, w = std::countr_zero(used) % words;
        for (uint64_t bits = rowBits[p][w]; bits; bits &= bits - 1) {
            const int q = w * 64 + std::countr_zero(bits);
            int cell[3];
            const BlockType k = m.own[cellOf(d, layer, p, q, cell)];
            uint32_t g = 0;  // occluderGrid gives 0 beyond the top or bottom
            uint8_t shade = 255;
            if constexpr (d.axis != 1) {
                if (q == lastQ + 1 && p == lastP)
                    grid = (grid >> 1 & 0xDBu) | sideGridLayer<D>(m, cell[0], q + 1, cell[2]) << 2;
                else
                    grid = sideGridLayer<D>(m, cell[0], q - 1, cell[2]) | sideGridLayer<D>(m, cell[0], q, cell[2]) << 1 |
                           sideGridLayer<D>(m, cell[0], q + 1, cell[2]) << 2;
                lastQ = q, lastP = p;
                g = grid;
            } else if (!edge) {
                g = occluderGrid(m, d, cell);
                if (top) shade = static_cast<uint8_t>(m.canopyShade(cell[0], cell[1], cell[2]) * 255.0f);
            }
            m.shadeIdx[p * len + q] = shadeIdx[g];
            m.keys[p * len + q] = uint64_t(k) | levels[g] | uint64_t(shade) << 48;
        }
    }
}

// A merged face as the merge finds it: the list it goes to is sized from the
// count of these before any vertex is written.
struct MergedFace {
    uint64_t key;          // kind, corner levels and top shade (see buildKeys)
    uint16_t q0, q1;       // the run along q
    uint8_t p0, p1;        // the rows along p
    uint8_t layer;
    uint8_t pad = 0;
    uint16_t cornerShades;  // CORNER_SHADES indices of corners B..D, 3 bits each
};
// A list of merged faces whose room is made once per slice (for as many
// faces as the slice has cells), so that adding one is a plain store.
class FaceList {
public:
    void clear() { n_ = 0; }
    size_t size() const { return n_; }
    const MergedFace* begin() const { return buf_.get(); }
    const MergedFace* end() const { return buf_.get() + n_; }
    void makeRoom(size_t more) {
        if (n_ + more <= cap_) return;
        const size_t cap = std::max(n_ + more, 2 * cap_);
        std::unique_ptr<MergedFace[]> bigger(new MergedFace[cap]);
        std::copy(buf_.get(), buf_.get() + n_, bigger.get());
        buf_ = std::move(bigger);
        cap_ = cap;
    }
    // Where the next face goes, and the end of those written there (within
    // makeRoom's room): a pass writes through its own pointer, which no store
    // of its scratch can be taken to change.
    MergedFace* tail() { return buf_.get() + n_; }
    void grewTo(const MergedFace* end) { n_ = static_cast<size_t>(end - buf_.get()); }

private:
    std::unique_ptr<MergedFace[]> buf_;
    size_t n_ = 0, cap_ = 0;
};
// The faces of one build, by direction (FACE_DIRS order), kept from build to build.
struct MergedFaces {
    FaceList dir[6];
};
thread_local MergedFaces s_merged;

template <int D>
MergedFace mergedFace(const MeshContext& m, int layer, int p0, int p1, int q0, int q1, uint64_t key) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    constexpr int len = sliceLen<D>();
    uint16_t shades = 0;
    for (int i = 1; i < 4; ++i) {
        const int sp = d.corner[i][0], sq = d.corner[i][1];
        const uint32_t idx = m.shadeIdx[(sp < 0 ? p0 : p1 - 1) * len + (sq < 0 ? q0 : q1 - 1)];
        shades = static_cast<uint16_t>(shades | ((idx >> (3 * i)) & 7u) << (3 * (i - 1)));
    }
    return MergedFace{key, static_cast<uint16_t>(q0), static_cast<uint16_t>(q1), static_cast<uint8_t>(p0),
                      static_cast<uint8_t>(p1), static_cast<uint8_t>(layer), 0, shades};
}

// Where a cell axis goes in a corner's position words: its multiplier in
// word 0 (x | z << 5) and in word 1 (y).
constexpr uint32_t AXIS_W0[3] = {1, 0, 32};
constexpr uint32_t AXIS_W1[3] = {0, 1, 0};

// The shades of corners B..D by a merged face's cornerShades: one look-up a face.
struct CornerTriple {
    float ao[3];
};
struct CornerTriples {
    CornerTriple t[512];
    constexpr CornerTriples() : t{} {
        for (uint32_t s = 0; s < 512; ++s)
            for (int i = 0; i < 3; ++i) t[s].ao[i] = CORNER_SHADES[(s >> (3 * i)) & 7u];
    }
};
constexpr CornerTriples CORNER_TRIPLES;

// The vertices of a direction's merged faces, into the room made for them.
// A face's corners are its low corner's position words plus the face's
// extent along p and q where the corner lies at the high end, all known to
// the compiler but the extents; the words are written as writeQuad writes them.
template <int D>
void emitMerged(MeshContext& m) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    constexpr uint32_t pW0 = AXIS_W0[d.pAxis], pW1 = AXIS_W1[d.pAxis];
    constexpr uint32_t qW0 = AXIS_W0[d.qAxis], qW1 = AXIS_W1[d.qAxis];
    constexpr uint32_t nW0 = AXIS_W0[d.axis], nW1 = AXIS_W1[d.axis];
    constexpr uint32_t planeOff = d.sign > 0 ? 1 : 0;
    constexpr uint32_t normalBits = static_cast<uint32_t>(d.normal) << 10;
    using chunk_vertex_detail::UV_CORNER_BITS;
    const FaceList& faces = s_merged.dir[D];
    uint32_t* out = m.verts.appendPrepared(faces.size() * QUAD_WORDS);
    // A wall's faces mostly come one kind after another: its tile bits are
    // looked up when the kind changes.
    BlockType lastKind = B_AIR;
    uint32_t kindBits = normalBits | (tileCell(B_AIR, d.tileColumn) & 0x7FFFu) << 17;
    for (const MergedFace& f : faces) {
        const uint64_t key = f.key;
        const BlockType k = static_cast<BlockType>(key & 0xFFFF);
        if (k != lastKind) {
            lastKind = k;
            kindBits = normalBits | (tileCell(k, d.tileColumn) & 0x7FFFu) << 17;
        }
        const uint32_t plane = f.layer + planeOff, dp = f.p1 - f.p0, dq = f.q1 - f.q0;
        const uint32_t b0 = plane * nW0 + f.p0 * pW0 + f.q0 * qW0, b1 = plane * nW1 + f.p0 * pW1 + f.q0 * qW1;
        const uint32_t dp0 = dp * pW0, dp1 = dp * pW1, dq0 = dq * qW0, dq1 = dq * qW1;
        uint32_t w0[4], w1[4];
        for (int i = 0; i < 4; ++i) {
            w0[i] = b0 + (d.corner[i][0] > 0 ? dp0 : 0) + (d.corner[i][1] > 0 ? dq0 : 0);
            w1[i] = b1 + (d.corner[i][0] > 0 ? dp1 : 0) + (d.corner[i][1] > 0 ? dq1 : 0);
        }
        float ao[4];
        ao[0] = levelShade(static_cast<int>((key >> 16) & 0xFF));
        const CornerTriple& bcd = CORNER_TRIPLES.t[f.cornerShades & 0x1FFu];
        for (int i = 1; i < 4; ++i) ao[i] = bcd.ao[i - 1];
        float brightness = 1.0f;
        if constexpr (d.normal == NORMAL_POS_Y)
            brightness = k == B_RUNITE_ORE ? 1.35f : static_cast<float>((key >> 48) & 0xFF) / 255.0f;
        const bool split13 = quadSplit13(ao[0], ao[1], ao[2], ao[3]);
        // The tile repeats once per block along both axes of the face.
        const uint32_t quad = kindBits | uint32_t(split13) << 16;
        const uint32_t repeat = dp << 16 | dq << 22;
        auto put = [&](uint32_t* v, int i) {
            v[0] = w0[i] | UV_CORNER_BITS[i] | quad;
            v[1] = w1[i] | repeat;
            const float shade = ao[i] * brightness;
            std::memcpy(&v[2], &shade, sizeof shade);
        };
        constexpr int W = CHUNK_VERTEX_WORDS;
        if (split13) {
            put(out, 1), put(out + W, 2), put(out + 2 * W, 3), put(out + 3 * W, 0);
        } else {
            put(out, 0), put(out + W, 1), put(out + 2 * W, 2), put(out + 3 * W, 3);
        }
        out += QUAD_WORDS;
    }
}

// Whether a row's cells q0..q1 - 1 all hold `key`: a rectangle grows onto that row.
inline bool rowHoldsKey(const uint64_t* rowKeys, int q0, int q1, uint64_t key) {
    for (int q = q0; q < q1; ++q)
        if (rowKeys[q] != key) return false;
    return true;
}

// Greedy merge of one slice: rows ascending, cells along the run ascending;
// a rectangle grows along the run, then row by row, over equal keys only.
// Every face bit is cleared on the way; only the words in `used` hold any.
// Most faces of a cave wall stay one cell (their corner shades differ from
// their neighbours'): a cell that nothing joins costs a few bit operations
// and two key looks, with its own corner shades for the face's.
template <int D>
void mergeSlice(MeshContext& m, int layer, SliceBits& rowBits, uint64_t used) {
    constexpr int rows = CHUNK_W, len = sliceLen<D>();
    constexpr int words = sliceWords<D>();
    FaceList& out = s_merged.dir[D];
    out.makeRoom(static_cast<size_t>(std::popcount(used)) * 64);  // at most a face a cell
    MergedFace* faces = out.tail();
    for (; used; used &= used - 1) {
        const int p = std::countr_zero(used) / words, w = std::countr_zero(used) % words;
        const uint64_t* rowKeys = m.keys + p * len;
        // The row's word is worked in a register: the rows below are cleared in place.
        uint64_t word = rowBits[p][w];
        while (word) {
            const int b0 = std::countr_zero(word), q0 = w * 64 + b0;
            const uint64_t key = rowKeys[q0];
            // A cell that neither the next cell of its run nor the cell of the
            // next row joins (no face there, or another key) is a face alone.
            const bool nextQ = b0 < 63 ? (word >> (b0 + 1)) & 1u : words > 1 && w + 1 < words && (rowBits[p][w + 1] & 1u);
            const bool nextP = p + 1 < rows && (rowBits[p + 1][w] >> b0) & 1u;
            if ((!nextQ || rowKeys[q0 + 1] != key) && (!nextP || m.keys[(p + 1) * len + q0] != key)) {
                *faces++ = MergedFace{key, static_cast<uint16_t>(q0), static_cast<uint16_t>(q0 + 1), static_cast<uint8_t>(p),
                                      static_cast<uint8_t>(p + 1), static_cast<uint8_t>(layer), 0,
                                      static_cast<uint16_t>(m.shadeIdx[p * len + q0] >> 3 & 0x1FFu)};
                word &= word - 1;
                continue;
            }
            // The face cells in a row from q0 within the word, then those of one key.
            const int runEnd = q0 + std::countr_zero(~(word >> b0));
            int q1 = q0 + 1;
            while (q1 < runEnd && rowKeys[q1] == key) ++q1;
            if (words > 1 && q1 == (w + 1) * 64 && q1 < len) {  // the run may go on in the next word
                while (q1 < len && testBit(rowBits[p], q1) && rowKeys[q1] == key) ++q1;
                if (q1 > (w + 1) * 64) {
                    int p1 = p + 1;
                    while (p1 < rows && allSet(rowBits[p1], q0, q1) && rowHoldsKey(m.keys + p1 * len, q0, q1, key))
                        ++p1;
                    for (int pp = p; pp < p1; ++pp) clearRange(rowBits[pp], q0, q1);
                    word &= ~wordRange(w, q0, q1);
                    *faces++ = mergedFace<D>(m, layer, p, p1, q0, q1, key);
                    continue;
                }
            }
            const int n = q1 - q0;
            const uint64_t mask = (n == 64 ? ~0ull : ((1ull << n) - 1)) << b0;
            word &= ~mask;
            int p1 = p + 1;
            for (; p1 < rows && (rowBits[p1][w] & mask) == mask; ++p1) {
                if (!rowHoldsKey(m.keys + p1 * len, q0, q1, key)) break;
                rowBits[p1][w] &= ~mask;
            }
            *faces++ = mergedFace<D>(m, layer, p, p1, q0, q1, key);
        }
        rowBits[p][w] = 0;
    }
    out.grewTo(faces);
}

// Bits (lz + 1) of a row that have a face toward the neighbour row.
inline uint32_t exposed(uint32_t cube, uint32_t neighbourOpaque) { return cube & ~neighbourOpaque & 0x1FFFEu; }

// Layers that cannot hold a face: work out once per build which to skip.
struct LayerSkips {
    bool ownOpaque[CHUNK_H];  // every cell of the chunk's layer is opaque
    // Layers holding a cube cell, and those of them not closed (all cubes, the
    // ring around opaque too): only these can hold a top or bottom face, or a
    // side face.
    LayerSet cubeLayers;
    LayerSet sideLayers;
};
thread_local LayerSkips s_skips;

void findLayerSkips(const MeshContext& m, LayerSkips& k) {
    std::fill(std::begin(k.ownOpaque), std::end(k.ownOpaque), false);
    std::fill(std::begin(k.cubeLayers), std::end(k.cubeLayers), 0);
    std::fill(std::begin(k.sideLayers), std::end(k.sideLayers), 0);
    // A layer of Air only is neither opaque nor closed, and holds no cube.
    forEachLayer(m.ownLayers, [&](int y) {
        // Every row opaque and all cubes: the AND of the rows' masks is full.
        uint32_t allOpaque = ~0u, allCube = ~0u, anyCube = 0;
        for (int px = 1; px <= CHUNK_W; ++px) {
            allOpaque &= m.opaque[px][y];
            allCube &= m.cube[px][y];
            anyCube |= m.cube[px][y];
        }
        k.ownOpaque[y] = (allOpaque & 0x1FFFEu) == 0x1FFFEu;
        const bool closed = allOpaque == 0x3FFFFu && (allCube & 0x1FFFEu) == 0x1FFFEu &&
                            (m.opaque[0][y] & m.opaque[17][y] & 0x1FFFEu) == 0x1FFFEu;
        if (anyCube & 0x1FFFEu) {
            addLayer(k.cubeLayers, y);
            if (!closed) addLayer(k.sideLayers, y);
        }
    });
}

template <int D>
void verticalFaces(MeshContext& m) {
    constexpr const FaceDir& d = FACE_DIRS[D];
    forEachLayer(s_skips.cubeLayers, [&](int y) {
        const int ny = y + (d.sign > 0 ? 1 : -1);
        if (ny >= 0 && ny < CHUNK_H && s_skips.ownOpaque[ny]) return;
        uint64_t used = 0;  // rows lx holding a face
        for (int lx = 0; lx < CHUNK_W; ++lx) {
            const uint32_t nOpaque = (ny >= 0 && ny < CHUNK_H) ? m.opaque[lx + 1][ny] : 0u;
            const uint64_t f = exposed(m.cube[lx + 1][y], nOpaque) >> 1;
            m.rowBits[lx][0] = f;
            used |= uint64_t(f != 0) << lx;
        }
        if (!used) return;
        buildKeys<D>(m, y, m.rowBits, used);
        mergeSlice<D>(m, y, m.rowBits, used);
    });
}

// Side faces of the four directions +X, -X, -Z, +Z (FACE_DIRS 2..5), found in
// one walk over the rows: [direction][slice][row p][q word], where the slice
// is lx (for +-X) or lz (for +-Z) and the runs go along y. Merging a slice
// clears it; what a failed build left behind is cleared before the next walk.
struct SideBits {
    SliceBits bits[4][CHUNK_W];
    uint32_t used[4];            // slices holding a face bit, per direction
    uint64_t words[4][CHUNK_W];  // each slice's words holding one (see sliceWords)
};
thread_local SideBits s_side;

void clearSideSlices(SideBits& sb) {
    for (int dir = 0; dir < 4; ++dir) {
        for (uint32_t u = sb.used[dir]; u; u &= u - 1) {
            std::memset(sb.bits[dir][std::countr_zero(u)], 0, sizeof(sb.bits[dir][0]));
            sb.words[dir][std::countr_zero(u)] = 0;
        }
        sb.used[dir] = 0;
    }
}

void findSideFaces(const MeshContext& m, SideBits& sb) {
    clearSideSlices(sb);
    // Only a layer with cubes that is not closed has side faces.
    for (int lx = 0; lx < CHUNK_W; ++lx) {
        const int px = lx + 1;
        forEachLayer(s_skips.sideLayers, [&](int y) {
            const uint32_t cube = m.cube[px][y];
            if (!(cube & 0x1FFFEu)) return;
            const uint32_t own = m.opaque[px][y];
            // Bits lz of each direction's faces, in FACE_DIRS order.
            const uint32_t f[4] = {exposed(cube, m.opaque[px + 1][y]) >> 1, exposed(cube, m.opaque[px - 1][y]) >> 1,
                                   exposed(cube, own << 1) >> 1, exposed(cube, own >> 1) >> 1};
            if (!(f[0] | f[1] | f[2] | f[3])) return;
            const uint64_t ybit = 1ull << (y & 63);
            const int yw = y >> 6;
            for (int dir = 0; dir < 2; ++dir) {  // +-X: slice lx, row lz
                if (!f[dir]) continue;
                sb.used[dir] |= 1u << lx;
                for (uint32_t b = f[dir]; b; b &= b - 1) {
                    const int row = std::countr_zero(b);
                    sb.bits[dir][lx][row][yw] |= ybit;
                    sb.words[dir][lx] |= 1ull << (row * MAX_ROW_WORDS + yw);
                }
            }
            for (int dir = 2; dir < 4; ++dir) {  // +-Z: slice lz, row lx
                sb.used[dir] |= f[dir];
                for (uint32_t b = f[dir]; b; b &= b - 1) {
                    const int slice = std::countr_zero(b);
                    sb.bits[dir][slice][lx][yw] |= ybit;
                    sb.words[dir][slice] |= 1ull << (lx * MAX_ROW_WORDS + yw);
                }
            }
        });
    }
}

template <int D>
void sideFaces(MeshContext& m, SideBits& sb) {
    constexpr int dir = D - 2;
    for (uint32_t u = sb.used[dir]; u; u &= u - 1) {
        const int s = std::countr_zero(u);
        buildKeys<D>(m, s, sb.bits[dir][s], sb.words[dir][s]);
        mergeSlice<D>(m, s, sb.bits[dir][s], sb.words[dir][s]);  // leaves the slice clear
        sb.words[dir][s] = 0;
    }
    sb.used[dir] = 0;
}

}  // namespace

size_t mergeCubeFaces(MeshContext& m) {
    for (FaceList& faces : s_merged.dir) faces.clear();
    findLayerSkips(m, s_skips);
    verticalFaces<0>(m);
    verticalFaces<1>(m);
    findSideFaces(m, s_side);
    sideFaces<2>(m, s_side);
    sideFaces<3>(m, s_side);
    sideFaces<4>(m, s_side);
    sideFaces<5>(m, s_side);
    size_t quads = 0;
    for (const FaceList& faces : s_merged.dir) quads += faces.size();
    return quads;
}

void meshCubeFaces(MeshContext& m, size_t moreQuads) {
    // Every face is known: the list grows once, to hold them and what the
    // caller says comes after, and the vertices go in without a check.
    const size_t quads = mergeCubeFaces(m) + moreQuads;
    m.verts.prepare(quads * QUAD_WORDS);
    emitMerged<0>(m);
    emitMerged<1>(m);
    emitMerged<2>(m);
    emitMerged<3>(m);
    emitMerged<4>(m);
    emitMerged<5>(m);
}

void meshGlassCube(MeshContext& m, int lx, int y, int lz, BlockType k) {
    const int cell[3] = {lx, y, lz};
#pragma GCC unroll 6
    for (int dir = 0; dir < 6; ++dir) {
        const FaceDir& d = FACE_DIRS[dir];
        int n[3] = {lx, y, lz};
        n[d.axis] += d.sign;
        bool draw = true;
        if (n[1] >= 0 && n[1] < CHUNK_H && !m.absent(n[0], n[2])) {
            const BlockType nk = m.kindAt(n[0], n[1], n[2]);
            if (nk != B_AIR && (nk == k || nk == B_WATER || nk == B_SWAMP_WATER || isOpaque(nk))) draw = false;
        }
        if (!draw) continue;
        CellCorner c[4];
        faceCorners(d, cell[d.axis], cell[d.pAxis], cell[d.pAxis] + 1, cell[d.qAxis], cell[d.qAxis] + 1, c);
        float brightness = 0.8f;
        if (d.axis == 1) {
            const uint32_t grid = occluderGrid(m, d, cell);
            for (int i = 0; i < 4; ++i) c[i].ao = faceCornerShade(dir, grid, i);
            brightness = d.sign > 0 ? m.canopyShade(lx, y, lz) : 1.0f;
        }
        pushQuad(m.glassVerts, c, QuadSurface{tileCell(k, d.tileColumn), 0, 0, brightness, d.normal});
    }
}
