/*
 * Scatters user constructs over new terrain while each chunk writes only its own share.
 * constructSite decides from the placement, the host chunk and the world's settings whether and
 * where a host gets a construct, so neighbouring chunks reach the same answer independently.
 * placeConstructHosts asks it for each host in reach of the canvas, and writeBox copies the
 * clipped box. userConstructsPhase does this per placement and reports on its own chunk as a host,
 * while userConstructChunksNear uses the same arithmetic to list the chunks covered.
 */
#include "world/gen/structures/user_constructs.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "world/gen/column_probe.h"
#include "world/gen/gen_context.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/world.h"

namespace {
// One write per line, so the lines of several workers do not interleave.
void say(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stderr); }

// Rounds toward negative infinity, where / rounds toward zero: -5 / 16 gives 0 with remainder -5,
// the signs differ, and the result is -1. Plain division would put columns just below 0 into chunk
// 0.
int64_t floorDiv64(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The biome filter: 0 any biome, 1..13 biome k - 1, anything else never.
bool biomeAccepts(int32_t filter, int biome) {
    if (filter == 0) return true;
    return filter >= 1 && filter <= 13 && biome == filter - 1;
}

// Writes a construct's box with its corner at (x0, y0, z0), clipped to the canvas.
void writeBox(StructCanvas& cv, const ConstructDef& d, int64_t x0, int64_t y0, int64_t z0) {
    // Intersects the box with the window as half-open ranges. If they do not meet, a lower bound
    // is not below its upper bound and the loops write nothing.
    const int64_t xa = std::max<int64_t>(x0, cv.minX()), xb = std::min<int64_t>(x0 + d.sizeX, cv.endX());
    const int64_t za = std::max<int64_t>(z0, cv.minZ()), zb = std::min<int64_t>(z0 + d.sizeZ, cv.endZ());
    const int64_t ya = std::max<int64_t>(y0, 0), yb = std::min<int64_t>(y0 + d.sizeY, CHUNK_H);
    for (int64_t z = za; z < zb; ++z)
        for (int64_t y = ya; y < yb; ++y)
            for (int64_t x = xa; x < xb; ++x) {
                // Blocks are stored with x running fastest, then y, then z. In a box of sizeX 3
                // and sizeY 2, offset (1, 1, 2) is entry 1 + 3 * (1 + 2 * 2) = 16. Offsets count
                // from the unclipped corner, so every chunk reads its own part.
                const size_t i = static_cast<size_t>((x - x0) + d.sizeX * ((y - y0) + d.sizeY * (z - z0)));
                const BlockType b = d.blocks[i];
                if (b != B_AIR) cv.setWithLevels(int(x), int(y), int(z), b);
            }
}
}  // namespace

uint32_t constructNameHash(const std::string& name) {
    uint32_t s = 0;
    // The signed char cast gives the same hash whether plain char is signed or not. "ab" gives 97
    // * 31 + 98 = 3105; long names wrap modulo 2^32. A different hash would move the construct's
    // sites.
    for (char c : name) s = s * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return s;
}

ConstructSite constructSite(const WorldConfig::ConstructPlacement& p, int px, int pz, GenNoise& n,
                            const WorldConfig& cfg) {
    ConstructSite s;
    s.h = cellHash(static_cast<uint32_t>(px), static_cast<uint32_t>(pz), constructNameHash(p.name));
    // A rarity of 0 or less never places.
    if (p.rarity <= 0 || s.h % static_cast<uint32_t>(p.rarity) != 0u) return s;
    const int ox = 16 * px, oz = 16 * pz;
    s.biome = probeColumn(n, cfg, ox + 8, oz + 8).biome;
    if (!biomeAccepts(p.biome, s.biome)) {
        s.verdict = ConstructSite::BiomeMismatch;
        return s;
    }
    // Bits 0..2 and 8..10 of the hash each give 0..7, shifted to 4..11. With rarity 10, h 770 is
    // chosen and gives rx 6 and rz 7. placeConstructHosts relies on this range for its bounds.
    s.rx = 4 + static_cast<int>(s.h & 7u);
    s.rz = 4 + static_cast<int>((s.h >> 8) & 7u);
    s.ry = probeColumn(n, cfg, ox + s.rx, oz + s.rz).height;
    const int wl = guardedWaterLevel(cfg.waterLevel);
    // With wl 96, ry must lie in 98..215. A rejected site keeps rx, rz and ry for the report.
    s.verdict = (s.ry > wl + 1 && s.ry <= 215) ? ConstructSite::Placed : ConstructSite::HeightOutOfRange;
    return s;
}

