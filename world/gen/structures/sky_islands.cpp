/*
 * Fills floating islands column by column. For each column of the canvas, skyIslandColumn turns
 * noise at world coordinates into a start, a top and a kind, and fillSkyIslandColumn writes those
 * cells. The canvas supplies just the ground height, which decides whether there is enough
 * clearance. The height map is not updated, so it still describes the ground afterwards.
 */
#include <cmath>

#include "world/gen/gen_context.h"
#include "world/gen/structures/landmarks.h"

namespace {
struct IslandLayers {
    BlockType top, sub, core;
};
// Indexed by kind number.
constexpr IslandLayers LAYERS[6] = {
    {B_GRASS, B_DIRT, B_STONE},                         // 0 meadow
    {B_SNOW, B_ICE, B_SKYLAND_STONE},                   // 1 frozen
    {B_RED_SAND, B_SANDSTONE, B_RED_SANDSTONE},         // 2 red rock
    {B_SKYLAND_GRASS, B_SKYLAND_STONE, B_SKYLAND_STONE},  // 3 skyland
    {B_GRASS, B_DIRT, B_MOSSY_COBBLESTONE},             // 4 mossy
    {B_GRASS, B_DIRT, B_STONE},                         // 5 rugged
};
double islandClamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
}  // namespace

// The result indexes LAYERS, so it must stay within 0 to 5. Bounds belong to the upper band:
// exactly -0.5 gives kind 0.
int skyIslandKind(double b) {
    if (b < -0.5) return 1;
    if (b < -0.16) return 0;
    if (b < 0.17) return 3;
    if (b < 0.5) return 4;
    if (b < 0.75) return 2;
    return 5;
}

int skyIslandThickness(int kind, double m) {
    // Rescales the mask from 0.1..1 to 0..1. For m = 0.64, k is 0.6, which gives 16 + 18 = 34
    // layers, or 21 + 24 = 45 for kind 3.
    const double k = (m - 0.1) * 1.1111111111111112;
    return kind == 3 ? static_cast<int>(36.0 * k) + 24 : static_cast<int>(27.0 * k) + 18;
}

bool skyIslandSpan(double t1, double t2, int thickness, int H, int& bottom, int& top) {
    // The centre starts at 256, above the allowed top of 252, so an island needs a clearly
    // negative offset. With t1 + t2 = -30 and thickness 31, the span is 211 to 241 and the ground
    // must be below 201.
    const int c = static_cast<int>(t1 + t2) + 256;
    const int half = thickness / 2;
    top = c + half;
    bottom = c - half;
    if (bottom <= 1 || top > 252) return false;
    return H + 10 < bottom;
}

void fillSkyIslandColumn(StructCanvas& cv, int x, int z, int start, int top, int kind) {
    for (int y = start; y <= top; ++y) {
        if (cv.get(x, y, z) != B_AIR) continue;  // anything standing there stays
        cv.set(x, y, z, skyIslandLayer(kind, y, top));
    }
}

bool skyIslandColumn(const GenNoise& n, int x, int z, int H, SkyIslandColumn& out) {
    const noise::module::Perlin& isl = n.islandNoise;
    const noise::module::Perlin& ero = n.erosionNoise;
    const double wx = x, wz = z;
    // The y argument picks a different slice of the same noise for each use, so the masks and the
    // height terms do not follow one another.
    auto I = [&](double f, double y) { return isl.GetValue(wx * f, y, wz * f); };
    auto E = [&](double f, double y) { return ero.GetValue(wx * f, y, wz * f); };
    // The two masks first: most columns stop here.
    const double m = I(0.006, 0);
    if (m < 0.1) return false;
    const double nn = I(0.018, 33);
    if (nn < -0.1) return false;

    const int kind = skyIslandKind(n.skyBiomeNoise.GetValue(wx, 0, wz));
    const double k = (m - 0.1) * 1.1111111111111112;
    const int T = skyIslandThickness(kind, m);
    const double t2 = 25.0 * I(0.005, 999);
    double t1 = 10.0 * I(0.025, 500);
    switch (kind) {
    case 4: t1 += 12.0 * I(0.06, 77); break;
    case 5: t1 += 14.0 * (std::fabs(I(0.05, 55)) - 1.0); break;
    case 3: {
        t1 += 16.0 * I(0.016, 120) + 9.0 * I(0.04, 140) + 4.0 * I(0.09, 160);
        const double v = I(0.055, 180);
        // Subtracting the threshold lets the extra height grow from 0, which avoids a step where
        // it sets in: v = 0.8 adds 9. The dip for w below works the same way.
        if (v > 0.6) t1 += 45.0 * (v - 0.6);
        const double w = I(0.035, 200);
        if (w < -0.55) t1 += 31.111111111111114 * (w + 0.55);
        break;
    }
    default: break;
    }
    int bottom = 0, top = 0;
    if (!skyIslandSpan(t1, t2, T, H, bottom, top)) return false;

    const double e1 = E(0.11, 0), e2 = E(0.23, 44), e3 = E(0.45, 88);
    if (e1 > 0.42 || (e2 > 0.5 && e3 > 0.2)) return false;  // holes

    // Underside taper: thick, strong parts hang down furthest.
    const double u1 = E(0.09, 0.07 * bottom), u2 = E(0.18, 0.14 * bottom);
    const double s = islandClamp01((nn + 0.1) * 0.9090909090909091);
    const double e = islandClamp01(2.0 * s * k);
    // e nears 1 where both masks are strong, and then little is cut. Before the noise term, e =
    // 0.65 gives 3.5 + 3, truncated to 6, while e = 0 gives 13.
    int cut = static_cast<int>((1.0 - e) * 10.0 + 3.0 + 2.5 * (u1 + 0.5 * u2));
    if (cut < 0) cut = 0;
    // Keeps at least three layers of the column: with T = 31 and bottom 211, start is at most 239
    // and top is 241.
    if (cut > T - 3) cut = T - 3;
    const int start = bottom + cut;
    if (start > top) return false;
    out = {start, top, kind};
    return true;
}

BlockType skyIslandLayer(int kind, int y, int top) {
    const IslandLayers& L = LAYERS[kind];
    // With top 241, the surface block is at 241, the sub layer at 237 to 240, and core below that.
    return y == top ? L.top : (y >= top - 4 ? L.sub : L.core);
}

void buildSkyIslands(StructCanvas& cv, const GenNoise& n) {
    for (int x = cv.minX(); x < cv.endX(); ++x)
        for (int z = cv.minZ(); z < cv.endZ(); ++z) {
            SkyIslandColumn col;
            if (skyIslandColumn(n, x, z, cv.height(x, z), col))
                fillSkyIslandColumn(cv, x, z, col.start, col.top, col.kind);
        }
}

void skyIslandsPhase(GenContext& ctx) { buildSkyIslands(ctx.canvas, ctx.noise); }
