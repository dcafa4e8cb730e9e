#pragma once
// The six tree families. Each builder writes one tree into the chunk being
// generated: a trunk at chunk-local column (x, z) from height `base` up to
// top - 1 (top = base + height), then its family's canopy. A tree whose top
// passes the builder's limit is not built at all, trunk included, so no cell
// it could write lies above y 255. Canopy cells outside the chunk are dropped
// and never added by the neighbour: only the trunk's chunk builds a tree.
#include <cstdint>

#include "world/block_type.h"

struct Chunk;

// Highest top (base + height) each builder accepts.
constexpr int TREE_TOP_LIMIT = 252;
constexpr int ROUND_TREE_TOP_LIMIT = 251;
constexpr int MAGIC_TREE_TOP_LIMIT = 250;
constexpr int CLUSTER_TREE_TOP_LIMIT = 249;
constexpr int WILLOW_TREE_TOP_LIMIT = 252;
constexpr int REDWOOD_TREE_TOP_LIMIT = 251;

// Rounded four-layer canopy whose width follows `size`.
void growTree(Chunk& blocks, int x, int z, int base, BlockType log, BlockType leaf, int height, int size);
// Two wide layers, two narrow ones and a Snow cap.
void growRoundTree(Chunk& blocks, int x, int z, int base, BlockType log, BlockType leaf, int height);
// Magic Log / Magic Leaves: a ball crown and 4-6 branches shaped by `hash`.
void growMagicTree(Chunk& blocks, int x, int z, int base, int height, uint32_t hash);
// Cluster Log / Cluster Leaves: a box crown with three or four leaf balls.
void growClusterTree(Chunk& blocks, int x, int z, int base, int height);
// Willow Log / Willow Leaves: a flat disc with hanging strands.
void growWillowTree(Chunk& blocks, int x, int z, int base, int height);
// Redwood Log / Redwood Leaves: a five-layer cone.
void growRedwoodTree(Chunk& blocks, int x, int z, int base, int height);
