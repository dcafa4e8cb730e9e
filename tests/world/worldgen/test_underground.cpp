// Caves, ledges, caverns, cleanup, ore veins, the Rune Temple, glow clusters
// and lava pockets: on generated terrain (before/after one phase) and on
// hand-made all-stone chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "gen_support.h"
#include "veg_fixture.h"
#include "world/gen/landforms/landforms.h"
#include "world/gen/underground/column_slope.h"
#include "world/gen/underground/underground.h"
#include "world/gen/vegetation/vegetation.h"

namespace {

// The phases before the underground ones, as generation runs them.
void groundPhases(GenContext& ctx) {
    // The noise object is shared by every context made on this thread, so it is brought in line
    // with this world's config before anything below samples it.
    ctx.noise.refresh(ctx.cfg);
    ctx.maturity = chunkMaturity(ctx.noise, ctx.chunk.pos.x, ctx.chunk.pos.z);
    // Linear in maturity: a maturity of 0 gives 0.65 and one of 1 gives 1.2. It needs the maturity
    // set on the line above.
    ctx.vegDensity = 0.55f * ctx.maturity + 0.65f;
    sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
    columnPass(ctx);
    vegetationPass(ctx);
    erosionGullies(ctx);
    landformPass(ctx);
}

// Copies block types only, not water or lava levels. Tests take one copy before a phase and
// compare afterwards, which shows exactly what that phase wrote.
std::vector<BlockType> cellsOf(const Chunk& c) {
    std::vector<BlockType> v(CHUNK_CELLS);
    for (int i = 0; i < CHUNK_CELLS; ++i) v[i] = c.get(i);
    return v;
}

// 500 chunks spread over the default world.
std::vector<ChunkPos> undergroundSpreadChunks() {
    // 25 by 20 positions, 13 chunks apart in x (-160 to 152) and 17 in z (-170 to 153), so no two
    // are neighbours and both signs of coordinate are covered.
    std::vector<ChunkPos> out;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 20; ++j) out.push_back({i * 13 - 160, j * 17 - 170});
    return out;
}

// Stone everywhere from y 0 to `top`, Air above.
void allStone(Chunk& c, int top = 200) {
    // The default top of 200 leaves 201 stone layers of 256 cells, which is the 16 * 16 * 201 that
    // later tests count. Every cell is written, so whatever stood in the chunk before is gone.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < CHUNK_H; ++y) c.set(cellIndex(x, y, z), y <= top ? B_STONE : B_AIR);
}

// A list kept apart from isCaveCarvable. The test checks both, so letting one of these blocks into
// that function still fails here.
const BlockType NEVER_CARVED[] = {B_SANDSTONE, B_RED_SANDSTONE, B_SNOW, B_ICE, B_LAVA_ROCK, B_VOLCANIC_ROCK,
                                  B_MARBLE_BLACK};

// ---------------------------------------------------------------- caves

TEST(Caves, CarvedBandBlocksAndLedgesOver500Chunks) {
    World w{WorldThreads::None};
    // Faults are summed and checked once at the end, because the loops visit 500 chunks of 65,536
    // cells and a failing expectation per cell would flood the output.
    int carvedAt[CHUNK_H] = {};
    int badBand = 0, badBlock = 0, badSlab = 0, slabs = 0;
    for (ChunkPos p : undergroundSpreadChunks()) {
        Chunk c(p);
        GenContext ctx(w, c, GenNoise::forThisThread());
        groundPhases(ctx);
        const std::vector<BlockType> before = cellsOf(c);
        cavesPhase(ctx);
        // This second copy separates the two phases: a difference from `before` is the caves'
        // work, and a later difference from `carved` is the ledges' work.
        const std::vector<BlockType> carved = cellsOf(c);
        slabLedgesPhase(ctx);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                // The slab kind is fixed per column by the lowest bit of a hash of world x and z.
                // The casts wrap negative coordinates in a defined way.
                const bool odd = cellHash(static_cast<uint32_t>(ctx.ox + x), static_cast<uint32_t>(ctx.oz + z), 29191) & 1u;
                for (int y = 0; y < CHUNK_H; ++y) {
                    const int i = cellIndex(x, y, z);
                    if (carved[i] != before[i]) {
                        ++carvedAt[y];
                        // Each condition adds 0 or 1. A carved cell must lie in y 9 to 64 and must
                        // have become Air.
                        badBand += y < 9 || y > 64 || carved[i] != B_AIR;
                        badBlock += !isCaveCarvable(before[i]) ||
                                    std::count(std::begin(NEVER_CARVED), std::end(NEVER_CARVED), before[i]) != 0;
                    }
                    if (c.get(i) != carved[i]) {
                        ++slabs;
                        // Ledges reach one cell below the lowest carved cell, hence y 8, and stop
                        // at 63. Only Stone and Gravel may turn into slabs.
                        badSlab += y < 8 || y > 63 || (carved[i] != B_STONE && carved[i] != B_GRAVEL) ||
                                   c.get(i) != (odd ? B_ALABASTER_SLAB : B_MARBLE_SLAB);
                    }
                }
            }
    }
    EXPECT_EQ(badBand, 0);
    EXPECT_EQ(badBlock, 0);
    EXPECT_EQ(badSlab, 0);
    EXPECT_EQ(carvedAt[8], 0);
    EXPECT_EQ(carvedAt[65], 0);
    // With the two zero checks above, these show that both ends of the band, 9 and 64, really are
    // carved, so the band cannot shrink unnoticed.
    EXPECT_GT(carvedAt[9], 0);
    EXPECT_GT(carvedAt[64], 0);
    EXPECT_GT(slabs, 1000);
}

