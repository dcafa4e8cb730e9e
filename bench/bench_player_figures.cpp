// Character shadows and player figures through the capturing draw seam: CPU
// time per frame and draw calls.
#include <benchmark/benchmark.h>

#include "items/player.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"
#include "render/creatures/box_batch.h"

namespace {

// Counts draws and keeps the data alive for the optimiser.
struct CountDraws {
    // Member initialisers run before the constructor's body, so this holds the backend from before
    // the swap, and the destructor can put it back.
    BoxDrawBackend saved = g_boxDrawBackend;
    size_t draws = 0, floats = 0;
    CountDraws() {
        // The lambda keeps a pointer to this object, so the counter must stay where it is for as
        // long as it is installed.
        g_boxDrawBackend = [this](const BoxDraw& d) {
            ++draws;
            floats += d.floats;
            benchmark::DoNotOptimize(d.data);
        };
    }
    ~CountDraws() { g_boxDrawBackend = saved; }
};

// Shadows of n NPCs and the player into three cascades: one frame.
void BM_ShadowCascades(benchmark::State& state) {
    NPCManager m;
    CreatureRenderer draw{m};
    Player player;
    m.player = &player;
    const int n = static_cast<int>(state.range(0));
    // Neighbouring creatures differ in yaw and gender, so the figures are not all posed alike.
    for (int i = 0; i < n; ++i) {
        NPC c;
        c.pos = glm::vec3(static_cast<float>(i % 40), 64.0f, static_cast<float>(i / 40));
        c.yaw = 0.1f * static_cast<float>(i);
        c.gender = static_cast<NPCGender>(i % 2);
        m.admit(c);
    }
    const glm::mat4 cascades[3] = {glm::mat4(1.0f), glm::mat4(0.5f), glm::mat4(0.25f)};
    CountDraws count;
    for (auto _ : state)
        for (const glm::mat4& light : cascades) draw.renderShadows(light, {0, 64, 0}, 0.3f);
    // One iteration draws all three cascades, so this figure is their sum, while the box count
    // below is divided by three as well.
    state.counters["draws_per_frame"] = static_cast<double>(count.draws) / static_cast<double>(state.iterations());
    // Whole boxes come from the float total: 12,000 boxes over 2 iterations make 2,000 for each
    // cascade.
    state.counters["boxes_per_cascade"] =
        static_cast<double>(count.floats / BOX_FLOATS) / (3.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShadowCascades)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 32 other players, dressed, winged and emoting: one frame.
void BM_RenderCharacter32(benchmark::State& state) {
    // The manager stays empty here, because the characters are handed straight to renderCharacter.
    NPCManager m;
    CreatureRenderer draw{m};
    ArmorVisuals v;
    v.headWorn = v.chestWorn = v.legsWorn = v.feetWorn = v.handsWorn = true;
    CountDraws count;
    float clock = 0.0f;
    for (auto _ : state) {
        // Moves time on by about one frame at 60 a second, so the arguments that depend on the
        // clock change from frame to frame.
        clock += 0.016f;
        for (int i = 0; i < 32; ++i) {
            const float f = static_cast<float>(i);
            // Every third figure gets no armour visuals: 11 of the 32 pass null and 21 share v.
            // The value i % 11 - 1 runs from -1 to 9, so i = 0, 11 and 22 give -1 and i = 21 gives
            // 9.
            draw.renderCharacter(glm::mat4(1.0f), {f, 64.0f, 0.0f}, 0.2f * f, 4.0f * clock + f, 0.9f, 0.75f, 0.55f,
                              i % 2 == 0, clock, i % 3 ? &v : nullptr, i % 11 - 1, 2.0f);
        }
    }
    state.counters["draws_per_frame"] = static_cast<double>(count.draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderCharacter32)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