int placeConstructHosts(StructCanvas& cv, const WorldConfig::ConstructPlacement& p, const ConstructDef& def,
                        GenNoise& n, const WorldConfig& cfg) {
    if (p.rarity <= 0 || !constructUsable(def)) return 0;
    // Hosts whose box (corner at host origin + (4..11) - anchor) can reach the window.
    const int64_t i0 = floorDiv64(int64_t(cv.minX()) - def.sizeX + def.anchorX - 11, 16);
    // A box reaches the window only if its corner lies before endX and its end after minX, so the
    // extreme offsets 4 and 11 set the bounds. For window 0..15, sizeX 20 and anchorX 10, hosts -2
    // to 1 are examined.
    const int64_t i1 = floorDiv64(int64_t(cv.endX()) + def.anchorX - 4, 16);
    const int64_t j0 = floorDiv64(int64_t(cv.minZ()) - def.sizeZ + def.anchorZ - 11, 16);
    const int64_t j1 = floorDiv64(int64_t(cv.endZ()) + def.anchorZ - 4, 16);
    int examined = 0;
    for (int64_t i = i0; i <= i1; ++i)
        for (int64_t j = j0; j <= j1; ++j) {
            ++examined;
            const ConstructSite s = constructSite(p, int(i), int(j), n, cfg);
            if (s.verdict != ConstructSite::Placed) continue;
            // Subtracting the anchor puts the construct's anchor cell on the chosen column at
            // height ry. Where boxes of two hosts overlap, the later host's blocks win, and the
            // fixed loop order makes that the same in every chunk.
            writeBox(cv, def, 16 * i + s.rx - def.anchorX, int64_t(s.ry) - def.anchorY, 16 * j + s.rz - def.anchorZ);
        }
    return examined;
}

void userConstructsPhase(GenContext& ctx) {
    const auto& list = ctx.cfg.constructs;
    if (list.empty()) return;
    const int px = ctx.chunk.pos.x, pz = ctx.chunk.pos.z;
    say("DEBUG: Found " + std::to_string(list.size()) + " construct placements\n");
    for (const WorldConfig::ConstructPlacement& p : list) {
        if (!p.enabled) continue;
        say("DEBUG: Checking construct " + p.name + " (rarity=" + std::to_string(p.rarity) +
            ", biome=" + std::to_string(p.biome) + ")\n");
        if (p.rarity <= 0) continue;
        // Read once for the world; every chunk needs its size to find the hosts reaching it.
        const ConstructStore::Kept def = ctx.world.constructStore.get(p.name);

        // This chunk as a host: its report.
        const ConstructSite s = constructSite(p, px, pz, ctx.noise, ctx.cfg);
        // Only the chunk's own role as a host is reported; a host the rarity test did not choose
        // stays silent.
        if (s.verdict == ConstructSite::BiomeMismatch) {
            say("DEBUG: Biome mismatch - chunk biome=" + std::to_string(s.biome) +
                " filter=" + std::to_string(p.biome) + "\n");
        } else if (s.verdict != ConstructSite::NotChosen) {
            say("DEBUG: Biome matched! Trying to place at chunk " + std::to_string(px) + "," + std::to_string(pz) +
                " rx=" + std::to_string(s.rx) + " rz=" + std::to_string(s.rz) + " ry=" + std::to_string(s.ry) + "\n");
            if (s.verdict == ConstructSite::HeightOutOfRange)
                say("DEBUG: Surface height " + std::to_string(s.ry) + " out of valid range (wl=" +
                    std::to_string(ctx.wl) + ")\n");
            else if (!def)
                say("DEBUG: Failed to load construct from " + p.name + "\n");
            else
                say("DEBUG: SUCCESS! Placed construct " + p.name + " at " + std::to_string(ctx.ox + s.rx) + "," +
                    std::to_string(s.ry) + "," + std::to_string(ctx.oz + s.rz) + "\n");
        }

        // Every host reaching this chunk, this one included, writes its share here.
        if (def) placeConstructHosts(ctx.canvas, p, *def, ctx.noise, ctx.cfg);
    }
}

std::vector<ChunkPos> userConstructChunksNear(World& world, int cx, int cz, int radius) {
    const WorldConfig cfg = world.config;
    // The set drops chunks covered by several constructs and sorts the result by x, then z.
    std::set<std::pair<int, int>> found;
    GenNoise& n = GenNoise::forThisThread();
    for (const WorldConfig::ConstructPlacement& p : cfg.constructs) {
        if (!p.enabled || p.rarity <= 0) continue;
        const ConstructStore::Kept def = world.constructStore.get(p.name);
        if (!def || !constructUsable(*def)) continue;
        for (int i = cx - radius; i <= cx + radius; ++i)
            for (int j = cz - radius; j <= cz + radius; ++j) {
                const ConstructSite s = constructSite(p, i, j, n, cfg);
                if (s.verdict != ConstructSite::Placed) continue;
                // This corner must stay in step with the one placeConstructHosts passes to
                // writeBox, or the list would name other chunks than generation writes to.
                const int64_t x0 = 16 * int64_t(i) + s.rx - def->anchorX, z0 = 16 * int64_t(j) + s.rz - def->anchorZ;
                const int64_t y0 = int64_t(s.ry) - def->anchorY;
                if (y0 + def->sizeY <= 0 || y0 >= CHUNK_H) continue;  // wholly above or below the world
                // The last column is x0 + sizeX - 1: a box of 20 from x0 -6 ends at 13 and covers
                // chunks -1 and 0.
                for (int64_t a = floorDiv64(x0, 16); a <= floorDiv64(x0 + def->sizeX - 1, 16); ++a)
                    for (int64_t b = floorDiv64(z0, 16); b <= floorDiv64(z0 + def->sizeZ - 1, 16); ++b)
                        found.insert({int(a), int(b)});
            }
    }
    std::vector<ChunkPos> out;
    for (const auto& [a, b] : found) out.push_back({a, b});
    return out;
}