// Feeds made-up noise values straight into the decision, so each limit is tested just inside and
// just outside without searching real noise for such a spot.
TEST(Caves, ThresholdsForErosionZeroAndOne) {
    struct Case {
        double E, canyon, t1, t2, ch, t3;
        bool carved;
    };
    // Tunnel values of 0.9 square to at least 0.81, far over the tunnel limit, which leaves the
    // chamber or rift to decide. k starts at canyon 0.4 and grows twice as fast at E = 1: canyon
    // 0.6 gives 0.4 there, while at E = 0 canyon 0.65 gives 0.25.
    const Case cases[] = {
        // E = 0: tunnel below 0.008, chamber above 0.65, rifts from c > 0.7.
        {0, 0.0, 0.05, 0.07, 0.0, 0.0, true},     // 0.0074
        {0, 0.0, 0.05, 0.08, 0.0, 0.0, false},    // 0.0089
        {0, 0.0, 0.9, 0.0, 0.651, 0.0, true},
        {0, 0.0, 0.9, 0.0, 0.649, 0.0, false},
        {0, 0.65, 0.9, 0.9, 0.62, 0.0, true},     // k 0.25: chamber above 0.6125, no rift
        {0, 0.65, 0.9, 0.9, 0.60, 0.0, false},
        {0, 0.69, 0.9, 0.9, 0.0, 0.0, false},     // k 0.29: still no rift
        {0, 0.75, 0.9, 0.9, 0.0, 0.05, true},     // k 0.35: rift where |t3| < 0.0525
        {0, 0.75, 0.9, 0.9, 0.0, -0.053, false},
        // E = 1: tunnel below 0.02, chamber above 0.5 - 0.15k, canyon from 0.4.
        {1, 0.0, 0.1, 0.09, 0.0, 0.0, true},      // 0.0181
        {1, 0.0, 0.1, 0.1, 0.0, 0.0, false},      // 0.02 is not below
        {1, 0.39, 0.9, 0.9, 0.501, 0.0, true},    // k 0
        {1, 0.39, 0.9, 0.9, 0.499, 0.0, false},
        {1, 0.45, 0.9, 0.9, 0.486, 0.0, true},    // k 0.1: above 0.485
        {1, 0.45, 0.9, 0.9, 0.484, 0.0, false},
        {1, 0.6, 0.9, 0.9, 0.0, 0.059, true},     // k 0.4: rift below 0.06
        {1, 0.6, 0.9, 0.9, 0.0, 0.061, false},
        {1, 0.95, 0.9, 0.9, 0.0, 0.149, true},    // k clamped to 1
    };
    for (const Case& c : cases) {
        const CaveThresholds th = caveThresholds(c.E, c.canyon);
        // The samples are handed over through a callback, so caveCellCarved can stop asking as
        // soon as the answer is known.
        const bool got = caveCellCarved(th, [&](CaveSample s) {
            switch (s) {
                case CaveSample::Tunnel1: return c.t1;
                case CaveSample::Tunnel2: return c.t2;
                case CaveSample::Chamber: return c.ch;
                // Leaves the switch for the return below it, so every path through the lambda
                // gives a value.
                case CaveSample::Rift: break;
            }
            return c.t3;
        });
        EXPECT_EQ(got, c.carved) << "E " << c.E << " c " << c.canyon << " t " << c.t1 << "," << c.t2 << " ch " << c.ch
                                 << " t3 " << c.t3;
    }
}

// The short-cuts ask fewer samples but never change an answer.
TEST(Caves, ShortCutsAgreeWithTheFullTest) {
    // A fixed start value makes the same 200,000 cases come up on every run.
    uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat quickly in a generator of this kind, and maps the
        // other 24 to the range from -1 up to, but not including, 1.
        return (static_cast<double>(s >> 8) / 16777216.0) * 2.0 - 1.0;
    };
    int asked[4] = {}, disagree = 0;
    for (int n = 0; n < 200000; ++n) {
        const double E = (next() + 1.0) * 0.5, canyon = next();
        // Values near the thresholds as often as far from them.
        const double t1 = next() * (n % 2 ? 0.2 : 1.0), t2 = next() * (n % 3 ? 0.2 : 1.0);
        // t3 spans -0.2 to 0.2, a little past the widest rift of 0.15, so both sides of that limit
        // come up.
        const double ch = next(), t3 = next() * 0.2;
        const CaveThresholds th = caveThresholds(E, canyon);
        // The reference answer: all four values are used, with no early way out.
        const bool full = t1 * t1 + t2 * t2 < th.tunnel || ch > th.chamber || (th.k > 0.3 && std::fabs(t3) < 0.15 * th.k);
        // The order must follow the numbering of CaveSample, because the enum value is used as the
        // index here and in `asked`.
        const double v[4] = {t1, t2, ch, t3};
        const bool quick = caveCellCarved(th, [&](CaveSample w) {
            ++asked[static_cast<int>(w)];
            return v[static_cast<int>(w)];
        });
        disagree += full != quick;
    }
    EXPECT_EQ(disagree, 0);
    // The first tunnel sample is needed for every cell. Once its square alone reaches the limit,
    // the second can only add to the sum and need not be asked, which the next check measures.
    EXPECT_EQ(asked[0], 200000);
    EXPECT_LT(asked[1], asked[0] / 2);  // most cells need one tunnel sample
}

// The cave phase as written out: every sample taken, no bound.
void naiveCaves(GenContext& ctx) {
    // Reads only the config, the noise, the chunk and its origin from the context, so it can run
    // on a context that never went through groundPhases.
    const double E = static_cast<double>(ctx.cfg.erosionStrength);
    const auto& tn = ctx.noise.tunnelNoise;
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const double wx = ctx.ox + lx, wz = ctx.oz + lz;
            // The canyon noise is sampled at y 0, once per column, so all the cells of a column
            // share one set of limits.
            const CaveThresholds th = caveThresholds(E, ctx.noise.canyonNoise.GetValue(wx, 0, wz));
            for (int y = 9; y <= 64; ++y) {
                const int i = cellIndex(lx, y, lz);
                if (!isCaveCarvable(ctx.chunk.get(i))) continue;
                const double t1 = tn.GetValue(0.06 * wx, 0.05 * y, 0.06 * wz);
                // The same noise shifted by 50 on each axis acts as a second field. The sum of
                // squares is small only where both are near zero, which happens along lines, and
                // that makes the carved shape a tunnel.
                const double t2 = tn.GetValue(0.06 * wx + 50, 0.05 * y + 50, 0.06 * wz + 50);
                const double ch = ctx.noise.chamberNoise.GetValue(0.025 * wx, 0.028 * y, 0.025 * wz);
                // The rift reads the tunnel noise a third time at its own scale of 0.08, equal on
                // all axes, so it differs from both tunnel samples.
                const double t3 = tn.GetValue(0.08 * wx, 0.08 * y, 0.08 * wz);
                if (t1 * t1 + t2 * t2 < th.tunnel || ch > th.chamber || (th.k > 0.3 && std::fabs(t3) < 0.15 * th.k))
                    ctx.chunk.set(i, B_AIR);
            }
        }
}

