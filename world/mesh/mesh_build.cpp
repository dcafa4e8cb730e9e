#include <algorithm>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "world/mesh/mesh_context.h"
#include "world/world.h"

namespace {

// Start sizes of the thread's output lists (words), in the order opaque,
// water, lava, glass; they grow to the largest build.
constexpr size_t RESERVES[4] = {16384, 2048, 1024, 1024};
// Spare lights a chunk may keep room for beyond twice those it holds.
constexpr size_t LIGHT_SPARE = 64;

// Four consecutive cells (8-byte aligned) in one relaxed atomic read: cells
// may be written under chunkMutex while a claimed mesher reads them.
// `blocks` is Chunk's first member and rows start every 32 bytes.
static_assert(alignof(Chunk) >= 8, "block rows must be 8-byte aligned");
typedef uint64_t __attribute__((may_alias)) AliasedWord;
inline uint64_t loadFourCells(const BlockType* p) {
    return __atomic_load_n(reinterpret_cast<const AliasedWord*>(p), __ATOMIC_RELAXED);
}

// The lights of a row, in lz order: `bits` holds bit lz of each cell whose
// kind emits light. A lava lake makes every cell of many rows a light of one
// colour: the colour is looked up once a run of one kind, and the room for the
// row's lights is made once.
void addRowLights(MeshContext& m, const BlockType* row, uint32_t bits, int lx, int y) {
    const float x = static_cast<float>(m.originX + lx), fy = static_cast<float>(y);
    const size_t need = m.lights.size() + CHUNK_W;  // at most a light a cell
    if (need > m.lights.capacity()) m.lights.reserve(std::max(need, 2 * m.lights.capacity()));
    BlockType last = B_AIR;
    LightColor col{};
    bool lit = false;
    for (; bits; bits &= bits - 1) {
        const int lz = std::countr_zero(bits);
        const BlockType b = row[lz];
        if (b != last) {
            lit = lightColor(b, col);
            last = b;
        }
        if (lit) m.lights.push_back(ChunkLight{x, fy, static_cast<float>(m.originZ + lz), col.r, col.g, col.b});
    }
}

// Class masks of 16 cells along lz (bit lz + 1), and the OR of their flags.
struct RowMasks {
    uint32_t opaque = 0, cube = 0, occluder = 0, leaf = 0, water = 0;
    uint32_t light = 0;  // worked out only where `any` says a cell emits light
    uint8_t any = 0;
};

inline void addCell(RowMasks& r, uint8_t f, uint32_t bit) {
    r.opaque |= (f & KF_OPAQUE) ? bit : 0u;
    r.cube |= (f & KF_CUBE) ? bit : 0u;
    r.occluder |= (f & KF_OCCLUDER) ? bit : 0u;
    r.leaf |= (f & KF_LEAF) ? bit : 0u;
    r.water |= (f & KF_WATER) ? bit : 0u;
    r.light |= (f & KF_LIGHT) ? bit : 0u;
    r.any |= f;
}

#ifdef __SSE2__
// One row of 16 cells, read as four relaxed 64-bit loads and kept in two
// vector registers: stored whole into `dst` (the snapshot, or scratch) and
// compared from the registers. Single cells may be read back from `dst` (a
// narrow read inside a wide store forwards); a wide read after narrow
// stores would stall.
struct RowCells {
    __m128i lo, hi;
};
inline RowCells copyRow(const BlockType* src, BlockType* dst) {
    // Four named loads, so the words stay in registers on their way over.
    const uint64_t w0 = loadFourCells(src), w1 = loadFourCells(src + 4);
    const uint64_t w2 = loadFourCells(src + 8), w3 = loadFourCells(src + 12);
    auto pair = [](uint64_t lo, uint64_t hi) {
        return _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(lo)),
                                  _mm_cvtsi64_si128(static_cast<long long>(hi)));
    };
    const RowCells r{pair(w0, w1), pair(w2, w3)};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), r.lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), r.hi);
    return r;
}

