/*
 * Moves chunk meshes into OpenGL buffers and draws them, with one index buffer shared by all
 * meshes uploaded through the same hooks. World calls the installed hooks, which fill a mesh's
 * vertex buffer and make coverQuads extend the shared indices when a mesh needs more quads than
 * they cover. These functions need a current GL context, apart from installing the hooks.
 */
#include "render/chunk_upload_gl.h"

#include <GL/glew.h>

#include "world/chunk_vertex.h"

void coverQuads(QuadIndexBuffer& ib, uint32_t quads) {
    if (ib.name == 0) glGenBuffers(1, &ib.name);
    // Bound before the early return because a vertex array records its own element buffer: a new
    // mesh needs this binding even when the indices already suffice.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib.name);
    if (quads <= ib.quads) return;
    // Grown by half again at least, so a world of growing meshes rebuilds it rarely.
    uint32_t want = ib.quads + ib.quads / 2;
    // From 1000 quads, a need of 1200 grows the buffer to 1500 and a need of 2000 to 2000.
    if (want < quads) want = quads;
    std::vector<uint32_t> idx(static_cast<size_t>(want) * QUAD_INDICES);
    for (uint32_t q = 0; q < want; ++q)
        for (int i = 0; i < QUAD_INDICES; ++i) idx[q * QUAD_INDICES + i] = q * QUAD_VERTICES + QUAD_INDEX_PATTERN[i];
    // New storage goes under the same buffer name, so vertex arrays set up earlier stay valid.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    ib.quads = want;
}

void uploadMeshToVAO(uint32_t& vao, uint32_t& vbo, MeshWords& words, int32_t& count, QuadIndexBuffer& ib) {
    if (vao == 0) glGenVertexArrays(1, &vao);
    if (vbo == 0) glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(words.size() * sizeof(uint32_t));
    // Orphan first, so a draw still using the old contents never stalls us.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    glBufferData(GL_ARRAY_BUFFER, bytes, words.empty() ? nullptr : words.data(), GL_DYNAMIC_DRAW);
    glVertexAttribIPointer(0, CHUNK_VERTEX_WORDS, GL_UNSIGNED_INT, CHUNK_VERTEX_WORDS * sizeof(uint32_t), nullptr);
    glEnableVertexAttribArray(0);
    const uint32_t quads = static_cast<uint32_t>(words.size() / QUAD_WORDS);
    coverQuads(ib, quads);  // binds it into this vertex array
    glBindVertexArray(0);
    count = static_cast<int32_t>(quads * QUAD_INDICES);
    words.clear();
}

void drawChunkMesh(const ChunkMesh& m, const ChunkPos& pos, int32_t originLocation) {
    if (m.count <= 0 || m.vao == 0) return;
    glUniform2i(originLocation, static_cast<GLint>(pos.x * CHUNK_W), static_cast<GLint>(pos.z * CHUNK_W));
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
}

void installChunkUploadHooks(World& w, QuadIndexBuffer& indices) {
    // The hooks keep this pointer, so the index buffer must outlive them and stay at the same
    // address.
    QuadIndexBuffer* ib = &indices;
    w.glHooks.upload = [ib](ChunkMesh& m, MeshWords& v) { uploadMeshToVAO(m.vao, m.vbo, v, m.count, *ib); };
    w.glHooks.uploadLod = w.glHooks.upload;
}

void releaseQuadIndexBuffer(QuadIndexBuffer& ib) {
    if (ib.name) glDeleteBuffers(1, &ib.name);
    // Name and quad count are reset together: a stale count would make coverQuads return early
    // with a new, empty buffer.
    ib = QuadIndexBuffer{};
}