// Generates the chunk at p to the caves, carves one copy the fast way and
// one with every sample, and compares them cell by cell; counts the cells
// carved in the band and the columns where rifts may cut.
void expectCavesAsEverySample(World& w, ChunkPos p, const char* what, int& carved, int& riftColumns) {
    Chunk fast(p), slow(p);
    GenContext fctx(w, fast, GenNoise::forThisThread());
    groundPhases(fctx);
    // The ground phases run once and their blocks are copied, so both chunks start out the same
    // and any difference comes from the carving.
    for (int i = 0; i < CHUNK_CELLS; ++i) slow.set(i, fast.get(i));
    GenContext sctx(w, slow, GenNoise::forThisThread());
    cavesPhase(fctx);
    naiveCaves(sctx);
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        // A fatal failure leaves only this helper, not the test that called it, so callers have to
        // check HasFatalFailure after each call.
        ASSERT_EQ(fast.get(i), slow.get(i)) << what << " chunk " << p.x << "," << p.z << " cell " << i;
        // (i / 16) % CHUNK_H recovers y from the cell index: i = 149 gives 149 / 16 = 9, the
        // lowest layer of the band.
        carved += fast.get(i) == B_AIR && (i / 16) % CHUNK_H <= 64 && (i / 16) % CHUNK_H >= 9;
    }
    // The limits are worked out again for each column, and `rift` adds 0 or 1, so one chunk can
    // add at most 256.
    const double E = static_cast<double>(w.config.erosionStrength);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            riftColumns += caveThresholds(E, fctx.noise.canyonNoise.GetValue(fctx.ox + x, 0, fctx.oz + z)).rift;
}

TEST(Caves, FastPathCarvesTheSameCellsAsEverySample) {
    int carved = 0, riftColumns = 0;
    // Covers both ends and the middle of the erosion range, since the tunnel and chamber limits
    // and the growth of k change with it.
    for (float E : {0.0f, 0.5f, 1.0f}) {
        World w{WorldThreads::None};
        w.config.erosionStrength = E;
        for (int n = 0; n < 40; ++n) {
            expectCavesAsEverySample(w, {n * 11 - 200, n * 7 - 90}, "E", carved, riftColumns);
            // Stops at the first chunk that differs, as every later one would probably report the
            // same fault.
            if (HasFatalFailure()) return;
        }
    }
    // Guards against an empty success: two chunks with nothing carved would also match. More than
    // 256 rift columns means that at least two of the chunks had some.
    EXPECT_GT(carved, 10000);
    EXPECT_GT(riftColumns, 256);
}

