#pragma once

class World;
struct Chunk;

// The hand-over of finished vertex lists from the mesh workers to the chunk's
// meshes, on the main thread. GL is reached only through World::glHooks;
// without a renderer (no window) they keep only the vertex counts.

// Moves a chunk's finished opaque, water, transparent and lava lists to its
// meshes (main thread). False when no full mesh was waiting.
bool uploadFullMesh(World& w, Chunk& c);
// The same for the far-distance list.
bool uploadLodMesh(World& w, Chunk& c);
