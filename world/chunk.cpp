/*
 * Constructs chunks with cleared or unset cells, estimates their non-mesh memory and flattens
 * their GL names into one array.
 */
#include "world/chunk.h"

#include <cstring>

// Clearing bytes gives Air because its block value is 0.
Chunk::Chunk(ChunkPos p) : pos(p) { std::memset(blocks, 0, sizeof(blocks)); }

Chunk::Chunk(ChunkPos p, Cells) : pos(p) {}

size_t Chunk::storeBytes() const {
    size_t n = sizeof(Chunk);
    n += water_.bytes() + lava_.bytes();
    // One node per meta byte (key, value, next pointer, cached hash) and the buckets.
    n += meta.size() * (sizeof(void*) * 2 + sizeof(std::pair<const int, uint8_t>)) + meta.bucket_count() * sizeof(void*);
    return n;
}

void Chunk::glNames(uint32_t out[13]) const {
    const ChunkMesh* meshes[5] = {&opaqueMesh, &waterMesh, &transparentMesh, &lavaMesh, &lodMesh};
    for (int i = 0; i < 5; ++i) {
        // Vertex array first, then buffer: lavaMesh, i = 3, fills out[6] and out[7].
        out[i * 2] = meshes[i]->vao;
        out[i * 2 + 1] = meshes[i]->vbo;
    }
    // Slots 10 to 12 follow the five pairs.
    for (int i = 0; i < 3; ++i) out[10 + i] = gpuBuffers[i];
}