// Where the lattice cannot stand in (a module blending another curve), every
// open test falls to the module's own samples, and the cells still match.
TEST(Caves, ModuleSamplesDecideWhereTheLatticeCannot) {
    World w{WorldThreads::None};
    GenNoise& gn = GenNoise::forThisThread();
    // Refreshed for this world before the quality is changed, because groundPhases will refresh
    // the same object with the same config.
    gn.refresh(w.config);
    // Puts the standard quality back when the test ends, also on the early return below. The noise
    // belongs to the thread, so later tests would otherwise run with the changed curve.
    struct Restore {
        GenNoise& gn;
        ~Restore() {
            gn.tunnelNoise.SetNoiseQuality(noise::QUALITY_STD);
            gn.chamberNoise.SetNoiseQuality(noise::QUALITY_STD);
        }
    } restore{gn};
    // QUALITY_BEST blends with a quintic curve where QUALITY_STD uses a cubic one, so the values
    // between lattice points differ.
    gn.tunnelNoise.SetNoiseQuality(noise::QUALITY_BEST);
    gn.chamberNoise.SetNoiseQuality(noise::QUALITY_BEST);
    int carved = 0, riftColumns = 0;
    for (int n = 0; n < 8; ++n) {
        expectCavesAsEverySample(w, {n * 23 - 100, n * 5 - 40}, "best quality", carved, riftColumns);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(carved, 1000);
}

// The bound the fast path leans on: libnoise's gradients are no longer than
// 2.12, and a column's samples never move faster than the bound says.
TEST(Caves, SlopeBoundHoldsForTheNoiseInUse) {
    double longest = 0.0;
    uint32_t h = 99;
    for (int n = 0; n < 200000; ++n) {
        h = h * 1664525u + 1013904223u;
        // Lattice points run from -2500 to 2499 in x and -350 to 349 in y. The shifts keep the
        // numbers small enough to stay positive as int.
        const int ix = static_cast<int>(h >> 8) % 5000 - 2500, iy = static_cast<int>(h >> 4) % 700 - 350;
        const int iz = n % 3000 - 1500, seed = static_cast<int>(h);
        // GradientNoise3D is the dot product of a lattice point's gradient with the offset from
        // that point. An offset of one along a single axis therefore reads out that component, and
        // three calls give the whole vector.
        const double gx = noise::GradientNoise3D(ix + 1, iy, iz, ix, iy, iz, seed);
        const double gy = noise::GradientNoise3D(ix, iy + 1, iz, ix, iy, iz, seed);
        const double gz = noise::GradientNoise3D(ix, iy, iz + 1, ix, iy, iz, seed);
        longest = std::max(longest, std::sqrt(gx * gx + gy * gy + gz * gz));
    }
    // The small factor allows for rounding in the gradient table. The check below it shows that
    // the bound is nearly reached, so it is not merely a loose one.
    EXPECT_LE(longest, 2.12 * (1.0 + 1e-6));
    EXPECT_GT(longest, 2.0);

    GenNoise& gn = GenNoise::forThisThread();
    World w{WorldThreads::None};
    gn.refresh(w.config);
    // The bound is per unit of noise coordinate. One cell up is 0.028 units for chambers and 0.05
    // for tunnels, so the product is the most a value can change from one cell to the next.
    const double chamberStep = 0.028 * perlinSlopeBound(gn.chamberNoise);
    const double tunnelStep = 0.05 * perlinSlopeBound(gn.tunnelNoise);
    double chMove = 0.0, tMove = 0.0;
    for (int col = 0; col < 2000; ++col) {
        const double wx = col * 37 % 4001 - 2000, wz = col * 53 % 3001 - 1500;
        // Stops at 63 because each step compares y with y + 1, which makes 63 to 64 the last pair
        // in the band.
        for (int y = 9; y < 64; ++y) {
            chMove = std::max(chMove, std::fabs(gn.chamberNoise.GetValue(0.025 * wx, 0.028 * (y + 1), 0.025 * wz) -
                                                gn.chamberNoise.GetValue(0.025 * wx, 0.028 * y, 0.025 * wz)));
            tMove = std::max(tMove, std::fabs(gn.tunnelNoise.GetValue(0.06 * wx, 0.05 * (y + 1), 0.06 * wz) -
                                              gn.tunnelNoise.GetValue(0.06 * wx, 0.05 * y, 0.06 * wz)));
        }
    }
    EXPECT_LT(chMove, chamberStep);
    EXPECT_LT(tMove, tunnelStep);
    std::printf("largest move per cell: chamber %.4f (bound %.4f), tunnel %.4f (bound %.4f)\n", chMove, chamberStep,
                tMove, tunnelStep);
}

// The column bounds the cave phase leans on: for each of its four noises, in
// columns of two worlds, no sample up the band (whole cells and quarter
// cells) moves further per cell than the slope bound allows, and it is far
// tighter than the whole-noise bound, or it would save nothing; the lattice
// value lies within a thousandth of its margin of every sample.
TEST(Caves, ColumnSlopeBoundHoldsUpEveryColumn) {
    // One way of sampling: ax scales x and z, ay scales y, and off is added on all three axes.
    struct Use {
        const char* name;
        bool chamber;
        double ax, ay, off;
    };
    // These scales have to stay equal to the ones the caves use, the same as in naiveCaves.
    // Otherwise the bound would be proved for columns that carving never samples.
    const Use uses[] = {{"first tunnel", false, 0.06, 0.05, 0.0},
                        {"second tunnel", false, 0.06, 0.05, 50.0},
                        {"chamber", true, 0.025, 0.028, 0.0},
                        {"rift", false, 0.08, 0.08, 0.0}};
    ColumnSlopeBound bound;
    for (int seed : {0, -91}) {
        World w{WorldThreads::None};
        w.config.seed = seed;
        GenNoise& gn = GenNoise::forThisThread();
        gn.refresh(w.config);
        for (const Use& u : uses) {
            const noise::module::Perlin& m = u.chamber ? gn.chamberNoise : gn.tunnelNoise;
            const double whole = u.ay * perlinSlopeBound(m);
            double worstRatio = 0.0, stepSum = 0.0, worstValue = 0.0;
            const int columns = 1500;
            for (int col = 0; col < columns; ++col) {
                // Column 0 is included, so nothing kept from the previous noise or seed is carried
                // over. The 63 columns after each clear run on what has built up since.
                if (col % 64 == 0) bound.clear();
                const double wx = col * 37 % 6001 - 3000, wz = col * 53 % 5003 - 2500;
                const double X = u.ax * wx + u.off, Z = u.ax * wz + u.off;
                // The band from y 9 to 64 in noise coordinates: for the second tunnel 0.05 * 9 +
                // 50 = 50.45 up to 0.05 * 64 + 50 = 53.2.
                const double ylo = u.ay * 9 + u.off, yhi = u.ay * 64 + u.off;
                const double slope = bound.slope(m, X, Z, ylo, yhi);
                const double step = u.ay * slope;
                ASSERT_LE(step, whole);
                stepSum += step;
                ColumnSlopeBound::Column lattice;
                bound.beginColumn(m, X, Z, lattice);
                // The column's own slope is the same bits, whether its cells
                // were blended for values first or for the slope.
                ColumnSlopeBound::Column valuesFirst;
                bound.beginColumn(m, X, Z, valuesFirst);
                // Asks for values out of order before the slope, so the slope is also tested on a
                // column that is already partly worked out.
                for (int y : {64, 9, 40, 20}) bound.value(valuesFirst, u.ay * y + u.off);
                ASSERT_EQ(bound.slope(valuesFirst, ylo, yhi), slope) << u.name << " column " << col;
                ASSERT_EQ(bound.slope(lattice, ylo, yhi), slope) << u.name << " column " << col;
                double prev = m.GetValue(X, u.ay * 9.0 + u.off, Z);
                worstValue = std::max(worstValue, std::fabs(bound.value(lattice, u.ay * 9.0 + u.off) - prev));
                // 220 quarter steps, ending at 9 + 55 = 64. Quarter cells catch a short steep
                // stretch that a whole-cell difference would average out.
                for (int q = 1; q <= 55 * 4; ++q) {
                    const double Y = u.ay * (9.0 + 0.25 * q) + u.off;
                    const double v = m.GetValue(X, Y, Z);
                    // The move over a quarter cell is measured against a quarter of the allowed
                    // step, so 1.0 means the bound was just reached.
                    worstRatio = std::max(worstRatio, std::fabs(v - prev) / (0.25 * step));
                    const double e = bound.value(lattice, Y);
                    // Must come before the maximum below: std::max keeps its first argument when
                    // the second is NaN, so a NaN would otherwise vanish without a trace.
                    ASSERT_FALSE(std::isnan(e)) << u.name << " column " << col;
                    worstValue = std::max(worstValue, std::fabs(e - v));
                    prev = v;
                }
            }
            EXPECT_LE(worstRatio, 1.0) << u.name << " seed " << seed;
            // VALUE_MARGIN is the error allowed for the lattice value. Demanding a thousandth of
            // it leaves plenty of room before a carving decision could flip.
            EXPECT_LE(worstValue, ColumnSlopeBound::VALUE_MARGIN * 1e-3) << u.name << " seed " << seed;
            EXPECT_LT(stepSum / columns, 0.5 * whole) << u.name << " seed " << seed;
        }
    }
}

TEST(Caves, ColumnSlopeBoundFallsBackBeyondItsRange) {
    GenNoise& gn = GenNoise::forThisThread();
    gn.refresh(World{WorldThreads::None}.config);
    ColumnSlopeBound bound;
    // The range 0.45 to 3.2 used below is the cave band in tunnel coordinates, 0.05 * 9 to 0.05 *
    // 64.
    const double whole = perlinSlopeBound(gn.tunnelNoise);
    // Far out, libnoise folds coordinates into its range: the whole bound holds.
    EXPECT_EQ(bound.slope(gn.tunnelNoise, 3.0e9, 0.5, 0.45, 3.2), whole);
    // A copy, so the change of quality does not reach the thread's shared noise and nothing has to
    // be put back.
    noise::module::Perlin best = gn.tunnelNoise;
    best.SetNoiseQuality(noise::QUALITY_BEST);
    EXPECT_EQ(bound.slope(best, 1.5, 0.5, 0.45, 3.2), perlinSlopeBound(best));
    // The counterpart in range: here the column bound must be strictly tighter, or the equal
    // results above would prove nothing about falling back.
    EXPECT_LT(bound.slope(gn.tunnelNoise, 1.5, 0.5, 0.45, 3.2), whole);
    // The lattice value gives NaN there, so the module itself is asked.
    ColumnSlopeBound::Column far, near, other;
    bound.beginColumn(gn.tunnelNoise, 3.0e9, 0.5, far);
    EXPECT_TRUE(std::isnan(bound.value(far, 1.0)));
    bound.beginColumn(gn.tunnelNoise, 1.5, 0.5, near);
    // The column itself is in range here and only the height is not, so the check on y has to be
    // made for each value.
    EXPECT_TRUE(std::isnan(bound.value(near, 3.0e9)));
    EXPECT_FALSE(std::isnan(bound.value(near, 1.0)));
    bound.beginColumn(best, 1.5, 0.5, other);
    EXPECT_TRUE(std::isnan(bound.value(other, 1.0)));
    // A begun column's slope falls back as the module's does.
    EXPECT_EQ(bound.slope(far, 0.45, 3.2), whole);
    EXPECT_EQ(bound.slope(other, 0.45, 3.2), perlinSlopeBound(best));
    // One end of the range out of bounds is enough to lose the column bound, even though this
    // column gave a good value at 1.0.
    EXPECT_EQ(bound.slope(near, 0.45, 3.0e9), whole);
    EXPECT_EQ(bound.slope(near, 0.45, 3.2), bound.slope(gn.tunnelNoise, 1.5, 0.5, 0.45, 3.2));
}

TEST(Ledges, OnlyInsideTheChunkAndBelowY64) {
    GenFixture f;
    // Chunk (3, -2) starts at world x 48 and z -32, the origin used in the hashes below.
    f.begin(3, -2);
    allStone(*f.chunk);
    // One Air cell in every column at y 30; one at (7, 64, 7).
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) f.chunk->set(cellIndex(x, 30, z), B_AIR);
    // This cell can only turn the Stone below it, since its sides and top lie above y 63. With 256
    // slabs under the layer at y 30 and 256 over it, the total is 513.
    f.chunk->set(cellIndex(7, 64, 7), B_AIR);
    slabLedgesPhase(*f.ctx);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            const bool odd = cellHash(static_cast<uint32_t>(48 + x), static_cast<uint32_t>(-32 + z), 29191) & 1u;
            const BlockType slab = odd ? B_ALABASTER_SLAB : B_MARBLE_SLAB;
            EXPECT_EQ(f.at(x, 29, z), slab);
            EXPECT_EQ(f.at(x, 31, z), slab);
        }
    EXPECT_EQ(f.at(7, 63, 7), (cellHash(48 + 7, -32 + 7, 29191) & 1u) ? B_ALABASTER_SLAB : B_MARBLE_SLAB);
    // Stone at y 64 beside the cave, and y 65 above it, stay Stone.
    EXPECT_EQ(f.at(6, 64, 7), B_STONE);
    EXPECT_EQ(f.at(7, 65, 7), B_STONE);
    // Nothing else: border cells are never taken for open to the next chunk.
    EXPECT_EQ(f.count(B_MARBLE_SLAB) + f.count(B_ALABASTER_SLAB), 2 * 256 + 1);
}

