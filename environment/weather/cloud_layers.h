#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// One kind of cloud: its size, voxel edge, height, spacing and colour.
struct CloudArchetype {
    float radiusX, radiusY, radiusZ, voxelSize, altitude, cellSize, coverage, alpha, grey, spare;
    int32_t archetypeId;
};
// 0 heaped clouds, 1 flat sheets, 2 thin streaks, 3 storm towers.
extern const CloudArchetype CLOUD_ARCHETYPES[4];

// A built cloud layer; vertices are x, y, z, bright.
struct CloudLayerCache {
    std::vector<float> vertices;
    float anchorX = -9999.0f, anchorZ = -9999.0f;
    float builtCover = -1.0f;
    int builtArchetype = -99;
    bool dirty = true;
    float grey = 0.9f, blueBoost = 0.02f, alpha = 0.85f;
};

// A layer stops taking clouds once it holds more than this many floats.
constexpr size_t CLOUD_LAYER_SOFT_FLOATS = 2047151;
// The cloud buffer's size in floats; a bigger layer is not drawn.
constexpr size_t CLOUD_BUFFER_FLOATS = 2097152;

// Everything a layer build reads, copied so a worker can build it.
struct CloudLayerInput {
    int pass = 0;
    int featuredArchetype = -1;
    float cover = 0.3f;
    bool stormy = false, snowy = false;
    float rain = 0.0f;
    glm::vec3 playerPos{0.0f};
    float scrollX = 0.0f, scrollZ = 0.0f;
};

// One cloud placed in a cell, before meshing.
struct CloudShape {
    int archetype = 0;
    glm::vec3 centre{0.0f};
    float rx = 0.0f, ry = 0.0f, rz = 0.0f;
    float v = 1.0f;        // voxel edge
    int nx = 3, ny = 2, nz = 3;  // sample counts are n + 1 along each axis
    uint32_t hash = 0;     // the cloud's hash after its three draws
};

uint32_t cloudLcg(uint32_t h);
float cloudUnit(uint32_t h);
float cloudSpawnChance(int archetype, float cover);
// Voxel edge of a cloud at horizontal distance d from the player.
float cloudVoxelEdge(float voxelSize, float d);
// Samples per axis less one, clamped to 3..20, 2..14, 3..20.
glm::ivec3 cloudGridCells(float rx, float ry, float rz, float v);
// Places the cloud of a cell (drift-space coordinates); false when the cell is empty.
bool placeCloud(int archetype, int cellX, int cellZ, float chance, float scrollX, float scrollZ, CloudShape& out);
// Value noise in [0, 1) at a normalised offset for a cloud hash.
float cloudNoise(uint32_t hash, float X, float Y, float Z);
// Density at sample (i, j, k); the grid is x fastest, then z, then y.
float cloudDensity(const CloudShape& c, int i, int j, int k);
std::vector<float> cloudDensities(const CloudShape& c);
constexpr float CLOUD_SOLID = 0.38f;
// Appends the greedy-merged faces of one cloud (six vertices a quad).
void meshCloud(const CloudShape& c, const std::vector<float>& density, std::vector<float>& out);
// Rebuilds a layer from its inputs (early return clears only dirty).
void buildCloudLayer(const CloudLayerInput& in, CloudLayerCache& cache);

// The cover, storm and staleness rules of the drawing pass.
float cloudCover(float rain, float fogDensity);
bool cloudStormy(int targetType, float rain);
bool cloudLayerStale(const CloudLayerCache& c, float scrollX, float scrollZ, float cover, int featuredArchetype);
// Whether a built layer is drawn this frame.
bool cloudLayerDrawn(const CloudLayerCache& c, int archetype, float rain, bool stormy);
