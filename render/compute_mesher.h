#pragma once
#include <cstdint>
#include <vector>

#include "world/chunk.h"
#include "world/chunk_vertex.h"

class World;
class WorldRenderer;

// The compute-shader mesher: plain cubes of never-meshed chunks meshed on the
// GPU. Everything but the dispatch is plain CPU work, kept here.

constexpr int PAD_W = CHUNK_W + 2;                           // x and z from -1 to 16
constexpr int PADDED_KINDS = PAD_W * CHUNK_H * PAD_W;        // 82944
constexpr int PADDED_WORDS = PADDED_KINDS / 2;               // two kinds per 32-bit word
constexpr int GPU_MAX_FACES = 131072;
constexpr int GPU_FACE_WORDS = QUAD_WORDS;                   // four chunk vertices
constexpr int GPU_FACE_BUFFER_BYTES = 4 + GPU_MAX_FACES * GPU_FACE_WORDS * 4;
constexpr int GPU_TILE_KINDS = 512;
constexpr int GPU_TILE_WORDS = GPU_TILE_KINDS * 3;
constexpr int GPU_CHUNKS_PER_FRAME = 4;

extern const char* const meshComputeSrc;

// Padded element of chunk-local (x, y, z), x and z from -1 to 16.
inline int paddedIndex(int x, int y, int z) { return ((x + 1) * CHUNK_H + y) * PAD_W + (z + 1); }

// Compute shaders need GL 4.3.
bool computeShadersSupported(int major, int minor);
// DM_CPU_MESH set (to anything but "0" or empty) keeps the CPU mesh path.
bool cpuMeshForced();

// A chunk the compute mesher draws exactly as the CPU mesher would: every
// cell Air or a plain opaque cube (lights allowed).
bool chunkFitsComputeMesher(const Chunk& c);
// Called at the start of a mesh build while the compute mesher is active: a
// never-meshed chunk of plain cubes is queued for the GPU instead (true);
// anything else is meshed on the CPU as always (false).
bool offerToComputeMesher(World& w, Chunk& c);

struct PaddedVolume {
    std::vector<uint32_t> packed;     // PADDED_WORDS words, even index in the low half
    std::vector<ChunkLight> lights;   // the chunk's light blocks, x, y, z order
    bool neighbourUnfinished = false; // a loaded neighbour was still being generated
};
// The chunk's own cells (read while its busy flag is held) and, under the
// chunk-map mutex, the touching cells of its loaded, finished neighbours.
// A neighbour cell that does not hide a face (glass, plants, fluids) goes in
// as Air, so the faces behind it stay, as the CPU mesher keeps them.
void buildPaddedVolume(World& w, const Chunk& c, PaddedVolume& out);

// 512 kinds x (side, top, bottom) atlas tiles as tile cells (tileCell).
std::vector<uint32_t> buildGpuTileTable();

// The compute mesher's faces are chunk vertices already (four a face, drawn
// as (0, 1, 2) and (0, 2, 3), the whole atlas as tile bounds): appends the
// `count` faces' words to the list.
void appendGpuFaces(const uint32_t* faces, int count, MeshWords& out);

// Turns the compute mesher off and gives the renderer's program and buffers
// back (main thread, context current); the world's queued chunks move to its
// CPU remesh queue.
void releaseComputeMesher(World& w, WorldRenderer& r);
