/*
 * Decorates the Air pockets of one chunk and their walls, and reports places for cave spawns. The
 * chunk gets one kind from the seed and its origin; cavernPhase then walks each column upward and
 * hands every cell to that kind's method, which may write blocks depending on the cell, its
 * neighbours and the hash values. Later cells read what earlier ones wrote, so the scan order is
 * part of the result. A cell is read again after its decoration, so one that has just been filled
 * is not reported.
 */
#include <vector>

#include "world/gen/underground/underground.h"
#include "world/world.h"

namespace {
uint32_t mixTail(uint32_t h) {
    h = (h ^ (h >> 13)) * 1540483477u;
    return h ^ (h >> 15);
}

bool stoneLike(BlockType b) { return b == B_STONE || b == B_MARBLE_SLAB || b == B_ALABASTER_SLAB; }

// Kind 2 keeps its spikes and walls below this height.
constexpr int KIND2_TOP = 34;
constexpr int DECOR_TOP = 63;

struct CavernScan {
    Chunk& c;
    int kind;

    // Does not check x and z: callers test them before stepping sideways. The scan and its limits
    // keep y between 8 and 64.
    BlockType at(int x, int y, int z) const { return c.get(cellIndex(x, y, z)); }
    void put(int x, int y, int z, BlockType b) { c.set(cellIndex(x, y, z), b); }
    // A horizontal neighbour inside the chunk is Air (those beyond never count).
    bool exposed(int x, int y, int z) const {
        return (x > 0 && at(x - 1, y, z) == B_AIR) || (x < 15 && at(x + 1, y, z) == B_AIR) ||
               (z > 0 && at(x, y, z - 1) == B_AIR) || (z < 15 && at(x, y, z + 1) == B_AIR);
    }

    void kind0(int x, int y, int z, uint32_t v, uint32_t hc) {
        const BlockType b = at(x, y, z);
        if (stoneLike(b)) {
            if (exposed(x, y, z) || at(x, y + 1, z) == B_AIR) {
                // Multiples of 18 are multiples of 9 too, so moss asks for remainder 1 to stay
                // apart: v = 36 gives a cluster, v = 37 moss.
                if (v % 18 == 0) put(x, y, z, B_AMETHYST_CLUSTER);
                else if (v % 9 == 1) put(x, y, z, B_BIO_MOSS);
            }
        } else if (b == B_AIR && stoneLike(at(x, y + 1, z)) && v % 22 == 0) {
            const int len = static_cast<int>((hc >> 4) & 3u) + 2;
            // Hangs 2 to 5 cells down from the ceiling. The column is scanned upward, so the cells
            // filled below y are not visited again.
            for (int i = 0, yy = y; i < len && yy >= 8 && at(x, yy, z) == B_AIR; ++i, --yy) put(x, yy, z, B_STONE);
        }
    }

    void kind1(int x, int y, int z, uint32_t v, uint32_t hc) {
        const BlockType b = at(x, y, z);
        if (b == B_AIR) {
            const BlockType below = at(x, y - 1, z);
            if ((stoneLike(below) || below == B_GRAVEL) && v % 25 == 0) {
                // The stem takes y to y + s - 1 and the cap lies at y + s: from y 20 with s = 3,
                // stem at 20 to 22 and cap at 23.
                const int s = static_cast<int>((hc >> 6) % 3u) + 2;
                put(x, y, z, B_GIANT_MUSHROOM_STEM);
                for (int i = 1; i < s && y + i <= 64 && at(x, y + i, z) == B_AIR; ++i)
                    put(x, y + i, z, B_GIANT_MUSHROOM_STEM);
                if (y + s <= 64)
                    for (int cx = x - 1; cx <= x + 1; ++cx)
                        for (int cz = z - 1; cz <= z + 1; ++cz)
                            if (cx >= 0 && cx < 16 && cz >= 0 && cz < 16 && at(cx, y + s, cz) == B_AIR)
                                put(cx, y + s, cz, B_GIANT_MUSHROOM_CAP);
            }
        } else if (stoneLike(b) && exposed(x, y, z) && v % 7 == 2) {
            put(x, y, z, B_BIO_MOSS);
        }
    }

