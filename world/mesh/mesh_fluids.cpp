// Fluid surfaces: a top that follows the level where the fluid meets air, and
// side faces toward solid blocks or toward air below the fluid's height.
#include <algorithm>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "world/mesh/mesh_context.h"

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
    // What the 3 x 3 cells around the cell (own included) give its corners:
    // [x - lx + 1][z - lz + 1]; an absent chunk's cell counts as a full cell.
    struct Around {
        float height[3][3];  // of a counted cell
        uint8_t what[3][3];  // COUNTED, AIR or neither (0)
    };
    static constexpr uint8_t COUNTED = 1, AIR = 2;
    Around around() const {
        Around a{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int sx = lx - 1 + i, sz = lz - 1 + j;
                if (m.absent(sx, sz)) {
                    a.height[i][j] = 1.0f;
                    a.what[i][j] = COUNTED;
                    continue;
                }
                const BlockType b = m.kindAt(sx, y, sz);
                if (sameFamily(b)) {
                    a.height[i][j] = level(sx, sz);
                    a.what[i][j] = COUNTED;
                } else if (b == B_AIR) {
                    a.what[i][j] = AIR;
                }
            }
        return a;
    }
    // A corner drops below the full height only where the fluid touches air:
    // the mean of the four cells at corner (dx, dz), x then z ascending.
    float cornerHeight(const Around& a, int dx, int dz) const {
        const float top = static_cast<float>(y + 1);
        float sum = 0.0f;
        int count = 0;
        bool air = false;
        for (int i = dx < 0 ? 0 : 1; i <= (dx < 0 ? 1 : 2); ++i)
            for (int j = dz < 0 ? 0 : 1; j <= (dz < 0 ? 1 : 2); ++j) {
                if (a.what[i][j] == COUNTED) {
                    sum += a.height[i][j];
                    ++count;
                } else if (a.what[i][j] == AIR) {
                    air = true;
                }
            }
        if (count == 0 || !air) return top;
        return static_cast<float>(y) + std::max(sum / static_cast<float>(count), 0.125f);
    }
};

// A fluid quad's corners are never shaded (ao 1, so writeQuad never splits it
// along 1-3) and show the tile once: only their positions differ, and a cell's
// quads share their few heights. So the words are put together here from the
// position bits writeQuad would give, each height converted once a cell.

// Word 1 of a corner at height y (all but the repeats, which are 0).
inline uint32_t heightWord(float y) {
    uint32_t w0, w1;
    chunk_vertex_detail::position(QuadCorner{0.0f, y, 0.0f, 1.0f}, w0, w1);
    return w1;
}
constexpr uint32_t xzWord(int x, int z) { return static_cast<uint32_t>(x) | static_cast<uint32_t>(z) << 5; }

// What a level (1..8 eighths) adds to the height word of its cell's layer:
// heightWord(y + level / 8) is heightWord(y) plus this for every layer y (the
// eighths are exact, and the fraction bits lie clear of the layer's).
struct LevelHeightWords {
    uint32_t w[9];
    LevelHeightWords() : w{} {
        for (int l = 1; l <= 8; ++l) w[l] = heightWord(static_cast<float>(l) / 8.0f);
    }
};
const LevelHeightWords LEVEL_HEIGHT_WORDS;

