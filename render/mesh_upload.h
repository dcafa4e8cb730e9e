#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "world/mesh_handover.h"
#include "world/world.h"

// Per-frame upload budgets (full meshes, far-distance meshes), and the larger
// ones of the start-up burst that fills the view quickly.
constexpr int FULL_UPLOADS_PER_FRAME = 8;
constexpr int LOD_UPLOADS_PER_FRAME = 4;
constexpr int BURST_FULL_UPLOADS = 64;
constexpr int BURST_LOD_UPLOADS = 24;
// The burst ends once more than this percentage of the chunks in range has a mesh.
constexpr int BURST_END_PERCENT = 89;

// Process-wide upload state: the burst is not tied to one world.
struct MeshUploadState {
    bool started = false;          // lastRenderDist holds a value
    int lastRenderDist = 0;
    bool initialSpawnBurst = true;
    std::vector<std::pair<int64_t, Chunk*>> pendingUpload;  // this frame's candidates
};
MeshUploadState& meshUploadState();
