#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "world/block_type.h"
#include "world/mesh_words.h"
#include "world/store/chunk_memory.h"
#include "world/store/fluid_levels.h"

constexpr int CHUNK_W = 16;
constexpr int CHUNK_H = 256;
constexpr int CHUNK_CELLS = CHUNK_W * CHUNK_H * CHUNK_W;

struct ChunkPos {
    int x = 0;
    int z = 0;
    bool operator==(const ChunkPos& o) const { return x == o.x && z == o.z; }
};

struct ChunkPosHash {
    size_t operator()(const ChunkPos& p) const {
        // Sign-extend to 64 bits before the shift so negative z spreads too.
        uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(p.x));
        uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(p.z));
        return static_cast<size_t>(x ^ (z << 16));
    }
};

// GL names of one uploaded mesh; 0 until the main thread first uploads into it.
struct ChunkMesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    int32_t count = 0;  // indices drawn, six a quad
};

// The one index buffer every chunk mesh is drawn through: quad k's corners
// 4k .. 4k + 3 as the triangles of QUAD_INDEX_PATTERN (world/chunk_vertex.h).
// It grows to the largest mesh uploaded so far; each mesh's vertex array holds it.
struct QuadIndexBuffer {
    uint32_t name = 0;
    uint32_t quads = 0;  // quads the indices cover
};

// A light-emitting block found by the mesher: its block corner and colour.
struct ChunkLight {
    float x, y, z;
    float r, g, b;
};

// Cell index of chunk-local (lx, y, lz).
inline int cellIndex(int lx, int y, int lz) { return (lx * CHUNK_H + y) * CHUNK_W + lz; }
// True for a height that has cells; everything above and below reads as Air.
inline bool inWorldHeight(int y) { return y >= 0 && y < CHUNK_H; }

// floor(v / 16) for any int, INT_MIN included.
inline int floorDiv16(int v) { return v >> 4; }

inline void worldToChunk(int x, int z, int& cx, int& cz, int& lx, int& lz) {
    cx = floorDiv16(x);
    cz = floorDiv16(z);
    lx = x & 15;
    lz = z & 15;
}

// Cells, levels and flags may be written under chunkMutex while a claimed
// generator or mesher reads the same chunk without it; every access is one
// whole value, so these are relaxed atomic loads and stores of their width.
template <class T> inline T relaxedLoad(const T& v) { return std::atomic_ref<T>(const_cast<T&>(v)).load(std::memory_order_relaxed); }
template <class T> inline void relaxedStore(T& v, T x) { std::atomic_ref<T>(v).store(x, std::memory_order_relaxed); }

struct Chunk {
    BlockType blocks[CHUNK_CELLS];
    ChunkPos pos;
    ChunkMesh opaqueMesh;
    ChunkMesh waterMesh;
    MeshWords waterVerts;
    ChunkMesh transparentMesh;
    MeshWords transparentVerts;
    ChunkMesh lavaMesh;
    MeshWords lavaVerts;
    ChunkMesh lodMesh;
    MeshWords lodVerts;
    bool lodReady = false;
    MeshWords opaqueVerts;
    std::mutex meshMutex;
    bool meshReady = false;
    std::atomic<bool> hasMesh{false};
    std::atomic<bool> needsRemesh{false};
    std::atomic<bool> generated{false};
    std::atomic<bool> busy{false};
    std::atomic<bool> fullMeshQueued{false};
    uint32_t gpuBuffers[3] = {0, 0, 0};
    float age = 0.0f;
    float stuckTimer = 0.0f;
    std::vector<ChunkLight> lights;
    std::unordered_map<int, uint8_t> meta;
    // Generation (or loading) has finished: `generated` only says it was
    // claimed. Nothing meshes, saves, flows into or reads as a finished
    // neighbour a chunk without it.
    std::atomic<bool> genDone{false};
    // Set by every write after generation (setBlock, fluids, loose blocks):
    // such a chunk carries player-visible changes that saving must keep.
    std::atomic<bool> modified{false};

    // Cells start as Air.
    explicit Chunk(ChunkPos p);
    // Cells start undefined: for a chunk whose every cell the caller writes
    // before anything else can see it (loading a file).
    enum class Cells { Unset };
    Chunk(ChunkPos p, Cells);
    // Chunks live in slabs of their own (world/store/chunk_memory.h).
    static void* operator new(size_t bytes) { return allocChunkMemory(bytes); }
    static void operator delete(void* p, size_t bytes) { freeChunkMemory(p, bytes); }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    BlockType get(int idx) const { return relaxedLoad(blocks[idx]); }
    void set(int idx, BlockType b) { relaxedStore(blocks[idx], b); }
    // Fluid levels: memory exists only for heights where a level other than
    // 0 was set (world/store/fluid_levels.h); elsewhere every level reads 0.
    uint8_t water(int idx) const { return water_.get(idx); }
    void setWater(int idx, uint8_t v) { water_.set(idx, v); }
    uint8_t lava(int idx) const { return lava_.get(idx); }
    void setLava(int idx, uint8_t v) { lava_.set(idx, v); }
    // Levels of the cells first .. first + count - 1 set to v.
    void fillWater(int first, int count, uint8_t v) { water_.fill(first, count, v); }
    void fillLava(int first, int count, uint8_t v) { lava_.fill(first, count, v); }
    // The levels of idx's row of sixteen cells, for FluidLevels::rowLevel.
    const uint8_t* waterRow(int idx) const { return water_.row(idx); }
    const uint8_t* lavaRow(int idx) const { return lava_.row(idx); }
    bool hasWaterLevels() const { return water_.any(); }
    bool hasLavaLevels() const { return lava_.any(); }
    // Whether the 256 cells sharing idx's level band may hold a level.
    bool mayHoldLevels(int idx) const { return water_.hasBandFor(idx) || lava_.hasBandFor(idx); }
    // Every level back to 0.
    void clearLevels() {
        water_.clear();
        lava_.clear();
    }
    // Bytes this chunk keeps for cells, levels and meta (meshes apart).
    size_t storeBytes() const;
    bool readyFlag(const bool& f) const { return relaxedLoad(f); }

    // The thirteen GL names of the chunk (five meshes and the compute buffers).
    void glNames(uint32_t out[13]) const;
    // Claims the busy flag by exchange; true when this caller now holds it.
    bool tryClaim() { return !busy.exchange(true, std::memory_order_acquire); }
    void release() { busy.store(false, std::memory_order_release); }

private:
    FluidLevels water_;
    FluidLevels lava_;
};
