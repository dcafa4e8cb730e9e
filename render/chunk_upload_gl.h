#pragma once
#include <cstdint>
#include <vector>

#include "world/world.h"

// Uploads a chunk vertex list (11 floats a vertex) into a vertex array with the
// chunk layout, creating the names on first use; orphans the old storage first.
// Sets the vertex count and empties the list (capacity kept). Main thread only.
void uploadMeshToVAO(uint32_t& vao, uint32_t& vbo, MeshFloats& verts, int32_t& count);
// The same for a far-distance list (7 floats a vertex): attribute 4 is off and
// reads the whole atlas (0, 0, 1, 1) as its tile bounds.
void uploadLodMeshToVAO(uint32_t& vao, uint32_t& vbo, MeshFloats& verts, int32_t& count);

// Routes the world's mesh uploads to the two functions above; called once the
// GL context exists (World::initGL).
void installChunkUploadHooks(WorldGLHooks& hooks);
