/*
 * Fills float lists with instance records for grass clumps and flames around the camera, and tells
 * when each list is due to be built again. Both builders start from an empty list, hold chunkMutex
 * while they read chunks, skip chunks without a mesh and stop at a record cap. Grass comes from a
 * scan of block columns, flames from the light lists that meshing left in the chunks. Jitter and
 * size are cut from hashes of the block position, so a rebuild gives the same plant or flame the
 * same look.
 */
#include "world/decor_instances.h"

#include <algorithm>
#include <cmath>

#include "world/world.h"

uint32_t decorColumnHash(int x, int z) {
    return (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u);
}

uint32_t decorFlameHash(int x, int y, int z) { return decorColumnHash(x, z) ^ (static_cast<uint32_t>(y) * 83492791u); }

bool isGreenClumpBlock(BlockType b) {
    return b == B_GRASS || b == B_TUNDRA_GRASS || b == B_SKYLAND_GRASS || b == B_JUNGLE_GRASS ||
           b == B_TROPICAL_GRASS || b == B_STONY_GRASS;
}

bool isDryClumpBlock(BlockType b) {
    return b == B_SAND || b == B_RED_SAND || b == B_TROPICAL_SAND || b == B_SHELLY_SAND || b == B_SHELLY_TROPICAL_SAND;
}

// The bands end at 0.47, 0.74 and 1 times the radius, squared here: at radius 100, two clumps up
// to 47 blocks, one in half the columns up to 74, one in an eighth up to 100. Low three bits clear
// implies the lowest bit clear, so a column kept in the far band stays kept as the camera nears.
int clumpsForColumn(float d2, float r2, uint32_t h) {
    if (d2 > r2) return 0;
    if (d2 > 0.5476f * r2) return (h & 7u) == 0 ? 1 : 0;
    if (d2 > 0.2209f * r2) return (h & 1u) == 0 ? 1 : 0;
    return 2;
}

namespace {

// Separate bytes of k feed separate fields: the low two give offsets from -0.5 to 0.5, the top one
// a value from 0 to about 6.283, one turn in radians.
void appendCommon(std::vector<float>& out, int x, int y, int z, uint32_t k, float scale, float last) {
    const float rec[DECOR_RECORD_FLOATS] = {static_cast<float>(x),
                                            static_cast<float>(y),
                                            static_cast<float>(z),
                                            static_cast<float>(k & 255u) / 255.0f - 0.5f,
                                            static_cast<float>((k >> 8) & 255u) / 255.0f - 0.5f,
                                            scale,
                                            static_cast<float>(k >> 24) * 0.0246392f,
                                            last};
    out.insert(out.end(), rec, rec + DECOR_RECORD_FLOATS);
}

// Empty cells for the surface search.
bool emptyForSurface(BlockType b) { return b == B_AIR || b == B_WATER || b == B_LAVA || b == B_SWAMP_WATER; }

// Chunk range floor((c - r) / 16) .. ceil((c + r) / 16).
void chunkRange(float c, float r, int& lo, int& hi) {
    lo = static_cast<int>(std::floor((c - r) / 16.0f));
    hi = static_cast<int>(std::ceil((c + r) / 16.0f));
}

// XORed into the hash so that clumps or flames sharing a column get different records; the first
// one uses the plain hash.
constexpr uint32_t SECOND_CLUMP = 1284865837u;

}  // namespace

void appendGrassRecord(std::vector<float>& out, int x, int y, int z, uint32_t k, bool dry) {
    const float scale = static_cast<float>((k >> 16) & 255u) * 0.55f / 255.0f + 0.55f;
    // Green gives -1 to 1 and dry 9 to 11; the ranges never meet, so this one float also tells the
    // two apart.
    const float var = static_cast<float>((k >> 12) & 255u) * 2.0f / 255.0f + (dry ? 9.0f : -1.0f);
    appendCommon(out, x, y, z, k, scale, var);
}

void appendFlameRecord(std::vector<float>& out, int x, int y, int z, uint32_t k) {
    const float scale = static_cast<float>((k >> 16) & 255u) * 0.6f / 255.0f + 0.5f;
    appendCommon(out, x, y, z, k, scale, static_cast<float>((k >> 12) & 255u) * 0.0246392f);
}

