/*
 * Prepares chunks for meshing on the GPU and takes the faces back, all in plain CPU code. A chunk
 * whose cells are air or plain cubes is offered at its first mesh build and its position queued on
 * the world. Later its cells and a one-cell border are packed into the volume for the shader, and
 * the faces read back are appended to a mesh list. The queue is guarded by remeshMutex, while
 * neighbours are looked up and read under chunkMutex.
 */
#include "render/compute_mesher.h"

#include <cstdlib>
#include <cstring>

#include "world/mesh/block_opacity.h"
#include "world/chunk_vertex.h"
#include "world/world.h"

bool computeShadersSupported(int major, int minor) { return major > 4 || (major == 4 && minor >= 3); }

bool cpuMeshForced() {
    const char* v = std::getenv("DM_CPU_MESH");
    return v && *v && std::strcmp(v, "0") != 0;
}

namespace {
bool plainCube(BlockType b) {
    // The light flag is masked off, so a glowing cube still passes; the equality then demands all
    // three flags and refuses a kind with any further one.
    const uint8_t f = kindFlags(b) & ~KF_LIGHT;
    return f == (KF_OPAQUE | KF_CUBE | KF_OCCLUDER);
}
}  // namespace

bool chunkFitsComputeMesher(const Chunk& c) {
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const BlockType b = c.get(i);
        if (b != B_AIR && !plainCube(b)) return false;
    }
    return true;
}

bool offerToComputeMesher(World& w, Chunk& c) {
    // The cheap tests come first: a chunk already meshed does not pay for the scan of its cells.
    if (c.hasMesh.load() || c.readyFlag(c.meshReady)) return false;
    if (!chunkFitsComputeMesher(c)) return false;
    std::lock_guard<std::mutex> lk(w.remeshMutex);
    // Checked under the queue's lock: cleanupGL turns the mesher off under it too.
    if (!w.gpuMeshActive.load()) return false;
    w.gpuMeshQueue.push_back(c.pos);
    return true;
}

void buildPaddedVolume(World& w, const Chunk& c, PaddedVolume& out) {
    // Border cells without a loaded, finished neighbour keep kind 0.
    std::vector<uint16_t> kinds(PADDED_KINDS, 0);
    out.lights.clear();
    out.neighbourUnfinished = false;
    const int ox = c.pos.x * CHUNK_W, oz = c.pos.z * CHUNK_W;
    for (int x = 0; x < CHUNK_W; ++x)
        for (int y = 0; y < CHUNK_H; ++y)
            for (int z = 0; z < CHUNK_W; ++z) {
                const BlockType b = c.get(cellIndex(x, y, z));
                kinds[paddedIndex(x, y, z)] = b;
                LightColor col;
                // Lights are kept in world coordinates: cell x 3 of chunk x 2 lies at 2 * 16 + 3 =
                // 35.
                if (b != B_AIR && lightColor(b, col))
                    out.lights.push_back(ChunkLight{static_cast<float>(ox + x), static_cast<float>(y),
                                                    static_cast<float>(oz + z), col.r, col.g, col.b});
            }
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dz == 0) continue;
                const Chunk* n = w.findChunkLocked(c.pos.x + dx, c.pos.z + dz);
                if (!n) continue;
                if (!n->genDone.load(std::memory_order_acquire)) {
                    out.neighbourUnfinished = true;
                    continue;
                }
                // Padded x range this neighbour fills, and the neighbour's own x for it.
                const int px0 = dx < 0 ? -1 : (dx > 0 ? CHUNK_W : 0), px1 = dx == 0 ? CHUNK_W - 1 : px0;
                const int pz0 = dz < 0 ? -1 : (dz > 0 ? CHUNK_W : 0), pz1 = dz == 0 ? CHUNK_W - 1 : pz0;
                for (int px = px0; px <= px1; ++px)
                    for (int pz = pz0; pz <= pz1; ++pz)
                        for (int y = 0; y < CHUNK_H; ++y) {
                            // The mask wraps the border into the neighbour: -1 becomes its cell
                            // 15, and 16 its cell 0.
                            const BlockType b = n->get(cellIndex(px & 15, y, pz & 15));
                            kinds[paddedIndex(px, y, pz)] = isOpaque(b) ? b : B_AIR;
                        }
            }
    }
    out.packed.assign(PADDED_WORDS, 0);
    // Kinds 3 and 5 at indices 0 and 1 pack to 5 * 65536 + 3 = 327683.
    for (int i = 0; i < PADDED_WORDS; ++i)
        out.packed[i] = static_cast<uint32_t>(kinds[2 * i]) | (static_cast<uint32_t>(kinds[2 * i + 1]) << 16);
}

std::vector<uint32_t> buildGpuTileTable() {
    std::vector<uint32_t> t(GPU_TILE_WORDS);
    static constexpr int COLUMNS[3] = {TILE_SIDE, TILE_TOP, TILE_BOTTOM};
    for (int id = 0; id < GPU_TILE_KINDS; ++id)
        for (int e = 0; e < 3; ++e) t[id * 3 + e] = tileCell(static_cast<BlockType>(id), COLUMNS[e]);
    return t;
}

void appendGpuFaces(const uint32_t* faces, int count, MeshWords& out) {
    const size_t words = static_cast<size_t>(count) * GPU_FACE_WORDS;
    out.insert(out.end(), faces, faces + words);
}
