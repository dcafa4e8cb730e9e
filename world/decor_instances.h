#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// Instance records of the grass clumps and fire flames (8 floats each:
// x, y, z, jitter x, jitter z, scale, rotation, colour variation or phase),
// built on the CPU when the camera moved far enough or the world changed.
constexpr int DECOR_RECORD_FLOATS = 8;
constexpr int GRASS_MAX_RECORDS = 65536;  // what the 2 MiB instance buffer holds
constexpr int FLAME_MAX_RECORDS = 32768;  // what the 1 MiB instance buffer holds
constexpr float FLAME_RADIUS = 48.0f;
constexpr float GRASS_REBUILD_MOVE_SQ = 36.0f;  // 6 blocks
constexpr float FLAME_REBUILD_MOVE_SQ = 16.0f;  // 4 blocks
constexpr int FLAME_PERIOD_FRAMES = 120;
// New chunk meshes bring their clumps at most this often (frames).
constexpr int GRASS_NEW_MESH_FRAMES = 30;

// Column hash (x * 73856093) ^ (z * 19349663) in 32-bit wrap-around arithmetic.
uint32_t decorColumnHash(int x, int z);
// Flame hash of a Fire block: the column hash ^ (y * 83492791).
uint32_t decorFlameHash(int x, int y, int z);
bool isGreenClumpBlock(BlockType b);
bool isDryClumpBlock(BlockType b);
// Clumps a qualifying column carries at squared distance d2 from the camera
// for a grass radius with square r2: 2 near, 1 for half (then an eighth) of
// the columns farther out, 0 beyond the radius.
int clumpsForColumn(float d2, float r2, uint32_t h);
void appendGrassRecord(std::vector<float>& out, int x, int y, int z, uint32_t k, bool dry);
void appendFlameRecord(std::vector<float>& out, int x, int y, int z, uint32_t k);

// The records one chunk contributed (they are consecutive) and the box they
// stand in, so a draw can leave out the chunks outside the view.
struct DecorRange {
    int first = 0, count = 0;
    glm::vec3 lo{0.0f}, hi{0.0f};
};

// The scans, each holding the chunk-map mutex for its whole run. Grass reads
// the columns within `radius`; flames come from the chunks' light lists (a
// Fire block is a light), so no block volume is read for them.
void buildGrassInstances(World& w, const glm::vec3& camPos, float radius, std::vector<float>& out,
                         std::vector<DecorRange>* ranges = nullptr);
void buildFlameInstances(World& w, const glm::vec3& camPos, std::vector<float>& out);

// When each kind is rebuilt. A rebuild that finds nothing is not repeated
// every frame: it waits for a move, a block write, new meshes or the period.
struct DecorRebuildState {
    glm::vec3 grassLastPos{-9999.0f};
    glm::vec3 flameLastPos{-9999.0f};
    int flameFrames = 0;
    int grassFrames = 0;             // frames since the last grass rebuild
    bool grassBuilt = false, flamesBuilt = false;
    bool meshesChanged = false;      // chunk meshes arrived or left since the last grass rebuild
    std::vector<float> grassBuf, flameBuf;
    std::vector<DecorRange> grassRanges;

    // Counts the frame; true when the grass must be rebuilt now.
    bool grassDue(const glm::vec3& camPos, bool dirty);
    // Counts the frame; true when the flames must be rebuilt now.
    bool flameDue(const glm::vec3& camPos);
};
