#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// Torch sticks and their flickering flames, drawn on top of the block meshes
// for every torch within 20 blocks of the camera's block.
constexpr int TORCH_RADIUS = 20;
constexpr int TORCH_VERTEX_FLOATS = 7;  // x, y, z, r, g, b, brightness
constexpr int TORCH_STICK_VERTICES = 12;
constexpr int TORCH_GLOW_VERTICES = 24;

bool isTorchBlock(BlockType b);

// Torch blocks around the camera's block (squared offset at most 400, rows
// 0..255), found through the chunks' light lists (a torch is a light): one
// chunk-map lock, no block volume read.
std::vector<glm::ivec3> findTorches(World& w, const glm::vec3& camPos);

struct TorchBatches {
    std::vector<float> stick, glow;
};
// Appends one torch's stick (12 vertices) and flame glow (24 vertices) for a
// camera with view matrix `view` at `time` seconds.
void appendTorch(TorchBatches& b, const glm::ivec3& torch, const glm::mat4& view, float time);

// The coloured-triangle batch the torches draw through: draws 7-float
// vertices with the shell's billboard program and empties the list. Set by
// the shell once that program exists; while empty no torch is drawn.
extern std::function<void(std::vector<float>& verts, const glm::mat4& mvp)> g_flushProjVerts;

// Finds and draws the torches (main thread, GL).
void renderTorches(const glm::mat4& viewProj, const glm::mat4& view, const glm::vec3& camPos, float time);
