/*
 * Deletes the GL objects of retired chunks in batches: flushRetiredChunkGL sorts the queued names
 * by kind and passes them to a set of callables, which glDeleteOps fills with the real GL calls.
 */
#include "render/gl_delete_queue.h"

#include <GL/glew.h>

GLDeleteOps glDeleteOps() {
    GLDeleteOps ops;
    ops.finish = [] { glFinish(); };
    ops.deleteVertexArrays = [](int n, const uint32_t* names) { glDeleteVertexArrays(n, names); };
    ops.deleteBuffers = [](int n, const uint32_t* names) { glDeleteBuffers(n, names); };
    return ops;
}

void flushRetiredChunkGL(std::vector<RetiredChunkGL>& queue, const GLDeleteOps& ops) {
    if (queue.empty()) return;
    // Waits once for the whole queue, so earlier GL commands have completed before any name is
    // deleted.
    if (ops.finish) ops.finish();
    std::vector<uint32_t> arrays, buffers;
    // The estimates of 5 and 8 add up to the 13 name slots of a record.
    arrays.reserve(queue.size() * 5);
    buffers.reserve(queue.size() * 8);
    for (const RetiredChunkGL& r : queue)
        for (int i = 0; i < 13; ++i)
            if (r.names[i] != 0) (retiredNameIsVertexArray(i) ? arrays : buffers).push_back(r.names[i]);
    if (!arrays.empty() && ops.deleteVertexArrays) ops.deleteVertexArrays(static_cast<int>(arrays.size()), arrays.data());
    if (!buffers.empty() && ops.deleteBuffers) ops.deleteBuffers(static_cast<int>(buffers.size()), buffers.data());
    queue.clear();
}
