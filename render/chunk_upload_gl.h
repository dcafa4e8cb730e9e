#pragma once
#include <cstdint>
#include <vector>

#include "world/world.h"

// Makes `ib` cover `quads` quads (creating or regrowing it; the name stays).
// The element binding of the bound vertex array follows.
void coverQuads(QuadIndexBuffer& ib, uint32_t quads);

// Uploads a packed vertex list (world/chunk_vertex.h) into a vertex array with
// the chunk layout, creating the names on first use; orphans the old storage
// first. Sets the index count (six a quad) and empties the list (capacity
// kept). Main thread only. Near and far meshes share the layout.
void uploadMeshToVAO(uint32_t& vao, uint32_t& vbo, MeshWords& words, int32_t& count, QuadIndexBuffer& ib);

// Draws a chunk's mesh with the program in use, whose uChunkOrigin is at
// `originLocation`: chunk (cx, cz) starts at world (16 cx, 0, 16 cz).
void drawChunkMesh(const ChunkMesh& m, const ChunkPos& pos, int32_t originLocation);

// Routes the world's mesh uploads to uploadMeshToVAO, through the renderer's
// index buffer; called once the GL context exists (WorldRenderer::initGL).
void installChunkUploadHooks(World& w, QuadIndexBuffer& indices);
// Gives the index buffer back (WorldRenderer::cleanupGL).
void releaseQuadIndexBuffer(QuadIndexBuffer& ib);
