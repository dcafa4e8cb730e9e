// CPU time of the per-frame effect passes over generated terrain at render
// distance 8: the block-light collection, grass clumps, fire flames and torch
// flames, each rebuilt alone, and all of them as a walking player's frames
// run them on their triggers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/graphics_settings.h"
#include "world/decor_instances.h"
#include "render/mesh_upload.h"
#include "render/torch_flames.h"
#include "render/world_renderer.h"
#include "world/world.h"

namespace {

constexpr int RD = 8;

// Generated terrain of radius 8 chunks around the origin, meshed, with a
// few torches and fires near the camera.
struct Scene {
    World w{WorldThreads::None};
    WorldRenderer r;  // no GL: the records are built, not uploaded
    glm::vec3 cam{8.0f, 0.0f, 8.0f};
    Scene() {
        g_renderDist = RD;
        // Stand on land where grass grows (the origin of the default seed is sea):
        // the first probed chunk whose columns are mostly grass-topped.
        int pcx = 0, pcz = 0;
        {
            World probe(WorldThreads::None);
            bool found = false;
            for (int r = 1; r < 40 && !found; ++r)
                for (int a = 0; a < 8 && !found; ++a) {
                    const int cx = static_cast<int>(std::lround(r * 6 * std::cos(a * 0.785))),
                              cz = static_cast<int>(std::lround(r * 6 * std::sin(a * 0.785)));
                    probe.ensureChunkGenerated(cx, cz);
                    int grassy = 0;
                    for (int lx = 0; lx < 16; ++lx)
                        for (int lz = 0; lz < 16; ++lz) {
                            int y = 0;
                            grassy += isGreenClumpBlock(probe.getSurfaceBlock(cx * 16 + lx, cz * 16 + lz, &y));
                        }
                    if (grassy > 160) pcx = cx, pcz = cz, found = true;
                }
        }
        for (int cx = pcx - RD - 1; cx <= pcx + RD + 1; ++cx)
            for (int cz = pcz - RD - 1; cz <= pcz + RD + 1; ++cz) w.ensureChunkGenerated(cx, cz);
        for (auto& kv : w.chunks) uploadFullMesh(w, *kv.second);  // no GL here: counts only
        const int bx = pcx * 16 + 8, bz = pcz * 16 + 8;
        int ground = 64;
        w.getSurfaceBlock(bx, bz, &ground);
        cam = glm::vec3(bx, static_cast<float>(ground) + 1.7f, bz);
        for (int i = 0; i < 24; ++i) {
            const int x = bx - 20 + (i % 6) * 5, z = bz - 20 + (i / 6) * 7;
            int y = 64;
            w.getSurfaceBlock(x, z, &y);
            w.setBlock(x, y + 1, z, i % 3 == 0 ? B_FIRE : B_TORCH);
        }
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_LightCollection(benchmark::State& st) {
    Scene& s = scene();
    std::vector<glm::vec3> pos, col;
    for (auto _ : st) {
        s.w.collectLightBlocks(s.cam, pos, col);
        benchmark::DoNotOptimize(pos.data());
    }
    st.counters["lights"] = static_cast<double>(pos.size());
}

void BM_GrassRebuild(benchmark::State& st) {
    Scene& s = scene();
    std::vector<float> recs;
    for (auto _ : st) {
        buildGrassInstances(s.w, s.cam, 80.0f, recs);
        benchmark::DoNotOptimize(recs.data());
    }
    st.counters["clumps"] = static_cast<double>(recs.size() / DECOR_RECORD_FLOATS);
}

void BM_FlameRebuild(benchmark::State& st) {
    Scene& s = scene();
    std::vector<float> recs;
    for (auto _ : st) {
        buildFlameInstances(s.w, s.cam, recs);
        benchmark::DoNotOptimize(recs.data());
    }
    st.counters["flames"] = static_cast<double>(recs.size() / DECOR_RECORD_FLOATS);
}

void BM_TorchBatches(benchmark::State& st) {
    Scene& s = scene();
    const glm::mat4 view(1.0f);
    size_t torches = 0;
    for (auto _ : st) {
        TorchBatches b;
        const std::vector<glm::ivec3> found = findTorches(s.w, s.cam);
        for (const glm::ivec3& t : found) appendTorch(b, t, view, 1.0f);
        torches = found.size();
        benchmark::DoNotOptimize(b.glow.data());
    }
    st.counters["torches"] = static_cast<double>(torches);
}

// One frame of all four as the frame loop runs them, the player walking at
// 4.3 blocks a second at 60 frames a second (rebuilds come on their triggers).
void BM_EffectsFrameWalking(benchmark::State& st) {
    Scene& s = scene();
    std::vector<glm::vec3> pos, col;
    double t = 0.0, lastScan = -10.0;
    glm::vec3 scanEye(1e9f);
    int frame = 0;
    for (auto _ : st) {
        const float walked = std::fmod(static_cast<float>(frame) * 4.3f / 60.0f, 60.0f);
        const glm::vec3 eye = s.cam + glm::vec3(walked - 30.0f, 0.0f, 0.0f);
        // The lamp scan: every 2 s or after a 16-block move.
        if (t - lastScan >= 2.0 || glm::any(glm::greaterThan(glm::abs(eye - scanEye), glm::vec3(16.0f)))) {
            s.w.collectLightBlocks(eye, pos, col);
            lastScan = t;
            scanEye = eye;
        }
        s.r.updateGrassInstances(s.w, eye);
        s.r.updateFireFlameInstances(s.w, eye);
        TorchBatches b;
        for (const glm::ivec3& tp : findTorches(s.w, eye)) appendTorch(b, tp, glm::mat4(1.0f), static_cast<float>(t));
        benchmark::DoNotOptimize(b.stick.data());
        t += 1.0 / 60.0;
        ++frame;
    }
}

}  // namespace

BENCHMARK(BM_LightCollection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrassRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlameRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorchBatches)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsFrameWalking)->Unit(benchmark::kMicrosecond)->Iterations(3600);