    void kind2(int x, int y, int z, uint32_t v, uint32_t hc) {
        const BlockType b = at(x, y, z);
        if (b == B_AIR) {
            const BlockType below = at(x, y - 1, z);
            if ((below == B_STONE || below == B_LAVA_ROCK || below == B_OBSIDIAN) && v % 20 == 0) {
                put(x, y, z, B_OBSIDIAN_SPIKE);
                // 0, 1 and 2 stand for spikes of up to one, two and three cells.
                const uint32_t e = (hc >> 5) % 3u;
                // The spike's tip stays within the band too, so kind 2 keeps
                // nothing of its own above y 34.
                if (e != 0 && y + 1 <= KIND2_TOP && at(x, y + 1, z) == B_AIR) put(x, y + 1, z, B_OBSIDIAN_SPIKE);
                if (e == 2 && y + 2 <= KIND2_TOP && at(x, y + 2, z) == B_AIR) put(x, y + 2, z, B_OBSIDIAN_SPIKE);
            }
        } else if ((b == B_STONE || b == B_MARBLE_SLAB) && exposed(x, y, z) && v % 12 == 3) {
            // A marble slab turned to obsidian here can carry a spike in the next cell up, which
            // the slab itself could not.
            put(x, y, z, B_OBSIDIAN);
        }
    }
};
}  // namespace

int cavernKind(int seed, int ox, int oz) {
    const uint32_t S = static_cast<uint32_t>(seed);
    uint32_t t = (73u * static_cast<uint32_t>(ox) + S) * 374761393u + 61u * static_cast<uint32_t>(oz) + S + 832923868u;
    t = mixTail(t);
    // Low bits 3 give kind 2, 2 gives kind 1, and both 0 and 1 give kind 0, so half of the four
    // values lead there.
    return (t & 3u) == 3u ? 2 : ((t & 3u) == 2u ? 1 : 0);
}

void cavernPhase(GenContext& ctx) {
    CavernScan scan{ctx.chunk, cavernKind(ctx.cfg.seed, ctx.ox, ctx.oz)};
    const int top = scan.kind == 2 ? KIND2_TOP : DECOR_TOP;
    std::vector<CavernSpawnInfo> reports;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const uint32_t hc =
                cellHash(static_cast<uint32_t>(ctx.ox + lx), static_cast<uint32_t>(ctx.oz + lz), 185659405u);
            // Only a few columns of a chunk may report; the rest would flood
            // the spawn queues with one creature per cave floor.
            bool reported = hc % CAVERN_REPORT_STRIDE != 0 || reports.size() >= MAX_CAVERN_REPORTS;
            for (int y = 9; y <= top; ++y) {
                // As y stays below 64, only the low six bits of v change up a column.
                const uint32_t v = static_cast<uint32_t>(y) ^ hc;
                if (scan.kind == 0) scan.kind0(lx, y, lz, v, hc);
                else if (scan.kind == 1) scan.kind1(lx, y, lz, v, hc);
                else scan.kind2(lx, y, lz, v, hc);
                if (reported || y < 10 || scan.at(lx, y, lz) != B_AIR) continue;
                const BlockType floor = scan.at(lx, y - 1, lz);
                if (floor == B_AIR || floor == B_WATER || floor == B_LAVA) continue;
                reports.push_back({glm::vec3(static_cast<float>(ctx.ox + lx) + 0.5f, static_cast<float>(y) + 0.1f,
                                             static_cast<float>(ctx.oz + lz) + 0.5f),
                                   scan.kind == 2 ? 1 : 0});
                reported = true;
            }
        }
    // Called even when no column reported, with an empty list under the chunk's key.
    ctx.world.reportCavernSpawn(structureKey(StructureKind::CavernChunk, {ctx.ox, 0, ctx.oz}), reports);
}
