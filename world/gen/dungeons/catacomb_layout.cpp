// The catacomb's level layout: the partition of the level's square into
// leaves, a room in each, each room's type and height, the ring of
// corridors with cross links, and each corridor's parameters. Remainders
// are taken of the unsigned draws; all other arithmetic is signed, so a
// narrow leaf cannot wrap a room size into billions.
#include <algorithm>
#include <cstdlib>

#include "world/gen/dungeons/catacomb.h"
#include "world/gen/gen_utils.h"

namespace {
// Derives each level from draws seeded by the site's centre and the level index, so repeated calls
// for one site agree. catacombLayout calls catacombLevelLayout per built level; that runs
// catacombPartition and then catacombRoomIn on one shared stream, and a second stream feeds the
// corridors. Adding, removing or reordering a draw therefore shifts what follows in its stream.
// Room order matters too, since corridors refer to rooms by index and room 0 is special on the
// deepest level.
uint32_t u32(int v) { return static_cast<uint32_t>(v); }
// d mod m for a positive signed m, as a signed value.
int modOf(uint32_t d, int m) { return static_cast<int>(d % static_cast<uint32_t>(m)); }
}  // namespace

// Splits until either side is 22 or less, so a long thin piece stays whole. The part pushed second
// is popped first, which fixes both the leaf order and the order of draws.
std::vector<BspRect> catacombPartition(int half, uint32_t& s) {
    std::vector<BspRect> leaves, stack{{-half, -half, 2 * half, 2 * half}};
    while (!stack.empty()) {
        const BspRect r = stack.back();
        stack.pop_back();
        if (r.w <= 22 || r.h <= 22) {
            leaves.push_back(r);
            continue;
        }
        const uint32_t d1 = xorshiftStep(s);
        // Cuts across the longer side, x on a tie, except on 3 draws in 10, which pick the other.
        const bool alongX = (r.w >= r.h) != (d1 % 10 < 3);
        const uint32_t d2 = xorshiftStep(s);
        const int side = alongX ? r.w : r.h;
        const int lo = side / 3, hi = (2 * side) / 3;
        // The cut falls in the middle third: side 56 gives lo 18 and hi 37, so cut is 18 to 36.
        const int cut = lo + modOf(d2, std::max(1, hi - lo));
        if (alongX) {
            stack.push_back({r.x, r.z, cut, r.h});
            stack.push_back({r.x + cut, r.z, r.w - cut, r.h});
        } else {
            stack.push_back({r.x, r.z, r.w, cut});
            stack.push_back({r.x, r.z + cut, r.w, r.h - cut});
        }
    }
    return leaves;
}

CatacombRoom catacombRoomIn(const BspRect& leaf, uint32_t& s) {
    const uint32_t d1 = xorshiftStep(s), d2 = xorshiftStep(s), d3 = xorshiftStep(s), d4 = xorshiftStep(s);
    // A leaf 22 wide leaves 16 after 3 blocks of margin on both sides, so rw is 11 to 16. The
    // minimum of 6 keeps hw at 3 or more.
    const int rw = std::max(6, (leaf.w - 6) - modOf(d1, 6));
    const int rh = std::max(6, (leaf.h - 6) - modOf(d2, 6));
    CatacombRoom r;
    r.rx = leaf.x + 3 + modOf(d3, std::max(1, (leaf.w - 6) - rw)) + rw / 2;
    r.rz = leaf.z + 3 + modOf(d4, std::max(1, (leaf.h - 6) - rh)) + rh / 2;
    r.hw = rw / 2;
    r.hh = rh / 2;
    return r;
}

CatacombLevel catacombLevelLayout(const CatacombSite& s, int i) {
    CatacombLevel lv;
    lv.index = i;
    lv.F = catacombLevelFloor(s.H, i);
    lv.deepest = i == catacombBuiltLevels(s) - 1;
    uint32_t st = cellHash(u32(s.cx), u32(s.cz + 997 * i), 31337u);
    lv.leaves = catacombPartition(s.half, st);
    for (const BspRect& leaf : lv.leaves) lv.rooms.push_back(catacombRoomIn(leaf, st));
    for (size_t j = 0; j < lv.rooms.size(); ++j) {
        CatacombRoom& r = lv.rooms[j];
        // Hashed from the room's world position instead of drawn from st, so type and height do
        // not disturb the placement stream.
        const uint32_t u = xorshiftNext(cellHash(u32(s.cx + r.rx), u32(s.cz + r.rz + 313 * i), 55555u));
        r.type = static_cast<int>(u % 6);
        r.crypt = r.type == 5 || (lv.deepest && j == 0);
        r.height = r.crypt ? 14 : 5 + static_cast<int>(xorshiftNext(u) & 3u);
    }

    const int n = static_cast<int>(lv.rooms.size());
    for (int k = 0; k < n; ++k) lv.corridors.push_back({k, (k + 1) % n});
    uint32_t c = cellHash(u32(s.cx + 111 * i), u32(s.cz + 222 * i), 12345u);
    const int extra = n <= 8 ? 2 : n / 3;
    for (int e = 0; e < extra; ++e) {
        const int a = modOf(xorshiftStep(c), n);
        const int b = modOf(xorshiftStep(c), n);
        // A link from a room to itself is dropped without a redraw, so extra is an upper limit.
        if (a != b) lv.corridors.push_back({a, b});
    }
    for (CatacombCorridor& k : lv.corridors) {
        const CatacombRoom &A = lv.rooms[k.a], &B = lv.rooms[k.b];
        const uint32_t c1 = xorshiftStep(c), c2 = xorshiftStep(c), c3 = xorshiftStep(c), c4 = xorshiftStep(c);
        k.w = (c1 & 1u) ? 2 : 1;
        k.shape = c2 % 10 < 3 ? CorridorShape::Straight : ((c3 & 1u) ? CorridorShape::ZFirst : CorridorShape::XFirst);
        if (c4 % 10 <= 1 && std::abs(A.rx - B.rx) + std::abs(A.rz - B.rz) > 30) {
            // Drawn only for a dead end, so whether one corridor has one changes the draws of the
            // corridors after it.
            const uint32_t c5 = xorshiftStep(c), c6 = xorshiftStep(c), c7 = xorshiftStep(c);
            k.deadEnd = true;
            k.dir = (c5 & 1u) ? -1 : 1;
            k.length = static_cast<int>(c6 & 3u) + 4;
            k.chestEnd = c7 % 3 == 0;
        }
    }
    return lv;
}

std::vector<CatacombLevel> catacombLayout(const CatacombSite& s) {
    std::vector<CatacombLevel> out;
    const int built = catacombBuiltLevels(s);
    for (int i = 0; i < built; ++i) out.push_back(catacombLevelLayout(s, i));
    return out;
}
