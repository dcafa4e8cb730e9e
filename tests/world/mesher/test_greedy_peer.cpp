// The benchmarks' yardstick mesher must be sound for its times to mean
// anything: on hand-made scenes every exposed face of a cube cell is covered
// by exactly one of its quads, of the cell's own kind, and the quads' cells
// add up to a brute-force count of the exposed faces.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/greedy_peer.h"

namespace {

using namespace greedy_peer;

constexpr int CELLS = W * H * W;
// Kinds of the scenes: 1 and 2 cubes, 3 hides faces but is no cube (as lava),
// 4 neither (as glass).
const BlockType STONE = BlockType(1), DIRT = BlockType(2), LAVA = BlockType(3), GLASS = BlockType(4);
constexpr uint8_t CLASSES[5] = {0, HIDES | CUBE, HIDES | CUBE, HIDES, 0};

inline int at(int x, int y, int z) { return (x * H + y) * W + z; }

struct PeerScene {
    std::vector<BlockType> own = std::vector<BlockType>(CELLS, BlockType(0));
    // Neighbours +X, -X, +Z, -Z; empty when absent.
    std::vector<BlockType> side[4];
    Cells cells() const {
        Cells c;
        c.own = own.data();
        const BlockType* p[4];
        for (int i = 0; i < 4; ++i) p[i] = side[i].empty() ? nullptr : side[i].data();
        c.posX = p[0], c.negX = p[1], c.posZ = p[2], c.negZ = p[3];
        c.classes = CLASSES;
        c.kinds = 5;
        return c;
    }
    // Whether the cell next to (x, y, z) hides it; off the world's height or in
    // an absent neighbour nothing does.
    bool hides(int x, int y, int z) const {
        if (y < 0 || y >= H) return false;
        const std::vector<BlockType>* v = &own;
        if (x >= W) v = &side[0], x -= W;
        else if (x < 0) v = &side[1], x += W;
        else if (z >= W) v = &side[2], z -= W;
        else if (z < 0) v = &side[3], z += W;
        return !v->empty() && (CLASSES[(*v)[at(x, y, z)]] & HIDES);
    }
};

constexpr int STEP[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};

struct Coverage {
    std::vector<int> times = std::vector<int>(6 * CELLS, 0);
    int wrongKind = 0, outside = 0;
    long cells = 0;
};

Coverage cover(const PeerScene& s, const Quad* q, size_t n) {
    Coverage c;
    for (size_t i = 0; i < n; ++i) {
        const Face f = q[i].face();
        for (int r = 0; r < q[i].rows(); ++r)
            for (int k = 0; k < q[i].runLen(); ++k) {
                int x = q[i].x(), y = q[i].y(), z = q[i].z();
                // Y faces: rows along x, runs along z; X faces: rows along y,
                // runs along z; Z faces: rows along y, runs along x.
                if (f == PosY || f == NegY) x += r, z += k;
                else if (f == PosX || f == NegX) y += r, z += k;
                else y += r, x += k;
                if (x >= W || y >= H || z >= W) {
                    ++c.outside;
                    continue;
                }
                ++c.times[f * CELLS + at(x, y, z)];
                c.wrongKind += s.own[at(x, y, z)] != q[i].kind();
                ++c.cells;
            }
    }
    return c;
}

struct Case {
    const char* name;
    void (*build)(PeerScene&);
    long quads;  // the merged count where the scene makes it plain; -1 else
};

void fillBox(std::vector<BlockType>& v, int x0, int x1, int y0, int y1, int z0, int z1, BlockType k) {
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            for (int z = z0; z < z1; ++z) v[at(x, y, z)] = k;
}

const Case CASES[] = {
    {"empty", [](PeerScene&) {}, 0},
    {"one cube", [](PeerScene& s) { s.own[at(5, 64, 9)] = STONE; }, 6},
    {"box of one kind", [](PeerScene& s) { fillBox(s.own, 2, 6, 10, 14, 3, 7, STONE); }, 6},
    // Two kinds side by side: no quad may run across the seam.
    {"two kinds abutting",
     [](PeerScene& s) {
         fillBox(s.own, 2, 6, 10, 14, 3, 7, STONE);
         fillBox(s.own, 6, 10, 10, 14, 3, 7, DIRT);
     },
     10},
    {"checkerboard layer",
     [](PeerScene& s) {
         for (int x = 0; x < W; ++x)
             for (int z = 0; z < W; ++z) s.own[at(x, 40, z)] = (x + z) % 2 ? STONE : DIRT;
     },
     -1},
    // A lava pool hides the faces around it but has none of its own; glass hides nothing.
    {"lava and glass",
     [](PeerScene& s) {
         fillBox(s.own, 0, 16, 0, 20, 0, 16, STONE);
         fillBox(s.own, 4, 8, 19, 20, 4, 8, LAVA);
         fillBox(s.own, 9, 12, 19, 20, 9, 12, GLASS);
     },
     -1},
    // The whole column of the world: faces on the bottom and top layers, and
    // the sides where no neighbour is.
    {"full chunk alone", [](PeerScene& s) { fillBox(s.own, 0, 16, 0, 256, 0, 16, STONE); }, 6},
    {"full chunk among full neighbours",
     [](PeerScene& s) {
         fillBox(s.own, 0, 16, 0, 256, 0, 16, STONE);
         for (auto& n : s.side) n.assign(CELLS, DIRT);
     },
     2},
    {"random caves with neighbours",
     [](PeerScene& s) {
         std::mt19937 rng(7);
         const BlockType kinds[5] = {BlockType(0), STONE, DIRT, LAVA, GLASS};
         for (int i = 0; i < CELLS; ++i) s.own[i] = (i / W) % H < 90 ? kinds[rng() % 5] : BlockType(0);
         for (int n = 0; n < 4; n += 2) {  // +X and +Z present, -X and -Z absent
             s.side[n].assign(CELLS, BlockType(0));
             for (int i = 0; i < CELLS; ++i) s.side[n][i] = kinds[rng() % 5];
         }
     },
     -1},
    {"sparse cubes up to the top layer",
     [](PeerScene& s) {
         std::mt19937 rng(11);
         for (int i = 0; i < CELLS; ++i)
             if (rng() % 9 == 0) s.own[i] = rng() % 2 ? STONE : DIRT;
     },
     -1},
};

TEST(GreedyPeer, CoversEveryExposedFaceOnceWithItsKind) {
    auto mesher = std::make_unique<Mesher>();
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        PeerScene s;
        c.build(s);
        // Brute force: every face of a cube cell whose neighbour does not hide it.
        long exposed = 0;
        std::vector<uint8_t> want(6 * CELLS, 0);
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                for (int z = 0; z < W; ++z) {
                    if (!(CLASSES[s.own[at(x, y, z)]] & CUBE)) continue;
                    for (int f = 0; f < 6; ++f)
                        if (!s.hides(x + STEP[f][0], y + STEP[f][1], z + STEP[f][2])) {
                            want[f * CELLS + at(x, y, z)] = 1;
                            ++exposed;
                        }
                }
        const size_t n = mesher->mesh(s.cells());
        const Coverage got = cover(s, mesher->quads(), n);
        EXPECT_EQ(got.cells, exposed);
        EXPECT_EQ(got.wrongKind, 0);
        EXPECT_EQ(got.outside, 0) << "quad cells beyond the chunk";
        int wrong = 0;
        for (int i = 0; i < 6 * CELLS; ++i) wrong += got.times[i] != want[i];
        EXPECT_EQ(wrong, 0) << "face cells covered other than once where exposed, never elsewhere";
        if (c.quads >= 0) {
            EXPECT_EQ(static_cast<long>(n), c.quads);
        }
    }
}

// The mesher keeps its masks and planes from mesh to mesh: a small scene after
// a big one must come out as if meshed first.
TEST(GreedyPeer, NothingCarriesOverBetweenChunks) {
    auto mesher = std::make_unique<Mesher>();
    PeerScene big, small;
    fillBox(big.own, 0, 16, 0, 200, 0, 16, STONE);
    for (int x = 0; x < W; x += 2) big.own[at(x, 100, 5)] = BlockType(0);
    small.own[at(3, 2, 3)] = DIRT;
    mesher->mesh(big.cells());
    const size_t n = mesher->mesh(small.cells());
    ASSERT_EQ(n, 6u);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(mesher->quads()[i].kind(), DIRT);
        EXPECT_EQ(mesher->quads()[i].rows() * mesher->quads()[i].runLen(), 1);
    }
}

}  // namespace
