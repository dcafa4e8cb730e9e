#include "greedy_peer.h"

#include <bit>
#include <cstring>

namespace greedy_peer {

namespace {

inline uint8_t classOf(const Cells& c, BlockType k) { return k < c.kinds ? c.classes[k] : 0; }

// Class bits of a row of 16 cells along z, at bits 1..16.
inline void rowMasks(const Cells& c, const BlockType* row, uint32_t& cube, uint32_t& hides) {
    uint64_t w[4];
    std::memcpy(w, row, sizeof(w));
    cube = hides = 0;
    if (!(w[0] | w[1] | w[2] | w[3])) return;  // all Air
    const uint64_t same = uint64_t(row[0]) * 0x0001000100010001ull;
    if (w[0] == same && w[1] == same && w[2] == same && w[3] == same) {  // one kind across the row
        const uint32_t k = classOf(c, row[0]);
        cube = (k >> 1 & 1u) * 0x1FFFEu;
        hides = (k & 1u) * 0x1FFFEu;
        return;
    }
    for (int z = 0; z < W; ++z) {
        const uint32_t k = classOf(c, row[z]);
        cube |= (k >> 1 & 1u) << (z + 1);
        hides |= (k & 1u) << (z + 1);
    }
}

inline int cell(int x, int y, int z) { return (x * H + y) * W + z; }

}  // namespace

Mesher::Mesher() : quads_(size_t(6) * W * H * W) {
    std::memset(cube_, 0, sizeof(cube_));
    std::memset(hides_, 0, sizeof(hides_));
    std::memset(zPlane_, 0, sizeof(zPlane_));
}

void Mesher::buildMasks(const Cells& cells) {
    own_ = cells.own;
    // The highest layer holding anything: nothing above it has a face.
    int top = -1;
    for (int x = 0; x < W; ++x)
        for (int y = H - 1; y > top; --y) {
            uint64_t w[4];
            std::memcpy(w, own_ + cell(x, y, 0), sizeof(w));
            if (w[0] | w[1] | w[2] | w[3]) {
                top = y;
                break;
            }
        }
    top_ = top + 1;
    const int yEnd = top + 2 < H ? top + 2 : H;  // one clear layer above the top, for culling
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < yEnd; ++y) rowMasks(cells, own_ + cell(x, y, 0), cube_[x + 1][y], hides_[x + 1][y]);
    uint32_t unused;
    for (int side = 0; side < 2; ++side) {
        const BlockType* n = side ? cells.posX : cells.negX;
        const int nx = side ? 0 : W - 1, px = side ? W + 1 : 0;
        for (int y = 0; y < yEnd; ++y) {
            if (n) rowMasks(cells, n + cell(nx, y, 0), unused, hides_[px][y]);
            else hides_[px][y] = 0;
        }
    }
    if (cells.posZ)
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < yEnd; ++y) hides_[x + 1][y] |= uint32_t(classOf(cells, cells.posZ[cell(x, y, 0)]) & HIDES) << 17;
    if (cells.negZ)
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < yEnd; ++y) hides_[x + 1][y] |= uint32_t(classOf(cells, cells.negZ[cell(x, y, W - 1)]) & HIDES);
}

// Greedy merge of one plane of 16-bit rows: a run grows along the row's
// bits over one kind, then row by row while the next row holds the same run
// of that kind. Clears the plane's bits.
template <Face F>
void Mesher::mergePlane(int slice, int rows, uint16_t* plane) {
    auto kindOf = [&](int r, int q) {
        if constexpr (F == PosY || F == NegY) return kindAt(r, slice, q);
        else if constexpr (F == PosX || F == NegX) return kindAt(slice, r, q);
        else return kindAt(q, r, slice);
    };
    for (int r = 0; r < rows; ++r) {
        while (plane[r]) {
            const uint32_t bits = plane[r];
            const int q0 = std::countr_zero(bits);
            const int run = std::countr_zero(~(bits >> q0));
            const BlockType k = kindOf(r, q0);
            int q1 = q0 + 1;
            while (q1 < q0 + run && kindOf(r, q1) == k) ++q1;
            const uint32_t mask = ((1u << (q1 - q0)) - 1) << q0;
            int r1 = r + 1;
            for (; r1 < rows && (plane[r1] & mask) == mask; ++r1) {
                bool same = true;
                for (int q = q0; q < q1 && same; ++q) same = kindOf(r1, q) == k;
                if (!same) break;
            }
            for (int rr = r; rr < r1; ++rr) plane[rr] = static_cast<uint16_t>(plane[rr] & ~mask);
            int x, y, z;
            if constexpr (F == PosY || F == NegY) x = r, y = slice, z = q0;
            else if constexpr (F == PosX || F == NegX) x = slice, y = r, z = q0;
            else x = q0, y = r, z = slice;
            quads_[count_++] = Quad::make(x, y, z, q1 - q0, r1 - r, F, k);
        }
    }
}

size_t Mesher::mergeFaces() {
    count_ = 0;
    const int layers = top_;
    // Top and bottom faces: the row against the row above or below it.
    for (int y = 0; y < layers; ++y) {
        uint16_t up[W], down[W];
        uint32_t anyUp = 0, anyDown = 0;
        for (int x = 0; x < W; ++x) {
            const uint32_t c = cube_[x + 1][y];
            const uint32_t above = y + 1 < H ? hides_[x + 1][y + 1] : 0u;
            const uint32_t below = y > 0 ? hides_[x + 1][y - 1] : 0u;
            up[x] = static_cast<uint16_t>((c & ~above) >> 1);
            down[x] = static_cast<uint16_t>((c & ~below) >> 1);
            anyUp |= up[x], anyDown |= down[x];
        }
        if (anyUp) mergePlane<PosY>(y, W, up);
        if (anyDown) mergePlane<NegY>(y, W, down);
    }
    // X faces: the row against the neighbouring x row; Z faces: the row
    // against itself shifted, their bits gathered into planes across z.
    uint16_t pos[H], neg[H];
    for (int x = 0; x < W; ++x) {
        uint32_t anyPos = 0, anyNeg = 0;
        for (int y = 0; y < layers; ++y) {
            const uint32_t c = cube_[x + 1][y], h = hides_[x + 1][y];
            pos[y] = static_cast<uint16_t>((c & ~hides_[x + 2][y]) >> 1);
            neg[y] = static_cast<uint16_t>((c & ~hides_[x][y]) >> 1);
            anyPos |= pos[y], anyNeg |= neg[y];
            const uint32_t fz[2] = {(c & ~(h << 1)) >> 1 & 0xFFFFu, (c & ~(h >> 1)) >> 1 & 0xFFFFu};
            for (int s = 0; s < 2; ++s)
                for (uint32_t b = fz[s]; b; b &= b - 1) zPlane_[s][std::countr_zero(b)][y] |= static_cast<uint16_t>(1u << x);
        }
        if (anyPos) mergePlane<PosX>(x, layers, pos);
        if (anyNeg) mergePlane<NegX>(x, layers, neg);
    }
    for (int z = 0; z < W; ++z) {
        mergePlane<NegZ>(z, layers, zPlane_[0][z]);
        mergePlane<PosZ>(z, layers, zPlane_[1][z]);
    }
    return count_;
}

}  // namespace greedy_peer
