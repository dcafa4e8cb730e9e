#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include <zlib.h>

#include "core/graphics_settings.h"
#include "core/usable_cores.h"
#include "world/known_block.h"
#include "world/save_buf.h"
#include "world/settled_levels.h"
#include "world/whole_file.h"
#include "world/world.h"

// The ".vxl" world file: a 16-byte header ("VXLW", version 6, raw size,
// compressed size) and a zlib payload of settings head, player position,
// run-coded chunks, chests and furnaces. What version 6 has no room for (fluid
// levels, meta bytes, furnace slot items) follows the furnaces in a tagged
// section that older readers never reach.

namespace {

constexpr uint32_t VXL_MAGIC = 0x574C5856;  // "VXLW"
constexpr uint32_t VXL_VERSION = 6;
constexpr size_t HEAD_SIZE = 168;
constexpr uint64_t MAX_RAW_BYTES = 1ull << 30;
constexpr uint64_t MAX_ZLIB_RATIO = 1032;     // the most deflate can expand
constexpr uint64_t WORLD_FILE_MAX_BYTES = (1ull << 30) + 16;
constexpr size_t MIN_CHUNK_RECORD = 16;       // position, run bytes, one run
constexpr uint32_t EXTRA_TAG = 0x58454D44;    // "DMEX"
constexpr uint32_t EXTRA_VERSION = 1;
// Chunks a load puts straight into the chunk map; the rest wait, packed, in
// the edited-chunk store until the player comes near.
constexpr size_t MAX_LIVE_LOADED = 4096;

bool worldFileWaterKind(BlockType b) { return b == B_WATER || b == B_SWAMP_WATER; }

ItemType knownItem(uint32_t v) {
    return (v < static_cast<uint32_t>(ITEM_TYPE_COUNT) && v != 149) ? static_cast<ItemType>(v) : IT_NONE;
}

ChestSlot cleanSlot(uint32_t block, int32_t count, uint32_t item) {
    ChestSlot s;
    s.block = knownBlock(block);
    s.item = knownItem(item);
    s.count = std::max(count, 0);
    if (s.block == B_AIR && s.item == IT_NONE) s.count = 0;
    return s;
}

float finiteOrZero(float f) { return std::isfinite(f) ? f : 0.0f; }

struct CellByte {
    uint16_t idx;
    uint8_t value;
};

// Per-chunk data the version-6 layout has no room for.
struct ChunkExtras {
    std::vector<CellByte> water, lava, meta;
    bool empty() const { return water.empty() && lava.empty() && meta.empty(); }
};

struct FurnaceItems {
    glm::ivec3 pos;
    uint8_t items[3];
};

// ---------------------------------------------------------------- saving

// The cells of a chunk, eight bytes per relaxed atomic load: cells may be
// written under chunkMutex while a claimed thread reads them.
typedef uint64_t __attribute__((may_alias)) AliasedWord;
static_assert(alignof(Chunk) >= 8 && CHUNK_CELLS * sizeof(BlockType) % 8 == 0);
void copyCells(const Chunk& c, BlockType* out) {
    const auto* src = reinterpret_cast<const AliasedWord*>(c.blocks);
    auto* dst = reinterpret_cast<AliasedWord*>(out);
    for (size_t i = 0; i < CHUNK_CELLS * sizeof(BlockType) / 8; ++i) dst[i] = __atomic_load_n(src + i, __ATOMIC_RELAXED);
}

// The first index in [from, limit) whose cell differs from v (limit if none),
// four cells to a word compare.
int runEnd(const BlockType* b, int from, int limit, BlockType v) {
    static_assert(sizeof(BlockType) == 2);
    int j = from;
    while (j < limit && (j & 3) != 0) {
        if (b[j] != v) return j;
        ++j;
    }
    const uint64_t pattern = uint64_t{v} * 0x0001000100010001ull;
    for (; j + 4 <= limit; j += 4) {
        uint64_t w;
        std::memcpy(&w, b + j, 8);
        if (const uint64_t x = w ^ pattern) return j + std::countr_zero(x) / 16;
    }
    while (j < limit && b[j] == v) ++j;
    return j;
}

// Copies a chunk's cells as the file holds them into `b` (`over` holds the
// blocks to write where pending timed changes stand) and collects its extras.
// The caller holds whatever lock keeps the chunk still.
void snapshotChunk(const Chunk& c, const std::vector<std::pair<int, BlockType>>& over, BlockType* b,
                   ChunkExtras& ex) {
    copyCells(c, b);
    for (const auto& [idx, blk] : over) b[idx] = blk;
    // Partial levels, only where level memory exists.
    for (int base = 0; base < CHUNK_CELLS; base += 256) {
        if (!c.mayHoldLevels(base)) continue;
        for (int i = base; i < base + 256; ++i) {
            if (worldFileWaterKind(b[i])) {
                const uint8_t l = c.water(i);
                if (l >= 1 && l <= 7) ex.water.push_back({static_cast<uint16_t>(i), l});
            } else if (b[i] == B_LAVA) {
                const uint8_t l = c.lava(i);
                if (l >= 1 && l <= 6) ex.lava.push_back({static_cast<uint16_t>(i), l});
            }
        }
    }
    for (const auto& [idx, m] : c.meta)
        if (idx >= 0 && idx < CHUNK_CELLS) ex.meta.push_back({static_cast<uint16_t>(idx), m});
    std::sort(ex.meta.begin(), ex.meta.end(), [](const CellByte& a, const CellByte& b) { return a.idx < b.idx; });
}

// The most bytes a chunk's runs take: one run per cell.
constexpr size_t MAX_RUN_BYTES = 4 * size_t{CHUNK_CELLS};

// Appends one chunk record: position, run bytes, then whole runs of at most
// 65535 cells. The runs are gathered in `scratch` (MAX_RUN_BYTES) and
// appended at once.
void encodeRuns(SaveBuf& buf, ChunkPos pos, const BlockType* b, uint8_t* scratch) {
    uint8_t* w = scratch;
    for (int i = 0; i < CHUNK_CELLS;) {
        const BlockType cur = b[i];
        const int limit = std::min(CHUNK_CELLS, i + 65535);
        const int j = runEnd(b, i + 1, limit, cur);
        const uint8_t rec[4] = {static_cast<uint8_t>(j - i), static_cast<uint8_t>((j - i) >> 8),
                                static_cast<uint8_t>(cur), static_cast<uint8_t>(cur >> 8)};
        std::memcpy(w, rec, 4);
        w += 4;
        i = j;
    }
    const size_t n = static_cast<size_t>(w - scratch);
    buf.wi32(pos.x);
    buf.wi32(pos.z);
    buf.w32(static_cast<uint32_t>(n));
    buf.wbytes(scratch, n);
}

// Deflates the pieces as one stream, as compress2 at level 1 would their
// concatenation (the same bytes: deflate waits for input it has not seen
// before choosing matches). `outSize` holds the room in `out` (at least
// compressBound of the total) and gets the bytes written.
int deflatePieces(const std::vector<std::string_view>& pieces, Bytef* out, uLongf& outSize) {
    z_stream zs{};
    int zr = deflateInit(&zs, 1);
    if (zr != Z_OK) return zr;
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(outSize);
    for (size_t i = 0; i < pieces.size() && zr == Z_OK; ++i) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pieces[i].data()));
        zs.avail_in = static_cast<uInt>(pieces[i].size());
        const int flush = i + 1 == pieces.size() ? Z_FINISH : Z_NO_FLUSH;
        while (zr == Z_OK && (zs.avail_in > 0 || flush == Z_FINISH)) {
            zr = deflate(&zs, flush);
            if (zr == Z_OK && zs.avail_out == 0) zr = Z_BUF_ERROR;  // the bound was too small
        }
    }
    outSize = zs.total_out;
    deflateEnd(&zs);
    return zr == Z_STREAM_END ? Z_OK : (zr == Z_OK ? Z_BUF_ERROR : zr);
}

