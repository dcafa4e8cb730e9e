#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "world/world.h"

// The GL calls the deferred deletion needs, so the queue's handling can run
// without a context.
struct GLDeleteOps {
    std::function<void()> finish;
    std::function<void(int count, const uint32_t* names)> deleteVertexArrays;
    std::function<void(int count, const uint32_t* names)> deleteBuffers;
};
// The real calls (main thread, context current).
GLDeleteOps glDeleteOps();

// Deletes the names of chunks unloaded since the last frame: one finish for
// the whole queue (so no draw still uses a buffer), then every non-zero
// vertex array and buffer; empties the queue. Nothing at all when it is empty.
void flushRetiredChunkGL(std::vector<RetiredChunkGL>& queue, const GLDeleteOps& ops);

// Which of the thirteen names of a record are vertex arrays, in the order
// Chunk::glNames lays them out: (vertex array, buffer) of the opaque, water,
// transparent, lava and far meshes, then the three compute buffers.
inline bool retiredNameIsVertexArray(int i) { return i < 10 && i % 2 == 0; }
