#pragma once
#include <cstdint>

#include "world/block_type.h"

// One burning block: its cell, seconds of burning left, seconds to the next
// spread attempt and its age. It burns out at burnLeft <= 0 or age >= 30.
struct FireCell {
    int32_t x = 0, y = 0, z = 0;
    float burnLeft = 0.0f;
    float spreadTimer = 0.0f;
    float age = 0.0f;
};

// No fire burns longer than this, whatever its burn time.
constexpr float FIRE_MAX_AGE = 30.0f;

// Seconds a cell of this kind burns when fire reaches it: 2 (grasses),
// 4 (leaves), 7 (planks) or 12 (logs); 0 when the kind does not burn.
float fireBurnTime(BlockType kind);
inline bool isFlammable(BlockType kind) { return fireBurnTime(kind) > 0.0f; }