// A block position as the file stores it: x, y, z.
void writeBlockPos(SaveBuf& buf, const glm::ivec3& pos) {
    buf.wi32(pos.x);
    buf.wi32(pos.y);
    buf.wi32(pos.z);
}

glm::ivec3 readBlockPos(ByteCursor& cur) {
    glm::ivec3 pos;
    pos.x = cur.ri32();
    pos.y = cur.ri32();
    pos.z = cur.ri32();
    return pos;
}

void writeCellBytes(SaveBuf& buf, const std::vector<CellByte>& v) {
    buf.w32(static_cast<uint32_t>(v.size()));
    for (const CellByte& e : v) {
        buf.w16(e.idx);
        buf.w8(e.value);
    }
}

// ---------------------------------------------------------------- loading

struct StagedChunk {
    ChunkPos pos;
    const uint8_t* data;  // runs (version 6) or 65536 raw values (legacy)
    uint32_t bytes;
};

// Everything a file holds, decoded and checked before the world is touched.
struct StagedWorld {
    uint8_t head[WorldConfig::HEAD_BYTES];
    glm::vec3 player{0.0f};
    bool legacy = false;
    std::vector<StagedChunk> chunks;
    std::vector<std::pair<glm::ivec3, ChestContents>> chests;
    std::vector<std::pair<glm::ivec3, FurnaceContents>> furnaces;
    std::unordered_map<ChunkPos, ChunkExtras, ChunkPosHash> extras;
    std::vector<FurnaceItems> furnaceItems;
};

// A stretch of fluid cells of one kind, cells first .. first + count - 1.
struct FluidRun {
    int first;
    int count;
    BlockType kind;
};

bool isFluidKind(BlockType b) { return worldFileWaterKind(b) || b == B_LAVA; }

