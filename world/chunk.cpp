#include "world/chunk.h"

#include <cstring>

Chunk::Chunk(ChunkPos p) : pos(p) {
    std::memset(blocks, 0, sizeof(blocks));
    std::memset(waterLevel, 0, sizeof(waterLevel));
    std::memset(lavaLevel, 0, sizeof(lavaLevel));
}

void Chunk::glNames(uint32_t out[13]) const {
    const ChunkMesh* meshes[5] = {&opaqueMesh, &waterMesh, &transparentMesh, &lavaMesh, &lodMesh};
    for (int i = 0; i < 5; ++i) {
        out[i * 2] = meshes[i]->vao;
        out[i * 2 + 1] = meshes[i]->vbo;
    }
    for (int i = 0; i < 3; ++i) out[10 + i] = gpuBuffers[i];
}