// Flag bytes of eight cells packed into one word, cell i in byte i. The cells
// are read back from the row just stored whole, which the processor forwards.
inline uint64_t flagBytes(const BlockType* cells) {
    uint64_t f = 0;
    for (int i = 0; i < 8; ++i) f |= uint64_t(kindFlags(cells[i])) << (8 * i);
    return f;
}
// The same for eight built-in kinds: one table load a cell.
inline uint64_t builtinFlagBytes(const BlockType* cells) {
    uint64_t f = 0;
    for (int i = 0; i < 8; ++i) f |= uint64_t(BUILTIN_KIND_FLAGS[cells[i]]) << (8 * i);
    return f;
}
// Whether all sixteen cells are built-in kinds (no mod kind to ask about).
inline bool allBuiltin(const RowCells& c) {
    const __m128i last = _mm_set1_epi16(static_cast<short>(BUILTIN_BLOCK_KINDS - 1));
    const __m128i over = _mm_or_si128(_mm_subs_epu16(c.lo, last), _mm_subs_epu16(c.hi, last));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) == 0xFFFF;
}

// Class masks of a row copied by copyRow.
inline RowMasks classifyRow(const RowCells& c, const BlockType* row) {
    RowMasks r;
    const __m128i first = _mm_shufflelo_epi16(c.lo, 0);
    const __m128i all = _mm_unpacklo_epi64(first, first);
    if ((_mm_movemask_epi8(_mm_cmpeq_epi16(c.lo, all)) & _mm_movemask_epi8(_mm_cmpeq_epi16(c.hi, all))) == 0xFFFF) {
        const BlockType k = static_cast<BlockType>(_mm_cvtsi128_si32(c.lo) & 0xFFFF);
        if (k != B_AIR) addCell(r, kindFlags(k), 0x1FFFEu);  // one kind across the row
        return r;
    }
    // Sixteen flag bytes, one mask per class in a shift and a movemask each.
    const bool builtin = allBuiltin(c);
    const uint64_t lo = builtin ? builtinFlagBytes(row) : flagBytes(row);
    const uint64_t hi = builtin ? builtinFlagBytes(row + 8) : flagBytes(row + 8);
    const __m128i v = _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(lo)),
                                         _mm_cvtsi64_si128(static_cast<long long>(hi)));
    auto maskOf = [&](KindFlag flag) {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 7 - std::countr_zero(unsigned(flag))))) << 1;
    };
    r.opaque = maskOf(KF_OPAQUE);
    r.cube = maskOf(KF_CUBE);
    r.occluder = maskOf(KF_OCCLUDER);
    r.leaf = maskOf(KF_LEAF);
    r.water = maskOf(KF_WATER);
    // A mixed row always holds a non-Air cell; the others are the OR of every cell's flags.
    uint64_t any = lo | hi;
    any |= any >> 32;
    any |= any >> 16;
    any |= any >> 8;
    r.any = static_cast<uint8_t>(0x80u | (any & (KF_PER_BLOCK | KF_LIGHT)));
    if (r.any & KF_LIGHT) r.light = maskOf(KF_LIGHT);
    return r;
}
#else
struct RowCells {};
inline RowCells copyRow(const BlockType* src, BlockType* dst) {
    const uint64_t w[4] = {loadFourCells(src), loadFourCells(src + 4), loadFourCells(src + 8), loadFourCells(src + 12)};
    std::memcpy(dst, w, sizeof(w));
    return RowCells{};
}
inline RowMasks classifyRow(const RowCells&, const BlockType* row) {
    RowMasks r;
    for (int lz = 0; lz < CHUNK_W; ++lz) addCell(r, kindFlags(row[lz]), 1u << (lz + 1));
    return r;
}
#endif