// Expands a checked run list into 65536 values and lists its fluid runs, so
// levels are set only where fluid is (most chunks have none). Terrain is
// mostly short runs: one of up to sixteen cells is two 16-byte stores that
// may spill past the run, into cells the later runs write anyway.
void expandRuns(const StagedChunk& s, BlockType* out, std::vector<FluidRun>& fluid) {
    static_assert(sizeof(BlockType) == 2);
    constexpr int SHORT = 16;
    const uint32_t known = knownBlockLimit();
    const uint8_t* p = s.data;
    int filled = 0;
    while (filled < CHUNK_CELLS) {
        const int len = p[0] | p[1] << 8;
        const uint32_t v = p[2] | static_cast<uint32_t>(p[3]) << 8;
        p += 4;
        const BlockType b = v < known ? static_cast<BlockType>(v) : B_AIR;
        BlockType* d = out + filled;
        if (filled <= CHUNK_CELLS - SHORT) {
            const uint64_t word = uint64_t{b} * 0x0001000100010001ull;
            const uint64_t four[4] = {word, word, word, word};
            std::memcpy(d, four, sizeof four);
            if (len > SHORT) std::fill(d + SHORT, d + len, b);
        } else {
            std::fill(d, d + len, b);
        }
        if (len && isFluidKind(b)) [[unlikely]]
            fluid.push_back({filled, len, b});
        filled += len;
    }
}

void expandLegacy(const StagedChunk& s, BlockType* out, std::vector<FluidRun>& fluid) {
    ByteCursor cur(s.data, s.bytes);
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const BlockType b = knownBlock(cur.r16());
        out[i] = b;
        if (!isFluidKind(b)) continue;
        if (!fluid.empty() && fluid.back().kind == b && fluid.back().first + fluid.back().count == i) ++fluid.back().count;
        else fluid.push_back({i, 1, b});
    }
}

// True when the run list covers exactly the chunk's 65536 cells (runs after
// the last cell are ignored; zero-length runs are skipped).
bool runsCoverChunk(const uint8_t* p, uint32_t bytes) {
    const uint8_t* end = p + bytes;
    uint32_t filled = 0;
    while (filled < CHUNK_CELLS) {
        if (end - p < 4) return false;
        filled += p[0] | p[1] << 8;
        p += 4;
    }
    return filled == CHUNK_CELLS;
}

bool readCellBytes(ByteCursor& cur, std::vector<CellByte>& out) {
    const uint32_t n = cur.r32();
    if (cur.shortRead || n > cur.left() / 3) return false;
    out.resize(n);
    for (auto& e : out) {
        e.idx = cur.r16();
        e.value = cur.r8();
    }
    return !cur.shortRead;
}

bool parseExtras(ByteCursor& cur, StagedWorld& st) {
    if (cur.r32() != EXTRA_VERSION || cur.shortRead) return false;
    const uint32_t n = cur.r32();
    if (cur.shortRead || n > cur.left() / 20) return false;
    for (uint32_t i = 0; i < n; ++i) {
        ChunkPos p;
        p.x = cur.ri32();
        p.z = cur.ri32();
        ChunkExtras ex;
        if (!readCellBytes(cur, ex.water) || !readCellBytes(cur, ex.lava) || !readCellBytes(cur, ex.meta)) return false;
        st.extras[p] = std::move(ex);
    }
    const uint32_t f = cur.r32();
    if (cur.shortRead || f > cur.left() / 15) return false;
    st.furnaceItems.resize(f);
    for (auto& fi : st.furnaceItems) {
        fi.pos = readBlockPos(cur);
        for (uint8_t& it : fi.items) it = cur.r8();
    }
    return !cur.shortRead;
}

// Chests and furnaces: values missing at the payload's end read as 0, but a
// record that starts past the end is not invented.
void parseChests(ByteCursor& cur, StagedWorld& st, int version) {
    const uint32_t n = cur.r32();
    for (uint32_t i = 0; i < n && !cur.atEnd(); ++i) {
        const glm::ivec3 pos = readBlockPos(cur);
        ChestContents slots;
        for (ChestSlot& s : slots) {
            const uint16_t block = cur.r16();
            const int32_t count = cur.ri32();
            uint8_t item = 0;
            if (version >= 5) item = cur.r8();
            if (version >= 6) cur.r8();
            s = cleanSlot(block, count, item);
        }
        st.chests.emplace_back(pos, slots);
    }
}

void parseFurnaces(ByteCursor& cur, StagedWorld& st) {
    const uint32_t n = cur.r32();
    for (uint32_t i = 0; i < n && !cur.atEnd(); ++i) {
        const glm::ivec3 pos = readBlockPos(cur);
        FurnaceContents f;
        for (ChestSlot* s : {&f.input, &f.fuel, &f.output}) {
            const uint16_t block = cur.r16();
            const int32_t count = cur.ri32();
            *s = cleanSlot(block, count, 0);
            // An item slot's item follows in the extra section; its count waits for it.
            s->count = std::max(count, 0);
        }
        f.progress = std::max(finiteOrZero(cur.rf32()), 0.0f);
        f.fuelLeft = std::max(finiteOrZero(cur.rf32()), 0.0f);
        st.furnaces.emplace_back(pos, f);
    }
}

