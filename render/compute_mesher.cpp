#include "render/compute_mesher.h"

#include <cstdlib>
#include <cstring>

#include "render/block_opacity.h"
#include "world/chunk_vertex.h"
#include "world/world.h"

bool computeShadersSupported(int major, int minor) { return major > 4 || (major == 4 && minor >= 3); }

bool cpuMeshForced() {
    const char* v = std::getenv("DM_CPU_MESH");
    return v && *v && std::strcmp(v, "0") != 0;
}

namespace {
bool plainCube(BlockType b) {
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
    if (c.hasMesh.load() || c.readyFlag(c.meshReady)) return false;
    if (!chunkFitsComputeMesher(c)) return false;
    std::lock_guard<std::mutex> lk(w.remeshMutex);
    // Checked under the queue's lock: cleanupGL turns the mesher off under it too.
    if (!w.gpuMeshActive.load()) return false;
    w.gpuMeshQueue.push_back(c.pos);
    return true;
}

void buildPaddedVolume(World& w, const Chunk& c, PaddedVolume& out) {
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
                            const BlockType b = n->get(cellIndex(px & 15, y, pz & 15));
                            kinds[paddedIndex(px, y, pz)] = isOpaque(b) ? b : B_AIR;
                        }
            }
    }
    out.packed.assign(PADDED_WORDS, 0);
    for (int i = 0; i < PADDED_WORDS; ++i)
        out.packed[i] = static_cast<uint32_t>(kinds[2 * i]) | (static_cast<uint32_t>(kinds[2 * i + 1]) << 16);
}

std::vector<float> buildGpuTileTable() {
    std::vector<float> t(GPU_TILE_FLOATS);
    static constexpr int COLUMNS[3] = {TILE_SIDE, TILE_TOP, TILE_BOTTOM};
    for (int id = 0; id < GPU_TILE_KINDS; ++id)
        for (int e = 0; e < 3; ++e) {
            const UV4 r = tileUV(static_cast<BlockType>(id), COLUMNS[e]);
            float* p = &t[(id * 3 + e) * 4];
            p[0] = r.u0, p[1] = r.v0, p[2] = r.u1, p[3] = r.v1;
        }
    return t;
}

void expandGpuFaces(const float* faces, int count, int chunkX, int chunkZ, MeshFloats& out) {
    static constexpr int ORDER[6] = {0, 1, 2, 0, 2, 3};
    const float ox = static_cast<float>(chunkX * CHUNK_W), oz = static_cast<float>(chunkZ * CHUNK_W);
    out.reserve(out.size() + static_cast<size_t>(count) * 6 * CHUNK_VERTEX_FLOATS);
    for (int i = 0; i < count; ++i) {
        const float* f = faces + static_cast<size_t>(i) * GPU_FACE_FLOATS;
        for (int j : ORDER) {
            const float* v = f + j * 7;
            const float rec[CHUNK_VERTEX_FLOATS] = {v[0] + ox, v[1], v[2] + oz, v[3], v[4], v[5], v[6],
                                                    0.0f, 0.0f, 1.0f, 1.0f};
            out.insert(out.end(), rec, rec + CHUNK_VERTEX_FLOATS);
        }
    }
}