// A neighbour's row: its cube bits are never read (only the chunk's own cells
// are drawn as cubes).
inline void storeBorderRow(MeshContext& m, int px, int y, const RowMasks& r) {
    m.opaque[px][y] |= r.opaque;
    m.occluder[px][y] |= r.occluder;
    m.leaf[px][y] |= r.leaf;
    m.water[px][y] |= r.water;
    m.leafLayer[y] |= r.leaf != 0;
}

// The chunk's own row: the first and only write to its masks this build
// (the neighbours' end bits are added after), so they are stored, not added to.
inline void storeRow(MeshContext& m, int px, int y, const RowMasks& r) {
    m.opaque[px][y] = r.opaque;
    m.occluder[px][y] = r.occluder;
    m.leaf[px][y] = r.leaf;
    m.water[px][y] = r.water;
    m.cube[px][y] = r.cube;
    m.leafLayer[y] |= r.leaf != 0;
}

// Reads the chunk once into the snapshot and builds the class masks, the rows
// that need the per-block passes and the light list (in lx, y, lz order).
// Returns the highest layer holding anything but Air (-1 for none).
int classifyOwn(MeshContext& m, const Chunk& c) {
    int top = -1;
    for (int lx = 0; lx < CHUNK_W; ++lx) {
        // The Air above the column's highest block is only looked at: its rows
        // in the snapshot are made Air once, when a build leaves them stale.
        // A column's layers lie one after another, so four layers of Air are
        // sixteen loads looked at together: the Air is passed four layers at
        // a time, then the top block's layer is found among the last four.
        auto layerCells = [](const BlockType* src) {
            return loadFourCells(src) | loadFourCells(src + 4) | loadFourCells(src + 8) | loadFourCells(src + 12);
        };
        // Each load is added in as it comes, so only one word is kept.
        int colEnd = CHUNK_H;
        for (; colEnd >= 4; colEnd -= 4) {
            const BlockType* src = c.blocks + cellIndex(lx, colEnd - 4, 0);
            uint64_t cells = 0;
#pragma GCC unroll 16
            for (int i = 0; i < 4 * CHUNK_W; i += 4) cells |= loadFourCells(src + i);
            if (cells) break;
        }
        for (; colEnd > 0; --colEnd)
            if (layerCells(c.blocks + cellIndex(lx, colEnd - 1, 0))) break;
        if (m.ownEnd[lx] > colEnd)
            std::memset(m.own + cellIndex(lx, colEnd, 0), 0, (m.ownEnd[lx] - colEnd) * CHUNK_W * sizeof(BlockType));
        m.ownEnd[lx] = colEnd;
        for (int y = 0; y < colEnd; ++y) {
            const int base = cellIndex(lx, y, 0);
            BlockType* row = m.own + base;
            const RowMasks r = classifyRow(copyRow(c.blocks + base, row), row);
            if (!r.any) continue;
            top = y > top ? y : top;
            addLayer(m.ownLayers, y);
            storeRow(m, lx + 1, y, r);
            if (r.any & KF_PER_BLOCK) addLayer(m.perBlockRows[lx], y);
            if (r.any & KF_LIGHT) addRowLights(m, row, r.light >> 1, lx, y);
        }
    }
    return top;
}