void readPlayer(ByteCursor& cur, StagedWorld& st) {
    st.player.x = cur.rf32();
    st.player.y = cur.rf32();
    st.player.z = cur.rf32();
}

// Version-6 payload. On a decode error prints its line and returns false.
bool parsePayload(const uint8_t* p, size_t n, StagedWorld& st, const std::string& path) {
    if (n < HEAD_SIZE) {
        std::fprintf(stderr, "[World::load] payload too short in %s\n", path.c_str());
        return false;
    }
    std::memcpy(st.head, p, WorldConfig::HEAD_BYTES);
    ByteCursor cur(p, n);
    cur.skip(HEAD_SIZE);
    readPlayer(cur, st);
    const uint32_t count = cur.r32();
    for (uint32_t i = 0; i < count; ++i) {
        // A record needs 16 bytes at least: a count beyond the payload fails
        // here instead of allocating for it.
        if (cur.left() < MIN_CHUNK_RECORD) {
            std::fprintf(stderr, "[World::load] RLE decode error at chunk %u\n", i);
            return false;
        }
        StagedChunk s;
        s.pos.x = cur.ri32();
        s.pos.z = cur.ri32();
        s.bytes = cur.r32();
        s.data = p + cur.pos;
        if (s.bytes % 4 != 0 || s.bytes > cur.left() || !runsCoverChunk(s.data, s.bytes)) {
            std::fprintf(stderr, "[World::load] RLE decode error at chunk %u\n", i);
            return false;
        }
        cur.skip(s.bytes);
        st.chunks.push_back(s);
    }
    parseChests(cur, st, 6);
    parseFurnaces(cur, st);
    if (cur.left() >= 8) {
        ByteCursor probe = cur;
        if (probe.r32() == EXTRA_TAG) {
            StagedWorld extra;
            if (parseExtras(probe, extra)) {
                st.extras = std::move(extra.extras);
                st.furnaceItems = std::move(extra.furnaceItems);
            } else {
                std::fprintf(stderr, "[World::load] fluid level and meta section of %s is damaged; ignored\n",
                             path.c_str());
            }
        }
    }
    return true;
}

// Legacy versions 4 and 5: an uncompressed body with raw chunk arrays.
bool parseLegacy(const uint8_t* p, size_t n, int version, StagedWorld& st) {
    st.legacy = true;
    if (n < HEAD_SIZE) return false;
    std::memcpy(st.head, p, WorldConfig::HEAD_BYTES);
    ByteCursor cur(p, n);
    cur.skip(HEAD_SIZE);
    readPlayer(cur, st);
    const uint32_t count = cur.r32();
    constexpr size_t RAW_CHUNK = 2u * CHUNK_CELLS;
    for (uint32_t i = 0; i < count && !cur.shortRead; ++i) {
        if (cur.left() < 8 + RAW_CHUNK) return false;
        StagedChunk s;
        s.pos.x = cur.ri32();
        s.pos.z = cur.ri32();
        s.data = p + cur.pos;
        s.bytes = RAW_CHUNK;
        cur.skip(RAW_CHUNK);
        st.chunks.push_back(s);
    }
    // Every value must be there: a legacy body that ends early is refused.
    const size_t slotBytes = version >= 5 ? 7 : 6;
    const uint32_t chests = cur.r32();
    if (cur.shortRead || chests > cur.left() / (12 + 27 * slotBytes)) return false;
    cur.pos -= 4;
    parseChests(cur, st, version);
    const uint32_t furnaces = cur.r32();
    if (cur.shortRead || furnaces > cur.left() / 38) return false;
    cur.pos -= 4;
    parseFurnaces(cur, st);
    return !cur.shortRead;
}

int loadedChunkDist2(ChunkPos a, int px, int pz) {
    const long long dx = static_cast<long long>(a.x) - px, dz = static_cast<long long>(a.z) - pz;
    const long long d = dx * dx + dz * dz;
    return d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

}  // namespace

