/*
 * Computes a village's shape as lists of block edits and site positions, without touching a world.
 * The centre, radius and plateau height drive the levelling, streets, monument and special sites
 * alike, so the parts line up only when callers pass the same values to each. Edits are appended
 * in placing order, and the monument relies on later ones replacing earlier ones in the same cell.
 * Results depend on the arguments alone, plus the surface callback in plateauHeight.
 */
#include "npc/villages/village_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "world/block_type.h"

namespace {

void put(std::vector<CellEdit>& out, int x, int y, int z, BlockType b) { out.push_back(CellEdit{{x, y, z}, b}); }

// A 2 x 2 pillar from h0 to h1.
void pillar(std::vector<CellEdit>& out, int x, int z, int h0, int h1, BlockType b) {
    for (int y = h0; y <= h1; ++y) {
        put(out, x, y, z, b);
        put(out, x + 1, y, z, b);
        put(out, x, y, z + 1, b);
        put(out, x + 1, y, z + 1, b);
    }
}

// A beam at height y + d over the rectangle (x0, z0)-(x1, z1), with struts
// two blocks thick rising to it from both ends.
void beamWithStruts(std::vector<CellEdit>& out, int x0, int z0, int x1, int z1, int y, int d) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        for (int z = std::min(z0, z1); z <= std::max(z0, z1); ++z) put(out, x, y + d, z, B_COBBLESTONE);
    const int reach = d == 6 ? 3 : 4;
    if (x0 != x1) {
        for (int i = x0 + 1; i <= x0 + reach; ++i) {
            const int h = y + (i - x0);
            put(out, i, h, z0, B_COBBLESTONE);
            put(out, i, h, z0 + 1, B_COBBLESTONE);
            put(out, x0 + x1 - i, h, z0, B_COBBLESTONE);
            put(out, x0 + x1 - i, h, z0 + 1, B_COBBLESTONE);
        }
    } else {
        for (int j = y + 1; j <= y + reach; ++j) {
            put(out, x0, j, z0 + (j - y), B_COBBLESTONE);
            put(out, x0 + 1, j, z0 + (j - y), B_COBBLESTONE);
            put(out, x0, j, z1 - (j - y), B_COBBLESTONE);
            put(out, x0 + 1, j, z1 - (j - y), B_COBBLESTONE);
        }
    }
}

struct StreetTask {
    int x = 0, z = 0, dx = 0, dz = 0, length = 0, generation = 0;
    bool side = false;
};

}  // namespace

VillageDims villageDims(int members) {
    VillageDims d;
    // Three members give 24 + 40 = 64. From ten members on the first term stays at 80, so the size
    // tops out at 120; a negative count is treated as zero and gives 40.
    d.size = std::min(8 * std::max(members, 0), 80) + 40;
    d.radius = d.size / 2;
    return d;
}

int plateauHeight(int cx, int cz, int radius, int y0, const std::function<int(int, int)>& surface) {
    long long sum = 0, count = 0;
    for (int x = cx - radius; x <= cx + radius; x += 4)
        for (int z = cz - radius; z <= cz + radius; z += 4) {
            sum += surface(x, z);
            ++count;
        }
    return count ? static_cast<int>(sum / count) : y0;
}

int levelledHeight(int x, int z, int cx, int cz, int radius, int plateau, int s) {
    const int d = std::max({std::abs(x - cx) - radius, std::abs(z - cz) - radius, 0});
    if (s < 1) s = plateau;
    // With plateau 64, s 78 and d 7, t is 0.5, the smoothstep is 0.5 and the result is 64 + 7 =
    // 71. From d 14 on t is 1 and the old height comes back unchanged, so the blend meets the land
    // without a step.
    const float t = d >= VILLAGE_BLEND ? 1.0f : static_cast<float>(d) / static_cast<float>(VILLAGE_BLEND);
    const float blend = t * t * (3.0f - 2.0f * t) * static_cast<float>(s - plateau);
    return plateau + static_cast<int>(std::lround(blend));
}

std::vector<CellEdit> monumentEdits(int cx, int cz, int H) {
    std::vector<CellEdit> out;
    for (int x = cx - 5; x <= cx + 5; ++x)
        for (int z = cz - 5; z <= cz + 5; ++z) put(out, x, H, z, B_STONE_BRICKS);
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int z = cz - 1; z <= cz + 1; ++z) {
            if (x == cx && z == cz) {
                put(out, x, H, z, B_WATER);
                put(out, x, H + 1, z, B_AIR);
            } else {
                put(out, x, H + 1, z, B_COBBLESTONE);
            }
        }
    // pillar grows towards +x and +z, so the far corners start at + 3 to end at + 4. That gives
    // the same -5 to +4 footprint as the roof.
    const int corners[4][2] = {{cx - 5, cz - 5}, {cx + 3, cz - 5}, {cx - 5, cz + 3}, {cx + 3, cz + 3}};
    for (const auto& c : corners) pillar(out, c[0], c[1], H + 1, H + 30, B_STONE_BRICKS);
    // Must follow the pillars, whose bricks these single layers replace at H + 5, 10, 15, 20 and
    // 25.
    for (int band = 5; band <= 25; band += 5)
        for (const auto& c : corners) pillar(out, c[0], c[1], H + band, H + band, B_MOSSY_COBBLESTONE);
    for (int pass = 0; pass < 2; ++pass) {
        const int y = pass == 0 ? H : H + 14, d = pass == 0 ? 6 : 8;
        beamWithStruts(out, cx - 4, cz - 4, cx + 3, cz - 4, y, d);
        beamWithStruts(out, cx - 4, cz + 4, cx + 3, cz + 4, y, d);
        beamWithStruts(out, cx - 4, cz - 4, cx - 4, cz + 3, y, d);
        beamWithStruts(out, cx + 4, cz - 4, cx + 4, cz + 3, y, d);
    }
    for (int x = cx - 5; x <= cx + 4; ++x)
        for (int z = cz - 5; z <= cz + 4; ++z) put(out, x, H + 30, z, B_STONE_BRICKS);
    for (int x = cx - 5; x <= cx + 4; ++x)
        for (int z = cz - 5; z <= cz + 4; ++z)
            if (z == cz - 5 || z == cz + 4 || x == cx - 5 || x == cx + 4) put(out, x, H + 31, z, B_COBBLESTONE);
    const int canopy[4][2] = {{cx - 5, cz - 5}, {cx + 4, cz - 5}, {cx - 5, cz + 4}, {cx + 4, cz + 4}};
    for (const auto& c : canopy) put(out, c[0], H + 32, c[1], B_TORCH);
    put(out, cx, H + 32, cz, B_GOLD_BLOCK);
    return out;
}

