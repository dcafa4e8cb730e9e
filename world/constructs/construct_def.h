#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world/block_type.h"

// A box of blocks a player captured, with the point it is placed by.
struct ConstructDef {
    std::string name;  // at most 51 bytes survive a save
    int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    // The placement point inside the box: placed at p, the box corner lands at p - anchor.
    int32_t anchorX = 0, anchorY = 0, anchorZ = 0;
    std::string sourcePath;  // the file it came from; empty for a capture
    // Cell (x, y, z) at x + sizeX * (y + sizeY * z).
    std::vector<BlockType> blocks;
};

// What a construct may be: each side 1..1024 (so the volume cannot wrap) and
// at most 64 Mi cells in all.
constexpr int64_t CONSTRUCT_MAX_SIDE = 1024;
constexpr uint64_t CONSTRUCT_MAX_CELLS = 64ull * 1024 * 1024;

// Whether a box of these sides may be a construct; why not, when not.
bool constructBoxAccepted(int64_t sx, int64_t sy, int64_t sz, std::string* why = nullptr);
// Whether the box is accepted and the anchor lies inside it.
bool constructShapeAccepted(const ConstructDef& def, std::string* why = nullptr);
// Whether a definition can be placed and saved: its box accepted, its anchor
// inside the box and a block entry for every cell.
bool constructUsable(const ConstructDef& def, std::string* why = nullptr);
// sizeX * sizeY * sizeZ of a definition whose box is accepted.
inline uint64_t constructVolume(const ConstructDef& d) {
    return static_cast<uint64_t>(d.sizeX) * static_cast<uint64_t>(d.sizeY) * static_cast<uint64_t>(d.sizeZ);
}