bool World::save(const std::string& path, float px, float py, float pz) {
    {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    SaveBuf buf;  // the head: settings, player and chunk count
    {
        uint8_t head[HEAD_SIZE] = {};
        config.writeHead(head);
        buf.wbytes(head, HEAD_SIZE);
    }
    buf.wf32(px);
    buf.wf32(py);
    buf.wf32(pz);

    // Pending timed changes: the file holds the block each will restore, so a
    // save never keeps a spell's temporary block for good. Resolved newest
    // first, so stacked changes at one cell unwind to the oldest restore.
    std::unordered_map<ChunkPos, std::vector<const WorldModifier*>, ChunkPosHash> mods;
    for (auto it = worldModifiers.rbegin(); it != worldModifiers.rend(); ++it) {
        if (it->y < 0 || it->y >= CHUNK_H) continue;
        int cx, cz, lx, lz;
        worldToChunk(it->x, it->z, cx, cz, lx, lz);
        mods[{cx, cz}].push_back(&*it);
    }
    // A body still falling holds a block that stands in no cell: the file
    // has it where it will come to rest, so the save made just before
    // quitting keeps what a collapse set moving.
    std::unordered_map<ChunkPos, std::vector<std::pair<int, BlockType>>, ChunkPosHash> landings;
    for (const auto& [p, block] : restingPlacesOfFallingBlocks()) {
        int cx, cz, lx, lz;
        worldToChunk(p.x, p.z, cx, cz, lx, lz);
        landings[{cx, cz}].push_back({cellIndex(lx, p.y, lz), block});
    }
    auto overrides = [&](const Chunk& c) {
        std::vector<std::pair<int, BlockType>> over;
        auto m = mods.find(c.pos);
        auto l = landings.find(c.pos);
        if (m == mods.end() && l == landings.end()) return over;
        std::unordered_map<int, BlockType> cell;
        if (l != landings.end())
            for (const auto& [idx, block] : l->second)
                if (c.get(idx) == B_AIR) cell[idx] = block;
        if (m != mods.end())
            for (const WorldModifier* wm : m->second) {
                const int idx = cellIndex(wm->x & 15, wm->y, wm->z & 15);
                auto at = cell.find(idx);
                const BlockType now = at != cell.end() ? at->second : c.get(idx);
                // A change appended by hand and not yet ticked stands in its cell.
                if (!wm->tempKnown || now == wm->tempBlock) cell[idx] = wm->block;
            }
        over.assign(cell.begin(), cell.end());
        std::sort(over.begin(), over.end());
        return over;
    };

    // Finished chunks only: a chunk still being generated is left out and is
    // generated again after loading.
    std::vector<Chunk*> live;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        live.reserve(chunks.size());
        for (auto& kv : chunks)
            if (kv.second->genDone.load(std::memory_order_acquire)) live.push_back(kv.second);
    }
    std::unordered_set<ChunkPos, ChunkPosHash> written;
    std::vector<std::pair<ChunkPos, ChunkExtras>> extras;
    const size_t countAt = buf.placeholder32();
    uint32_t chunkCount = 0;
    // Loaded chunks are encoded on a few threads, each into its own record,
    // and appended in map order. Each copy holds chunkMutex for one chunk, so
    // the workers wait for one chunk's copy, not the whole world's. Only this
    // (main) thread frees chunks, so the pointers stay valid.
    struct Encoded {
        SaveBuf record;
        ChunkExtras ex;
    };
    std::vector<Encoded> enc(live.size());
    {
        std::atomic<size_t> next{0};
        auto work = [&] {
            auto cells = std::make_unique_for_overwrite<BlockType[]>(CHUNK_CELLS);
            auto runs = std::make_unique_for_overwrite<uint8_t[]>(MAX_RUN_BYTES);
            for (size_t k; (k = next.fetch_add(1)) < live.size();) {
                const Chunk& c = *live[k];
                {
                    std::lock_guard<std::mutex> lk(chunkMutex);
                    snapshotChunk(c, overrides(c), cells.get(), enc[k].ex);
                }
                encodeRuns(enc[k].record, c.pos, cells.get(), runs.get());
            }
        };
        const unsigned hw = usableCores();
        const size_t nThreads = std::min<size_t>({4, hw, (live.size() + 63) / 64});
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < nThreads; ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // fewer helpers; this thread does the rest
            }
        }
        work();
        for (auto& t : helpers) t.join();
    }
    // The records stay where the workers wrote them: deflate reads them in
    // turn, between the head and the tail, instead of from one copy.
    for (size_t k = 0; k < live.size(); ++k) {
        written.insert(live[k]->pos);
        ++chunkCount;
        if (!enc[k].ex.empty()) extras.emplace_back(live[k]->pos, std::move(enc[k].ex));
    }
    SaveBuf tail;
    // Edited chunks kept in memory after they streamed out.
    {
        auto cells = std::make_unique_for_overwrite<BlockType[]>(CHUNK_CELLS);
        std::unique_ptr<uint8_t[]> runs;
        forEachStoredChunk([&](const Chunk& c) {
            if (written.count(c.pos)) return;
            if (!runs) runs = std::make_unique_for_overwrite<uint8_t[]>(MAX_RUN_BYTES);
            ChunkExtras ex;
            snapshotChunk(c, overrides(c), cells.get(), ex);
            encodeRuns(tail, c.pos, cells.get(), runs.get());
            ++chunkCount;
            if (!ex.empty()) extras.emplace_back(c.pos, std::move(ex));
        });
    }
    buf.put32(countAt, chunkCount);

    std::vector<std::pair<glm::ivec3, ChestContents>> chestCopy;
    {
        std::lock_guard<std::mutex> lk(chestMutex);
        chestCopy.assign(chests.begin(), chests.end());
    }
    tail.w32(static_cast<uint32_t>(chestCopy.size()));
    for (const auto& [pos, slots] : chestCopy) {
        writeBlockPos(tail, pos);
        for (const ChestSlot& s : slots) {
            tail.w16(s.block);
            tail.wi32(s.count);
            tail.w8(s.item);
            tail.w8(0);
        }
    }
    std::vector<std::pair<glm::ivec3, FurnaceContents>> furnaceCopy;
    {
        std::lock_guard<std::mutex> lk(furnaceMutex);
        furnaceCopy.assign(furnaces.begin(), furnaces.end());
    }
    tail.w32(static_cast<uint32_t>(furnaceCopy.size()));
    std::vector<FurnaceItems> furnaceItems;
    for (const auto& [pos, f] : furnaceCopy) {
        writeBlockPos(tail, pos);
        for (const ChestSlot* s : {&f.input, &f.fuel, &f.output}) {
            tail.w16(s->block);
            tail.wi32(s->count);
        }
        tail.wf32(f.progress);
        tail.wf32(f.fuelLeft);
        if (f.input.item || f.fuel.item || f.output.item)
            furnaceItems.push_back({pos, {f.input.item, f.fuel.item, f.output.item}});
    }
    if (!extras.empty() || !furnaceItems.empty()) {
        tail.w32(EXTRA_TAG);
        tail.w32(EXTRA_VERSION);
        tail.w32(static_cast<uint32_t>(extras.size()));
        for (const auto& [pos, ex] : extras) {
            tail.wi32(pos.x);
            tail.wi32(pos.z);
            writeCellBytes(tail, ex.water);
            writeCellBytes(tail, ex.lava);
            writeCellBytes(tail, ex.meta);
        }
        tail.w32(static_cast<uint32_t>(furnaceItems.size()));
        for (const FurnaceItems& fi : furnaceItems) {
            writeBlockPos(tail, fi.pos);
            for (uint8_t it : fi.items) tail.w8(it);
        }
    }

    std::vector<std::string_view> pieces;
    pieces.reserve(enc.size() + 2);
    auto piece = [&pieces](const SaveBuf& b) {
        pieces.emplace_back(reinterpret_cast<const char*>(b.data.data()), b.size());
    };
    piece(buf);
    for (const Encoded& e : enc) piece(e.record);
    piece(tail);
    uint64_t rawBytes = 0;
    for (std::string_view p : pieces) rawBytes += p.size();
    if (rawBytes > MAX_RAW_BYTES) {
        std::fprintf(stderr, "[World::save] world too large to save (%llu bytes)\n",
                     static_cast<unsigned long long>(rawBytes));
        return false;
    }
    const uLong rawSize = static_cast<uLong>(rawBytes);
    // The worst-case buffer is never filled: only the bytes deflate writes are touched.
    const uLong bound = compressBound(rawSize);
    auto packedBuf = std::make_unique_for_overwrite<Bytef[]>(bound);
    uLongf packedSize = bound;
    const int zr = deflatePieces(pieces, packedBuf.get(), packedSize);
    if (zr != Z_OK) {
        std::fprintf(stderr, "[World::save] zlib compress failed: %d\n", zr);
        return false;
    }
    const std::string_view packed(reinterpret_cast<const char*>(packedBuf.get()), packedSize);
    SaveBuf header;
    header.w32(VXL_MAGIC);
    header.w32(VXL_VERSION);
    header.w32(static_cast<uint32_t>(rawSize));
    header.w32(static_cast<uint32_t>(packedSize));
    const WholeFileResult r = writeWholeFile(
        path, {std::string_view(reinterpret_cast<const char*>(header.data.data()), header.size()), packed});
    switch (r.stage) {
        case WholeFileResult::OpenFailed:
            std::fprintf(stderr, "[World::save] cannot open %s\n", r.tmpPath.c_str());
            return false;
        case WholeFileResult::WriteFailed:
            std::fprintf(stderr, "[World::save] write error on %s\n", r.tmpPath.c_str());
            return false;
        case WholeFileResult::RenameFailed:
            std::fprintf(stderr, "[World::save] rename failed: %s\n", r.detail.c_str());
            return false;
        case WholeFileResult::Ok:
            break;
    }
    // Reported only once the file is in place.
    std::printf("[World::save] %u chunks, %zu chests, %zu furnaces \u2192 %lu KB raw \u2192 %lu KB compressed \u2192 %s\n",
                chunkCount, chestCopy.size(), furnaceCopy.size(), static_cast<unsigned long>(rawSize >> 10),
                static_cast<unsigned long>(packedSize >> 10), path.c_str());
    std::fflush(stdout);
    return true;
}