// A side quad's twelve words (+X, -X, -Z, +Z) for the cell at lx = lz = 0
// with no tile and both heights 0: corners bottom, top, top, bottom from one
// end of the edge to the other, shaded 0.8. The fields a cell adds its own
// position, tile and heights to are clear here, so adding them sets them.
struct SideWords {
    alignas(16) uint32_t w[4][QUAD_WORDS];
};
constexpr SideWords makeSideWords() {
    constexpr int NORMALS[4] = {NORMAL_POS_X, NORMAL_NEG_X, NORMAL_NEG_Z, NORMAL_POS_Z};
    constexpr int ENDS[4][2][2] = {{{1, 0}, {1, 1}}, {{0, 1}, {0, 0}}, {{0, 0}, {1, 0}}, {{1, 1}, {0, 1}}};
    constexpr uint32_t shade = std::bit_cast<uint32_t>(1.0f * 0.8f);
    SideWords t{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const int end = j < 2 ? 0 : 1;
            t.w[i][j * CHUNK_VERTEX_WORDS] = xzWord(ENDS[i][end][0], ENDS[i][end][1]) |
                                             chunk_vertex_detail::UV_CORNER_BITS[j] |
                                             static_cast<uint32_t>(NORMALS[i]) << 10;
            t.w[i][j * CHUNK_VERTEX_WORDS + 1] = 0;
            t.w[i][j * CHUNK_VERTEX_WORDS + 2] = shade;
        }
    return t;
}
constexpr SideWords SIDE_QUADS = makeSideWords();
constexpr const uint32_t (&SIDE_WORDS)[4][QUAD_WORDS] = SIDE_QUADS.w;

// Corners i = 0..3 at xz[i] and height word yw[i], as writeQuad writes an
// unsplit quad of `quad` bits and `shade`.
inline void writeFluidQuad(uint32_t* p, const uint32_t xz[4], const uint32_t yw[4], uint32_t quad, uint32_t shade) {
    for (int i = 0; i < 4; ++i) {
        p[i * CHUNK_VERTEX_WORDS] = xz[i] | chunk_vertex_detail::UV_CORNER_BITS[i] | quad;
        p[i * CHUNK_VERTEX_WORDS + 1] = yw[i];
        p[i * CHUNK_VERTEX_WORDS + 2] = shade;
    }
}
// The four directions' bits of a row's cell lz, from masks of the row's bits
// lz + 1: the masks go into one word, a direction to 16 bits (packSides), and
// a cell's four bits are picked out with a shift and a mask, then brought
// together by one multiply (each lands on its own bit, so nothing carries).
constexpr uint64_t SIDE_LANES = 0x0001000100010001ull;
inline uint64_t packSides(const uint32_t m[4]) {
    return uint64_t(m[0] >> 1 & 0xFFFFu) | uint64_t(m[1] >> 1 & 0xFFFFu) << 16 | uint64_t(m[2] >> 1 & 0xFFFFu) << 32 |
           uint64_t(m[3] >> 1 & 0xFFFFu) << 48;
}
inline uint32_t gatherSides(uint64_t lanes) {
    constexpr uint64_t SPREAD = 1ull | 1ull << 15 | 1ull << 30 | 1ull << 45;
    return static_cast<uint32_t>((lanes * SPREAD) >> 45) & 15u;
}
inline uint32_t floatBits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Which cells (bit lz) of a row of the build's own snapshot hold Lava, Air,
// and Water or Swamp Water: one compare a kind for the whole row.
struct RowKinds {
    uint32_t lava, air, water;
};
#ifdef __SSE2__
inline uint32_t kindBits(__m128i lo, __m128i hi, BlockType k) {
    const __m128i kk = _mm_set1_epi16(static_cast<short>(k));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(lo, kk), _mm_cmpeq_epi16(hi, kk))));
}
#endif
inline RowKinds rowKinds(const BlockType* row) {
#ifdef __SSE2__
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 8));
    return RowKinds{kindBits(lo, hi, B_LAVA), kindBits(lo, hi, B_AIR),
                    kindBits(lo, hi, B_WATER) | kindBits(lo, hi, B_SWAMP_WATER)};
#else
    RowKinds r{0, 0, 0};
    for (int lz = 0; lz < CHUNK_W; ++lz) {
        r.lava |= uint32_t(row[lz] == B_LAVA) << lz;
        r.air |= uint32_t(row[lz] == B_AIR) << lz;
        r.water |= uint32_t(row[lz] == B_WATER || row[lz] == B_SWAMP_WATER) << lz;
    }
    return r;
#endif
}

}  // namespace