StreetPlan layStreets(int cx, int cz, int R, int H) {
    StreetPlan plan;
    // The unsigned arithmetic wraps, so negative centres make valid seeds. Using the raw mt19937
    // output, with no library distribution, keeps the plan of a given centre and radius the same
    // on any standard library.
    std::mt19937 gen(static_cast<uint32_t>(cx) * 31337u + static_cast<uint32_t>(cz));
    std::vector<StreetTask> stack;
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : dirs) stack.push_back({cx, cz, d[0], d[1], R - 6, 0, false});
    auto inside = [&](int x, int z) { return std::abs(x - cx) <= R && std::abs(z - cz) <= R; };
    // The newest street is walked first, so branches come before the main streets still waiting.
    // This order decides which random numbers a street draws; changing it changes the plan.
    while (!stack.empty()) {
        StreetTask t = stack.back();
        stack.pop_back();
        if (t.length <= 0) continue;
        int c = 0;
        for (int i = 0; i < t.length; ++i) {
            const int px = t.x + i * t.dx, pz = t.z + i * t.dz;
            if (std::abs(px - cx) >= R - 1 || std::abs(pz - cz) >= R - 1) break;
            put(plan.cells, px, H, pz, B_COBBLESTONE);
            if (inside(px - t.dz, pz - t.dx)) put(plan.cells, px - t.dz, H, pz - t.dx, B_COBBLESTONE);
            if (inside(px + t.dz, pz + t.dx)) put(plan.cells, px + t.dz, H, pz + t.dx, B_COBBLESTONE);
            // The 14th cell, and each 14th after it, proposes a site five cells to one side. The
            // side flips even when the site is refused as too near the edge, so later ones keep
            // alternating.
            if (++c == 14) {
                c = 0;
                const int s = t.side ? 1 : -1;
                t.side = !t.side;
                const int hx = px + 5 * s * t.dz, hz = pz + 5 * s * t.dx;
                if (std::abs(hx - cx) < R - 3 && std::abs(hz - cz) < R - 3) plan.sites.push_back({hx, H + 1, hz, 0});
            }
        }
        // The length test keeps L - 8 above zero for the remainder below. For L = 26 a branch is
        // 13 to 19 long and starts 8 to 25 cells along. Main streets branch both ways, their
        // branches one way and generation 2 not at all, which bounds the plan at 20 streets.
        if (t.generation <= 1 && t.length > 8) {
            const uint32_t r1 = gen(), r2 = gen();
            const int L = t.length;
            const int branch = L / 2 + static_cast<int>(r1 % static_cast<uint32_t>(L / 4 + 1));
            const int k = 8 + static_cast<int>(r2 % static_cast<uint32_t>(L - 8));
            const int bx = t.x + k * t.dx, bz = t.z + k * t.dz;
            stack.push_back({bx, bz, -t.dz, t.dx, branch, t.generation + 1, false});
            if (t.generation == 0) stack.push_back({bx, bz, t.dz, -t.dx, branch, 1, false});
        }
    }
    return plan;
}

// Radius 32 gives D = 26 * 6 / 10 = 15 and an offset of 10 after truncation.
int specialDistance(int R) { return (R - 6) * 6 / 10; }
int specialOffset(int R) { return static_cast<int>(static_cast<float>(specialDistance(R)) * 0.707f); }

std::vector<SpecialSite> specialSites(int cx, int cz, int R, int H) {
    const int D = specialDistance(R), A = specialOffset(R);
    const int table[4][3] = {{A, A, 1}, {-A, A, 3}, {A, -A, 2}, {-A, -A, 4}};
    std::vector<SpecialSite> out;
    for (const auto& e : table) {
        if (std::abs(e[0]) >= R - 7 || std::abs(e[1]) >= R - 7) continue;
        SpecialSite s{e[0], e[1], e[2], {}};
        const float inv = D > 0 ? 1.0f / static_cast<float>(D) : 0.0f;
        // For radius 32, k = 8 gives 80 / 15, cut to 5 on each axis. Neighbouring k can land on
        // the same cell, which only repeats the same edit. The extra cells at + 1 in x and in z
        // join diagonal steps edge to edge.
        for (int k = 0; k <= D; ++k) {
            const int ox = static_cast<int>(static_cast<float>(k * e[0]) * inv);
            const int oz = static_cast<int>(static_cast<float>(k * e[1]) * inv);
            if (std::abs(ox) > R || std::abs(oz) > R) continue;
            put(s.path, cx + ox, H, cz + oz, B_COBBLESTONE);
            put(s.path, cx + ox + 1, H, cz + oz, B_COBBLESTONE);
            put(s.path, cx + ox, H, cz + oz + 1, B_COBBLESTONE);
        }
        out.push_back(std::move(s));
    }
    return out;
}