bool World::load(const std::string& path, glm::vec3* playerPos) {
    std::string file;
    bool tooLarge = false;
    if (!readWholeFile(path, WORLD_FILE_MAX_BYTES, file, &tooLarge)) {
        if (tooLarge) std::fprintf(stderr, "[World::load] %s is too large to be a world file\n", path.c_str());
        else std::fprintf(stderr, "[World::load] cannot open %s\n", path.c_str());
        return false;
    }
    return loadBytes(path, reinterpret_cast<const uint8_t*>(file.data()), file.size(), playerPos);
}

bool World::loadBytes(const std::string& path, const uint8_t* data, size_t size, glm::vec3* playerPos) {
    ByteCursor file(data, size);
    const uint32_t magic = file.r32();
    if (file.shortRead || magic != VXL_MAGIC) {
        std::fprintf(stderr, "[World::load] bad magic in %s\n", path.c_str());
        return false;
    }
    const uint32_t version = file.r32();
    if (file.shortRead || (version != 4 && version != 5 && version != 6)) {
        std::fprintf(stderr, "[World::load] version mismatch (got %u, want %u) \u2014 please delete old save.\n",
                     version, VXL_VERSION);
        return false;
    }
    StagedWorld st;
    std::unique_ptr<uint8_t[]> payload;  // inflated over, never zeroed first
    uint32_t rawSize = 0, packedSize = 0;
    if (version == 6) {
        rawSize = file.r32();
        packedSize = file.r32();
        if (file.shortRead || rawSize == 0 || packedSize == 0 ||
            rawSize > std::min<uint64_t>(MAX_ZLIB_RATIO * packedSize, MAX_RAW_BYTES)) {
            std::fprintf(stderr, "[World::load] bad v6 header\n");
            return false;
        }
        if (packedSize > file.left()) {
            std::fprintf(stderr, "[World::load] truncated v6 file\n");
            return false;
        }
        payload = std::make_unique_for_overwrite<uint8_t[]>(rawSize);
        uLongf got = rawSize;
        const int zr = uncompress(payload.get(), &got, data + file.pos, packedSize);
        if (zr != Z_OK || got != rawSize) {
            std::fprintf(stderr, "[World::load] zlib decompress failed: %d\n", zr == Z_OK ? 0 : zr);
            return false;
        }
        if (!parsePayload(payload.get(), rawSize, st, path)) return false;
    } else if (!parseLegacy(data + file.pos, file.left(), static_cast<int>(version), st)) {
        std::fprintf(stderr, "[World::load] legacy v%u file %s ends early\n", version, path.c_str());
        return false;
    }

    // ---- The whole file decoded: only now does the running world change. ----
    config.readHead(st.head);
    const bool posOk = std::isfinite(st.player.x) && std::isfinite(st.player.y) && std::isfinite(st.player.z);
    if (playerPos && posOk) *playerPos = st.player;
    if (!posOk) std::fprintf(stderr, "[World::load] %s holds no usable player position\n", path.c_str());

    int pcx = 0, pcz = 0;
    if (posOk && std::fabs(st.player.x) < 2e9f && std::fabs(st.player.z) < 2e9f) {
        pcx = floorDiv16(static_cast<int>(std::floor(st.player.x)));
        pcz = floorDiv16(static_cast<int>(std::floor(st.player.z)));
    }
    // Chunks that the first frame would keep go into the map, nearest first;
    // the others wait packed in the edited-chunk store.
    const int keep = g_lodEnabled ? g_renderDist + 5 : g_renderDist + 2;
    std::vector<size_t> order(st.chunks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A position stored twice: the later record wins, as if both were applied.
    {
        std::unordered_map<ChunkPos, size_t, ChunkPosHash> last;
        for (size_t i = 0; i < st.chunks.size(); ++i) last[st.chunks[i].pos] = i;
        std::erase_if(order, [&](size_t i) { return last[st.chunks[i].pos] != i; });
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return loadedChunkDist2(st.chunks[a].pos, pcx, pcz) < loadedChunkDist2(st.chunks[b].pos, pcx, pcz);
    });

    // Loaded chunks first (in place, under their claim), then the new ones:
    // those are built on a few threads, as fresh chunk memory is slow to touch.
    // `fluid` lists the fluid runs of `blocks`.
    auto fill = [&st](Chunk& c, const StagedChunk& s, const BlockType* blocks, const std::vector<FluidRun>& fluid,
                      bool fresh) {
        if (blocks != c.blocks)
            for (int i = 0; i < CHUNK_CELLS; ++i) c.set(i, blocks[i]);
        if (!fresh) {
            c.clearLevels();
            c.meta.clear();
        }
        // The file keeps the partial levels only: every other fluid cell is
        // full, and no other cell holds a level (a fresh chunk holds none).
        for (const FluidRun& r : fluid) {
            if (r.kind == B_LAVA) c.fillLava(r.first, r.count, FULL_LAVA_LEVEL);
            else c.fillWater(r.first, r.count, FULL_WATER_LEVEL);
        }
        auto ex = st.extras.find(s.pos);
        if (ex == st.extras.end()) return;
        for (const CellByte& e : ex->second.water)
            if (worldFileWaterKind(blocks[e.idx]) && e.value <= 8) c.setWater(e.idx, e.value);
        for (const CellByte& e : ex->second.lava)
            if (blocks[e.idx] == B_LAVA && e.value <= 7) c.setLava(e.idx, e.value);
        for (const CellByte& e : ex->second.meta)
            if (e.value != 255) c.meta[e.idx] = e.value;
    };
    auto expand = [&st](const StagedChunk& s, BlockType* blocks, std::vector<FluidRun>& fluid) {
        fluid.clear();
        if (st.legacy) expandLegacy(s, blocks, fluid);
        else expandRuns(s, blocks, fluid);
    };
    auto markFinished = [](Chunk& c) {
        c.generated.exchange(true);
        c.modified.store(true);  // taken from the file: kept when it streams out
        c.genDone.store(true, std::memory_order_release);
        c.needsRemesh.exchange(true);
    };
    std::vector<size_t> toLive, toStore;
    {
        auto blocks = std::make_unique<BlockType[]>(CHUNK_CELLS);
        std::vector<FluidRun> fluid;
        for (size_t i : order) {
            const StagedChunk& s = st.chunks[i];
            Chunk* c = nullptr;
            for (;;) {
                std::unique_lock<std::mutex> lk(chunkMutex);
                c = findChunkLocked(s.pos.x, s.pos.z);
                if (!c || c->tryClaim()) break;
                lk.unlock();  // never wait for a claim while holding the map lock
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            if (!c) {
                if (toLive.size() < MAX_LIVE_LOADED && loadedChunkDist2(s.pos, pcx, pcz) <= keep * keep) toLive.push_back(i);
                else toStore.push_back(i);
                continue;
            }
            expand(s, blocks.get(), fluid);
            {
                std::lock_guard<std::mutex> lk(chunkMutex);
                fill(*c, s, blocks.get(), fluid, false);
                markFinished(*c);
            }
            c->release();
        }
    }
    std::vector<Chunk*> made(toLive.size(), nullptr);
    {
        const size_t jobs = toLive.size() + toStore.size();
        const unsigned hw = usableCores();
        const size_t nThreads = std::min<size_t>({4, hw, (jobs + 63) / 64});
        std::atomic<size_t> next{0};
        auto work = [&] {
            auto blocks = std::make_unique<BlockType[]>(CHUNK_CELLS);
            std::unique_ptr<Chunk> scratch;
            std::vector<FluidRun> fluid;
            for (size_t k; (k = next.fetch_add(1)) < jobs;) {
                const bool live = k < toLive.size();
                const StagedChunk& s = st.chunks[live ? toLive[k] : toStore[k - toLive.size()]];
                if (live) {
                    // No other thread sees the chunk before it enters the map:
                    // the runs expand straight into its cells, written once.
                    Chunk* c = new Chunk(s.pos, Chunk::Cells::Unset);
                    expand(s, c->blocks, fluid);
                    fill(*c, s, c->blocks, fluid, true);
                    markFinished(*c);
                    made[k] = c;
                } else {
                    expand(s, blocks.get(), fluid);
                    // Far from the player: kept packed until the player comes near.
                    if (!scratch) scratch = std::make_unique<Chunk>(s.pos, Chunk::Cells::Unset);
                    scratch->pos = s.pos;
                    fill(*scratch, s, blocks.get(), fluid, false);
                    storeEditedChunk(*scratch);
                }
            }
        };
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < nThreads; ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // fewer helpers; this thread does the rest
            }
        }
        work();
        for (auto& t : helpers) t.join();
    }
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        for (Chunk* c : made) {
            chunks[c->pos] = c;
            flagNeighboursForBorderRemeshLocked(c->pos);
        }
    }
    {
        // The file's copy replaces an older one kept for a loaded position.
        std::vector<bool> stored(st.chunks.size(), false);
        for (size_t i : toStore) stored[i] = true;
        std::lock_guard<std::mutex> lk(editedMutex);
        for (size_t i : order)
            if (!stored[i]) editedChunks.erase(st.chunks[i].pos);
    }

    {
        std::lock_guard<std::mutex> lk(chestMutex);
        chests.clear();
        for (const auto& [pos, slots] : st.chests) chests[pos] = slots;
    }
    {
        std::lock_guard<std::mutex> lk(furnaceMutex);
        furnaces.clear();
        for (const auto& [pos, f] : st.furnaces) furnaces[pos] = f;
        for (const FurnaceItems& fi : st.furnaceItems) {
            auto it = furnaces.find(fi.pos);
            if (it == furnaces.end()) continue;
            ChestSlot* slots[3] = {&it->second.input, &it->second.fuel, &it->second.output};
            for (int k = 0; k < 3; ++k)
                if (slots[k]->block == B_AIR) slots[k]->item = knownItem(fi.items[k]);
        }
        for (auto& [pos, f] : furnaces)
            for (ChestSlot* s : {&f.input, &f.fuel, &f.output})
                if (s->block == B_AIR && s->item == IT_NONE) s->count = 0;
    }
    if (version == 6)
        std::printf("[World::load] v6: loaded %zu chunks (%u KB raw / %u KB on disk) from %s\n", st.chunks.size(),
                    rawSize >> 10, packedSize >> 10, path.c_str());
    else
        std::printf("[World::load] legacy v%u: loaded %zu chunks from %s\n", version, st.chunks.size(), path.c_str());
    std::fflush(stdout);
    return true;
}
