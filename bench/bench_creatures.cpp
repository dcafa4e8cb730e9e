// The NPC pass through the capturing draw seam: CPU time per frame for a
// crowd of Humans (armour, lanterns, emotes, combat moves) and other creatures,
// and a night with the horde in it.
#include <benchmark/benchmark.h>

#include <iterator>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"

namespace {

// Every fourth NPC is another creature, taken in turn from the kinds with bodies.
const MobKind CREATURES[] = {MobKind::Raccoon,   MobKind::Horse,    MobKind::Sheep,    MobKind::Bunny,
                             MobKind::Wolf,      MobKind::Pig,      MobKind::Squirrel, MobKind::Chipmunk,
                             MobKind::Cat,       MobKind::Bird,     MobKind::Crow,     MobKind::Goblin,
                             MobKind::Skeleton,  MobKind::Elf,      MobKind::Ranger,   MobKind::MadWizard,
                             MobKind::WaterBlob, MobKind::LavaBlob, MobKind::CaveBat,  MobKind::Seal,
                             MobKind::Penguin,   MobKind::Goat,     MobKind::BearCub,  MobKind::Bear,
                             MobKind::Dingo,     MobKind::Scorpion, MobKind::Crab,     MobKind::Bee,
                             MobKind::Ant,       MobKind::Sunfish,  MobKind::Starfish, MobKind::Snail,
                             MobKind::Stingray,  MobKind::MantaRay, MobKind::Goldfish, MobKind::Fish,
                             MobKind::Clownfish, MobKind::Beaver,   MobKind::Kangaroo, MobKind::Velociraptor,
                             MobKind::TRex,      MobKind::Giraffe,  MobKind::GiantBee};

void fill(NPCManager& m, int count) {
    for (int i = 0; i < count; ++i) {
        NPC n;
        n.pos = glm::vec3(static_cast<float>(i % 40), 64.0f, static_cast<float>(i / 40));
        n.yaw = 0.1f * static_cast<float>(i);
        n.animPhase = 0.37f * static_cast<float>(i);
        if (i % 4 == 3) {
            n.kind = CREATURES[(i / 4) % std::size(CREATURES)];
            n.evolutionStage = i % 3;
            n.state = i % 5;  // idle birds stand on their legs, fighting wolves bare their fangs
            n.walkPhase = 0.29f * static_cast<float>(i);
            for (int k = 0; k < 8; ++k) n.legPhase[k] = 0.785398f * static_cast<float>(k);
        } else {
            n.gender = static_cast<NPCGender>(i % 2);
            n.lanternLit = i % 3 == 0;
            for (int s = 0; s < 4; ++s) n.armorBlocks[s] = (i + s) % 2 ? 129 : 0;
            n.emote = i % 10;
            n.emoteTimer = n.emote ? 1.0f : 0.0f;
            n.combatMove = static_cast<uint8_t>(i % 12 == 5 ? 5 : i % 12 == 4 ? 4 : 0);
        }
        m.admit(n);
    }
}

// The night horde: goblins and skeletons in a pack, a few of them swimming,
// most with their eyes lit and in the middle of a stride.
void fillHorde(NPCManager& m, int count) {
    for (int i = 0; i < count; ++i) {
        NPC n;
        n.kind = i % 2 ? MobKind::Skeleton : MobKind::Goblin;
        n.pos = glm::vec3(static_cast<float>(i % 15), 64.0f, 50.0f + static_cast<float>(i / 15));
        n.yaw = 0.2f * static_cast<float>(i);
        n.animPhase = 0.53f * static_cast<float>(i);
        n.walkPhase = 0.41f * static_cast<float>(i);
        n.state = Chase;
        n.alertness = static_cast<float>(i % 4) * 0.25f;
        n.inWater = i % 10 == 0;
        m.admit(n);
    }
}

void runPass(benchmark::State& state, NPCManager& m) {
    size_t floats = 0;
    const BoxDrawBackend saved = g_boxDrawBackend;
    g_boxDrawBackend = [&](const BoxDraw& d) {
        floats = d.floats;
        benchmark::DoNotOptimize(d.data);
    };
    CreatureRenderer draw{m};
    for (auto _ : state) draw.render(glm::mat4(1.0f));
    g_boxDrawBackend = saved;
    state.counters["boxes"] = static_cast<double>(floats / BOX_FLOATS);
    state.counters["bytes"] = static_cast<double>(floats * sizeof(float));
    state.counters["ns_per_box"] = benchmark::Counter(static_cast<double>(floats / BOX_FLOATS) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NpcPass(benchmark::State& state) {
    NPCManager m;
    fill(m, static_cast<int>(state.range(0)));
    runPass(state, m);
}
BENCHMARK(BM_NpcPass)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A night: the crowd of the argument, 180 of them the horde.
void BM_NpcPassWithHorde(benchmark::State& state) {
    constexpr int HORDE = 180;
    NPCManager m;
    fill(m, static_cast<int>(state.range(0)) - HORDE);
    fillHorde(m, HORDE);
    runPass(state, m);
}
BENCHMARK(BM_NpcPassWithHorde)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole bestiary: kinds in proportion to their natural-spawn caps, spread
// through the crowd rather than in runs of one kind.
void fillBestiary(NPCManager& m, int count) {
    int total = 0;
    for (const MobDesc& d : NPCManager::DESC) total += d.popCap;
    for (int i = 0; i < count; ++i) {
        const int slot = static_cast<int>((static_cast<long>(i) * 617) % count);
        int at = static_cast<int>((2L * slot + 1) * total / (2L * count)), k = 0;
        while (at >= NPCManager::DESC[k].popCap) at -= NPCManager::DESC[k++].popCap;
        NPC n;
        n.kind = static_cast<MobKind>(k);
        const MobDesc& d = NPCManager::DESC[k];
        n.tint[0] = d.r, n.tint[1] = d.g, n.tint[2] = d.b;
        n.pos = glm::vec3(static_cast<float>(i % 40), 64.0f, -static_cast<float>(i / 40));
        n.yaw = 0.1f * static_cast<float>(i);
        n.animPhase = 0.37f * static_cast<float>(i);
        n.walkPhase = 0.29f * static_cast<float>(i);
        n.evolutionStage = i % 3;
        n.state = i % 5;
        n.gender = static_cast<NPCGender>(i % 2);
        m.admit(n);
    }
}

// The five world bosses and a dragon, fully evolved.
const MobKind BOSSES[] = {MobKind::SandColossus, MobKind::AncientTreant, MobKind::Kraken,
                          MobKind::FrostWyrm,    MobKind::SeaSerpent,    MobKind::Dragon};
void fillBosses(NPCManager& m) {
    for (size_t i = 0; i < std::size(BOSSES); ++i) {
        NPC n;
        n.kind = BOSSES[i];
        n.pos = glm::vec3(10.0f * static_cast<float>(i), 64.0f, 80.0f);
        n.animPhase = n.walkPhase = 0.9f * static_cast<float>(i);
        n.evolutionStage = 2;
        m.admit(n);
    }
}

// A night on a full world (the list holds 1000): the horde of 180, the
// bosses, and the rest from the whole bestiary.
void BM_NpcPassBestiary(benchmark::State& state) {
    constexpr int HORDE = 180;
    NPCManager m;
    fillBestiary(m, static_cast<int>(state.range(0)) - HORDE - static_cast<int>(std::size(BOSSES)));
    fillHorde(m, HORDE);
    fillBosses(m);
    runPass(state, m);
    state.counters["npcs"] = static_cast<double>(m.npcs.size());
}
BENCHMARK(BM_NpcPassBestiary)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The largest models: a crowd of one kind at stage 2, per NPC; at 1000 the
// batch no longer fits the caches.
void BM_NpcPassLargestModel(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0)), COUNT = static_cast<int>(state.range(1));
    NPCManager m;
    for (int i = 0; i < COUNT; ++i) {
        NPC n;
        n.kind = static_cast<MobKind>(kind);
        n.pos = glm::vec3(static_cast<float>(i % 40), 64.0f, static_cast<float>(i / 40));
        n.animPhase = n.walkPhase = 0.37f * static_cast<float>(i);
        n.evolutionStage = 2;
        m.admit(n);
    }
    runPass(state, m);
    state.SetLabel(NPCManager::DESC[kind].name);
    state.counters["ns_per_npc"] =
        benchmark::Counter(COUNT * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["boxes_per_npc"] = state.counters["boxes"] / COUNT;
}
BENCHMARK(BM_NpcPassLargestModel)
    ->ArgsProduct({{kindIndex(MobKind::Dragon), kindIndex(MobKind::Giraffe), kindIndex(MobKind::Bear)}, {100, 1000}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
