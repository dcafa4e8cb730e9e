#include "world/chunk.h"

#include <cstdlib>
#include <cstring>

Chunk::Chunk(ChunkPos p) : pos(p) { std::memset(blocks, 0, sizeof(blocks)); }

Chunk::Chunk(ChunkPos p, Cells) : pos(p) {}

Chunk::~Chunk() {
    std::free(water_.load(std::memory_order_relaxed));
    std::free(lava_.load(std::memory_order_relaxed));
}

uint8_t* Chunk::makeLevels(std::atomic<uint8_t*>& a) {
    auto* fresh = static_cast<uint8_t*>(std::calloc(CHUNK_CELLS, 1));
    if (!fresh) throw std::bad_alloc();
    uint8_t* expected = nullptr;
    if (a.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return fresh;
    std::free(fresh);
    return expected;
}

void Chunk::clearLevels() {
    for (std::atomic<uint8_t*>* a : {&water_, &lava_})
        if (uint8_t* p = a->load(std::memory_order_acquire))
            for (int i = 0; i < CHUNK_CELLS; ++i) relaxedStore(p[i], uint8_t{0});
}

size_t Chunk::storeBytes() const {
    size_t n = sizeof(Chunk);
    if (hasWaterLevels()) n += CHUNK_CELLS;
    if (hasLavaLevels()) n += CHUNK_CELLS;
    // One node per meta byte (key, value, next pointer, cached hash) and the buckets.
    n += meta.size() * (sizeof(void*) * 2 + sizeof(std::pair<const int, uint8_t>)) + meta.bucket_count() * sizeof(void*);
    return n;
}

void Chunk::glNames(uint32_t out[13]) const {
    const ChunkMesh* meshes[5] = {&opaqueMesh, &waterMesh, &transparentMesh, &lavaMesh, &lodMesh};
    for (int i = 0; i < 5; ++i) {
        out[i * 2] = meshes[i]->vao;
        out[i * 2 + 1] = meshes[i]->vbo;
    }
    for (int i = 0; i < 3; ++i) out[10 + i] = gpuBuffers[i];
}
