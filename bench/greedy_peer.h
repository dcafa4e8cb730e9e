#pragma once
// A plain binary greedy mesher of a chunk's cube cells, kept beside the
// game's mesher as its yardstick: no corner shade, no canopy, no vertices,
// only culling by bit masks and a greedy merge of equal kinds into compact
// quads. The benchmarks time it on the same chunks as the game's cube faces.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/block_type.h"

namespace greedy_peer {

constexpr int W = 16, H = 256;

// Face directions, in the game mesher's order: +Y, -Y, +X, -X, -Z, +Z.
enum Face : uint8_t { PosY, NegY, PosX, NegX, NegZ, PosZ };

// One merged face in eight bytes: its lowest cell, its extent along the
// slice's run (`runLen`, 1..16: z for the Y and X faces, x for the Z faces)
// and across rows (`rows`, 1..16 along x for the Y faces, 1..256 along y for
// the side faces), its direction and its kind.
struct Quad {
    uint64_t bits;
    static Quad make(int x, int y, int z, int runLen, int rows, Face f, BlockType k) {
        return {uint64_t(x) | uint64_t(y) << 4 | uint64_t(z) << 12 | uint64_t(runLen - 1) << 16 |
                uint64_t(rows - 1) << 20 | uint64_t(f) << 28 | uint64_t(k) << 32};
    }
    int x() const { return int(bits & 15); }
    int y() const { return int(bits >> 4 & 255); }
    int z() const { return int(bits >> 12 & 15); }
    int runLen() const { return int(bits >> 16 & 15) + 1; }
    int rows() const { return int(bits >> 20 & 255) + 1; }
    Face face() const { return Face(bits >> 28 & 7); }
    BlockType kind() const { return BlockType(bits >> 32 & 0xFFFF); }
};
static_assert(sizeof(Quad) == 8);

// What is meshed: the chunk's cells (cellIndex order, lx * 4096 + y * 16 + lz)
// and the four side neighbours' cells (null when absent: nothing hides a face
// there). `classes[k]` says of kind k: bit 0 it hides its neighbours' faces,
// bit 1 it is drawn as a cube; kinds at or past `kinds` are neither.
struct Cells {
    const BlockType* own = nullptr;
    const BlockType* posX = nullptr;
    const BlockType* negX = nullptr;
    const BlockType* posZ = nullptr;
    const BlockType* negZ = nullptr;
    const uint8_t* classes = nullptr;
    int kinds = 0;
};
constexpr uint8_t HIDES = 1, CUBE = 2;

class Mesher {
public:
    Mesher();
    // Column masks of the cells (mask building alone, for the benchmark).
    void buildMasks(const Cells& cells);
    // Faces and merge over the masks buildMasks made: the count of quads,
    // which are quads()[0 .. count).
    size_t mergeFaces();
    // Both: the whole mesh of `cells`.
    size_t mesh(const Cells& cells) {
        buildMasks(cells);
        return mergeFaces();
    }
    const Quad* quads() const { return quads_.data(); }

private:
    template <Face F>
    void mergePlane(int slice, int rows, uint16_t* plane);
    BlockType kindAt(int x, int y, int z) const { return own_[(x * H + y) * W + z]; }

    const BlockType* own_ = nullptr;
    int top_ = 0;  // layers below which the chunk holds anything but Air
    // Rows along z of each (x, y), bit z + 1; x padded by the X neighbours'
    // rows (index x + 1) and z by the Z neighbours' cells (bits 0 and 17).
    uint32_t cube_[W + 2][H];
    uint32_t hides_[W + 2][H];
    // The Z faces of slice z, rows y, bit x (filled from the Z face bits).
    uint16_t zPlane_[2][W][H];
    std::vector<Quad> quads_;  // room for every face a chunk can have
    size_t count_ = 0;
};

}  // namespace greedy_peer
