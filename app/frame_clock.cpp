/*
 * Measures frames and derives the game's time step from them. The capped raw step feeds the
 * simulation, while the real duration goes into a ring of milliseconds that the statistics read. A
 * snapshot joins those statistics with counts over the loaded chunks, and slow motion scales the
 * raw step. The state is global, and resetFrameClock puts it back.
 */
#include "app/frame_clock.h"

#include <algorithm>
#include <mutex>

#include "world/world.h"

float g_frameHistory[FRAME_HISTORY] = {};
int g_frameHistIdx = 0;
int g_frameHistFill = 0;
float g_perfSnapTimer = 0.0f;
float g_slowMoTimer = 0.0f;
float g_slowMoFactor = 1.0f;

float rawFrameStep(double now, double previous) {
    // Subtracting in double before narrowing keeps short steps exact when the clock's value is
    // large.
    const float step = static_cast<float>(now - previous);
    // The negated comparison also turns a NaN step into 0.
    if (!(step > 0.0f)) return 0.0f;
    return std::min(step, MAX_FRAME_STEP);
}

float wallFrameTime(double now, double previous) {
    const double t = now - previous;
    if (!(t > 0.0)) return 0.0f;
    return static_cast<float>(std::min(t, MAX_RECORDED_FRAME));
}

void recordFrameTime(float seconds) {
    g_frameHistory[g_frameHistIdx] = seconds * 1000.0f;
    // After slot 119 comes 0, so a full history overwrites its oldest frame.
    g_frameHistIdx = (g_frameHistIdx + 1) % FRAME_HISTORY;
    if (g_frameHistFill < FRAME_HISTORY) ++g_frameHistFill;
}

FrameHistoryStats frameHistoryStats() {
    FrameHistoryStats s;
    float sum = 0.0f, best = 1e9f, worst = 0.0f;
    for (int i = 0; i < g_frameHistFill; ++i) {
        const float v = g_frameHistory[i];
        if (!(v > 0.0f)) continue;
        ++s.measured;
        sum += v;
        best = std::min(best, v);
        worst = std::max(worst, v);
    }
    if (s.measured == 0) return s;
    s.avgMs = sum / static_cast<float>(s.measured);
    s.bestMs = best;
    s.worstMs = worst;
    // The rate comes from the mean time, not from averaged rates: frames of 10 and 30 ms average
    // 20 ms and give 50.
    s.fps = s.avgMs > 0.0f ? 1000.0f / s.avgMs : 0.0f;
    return s;
}

static int64_t tris(const ChunkMesh& m) { return m.count / 3; }

PerfSnapshot takePerfSnapshot(World* world) {
    PerfSnapshot snap;
    const FrameHistoryStats st = frameHistoryStats();
    snap.fpsAvg = st.fps;
    snap.frameMsAvg = st.avgMs;
    snap.frameMsBest = st.bestMs;
    snap.frameMsWorst = st.worstMs;
    snap.framesMeasured = st.measured;
    if (!world) return snap;
    std::lock_guard<std::mutex> lk(world->chunkMutex);
    for (const auto& kv : world->chunks) {
        const Chunk& c = *kv.second;
        ++snap.chunksLoaded;
        if (c.needsRemesh.load(std::memory_order_relaxed)) ++snap.pendingMesh;
        if (!c.generated.load(std::memory_order_relaxed)) ++snap.pendingGen;
        snap.trisMain += tris(c.opaqueMesh);
        snap.trisWater += tris(c.waterMesh) + tris(c.lavaMesh);
        snap.trisGlass += tris(c.transparentMesh);
        snap.trisLod += tris(c.lodMesh);
        for (const ChunkMesh* m : {&c.opaqueMesh, &c.waterMesh, &c.transparentMesh, &c.lavaMesh, &c.lodMesh}) {
            snap.trisTotal += tris(*m);
            if (m->count > 0) ++snap.drawCalls;
        }
    }
    // The shift turns bytes into whole megabytes, rounding down. Only the Chunk objects are
    // counted, not memory they hold elsewhere.
    snap.chunkRamMB = (static_cast<size_t>(snap.chunksLoaded) * sizeof(Chunk)) >> 20;
    return snap;
}

void tickPerfSnapshot(float rawStep, World* world) {
    g_perfSnapTimer -= rawStep;
    if (g_perfSnapTimer > 0.0f) return;
    // Set anew rather than added to, so a long frame causes one snapshot and not several in a row.
    g_perfSnapTimer = PERF_SNAPSHOT_PERIOD;
    g_perfSnap = takePerfSnapshot(world);
}

float applySlowMotion(float rawStep) {
    if (g_slowMoTimer > 0.0f) {
        g_slowMoTimer -= rawStep;
        if (g_slowMoTimer <= 0.0f) {
            g_slowMoTimer = 0.0f;
            g_slowMoFactor = 1.0f;
        }
        // The frame that ends slow motion runs at full speed, because the factor is reset first:
        // 0.01 s left and a step of 0.016 return 0.016.
        return rawStep * g_slowMoFactor;
    }
    return rawStep;
}

void resetFrameClock() {
    std::fill(std::begin(g_frameHistory), std::end(g_frameHistory), 0.0f);
    g_frameHistIdx = 0;
    g_frameHistFill = 0;
    g_perfSnapTimer = 0.0f;
    g_perfSnap = PerfSnapshot{};
    g_slowMoTimer = 0.0f;
    g_slowMoFactor = 1.0f;
}