void fluidPresence(const MeshContext& m, uint32_t present[3]) {
    for (int gx = 0; gx < 3; ++gx)
        present[gx] = (m.nb[gx][0] ? 1u : 0u) | (m.nb[gx][1] ? 0x1FFFEu : 0u) | (m.nb[gx][2] ? 1u << 17 : 0u);
}

void meshFluidRow(MeshContext& m, const Chunk& c, int lx, int y, uint32_t cells, const uint32_t present[3]) {
    const int px = lx + 1;
    // Sides +X, -X, -Z, +Z (bits 0..3 of a cell): toward solid blocks always;
    // toward air (an absent chunk is never air) only where the fluid is
    // covered or below full height. Each direction's neighbours as a mask of
    // the row's bits lz + 1.
    const uint32_t own = m.opaque[px][y];
    const uint32_t solid[4] = {m.opaque[px + 1][y], m.opaque[px - 1][y], own << 1, own >> 1};
    auto airRow = [&](int x, uint32_t pres) { return ~(m.occluder[x][y] | m.water[x][y]) & pres; };
    const uint32_t airHere = airRow(px, present[1]);
    const uint32_t air[4] = {airRow(px + 1, px + 1 == MeshContext::PAD - 1 ? present[2] : present[1]),
                             airRow(px - 1, px - 1 == 0 ? present[0] : present[1]), airHere << 1, airHere >> 1};
    const uint64_t solidLanes = packSides(solid), airLanes = packSides(air);

    // What every cell of the row shares: its layer's heights (a whole layer's
    // height word is the layer itself, with no fraction bits) and the row's corners.
    const uint32_t lo = static_cast<uint32_t>(y), fullWord = lo + 1;
    // The cells with Air above (a top face), and those under their own family
    // (covered); above the world is Air.
    uint32_t topCells = 0xFFFFu, coveredCells = 0;
    if (y < CHUNK_H - 1) {
        const RowKinds here = rowKinds(m.own + cellIndex(lx, y, 0)), above = rowKinds(m.own + cellIndex(lx, y + 1, 0));
        topCells = above.air;
        coveredCells = (here.lava & above.lava) | (~here.lava & above.water);
    }
    const uint8_t* lavaLevels = c.lavaRow(cellIndex(lx, y, 0));
    const uint8_t* waterLevels = c.waterRow(cellIndex(lx, y, 0));
    const uint32_t topShade = floatBits(1.0f * 1.0f);
    static constexpr uint8_t BITS_SET[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
#ifdef __SSE2__
    const __m128i lanes03 = _mm_setr_epi32(-1, 0, 0, -1), lane1 = _mm_setr_epi32(0, -1, 0, 0),
                  lane2 = _mm_setr_epi32(0, 0, -1, 0);
    const __m128i loWord = _mm_set1_epi32(static_cast<int>(lo));
    const __m128i lo1 = _mm_and_si128(loWord, lane1), lo2 = _mm_and_si128(loWord, lane2);
#endif

    // A row's cells are mostly of one kind: its tile bits are looked up when the kind changes.
    BlockType lastKind = B_AIR;
    uint32_t tile = 0, topBits = 0, sideBits = 0;
    for (; cells; cells &= cells - 1) {
        const int lz = std::countr_zero(cells);
        const int idx = cellIndex(lx, y, lz);
        const BlockType k = m.own[idx];
        const bool lava = k == B_LAVA;
        VertexList& out = lava ? m.lavaVerts : m.waterVerts;
        const uint8_t raw = FluidLevels::rowLevel(lava ? lavaLevels : waterLevels, lz);
        const bool covered = (coveredCells >> lz) & 1u;
        const bool hasTop = (topCells >> lz) & 1u;
        const int level = raw == 0 ? 8 : raw;

        uint64_t lanes = solidLanes;
        if (covered || level <= 7) lanes |= airLanes;
        const uint32_t sides = gatherSides(lanes >> lz & SIDE_LANES);
        const int quads = int(hasTop) + BITS_SET[sides];
        if (quads == 0) continue;
        uint32_t* p = out.append(static_cast<size_t>(quads) * QUAD_WORDS);

        if (k != lastKind) {
            lastKind = k;
            tile = tileCell(k, TILE_TOP);
            topBits = chunk_vertex_detail::quadBits(QuadSurface{tile, 0, 0, 1.0f, NORMAL_POS_Y});
            sideBits = chunk_vertex_detail::quadBits(QuadSurface{tile, 0, 0, 0.8f, 0});
        }
        const uint32_t x0z0 = xzWord(lx, lz), x0z1 = xzWord(lx, lz + 1);
        const uint32_t x1z1 = xzWord(lx + 1, lz + 1), x1z0 = xzWord(lx + 1, lz);

        if (hasTop) {
            uint32_t yw[4];
            if (raw >= 1 && raw <= 7) {
                // A cell with a top has Air above: never covered.
                const FluidCell f{m, lava, lx, y, lz};
                const FluidCell::Around a = f.around();
                yw[0] = heightWord(f.cornerHeight(a, -1, -1));
                yw[1] = heightWord(f.cornerHeight(a, -1, +1));
                yw[2] = heightWord(f.cornerHeight(a, +1, +1));
                yw[3] = heightWord(f.cornerHeight(a, +1, -1));
            } else {
                yw[0] = yw[1] = yw[2] = yw[3] = fullWord;
            }
            const uint32_t xz[4] = {x0z0, x0z1, x1z1, x1z0};
            writeFluidQuad(p, xz, yw, topBits, topShade);
            p += QUAD_WORDS;
        }
        if (!sides) continue;

        // Each side runs bottom, top, top, bottom, from one end of its edge to the other.
        const uint32_t hi = covered ? fullWord : lo + LEVEL_HEIGHT_WORDS.w[level];
#ifdef __SSE2__
        // What writeFluidQuad writes: SIDE_WORDS plus the cell's position and
        // tile in the corners' word 0 and its heights in their word 1.
        const __m128i cellBits = _mm_set1_epi32(static_cast<int>(xzWord(lx, lz) | sideBits));
        const __m128i add0 = _mm_or_si128(_mm_and_si128(cellBits, lanes03), lo1);
        const __m128i add1 =
            _mm_or_si128(_mm_and_si128(_mm_set1_epi32(static_cast<int>(hi)), lanes03), _mm_and_si128(cellBits, lane2));
        const __m128i add2 = _mm_or_si128(_mm_and_si128(cellBits, lane1), lo2);
        auto side = [&](int dir) {
            const __m128i* b = reinterpret_cast<const __m128i*>(SIDE_WORDS[dir]);
            __m128i* o = reinterpret_cast<__m128i*>(p);
            _mm_storeu_si128(o, _mm_add_epi32(_mm_load_si128(b), add0));
            _mm_storeu_si128(o + 1, _mm_add_epi32(_mm_load_si128(b + 1), add1));
            _mm_storeu_si128(o + 2, _mm_add_epi32(_mm_load_si128(b + 2), add2));
            p += QUAD_WORDS;
        };
        if (sides == 15) {
            // Walled in on all four sides, as a cell inside a lava lake is: in a row.
            side(0), side(1), side(2), side(3);
            continue;
        }
        for (uint32_t s = sides; s; s &= s - 1) side(std::countr_zero(s));
#else
        const uint32_t cellBits = xzWord(lx, lz) | sideBits;
        const uint32_t add[QUAD_WORDS] = {cellBits, lo, 0, cellBits, hi, 0, cellBits, hi, 0, cellBits, lo, 0};
        for (uint32_t s = sides; s; s &= s - 1) {
            const uint32_t* b = SIDE_WORDS[std::countr_zero(s)];
            for (int j = 0; j < QUAD_WORDS; ++j) p[j] = b[j] + add[j];
            p += QUAD_WORDS;
        }
#endif
    }
}