// ---------------------------------------------------------------- caverns

TEST(Caverns, KindIsPerChunkAndChangesWithTheSeed) {
    // Three counters, so a kind outside 0 to 2 would write past the array.
    int seen[3] = {};
    for (int seed = 0; seed < 400; ++seed) ++seen[cavernKind(seed, 48, -32)];
    // Kind 0 takes half of the values, kinds 1 and 2 a quarter each.
    EXPECT_GT(seen[0], 150);
    // About 200, 100 and 100 are expected of 400 seeds. The limits sit well below that, so an
    // uneven draw still passes.
    EXPECT_GT(seen[1], 60);
    EXPECT_GT(seen[2], 60);
}

TEST(Caverns, AllStoneChunkChangesNothingAndReportsNothing) {
    // Several seeds for one chunk, so that more than one cavern kind gets a turn; the kind is
    // printed if a check fails.
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        GenFixture f;
        f.w.config.seed = seed;
        f.begin(5, 9);
        allStone(*f.chunk);
        int reports = 0;
        f.w.onCavernSpawn = [&](const CavernSpawnInfo&) { ++reports; };
        cavernPhase(*f.ctx);
        EXPECT_EQ(f.count(B_STONE), 16 * 16 * 201) << "kind " << cavernKind(seed, 80, 144);
        EXPECT_EQ(reports, 0);
    }
}

