// One block placement as the mods and the Script Terminals hear it:
// fireBlockPlaced with nothing listening, with two mods (in-process tables
// whose hook only counts, so the walk itself is measured), and with 1 and 10
// subscribed scripts (each compiled and run afresh per event).
#include <benchmark/benchmark.h>

#include "mods/mod_loader.h"

namespace {

int64_t g_heard = 0;
void countBlock(const ModBlockEvent* e) { g_heard += e->type; }

void clearLoader() {
    ModLoader& l = ModLoader::get();
    l.mods.clear();
    l.subscriptions.clear();
}

void BM_FireBlockPlaced_Nothing(benchmark::State& st) {
    clearLoader();
    int32_t x = 0;
    for (auto _ : st) ModLoader::get().fireBlockPlaced(x++ & 1023, 64, 5, 3);
}
BENCHMARK(BM_FireBlockPlaced_Nothing);

void BM_FireBlockPlaced_TwoMods(benchmark::State& st) {
    clearLoader();
    ModLoader& l = ModLoader::get();
    for (const char* name : {"first", "second"}) {
        ModLoader::LoadedMod m;
        m.api = ModLoader::hostTable();
        m.api.onBlockPlaced = countBlock;
        m.name = name;
        l.mods.push_back(m);
    }
    int32_t x = 0;
    for (auto _ : st) l.fireBlockPlaced(x++ & 1023, 64, 5, 3);
    benchmark::DoNotOptimize(g_heard);
    clearLoader();
}
BENCHMARK(BM_FireBlockPlaced_TwoMods);

void BM_FireBlockPlaced_Subscriptions(benchmark::State& st) {
    clearLoader();
    ModLoader& l = ModLoader::get();
    for (int i = 0; i < st.range(0); ++i) {
        ScriptSubscription s;
        s.event = "blockPlace";
        // A typical handler: a test on the variables and one computed value.
        s.script = "if ev_type == 3 then\n  let d = ev_x * ev_x + ev_z * ev_z\nend\n";
        s.name = "sub_" + std::to_string(i);
        s.terminal = {i, 70, 0};
        l.subscriptions["blockPlace"].push_back(s);
    }
    int32_t x = 0;
    for (auto _ : st) l.fireBlockPlaced(x++ & 1023, 64, -5, 3);
    clearLoader();
}
BENCHMARK(BM_FireBlockPlaced_Subscriptions)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
