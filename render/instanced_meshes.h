#pragma once
#include <vector>

// Base meshes of the instanced decorations: vertices of 6 floats, position
// (3), blade uv (2) and the height fraction t (0 root, 1 tip), as triangles.
constexpr int BLADE_VERTEX_FLOATS = 6;
// Instance record of both meshes: 8 floats (position, jitter, scale, rotation, variation).
constexpr int DECOR_INSTANCE_FLOATS = 8;
constexpr int GRASS_INSTANCE_BYTES = 2 * 1024 * 1024;
constexpr int FLAME_INSTANCE_BYTES = 1024 * 1024;

// Three crossed blades of three segments each: 54 vertices, y from 0 to 1.
std::vector<float> buildGrassClumpMesh();
// Five crossed planes of four segments each, stretched to 1.8 high: 120 vertices.
std::vector<float> buildFlameMesh();

// The sky objects' disc quad (x, y, z, u, v) and the full-screen sky quad (x, y, z).
extern const float DISC_QUAD[30];
extern const float SKY_QUAD[18];