void buildGrassInstances(World& w, const glm::vec3& camPos, float radius, std::vector<float>& out,
                         std::vector<DecorRange>* ranges) {
    out.clear();
    if (ranges) ranges->clear();
    const size_t cap = static_cast<size_t>(GRASS_MAX_RECORDS) * DECOR_RECORD_FLOATS;
    if (out.capacity() < cap) out.reserve(cap);
    // The negated test turns NaN away too, and an infinite radius has no chunk range to convert
    // to.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    const float r2 = radius * radius;
    int x0, x1, z0, z1;
    chunkRange(camPos.x, radius, x0, x1);
    chunkRange(camPos.z, radius, z0, z1);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            if (out.size() >= cap) return;
            const Chunk* c = w.findChunkLocked(cx, cz);
            if (!c || !c->hasMesh.load(std::memory_order_relaxed)) continue;
            const size_t firstFloat = out.size();
            int yLo = CHUNK_H, yHi = 0;
            // Closes this chunk's range when the loops below end, however they end.
            struct RangeCloser {
                std::vector<DecorRange>* ranges;
                const std::vector<float>& out;
                size_t first;
                int cx, cz;
                // References, so the destructor sees the final heights; closer is declared after
                // them and is destroyed first.
                const int& yLo;
                const int& yHi;
                ~RangeCloser() {
                    if (!ranges || out.size() == first) return;
                    DecorRange r;
                    r.first = static_cast<int>(first / DECOR_RECORD_FLOATS);
                    r.count = static_cast<int>((out.size() - first) / DECOR_RECORD_FLOATS);
                    // Jitter, lean and sway stay within a block of the column; blades within 2 of the base.
                    r.lo = glm::vec3(cx * CHUNK_W - 1.0f, static_cast<float>(yLo), cz * CHUNK_W - 1.0f);
                    r.hi = glm::vec3(cx * CHUNK_W + 17.0f, static_cast<float>(yHi) + 2.0f, cz * CHUNK_W + 17.0f);
                    ranges->push_back(r);
                }
            } closer{ranges, out, firstFloat, cx, cz, yLo, yHi};
            for (int lx = 0; lx < CHUNK_W; ++lx)
                for (int lz = 0; lz < CHUNK_W; ++lz) {
                    const int x = cx * CHUNK_W + lx, z = cz * CHUNK_W + lz;
                    const float dx = static_cast<float>(x) + 0.5f - camPos.x;
                    const float dz = static_cast<float>(z) + 0.5f - camPos.z;
                    const uint32_t h = decorColumnHash(x, z);
                    const int clumps = clumpsForColumn(dx * dx + dz * dz, r2, h);
                    if (clumps == 0) continue;
                    int y = CHUNK_H - 1;
                    while (y >= 0 && emptyForSurface(c->get(cellIndex(lx, y, lz)))) --y;
                    if (y < 0) continue;
                    const BlockType top = c->get(cellIndex(lx, y, lz));
                    const bool dry = isDryClumpBlock(top);
                    // Dry ground keeps the low-bit values 10 to 15, 6 columns in 16. Far-band
                    // columns have 0 or 8 there, so dry clumps end with the middle band.
                    if (!isGreenClumpBlock(top) && !(dry && (h & 15u) > 9u)) continue;
                    if (y < CHUNK_H - 1 && c->get(cellIndex(lx, y + 1, lz)) != B_AIR) continue;  // under a fluid
                    for (int n = 0; n < clumps; ++n) {
                        if (out.size() >= cap) return;
                        appendGrassRecord(out, x, y + 1, z, n == 0 ? h : h ^ SECOND_CLUMP, dry);
                        yLo = std::min(yLo, y + 1);
                        yHi = std::max(yHi, y + 1);
                    }
                }
        }
}

void buildFlameInstances(World& w, const glm::vec3& camPos, std::vector<float>& out) {
    out.clear();
    const size_t cap = static_cast<size_t>(FLAME_MAX_RECORDS) * DECOR_RECORD_FLOATS;
    if (out.capacity() < cap) out.reserve(cap);
    int x0, x1, z0, z1;
    chunkRange(camPos.x, FLAME_RADIUS, x0, x1);
    chunkRange(camPos.z, FLAME_RADIUS, z0, z1);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            Chunk* c = w.findChunkLocked(cx, cz);
            if (!c || !c->hasMesh.load(std::memory_order_relaxed)) continue;
            // The mesher swaps the light list under meshMutex, so it is held while the list is
            // read, here inside chunkMutex.
            std::lock_guard<std::mutex> ml(c->meshMutex);
            for (const ChunkLight& l : c->lights) {
                const int x = static_cast<int>(l.x), y = static_cast<int>(l.y), z = static_cast<int>(l.z);
                if (y < 0 || y >= CHUNK_H) continue;
                int lcx, lcz, lx, lz;
                worldToChunk(x, z, lcx, lcz, lx, lz);
                // The list dates from a mesh build and holds other lights too, such as lava, so
                // the cell must be Fire now. The chunk check comes first, since the cell index is
                // only right for this chunk.
                if (lcx != cx || lcz != cz || c->get(cellIndex(lx, y, lz)) != B_FIRE) continue;
                const float dx = static_cast<float>(x) + 0.5f - camPos.x;
                const float dz = static_cast<float>(z) + 0.5f - camPos.z;
                if (dx * dx + dz * dz > FLAME_RADIUS * FLAME_RADIUS) continue;
                if (out.size() + 3 * DECOR_RECORD_FLOATS > cap) return;
                const uint32_t h = decorFlameHash(x, y, z);
                for (uint32_t n = 0; n < 3; ++n) appendFlameRecord(out, x, y + 1, z, h ^ (n * SECOND_CLUMP));
            }
        }
}

// Each call counts one frame. Movement, `dirty` or a missing first build make it due at once; new
// meshes wait for GRASS_NEW_MESH_FRAMES calls, so a burst of them can share one rebuild. Nothing
// is reset here.
bool DecorRebuildState::grassDue(const glm::vec3& camPos, bool dirty) {
    ++grassFrames;
    const glm::vec3 d = camPos - grassLastPos;
    return !grassBuilt || dirty || glm::dot(d, d) >= GRASS_REBUILD_MOVE_SQ ||
           (meshesChanged && grassFrames >= GRASS_NEW_MESH_FRAMES);
}

// The period counter restarts here only when it runs out; being due through movement does not
// restart it.
bool DecorRebuildState::flameDue(const glm::vec3& camPos) {
    ++flameFrames;
    const glm::vec3 d = camPos - flameLastPos;
    bool due = !flamesBuilt || glm::dot(d, d) >= FLAME_REBUILD_MOVE_SQ;
    if (flameFrames > FLAME_PERIOD_FRAMES - 1) {
        flameFrames = 0;
        due = true;
    }
    return due;
}