#ifdef __SSE2__
// One neighbour cell at the end (bit `bit`) of each row of column px, layers
// below yEnd, four layers at a time: the rows of a column lie side by side in
// each mask, so four rows take one load, OR and store per class.
template <class KindAt>
void addEndColumn(MeshContext& m, int px, int yEnd, const LayerSet& need, uint32_t bit,
                  KindAt kindAt) {
    const int shift = std::countr_zero(bit);
    const __m128i one = _mm_set1_epi32(1);
    for (int y = 0; y < yEnd; y += 4) {
        if (!((need[y >> 6] >> (y & 63)) & 0xFu)) continue;
        auto at = [&](int yy) { return yy < yEnd ? kindAt(yy) : BlockType(B_AIR); };
        const BlockType k0 = at(y), k1 = at(y + 1), k2 = at(y + 2), k3 = at(y + 3);
        if ((k0 | k1 | k2 | k3) == B_AIR) continue;  // all Air, as above the ground
        const int f0 = kindFlags(k0), f1 = kindFlags(k1), f2 = kindFlags(k2), f3 = kindFlags(k3);
        const int any = f0 | f1 | f2 | f3;
        const __m128i f = _mm_setr_epi32(f0, f1, f2, f3);
        auto rows = [&](KindFlag flag) {
            const __m128i b = _mm_and_si128(_mm_srli_epi32(f, std::countr_zero(unsigned(flag))), one);
            return _mm_sll_epi32(b, _mm_cvtsi32_si128(shift));
        };
        auto addTo = [&](uint32_t (&mask)[MeshContext::PAD][CHUNK_H], KindFlag flag) {
            if (!(any & flag)) return;
            __m128i* p = reinterpret_cast<__m128i*>(&mask[px][y]);
            _mm_storeu_si128(p, _mm_or_si128(_mm_loadu_si128(p), rows(flag)));
        };
        addTo(m.opaque, KF_OPAQUE);
        addTo(m.occluder, KF_OCCLUDER);
        addTo(m.water, KF_WATER);
        if (any & KF_LEAF) {
            addTo(m.leaf, KF_LEAF);
            const int fs[4] = {f0, f1, f2, f3};
            for (int i = 0; i < 4; ++i) m.leafLayer[y + i] |= (fs[i] & KF_LEAF) != 0;
        }
    }
}
#endif

// The neighbours' cells that touch the chunk: one slab per side, one column
// per corner, in layers below `yEnd` (nothing above reads them). A layer is
// read only near the chunk's own cells: their faces look at most one layer
// down and one up (culling, corner shade), and their tops at leaves up to
// five layers up.
void classifyNeighbours(MeshContext& m, int yEnd) {
    constexpr int WORDS = CHUNK_H / 64;
    LayerSet need = {};
    for (int w = 0; w < WORDS; ++w) {
        const uint64_t own = m.ownLayers[w], below = w > 0 ? m.ownLayers[w - 1] : 0, above = w + 1 < WORDS ? m.ownLayers[w + 1] : 0;
        need[w] = own >> 1 | above << 63;
        for (int k = 0; k <= 5; ++k) need[w] |= own << k | (k ? below >> (64 - k) : 0);
    }
    for (int dx = -1; dx <= 1; dx += 2) {  // +-X slabs: whole rows along lz
        const Chunk* n = m.nb[dx + 1][1];
        if (!n) continue;
        const int nlx = dx < 0 ? 15 : 0, px = dx < 0 ? 0 : 17;
        for (int y = 0; y < yEnd; ++y) {
            if (!((need[y >> 6] >> (y & 63)) & 1u)) continue;
            const int base = cellIndex(nlx, y, 0);
            alignas(16) BlockType row[CHUNK_W];
            storeBorderRow(m, px, y, classifyRow(copyRow(n->blocks + base, row), row));
        }
    }
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; dz += 2) {  // +-Z slabs and the corner columns: one cell per row
            const Chunk* n = m.nb[dx + 1][dz + 1];
            if (!n) continue;
            const int nlz = dz < 0 ? 15 : 0;
            const uint32_t bit = 1u << (dz < 0 ? 0 : 17);
            const int lx0 = dx == 0 ? 0 : (dx < 0 ? 15 : 0), lx1 = dx == 0 ? 15 : lx0;
            for (int nlx = lx0; nlx <= lx1; ++nlx) {
                const int px = dx < 0 ? 0 : (dx > 0 ? 17 : nlx + 1);
#ifdef __SSE2__
                addEndColumn(m, px, yEnd, need, bit, [&](int y) { return n->get(cellIndex(nlx, y, nlz)); });
#else
                for (int y = 0; y < yEnd; ++y) {
                    const BlockType b = n->get(cellIndex(nlx, y, nlz));
                    if (b == B_AIR) continue;
                    RowMasks r;
                    addCell(r, kindFlags(b), bit);
                    storeBorderRow(m, px, y, r);
                }
#endif
            }
        }
}

}  // namespace