TEST(Caverns, KindTwoKeepsAboveY34AndAtMostTwoReportsAChunk) {
    World w{WorldThreads::None};
    // Reports are grouped by the chunk their position falls in. The floor matters for negative
    // positions: x = -3.5 must count as chunk -1, while a plain cast would make it 0.
    std::map<std::pair<int, int>, int> perChunk;
    w.onCavernSpawn = [&](const CavernSpawnInfo& s) {
        ++perChunk[{static_cast<int>(std::floor(s.pos.x / 16.0f)), static_cast<int>(std::floor(s.pos.z / 16.0f))}];
        EXPECT_GE(s.pos.y, 10.0f);
        EXPECT_LT(s.pos.y, 64.0f);
    };
    int kind2 = 0, kind2Changed = 0;
    for (ChunkPos p : undergroundSpreadChunks()) {
        Chunk c(p);
        GenContext ctx(w, c, GenNoise::forThisThread());
        groundPhases(ctx);
        cavesPhase(ctx);
        slabLedgesPhase(ctx);
        const std::vector<BlockType> before = cellsOf(c);
        cavernPhase(ctx);
        // Skips only after the phase has run, so the other kinds still send their reports and
        // count towards the limit per chunk.
        if (cavernKind(w.config.seed, ctx.ox, ctx.oz) != 2) continue;
        ++kind2;
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            if (c.get(i) == before[i]) continue;
            ++kind2Changed;
            EXPECT_LE((i / 16) % CHUNK_H, 34) << "chunk " << p.x << "," << p.z;
        }
    }
    // A quarter of 500 chunks is 125, so 50 is a loose floor. It makes sure the height check above
    // had chunks to work on.
    EXPECT_GT(kind2, 50);
    EXPECT_GT(kind2Changed, 0);
    int most = 0, total = 0;
    for (auto& [pos, n] : perChunk) {
        most = std::max(most, n);
        total += n;
    }
    EXPECT_LE(most, MAX_CAVERN_REPORTS);
    EXPECT_GT(perChunk.size(), 10u);
    std::printf("cavern reports over 500 chunks: %d (%.3f a chunk), %zu chunks report\n", total, total / 500.0,
                perChunk.size());
}

// ---------------------------------------------------------------- cleanup

TEST(Cleanup, TrappedWaterGoesCraterLakesKeepTheirs) {
    GenFixture f;
    f.begin();
    allStone(*f.chunk, 80);
    // Two columns side by side with the same water: only the crater lake flag set below tells them
    // apart, so the cleanup must decide column by column.
    for (int y = 1; y <= 79; ++y)
        for (int z : {3, 4}) {
            // Odd y gets Water and even y Swamp Water, so both kinds are tested and the top cell
            // at 79 is Water.
            f.chunk->set(cellIndex(3, y, z), y % 2 ? B_WATER : B_SWAMP_WATER);
            f.chunk->setWater(cellIndex(3, y, z), 8);
        }
    // The blocks were replaced by hand, so the height map has to be set to match: the top stone
    // layer is y 80.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) f.ctx->heightMap[x][z] = 80;
    f.ctx->craterLake[3][4] = true;
    trappedWaterCleanup(*f.ctx);
    for (int y = 1; y <= 78; ++y) {
        EXPECT_EQ(f.at(3, y, 3), B_AIR) << y;
        // The stored water level must go with the block, or the Air cell would still carry a level
        // of 8.
        EXPECT_EQ(f.chunk->water(cellIndex(3, y, 3)), 0) << y;
        EXPECT_NE(f.at(3, y, 4), B_AIR) << y;  // the lake's water stands
    }
    EXPECT_EQ(f.at(3, 79, 3), B_WATER);  // the surface cell keeps its water
}

TEST(Cleanup, LavaPoolNeedsRoomBesideTheShaftBottom) {
    GenFixture f;
    f.begin();
    allStone(*f.chunk);
    for (int y = 12; y <= 20; ++y) f.chunk->set(cellIndex(5, y, 5), B_AIR);  // a one-wide shaft
    deepLavaPools(*f.ctx);
    EXPECT_EQ(f.count(B_LAVA), 0);
    EXPECT_EQ(f.count(B_LAVA_ROCK), 0);
    // Widened at its bottom: a pool on the shaft's floor, rimmed with Lava Rock.
    f.chunk->set(cellIndex(6, 12, 5), B_AIR);
    // Runs again on the same chunk. The checks above showed that the first run placed nothing, so
    // the one widened cell is the whole difference.
    deepLavaPools(*f.ctx);
    EXPECT_EQ(f.at(5, 12, 5), B_LAVA);
    EXPECT_EQ(f.chunk->lava(cellIndex(5, 12, 5)), 7);
    EXPECT_EQ(f.at(5, 11, 5), B_LAVA_ROCK);
    EXPECT_EQ(f.at(6, 12, 5), B_LAVA_ROCK);  // the Air beside it
    EXPECT_EQ(f.at(4, 11, 4), B_LAVA_ROCK);  // below a diagonal neighbour
    // Only the lowest cell of the shaft is filled; the Air above the pool stays.
    EXPECT_EQ(f.at(5, 13, 5), B_AIR);
}

// ---------------------------------------------------------------- ore veins

TEST(OreVeins, SameInEveryWorldOnlyStoneReplaced) {
    // Two worlds with different seeds must get the same ore at the same chunk position. The third
    // chunk has Dirt on every even layer, so veins also meet cells they may not replace.
    GenFixture a, b, layered;
    a.w.config.seed = 1;
    b.w.config.seed = -977;
    a.begin(-4, 7);
    b.begin(-4, 7);
    layered.begin(-4, 7);
    allStone(*a.chunk, 255);
    allStone(*b.chunk, 255);
    allStone(*layered.chunk, 255);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < CHUNK_H; y += 2) layered.chunk->set(cellIndex(x, y, z), B_DIRT);
    oreVeinsPhase(*a.ctx);
    oreVeinsPhase(*b.ctx);
    oreVeinsPhase(*layered.ctx);
    EXPECT_TRUE(sameContent(*a.chunk, *b.chunk));
    int ores = 0;
    // Counts the rows of the table whose block turns up at least once, so this single chunk has to
    // show every ore.
    for (const OreSpec& row : ORE_SPECS) ores += a.count(row.block) > 0;
    EXPECT_EQ(ores, ORE_ROWS);
    // 128 even layers of 256 cells, all still Dirt.
    EXPECT_EQ(layered.count(B_DIRT), 16 * 16 * 128);
    EXPECT_EQ(a.at(0, 0, 0), B_STONE);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) EXPECT_EQ(a.at(x, 0, z), B_STONE);  // y 0 is never ore
}

