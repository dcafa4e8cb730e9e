#include "render/chunk_upload_gl.h"

#include <GL/glew.h>

#include "world/chunk_vertex.h"

namespace {

void bindForUpload(uint32_t& vao, uint32_t& vbo, const MeshFloats& verts) {
    if (vao == 0) glGenVertexArrays(1, &vao);
    if (vbo == 0) glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(verts.size() * sizeof(float));
    // Orphan first, so a draw still using the old contents never stalls us.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    glBufferData(GL_ARRAY_BUFFER, bytes, verts.empty() ? nullptr : verts.data(), GL_DYNAMIC_DRAW);
}

void attribute(GLuint loc, GLint size, int stride, int offsetFloats) {
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
    glEnableVertexAttribArray(loc);
}

}  // namespace

void uploadMeshToVAO(uint32_t& vao, uint32_t& vbo, MeshFloats& verts, int32_t& count) {
    bindForUpload(vao, vbo, verts);
    const int s = CHUNK_VERTEX_FLOATS;
    attribute(0, 3, s, 0);  // aPos
    attribute(1, 2, s, 3);  // aUV
    attribute(2, 1, s, 5);  // aShade
    attribute(3, 1, s, 6);  // aNormalID
    attribute(4, 4, s, 7);  // aTileBounds
    glBindVertexArray(0);
    count = static_cast<int32_t>(verts.size() / CHUNK_VERTEX_FLOATS);
    verts.clear();
}

void uploadLodMeshToVAO(uint32_t& vao, uint32_t& vbo, MeshFloats& verts, int32_t& count) {
    bindForUpload(vao, vbo, verts);
    const int s = LOD_VERTEX_FLOATS;
    attribute(0, 3, s, 0);
    attribute(1, 2, s, 3);
    attribute(2, 1, s, 5);
    attribute(3, 1, s, 6);
    glDisableVertexAttribArray(4);
    glVertexAttrib4f(4, 0.0f, 0.0f, 1.0f, 1.0f);
    glBindVertexArray(0);
    count = static_cast<int32_t>(verts.size() / LOD_VERTEX_FLOATS);
    verts.clear();
}

void installChunkUploadHooks(WorldGLHooks& hooks) {
    hooks.upload = [](ChunkMesh& m, MeshFloats& v) { uploadMeshToVAO(m.vao, m.vbo, v, m.count); };
    hooks.uploadLod = [](ChunkMesh& m, MeshFloats& v) { uploadLodMeshToVAO(m.vao, m.vbo, v, m.count); };
}
