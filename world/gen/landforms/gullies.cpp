// Erosion gullies on steep slopes, and the tunnels that lead from some of
// them into the hill.
#include <algorithm>
#include <cmath>

#include "world/gen/landforms/landform_cells.h"
#include "world/gen/landforms/landforms.h"

using landform::inChunk;

bool isErodible(BlockType b) {
    switch (b) {
    case B_STONE: case B_DIRT: case B_SANDSTONE: case B_TUNDRA_ROCK: case B_RED_SANDSTONE:
    case B_GRAVEL: case B_CANYON_ROCK: case B_MOUNTAIN_ROCK:
        return true;
    default:
        return false;
    }
}

namespace {
// A neighbour outside the chunk reads as the edge column itself, so a drop across the chunk border
// is not seen and the result needs no other chunk.
int heightAt(const GenContext& ctx, int lx, int lz) {
    return ctx.heightMap[std::clamp(lx, 0, 15)][std::clamp(lz, 0, 15)];
}
}  // namespace

int lowestNeighbour(const GenContext& ctx, int lx, int lz) {
    return std::min(std::min(heightAt(ctx, lx - 1, lz), heightAt(ctx, lx + 1, lz)),
                    std::min(heightAt(ctx, lx, lz - 1), heightAt(ctx, lx, lz + 1)));
}

double gullyThreshold(double E) { return (1.0 - E) * 0.7 - 0.2; }

// The needed noise falls as E grows: 0.5 at E = 0, 0.15 at E = 0.5 and -0.2 at E = 1.
bool gullyStarts(int H, int lowest, double e, double E) { return H - lowest > 3 && !(e < gullyThreshold(E)); }

bool carveGully(GenContext& ctx, int lx, int lz, int H, int lowest) {
    const auto& n = ctx.noise.erosionNoise;
    const double wx = ctx.ox + lx, wz = ctx.oz + lz;
    bool opened = false;
    for (int y = std::max(lowest + 1, 0); y <= H - 1 && y < CHUNK_H; ++y) {
        if (!isErodible(landform::cellAt(ctx.chunk, lx, y, lz))) continue;
        // t is 1 at the foot and shrinks upward, so gullies open more readily low down. For a drop
        // of 10, the lowest cell needs noise above 0.15, while the cell at H - 1 has t = 0.2 and
        // needs 0.43.
        const float t = 1.0f - static_cast<float>(y - lowest - 1) / static_cast<float>(H - lowest);
        const double q1 = n.GetValue(0.09 * wx, 0.12 * y, 0.09 * wz);
        const double q2 = n.GetValue(0.2 * wx, 0.25 * y, 0.2 * wz);
        const double v = 0.35 * static_cast<double>(t) + q1 + 0.4 * q2;
        if (v > 0.5) {
            landform::setCell(ctx.chunk, lx, y, lz, B_AIR);
            // Only a cut in the three lowest cells counts as opened; a hole higher up leads to no
            // tunnel.
            if (y <= lowest + 3) opened = true;
        }
    }
    return opened;
}

void gullyTunnel(GenContext& ctx, int lx, int lz, int H, int lowest) {
    if (lowest < 12) return;
    Chunk& c = ctx.chunk;
    // Water and lava stay: a hole beside them would drain a lake into the hill.
    auto cut = [&](int x, int y, int z) {
        if (!inChunk(x, z) || y < 1 || y > 255) return;
        const BlockType b = landform::cellAt(c, x, y, z);
        if (b == B_WATER || b == B_LAVA) return;
        landform::setCell(c, x, y, z, B_AIR);
    };
    for (int x = lx - 1; x <= lx + 1; ++x)
        for (int y = lowest; y <= lowest + 3; ++y) cut(x, y, lz);

    int dx = 0, dz = 0;  // away from the low side, into the hill
    // The first lower side in the order -x, +x, -z, +z decides the heading, even if another side
    // is lower still.
    if (heightAt(ctx, lx - 1, lz) < H) dx = 1;
    else if (heightAt(ctx, lx + 1, lz) < H) dx = -1;
    else if (heightAt(ctx, lx, lz - 1) < H) dz = 1;
    else if (heightAt(ctx, lx, lz + 1) < H) dz = -1;

    const uint32_t h = cellHash(static_cast<uint32_t>(ctx.ox + lx), static_cast<uint32_t>(ctx.oz + lz), 12345u);
    const int steps = static_cast<int>(h % 20u) + 20;
    const auto& n = ctx.noise.erosionNoise;
    double px = lx, py = lowest + 1, pz = lz;  // chunk-local: same shape in every chunk
    for (int s = 0; s < steps; ++s) {
        // The test comes before the descent, so a centre can end as low as 8.0. From a floor at 12
        // the walk starts at 13 and makes 14 steps, ending near 8.1.
        if (py < 8.35) break;
        const double q1 = n.GetValue(0.15 * px, 0.15 * py, 0.15 * pz);
        // The shift by 100 reads a distant part of the same noise, so the z drift does not simply
        // copy the x drift.
        const double q2 = n.GetValue(0.15 * px + 100, 0.15 * py + 100, 0.15 * pz + 100);
        py -= 0.35;
        px += dx + 0.7 * q1;
        pz += dz + 0.7 * q2;
        const int cx = static_cast<int>(std::floor(px)), cy = static_cast<int>(std::floor(py)),
                  cz = static_cast<int>(std::floor(pz));
        // The brush is a rounded blob: a full 3x3 layer at b = 0, a plus shape at b = -1 and 1,
        // and a single cell at b = 2.
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 2; ++b)
                for (int cc = -1; cc <= 1; ++cc)
                    if (static_cast<float>(a * a + cc * cc) + 0.4f * static_cast<float>(b * b) < 2.2f)
                        cut(cx + a, cy + b, cz + cc);
    }
}

void erosionGullies(GenContext& ctx) {
    const double E = ctx.cfg.erosionStrength;
    const auto& n = ctx.noise.erosionNoise;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const int H = ctx.heightMap[lx][lz];
            const int mn = lowestNeighbour(ctx, lx, lz);
            // Repeats the height test of gullyStarts to skip the noise sample on gentle ground.
            // The heights come from heightMap, which carving leaves alone, so earlier gullies do
            // not alter this test.
            if (H - mn <= 3) continue;
            const double e = n.GetValue(0.015 * (ctx.ox + lx), 0, 0.015 * (ctx.oz + lz));
            if (!gullyStarts(H, mn, e, E)) continue;
            if (!carveGully(ctx, lx, lz, H, mn)) continue;
            const uint32_t h =
                cellHash(static_cast<uint32_t>(ctx.ox + lx), static_cast<uint32_t>(ctx.oz + lz), 12345u);
            if (mn >= 12 && h % 3u == 0) gullyTunnel(ctx, lx, lz, H, mn);
        }
}
