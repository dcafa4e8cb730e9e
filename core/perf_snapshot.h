#pragma once
#include <cstddef>
#include <cstdint>

// The frame-rate, geometry and chunk figures the benchmark panel shows. The
// frame loop refreshes g_perfSnap a few times a second; panels only read it.
// A mesh slot's triangles are its vertex count / 3.
struct PerfSnapshot {
    float fpsAvg = 0.0f;        // 1000 / frameMsAvg, 0 while that is 0
    float frameMsAvg = 0.0f;
    float frameMsBest = 0.0f;
    float frameMsWorst = 0.0f;
    int32_t framesMeasured = 0;  // frames behind the four figures above; 0: none yet
    int32_t chunksLoaded = 0;
    int32_t pendingMesh = 0;    // chunks waiting for a new mesh
    int32_t pendingGen = 0;     // chunks not generated yet
    int64_t trisMain = 0;       // opaque meshes
    int64_t trisWater = 0;      // water and lava meshes
    int64_t trisGlass = 0;      // see-through meshes
    int64_t trisLod = 0;        // far-distance meshes
    int64_t trisTotal = 0;      // all five mesh slots
    int32_t drawCalls = 0;      // non-empty mesh slots
    size_t chunkRamMB = 0;      // whole megabytes of chunk records
};

extern PerfSnapshot g_perfSnap;