void classifyCells(MeshContext& m, const Chunk& chunk) {
    m.lights.clear();
    // Only the layers the last build classified can hold mask bits.
    for (uint32_t(*mask)[CHUNK_H] : {m.opaque, m.cube, m.occluder, m.leaf, m.water})
        for (int px = 0; px < MeshContext::PAD; ++px) std::memset(mask[px], 0, m.maskLayers * sizeof(uint32_t));
    std::memset(m.perBlockRows, 0, sizeof(m.perBlockRows));
    std::memset(m.leafLayer, 0, sizeof(m.leafLayer));
    std::memset(m.ownLayers, 0, sizeof(m.ownLayers));
    m.originX = chunk.pos.x * CHUNK_W;
    m.originZ = chunk.pos.z * CHUNK_W;

    // Faces lie at or below the chunk's top layer; what they read of the
    // neighbours (corner shade, culling, canopy) lies at most five layers higher.
    m.maskLayers = CHUNK_H;  // until the classification is done
    const int top = classifyOwn(m, chunk);
    classifyNeighbours(m, std::min(CHUNK_H, top + 6));
    m.top = top;
    m.maskLayers = std::min(CHUNK_H, top + 6);
}

void World::buildMesh(Chunk& chunk) {
    // An unfinished chunk is meshed by its generator once it is done.
    if (!chunk.genDone.load(std::memory_order_acquire)) return;

    MeshContext& m = threadMeshContext();
    VertexList* const built[4] = {&m.verts, &m.waterVerts, &m.lavaVerts, &m.glassVerts};
    for (int i = 0; i < 4; ++i) {
        built[i]->clear();
        built[i]->reserve(RESERVES[i]);
    }

    const int cx = chunk.pos.x, cz = chunk.pos.z;

    // Claim the neighbours. One that exists but is busy or not finished yet is
    // left out and the chunk asks to be meshed again; a missing one is simply
    // the edge of the loaded world (it flags this chunk when it arrives).
    static constexpr int ORDER[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (auto& col : m.nb)
        for (Chunk*& p : col) p = nullptr;
    m.nb[1][1] = &chunk;
    // Releases the claimed neighbours however the build ends (an allocation
    // failure propagates to the caller, and must not leave them busy).
    struct Claims {
        Chunk* c[8];
        int n = 0;
        ~Claims() {
            for (int i = 0; i < n; ++i) c[i]->release();
        }
    } claims;
    bool unusable = false;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (const auto& o : ORDER) {
            Chunk* n = findChunkLocked(cx + o[0], cz + o[1]);
            if (!n) continue;
            if (!n->tryClaim()) {
                unusable = true;
                continue;
            }
            if (!n->genDone.load(std::memory_order_acquire)) {
                n->release();
                unusable = true;
                continue;
            }
            m.nb[o[0] + 1][o[1] + 1] = n;
            claims.c[claims.n++] = n;
        }
    }

    classifyCells(m, chunk);

    // Glass cubes cell by cell, fluid surfaces row by row.
    uint32_t present[3];
    fluidPresence(m, present);
    // The see-through cells are among the glass cells' rows: their quads are
    // counted on the way, so that the cube faces' list has room for them.
    size_t seeThroughRoom = 0;
    std::memset(m.seeThroughRows, 0, sizeof(m.seeThroughRows));
    for (int lx = 0; lx < CHUNK_W; ++lx)
        forEachLayer(m.perBlockRows[lx], [&](int y) {
            const int px = lx + 1;
            const uint32_t wa = m.water[px][y];
            // Glass and lava are the occluders that are not cubes (so are the see-through kinds).
            uint32_t cells = m.occluder[px][y] & ~m.cube[px][y] & ~wa;
            if (wa) {
                // A water cell inside a body of water has no face: keep only the cells
                // with air (or an absent chunk) above or beside, or a solid block beside.
                auto airish = [&](int x, int yy) { return ~(m.occluder[x][yy] | m.water[x][yy]) & 0x3FFFFu; };
                const uint32_t up = y == CHUNK_H - 1 ? 0x3FFFFu : airish(px, y + 1);
                const uint32_t side = m.opaque[px - 1][y] | m.opaque[px + 1][y] | m.opaque[px][y] << 1 |
                                      m.opaque[px][y] >> 1 | airish(px - 1, y) | airish(px + 1, y) |
                                      airish(px, y) << 1 | airish(px, y) >> 1;
                cells |= wa & (up | side);
            }
            // Glass and fluids go to lists of their own, so the fluids of the row
            // can follow its glass. The opaque cells that are not cubes are Lava;
            // of the rest, only the glass is drawn here, and the others are the
            // see-through pass's (Swamp Water, a water cell, is not among them).
            const uint32_t lava = cells & m.opaque[px][y] & ~m.cube[px][y];
            const uint32_t fluids = ((cells & wa) | lava) >> 1 & 0xFFFFu;
            const size_t roomBefore = seeThroughRoom;
            for (uint32_t bits = (cells & ~wa & ~lava & 0x1FFFEu) >> 1; bits; bits &= bits - 1) {
                const int lz = std::countr_zero(bits);
                const BlockType k = m.own[cellIndex(lx, y, lz)];
                if (k == B_GLASS || k == B_GLASS_CLEAR) meshGlassCube(m, lx, y, lz, k);
                else seeThroughRoom += static_cast<size_t>(seeThroughQuads(k));
            }
            if (seeThroughRoom != roomBefore) addLayer(m.seeThroughRows[lx], y);
            if (fluids) meshFluidRow(m, chunk, lx, y, fluids, present);
        });
    meshCubeFaces(m, seeThroughRoom);
    meshSeeThrough(m, chunk);

    {
        // The chunk takes the built lists themselves, and its previous lists
        // come back as room for the next build: nothing is copied under the lock.
        // The light list goes as it stands when its room is at most twice what
        // it holds (plus a little), so a chunk keeps little spare; else the
        // chunk gets an exact copy.
        const size_t lightCount = m.lights.size();
        const bool lightsFit = m.lights.capacity() <= 2 * lightCount + LIGHT_SPARE;
        std::vector<ChunkLight> lights;
        if (lightsFit) lights.swap(m.lights);
        else lights.assign(m.lights.begin(), m.lights.end());
        MeshWords lists[4];
        for (int i = 0; i < 4; ++i) lists[i] = built[i]->take(RESERVES[i]);
        {
            // The ready flag changes only under the mutex, so an upload never takes
            // half a hand-over (and never takes empty lists for a finished mesh).
            std::lock_guard<std::mutex> lk(chunk.meshMutex);
            chunk.lights.swap(lights);
            chunk.opaqueVerts.swap(lists[0]);
            chunk.waterVerts.swap(lists[1]);
            chunk.lavaVerts.swap(lists[2]);
            chunk.transparentVerts.swap(lists[3]);
            relaxedStore(chunk.meshReady, true);
        }
        for (int i = 0; i < 4; ++i) built[i]->adopt(std::move(lists[i]), RESERVES[i]);
        // The chunk's previous lights are room for the next build's, which
        // starts with room for as many as this one had.
        if (lightsFit) {
            m.lights.swap(lights);
            m.lights.clear();
            if (m.lights.capacity() < lightCount) {
                m.lights = std::vector<ChunkLight>();
                m.lights.reserve(lightCount);
            }
        }
    }

    for (int i = 0; i < claims.n; ++i) claims.c[i]->release();
    claims.n = 0;
    for (auto& col : m.nb)
        for (Chunk*& p : col) p = nullptr;
    if (unusable) chunk.needsRemesh.store(true);
    if (onMeshBuilt) onMeshBuilt(chunk, false);
}