TEST(OreVeins, StartDepthsAndWalksAlongTheEdge) {
    // The lowest value starts high and the highest values start at 0, so the first vein seen
    // replaces them.
    int coalTop = 0, obsLow = 99, obsHigh = 0, edgeSlides = 0;
    for (int cx = -60; cx < 60; ++cx)
        for (int cz = -20; cz < 20; ++cz) {
            // Step 0 of a walk is where the vein starts. 4,800 chunks with 28 veins each are
            // enough starts to expect the extreme depth exactly, not just a range.
            for (uint32_t v = 0; v < 28; ++v) coalTop = std::max(coalTop, oreVeinWalk(ORE_SPECS[0], v, cx * 16, cz * 16)[0].y);
            for (uint32_t v = 0; v < 4; ++v) {
                const int y = oreVeinWalk(ORE_SPECS[14], v, cx * 16, cz * 16)[0].y;
                obsLow = std::min(obsLow, y);
                obsHigh = std::max(obsHigh, y);
            }
            const std::vector<OreStep> walk = oreVeinWalk(ORE_SPECS[0], 0, cx * 16, cz * 16);
            ASSERT_EQ(walk.size(), 10u);
            // Three steps in a row on one edge, each on a new cell: it slides.
            for (size_t m = 2; m < walk.size(); ++m) {
                // An edge is local 0 or 15 in x or z; height does not count. Asking for a new cell
                // each time leaves out a walk that merely stands still at the border.
                auto onEdge = [](const OreStep& s) { return s.x == 0 || s.x == 15 || s.z == 0 || s.z == 15; };
                auto same = [](const OreStep& p, const OreStep& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
                if (onEdge(walk[m]) && onEdge(walk[m - 1]) && onEdge(walk[m - 2]) && !same(walk[m], walk[m - 1]) &&
                    !same(walk[m - 1], walk[m - 2]))
                    ++edgeSlides;
            }
        }
    EXPECT_EQ(coalTop, 119);
    EXPECT_EQ(obsLow, 1);
    EXPECT_EQ(obsHigh, 9);
    EXPECT_GT(edgeSlides, 0);
}

// ---------------------------------------------------------------- Rune Temple

TEST(RuneTemple, RarityZeroOrBelowIsEveryChunk) {
    // A rarity of zero or less must be caught before it is used as a divisor or range, and acts
    // the same as 1.
    for (int rarity : {0, -5, 1})
        for (int i = 0; i < 200; ++i) EXPECT_TRUE(runeTempleSite(1337, rarity, i * 16, -i * 32).present) << rarity;
    // A rarity of 100 should give about 20 temples in 2,000 chunks, so 5 and 60 leave wide room on
    // both sides.
    int some = 0;
    for (int i = 0; i < 2000; ++i) some += runeTempleSite(1337, 100, i * 16, 48).present;
    EXPECT_GT(some, 5);
    EXPECT_LT(some, 60);
}

TEST(RuneTemple, BottomLayerKeptAndEdgesNotBuiltBeyond) {
    // A chamber centred at ty = 6 touches y 0; one at tx = 11 reaches local 17.
    int low = -1, east = -1;
    for (int i = 0; i < 4000 && (low < 0 || east < 0); ++i) {
        const RuneTempleSite s = runeTempleSite(1337, 1, i * 16, 0);
        if (s.ty == 6 && low < 0) low = i;
        if (s.tx == 11 && east < 0 && !runeTempleSite(1337, 1, (i + 1) * 16, 0).present) east = i;
    }
    ASSERT_GE(low, 0);
    GenFixture f;
    // The rarity must equal the one passed to runeTempleSite, or the phase would build at another
    // place than the one looked up.
    f.w.config.runeTempleRarity = 1;
    f.begin(low, 0);
    allStone(*f.chunk);
    // Black marble marks the bottom layer, so a single overwritten cell there shows up in the
    // count of 256.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) f.chunk->set(cellIndex(x, 0, z), B_MARBLE_BLACK);
    runeTemplePhase(*f.ctx);
    const RuneTempleSite s = runeTempleSite(1337, 1, low * 16, 0);
    EXPECT_EQ(f.count(B_MARBLE_BLACK), 256);
    // With ty = 6 the column through the centre is hollow from y 1 to 12, has ore at 13 and plain
    // Stone again at 14. Only y 0 is held back from the hollow.
    EXPECT_EQ(f.at(s.tx, 1, s.tz), B_AIR);
    EXPECT_EQ(f.at(s.tx, s.ty + 6, s.tz), B_AIR);
    EXPECT_EQ(f.at(s.tx, s.ty + 7, s.tz), B_RUNITE_ORE);
    EXPECT_EQ(f.at(s.tx, s.ty + 8, s.tz), B_STONE);

    // With a rarity every chunk has its own temple, so look for one at tx = 11
    // whose east neighbour has none.
    GenFixture g;
    g.w.config.runeTempleRarity = 3;
    east = -1;
    for (int i = 0; i < 4000 && east < 0; ++i) {
        const RuneTempleSite t = runeTempleSite(1337, 3, i * 16, 0);
        if (t.present && t.tx == 11 && !runeTempleSite(1337, 3, (i + 1) * 16, 0).present) east = i;
    }
    ASSERT_GE(east, 0);
    g.begin(east, 0);
    allStone(*g.chunk);
    runeTemplePhase(*g.ctx);
    const RuneTempleSite t = runeTempleSite(1337, 3, east * 16, 0);
    // Local 15 is four cells from the centre at 11, well inside the radius of six. The last two
    // columns would fall in the next chunk.
    EXPECT_EQ(g.at(15, t.ty, t.tz), B_AIR);  // the hollow runs on past local 15
    GenFixture next;
    next.w.config.runeTempleRarity = 3;
    next.begin(east + 1, 0);
    allStone(*next.chunk);
    runeTemplePhase(*next.ctx);
    EXPECT_EQ(next.count(B_STONE), 16 * 16 * 201);  // the neighbour builds none of it
}

// ---------------------------------------------------------------- glow and lava pockets

TEST(GlowClusters, SeedInAirWritesNothingCompanionOutsideIsDropped) {
    int inside = 0, outside = 0;
    // Searches until one companion inside the chunk and one outside have been met, and gives up
    // after 400 chunks; the last two checks then fail.
    for (int cx = 0; cx < 400 && (inside == 0 || outside == 0); ++cx)
        for (int i = 0; i < 3; ++i) {
            const GlowCluster g = glowCluster(1337, cx * 16, 64, i);
            if (!g.present) continue;
            const bool out = g.companion.x < 0 || g.companion.x > 15 || g.companion.z < 0 || g.companion.z > 15;
            // Chunk z 4 matches the world z of 64 passed to glowCluster, so the cluster is placed
            // in the chunk it was worked out for.
            Chunk c(ChunkPos{cx, 4});
            allStone(c);
            // Only the seed cell is opened; the Stone around it stays, so the companion has
            // something to replace.
            c.set(cellIndex(g.seedCell.x, g.seedCell.y, g.seedCell.z), B_AIR);
            placeGlowCluster(c, g);
            int glowing = 0;
            for (int k = 0; k < CHUNK_CELLS; ++k) glowing += c.get(k) == B_STRONTIUM_ALUMINATE;
            EXPECT_EQ(c.get(cellIndex(g.seedCell.x, g.seedCell.y, g.seedCell.z)), B_AIR);
            if (out) {
                ++outside;
                EXPECT_EQ(glowing, 0);
            } else {
                ++inside;
                // Exactly one glowing cell: the companion is placed on its own, without its seed.
                EXPECT_EQ(glowing, 1);
                EXPECT_EQ(c.get(cellIndex(g.companion.x, g.companion.y, g.companion.z)), B_STRONTIUM_ALUMINATE);
            }
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
}

TEST(LavaPockets, ClippedOrMeetingLavaIsDroppedWhole) {
    struct Case {
        LavaPocket p;
        bool placed;
    };
    // Fields are local x, y, local z, width and depth. The first pocket covers x 14 to 16 and so
    // leaves the chunk; the last covers 12 to 15 and just fits.
    const Case cases[] = {
        {{14, 20, 3, 3, 2}, false},  // crosses the east edge
        {{3, 20, 14, 2, 3}, false},  // crosses the south edge
        {{2, 20, 2, 3, 3}, true},
        {{4, 20, 4, 2, 2}, false},   // meets the lava placed just before
        {{2, 21, 6, 2, 2}, true},    // beside it, one higher: still sealed
        {{12, 5, 12, 4, 4}, true},   // touches both edges from inside
    };
    // One chunk serves all the cases, so their order matters: the fourth is refused only because
    // the third already put lava at (4, 20, 4).
    Chunk c(ChunkPos{0, 0});
    allStone(c);
    int lava = 0;
    for (const Case& k : cases) {
        EXPECT_EQ(placeLavaPocket(c, k.p), k.placed) << k.p.lx << "," << k.p.lz;
        if (k.placed) lava += k.p.w * k.p.d;
        // Recounts the whole chunk after each case, so a refused pocket that wrote even one cell
        // is noticed. The total goes 9, then 13, then 29.
        int now = 0;
        for (int i = 0; i < CHUNK_CELLS; ++i) now += c.get(i) == B_LAVA;
        EXPECT_EQ(now, lava) << k.p.lx << "," << k.p.lz;
    }
    EXPECT_EQ(c.lava(cellIndex(3, 20, 3)), 7);
    // A corner of the refused fourth pocket that the third does not cover, still untouched.
    EXPECT_EQ(c.get(cellIndex(5, 20, 5)), B_STONE);
}

// ---------------------------------------------------------------- reports

TEST(UndergroundReports, OncePerStructureAcrossRegenerationAndReload) {
    World w{WorldThreads::None};
    w.config.runeTempleRarity = 1;  // a temple in every chunk
    std::vector<glm::vec3> golems;
    int caverns = 0;
    // The callbacks are set before any chunk is made, because a report is sent once and not
    // repeated for a later listener.
    w.onGolemSpawn = [&](glm::vec3 p) { golems.push_back(p); };
    w.onCavernSpawn = [&](const CavernSpawnInfo&) { ++caverns; };
    std::vector<ChunkPos> chunks;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) chunks.push_back({i * 3 - 7, j * 5 - 11});
    for (ChunkPos p : chunks) generatedChunk(w, p.x, p.z);
    // Fatal on a mismatch, because the loop below reads golems[k] for every chunk. It also relies
    // on reports arriving in the order the chunks were generated.
    ASSERT_EQ(golems.size(), chunks.size());
    for (size_t k = 0; k < chunks.size(); ++k) {
        const RuneTempleSite s = runeTempleSite(w.config.seed, 1, chunks[k].x * 16, chunks[k].z * 16);
        // The golem stands in the middle of the centre cell in x and z. Halves are exact in float,
        // so comparing for equality is sound.
        EXPECT_EQ(golems[k], glm::vec3(chunks[k].x * 16 + s.tx + 0.5f, s.ty + 1.5f, chunks[k].z * 16 + s.tz + 0.5f));
    }
    EXPECT_GT(caverns, 0);
    // Generated again, nothing; and blocks are the same with or without the slots.
    const size_t golemsBefore = golems.size();
    const int cavernsBefore = caverns;
    // Has the same config but no callbacks, so comparing blocks shows that reporting does not
    // affect what is built.
    World silent{WorldThreads::None};
    silent.config = w.config;
    for (ChunkPos p : chunks) EXPECT_TRUE(sameContent(*generatedChunk(w, p.x, p.z), *generatedChunk(silent, p.x, p.z)));
    EXPECT_EQ(golems.size(), golemsBefore);
    EXPECT_EQ(caverns, cavernsBefore);
    EXPECT_EQ(silent.spawnLedger.size(), 0u);  // no slot: nothing claimed

    // Saved and loaded into another world: still nothing.
    char tmpl[] = "/tmp/dm_underground_XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so the template has to be a writable
    // array and not a string literal.
    const std::string dir = ::mkdtemp(tmpl);
    ASSERT_TRUE(w.saveStructures(dir + "/w.vxl"));
    World again{WorldThreads::None};
    again.config = w.config;
    // The copied callbacks still refer to the same golem list and cavern counter, so a repeated
    // report from this world would change the totals checked below.
    again.onGolemSpawn = w.onGolemSpawn;
    again.onCavernSpawn = w.onCavernSpawn;
    again.loadStructures(dir + "/w.vxl");
    for (ChunkPos p : chunks) generatedChunk(again, p.x, p.z);
    EXPECT_EQ(golems.size(), golemsBefore);
    EXPECT_EQ(caverns, cavernsBefore);
    // The structures were saved beside the given path with an added suffix. The file has to go
    // first, because rmdir removes only an empty directory.
    std::remove((dir + "/w.vxl.structures").c_str());
    ::rmdir(dir.c_str());
}

}  // namespace
