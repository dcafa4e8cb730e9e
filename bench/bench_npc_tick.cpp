// One NPCManager::update at 300 NPCs and 20 working villagers on a generated
// world (seed 1337) while the world's generation and mesh workers run: 70
// grass and ocean animals, 180 goblins and skeletons chasing the player, 20
// villagers wandering, 20 at work (farmers, herders, a Guild Builder) keeping
// their day, and 30 companions following. The grass animals keep together in
// herds of five, and ten villagers feud with goblins. The time of each tick is the calling thread's CPU
// time; the counters give its median and 99th percentile in milliseconds.
// The world's first meshes are finished before the warm-up ticks, so the
// workers meanwhile re-mesh only what the creatures change (worker_meshes).
// BM_NpcTickScene builds the same mix, or a peaceful one, at other sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include "bench/creature_scene.h"
#include "core/graphics_settings.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "render/world_renderer.h"
#include "tests/support/npc_steps.h"
#include "world/world.h"

namespace {

constexpr float DT = NPCManager::TICK_SECONDS;
const glm::vec3 VIEW{0.0f, 0.0f, 1.0f};

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

struct Population {
    World world;  // seed 1337, with its worker threads
    WorldRenderer renderer;  // no GL: it hands the finished meshes over
    NPCManager m;
    Player player;
    glm::vec3 feet{8.5f, 0.0f, 8.5f};
    glm::vec3 eye{0.0f};

    // One step of the world around the player, as the frame takes it.
    void stream() {
        world.update(feet, DT);
        renderer.uploadPendingChunks(world);
    }
    // The world's first meshes done before anything is timed; the clock stays
    // where it is (night), so only the workers move meanwhile.
    void settle() {
        bench_scene::waitForFirstMeshes(world, feet, g_renderDist, [this](glm::vec3 at) {
            world.update(at, 0.0f);
            renderer.uploadPendingChunks(world);
        });
    }
    float surface(float x, float z) { return bench_scene::surface(world, x, z); }

    Population() : Population(0, false) {}

    // n > 0: the scene of n creatures instead of the 300 above, spread over a
    // ring that grows with the square root of n so the crowd is equally dense
    // at every size. Mixed: the 300 scene's shares (grass herds, ocean
    // animals, a goblin and skeleton horde, feuding and working villagers,
    // companions). Peaceful: grass animals in herds of five and wandering
    // villagers, a tenth of them Colony Farmers at work.
    Population(int n, bool peaceful) {
        switchOffNpcSteps();
        societyStepsOn();
        villagerWorkStepsOn();
        reseedRng(1337);
        seedNpcRand(1337);
        m.clock = [] { return 0.0; };
        m.player = &player;
        world.sky.timeOfDay = 0.75f;  // night: the undead do not burn away
        // The player stands on open grass: the first level 5 x 5 meadow
        // along a line from the origin (the same spot on every run).
        feet = bench_scene::meadow(world, [this](glm::vec3 at) {
            feet = at;
            stream();
        });
        eye = feet + glm::vec3(0.0f, 1.6f, 0.0f);
        const glm::vec3 sea = bench_scene::sea(world, feet);

        auto ring = [&](int i, float r0, float r1) {
            const float a = 2.39996f * static_cast<float>(i), r = r0 + (r1 - r0) * frand01();
            const float x = feet.x + r * std::cos(a), z = feet.z + r * std::sin(a);
            return glm::vec3(x, surface(x, z), z);
        };
        // Only the NPC asked for counts: a humanoid's companion animal is taken out again.
        bench_scene::Spawner spawn{m, {}};
        std::vector<NpcId>& wanted = spawn.wanted;
        if (n > 0) {
            bench_scene::buildScene(world, spawn, n, peaceful, feet, eye, sea);
            m.deliverNotices();
            return;
        }

        const MobKind grass[] = {MobKind::Sheep, MobKind::Pig, MobKind::Bunny, MobKind::Horse, MobKind::Goat};
        const MobKind ocean[] = {MobKind::Fish, MobKind::Shark, MobKind::Clownfish, MobKind::Stingray};
        NpcId herd = NO_NPC;
        for (int i = 0; i < 40; ++i) {
            NPC& n = spawn(ring(i, 6.0f, 30.0f), grass[i % 5]);
            if (i % 5 == 0) herd = n.id;
            n.herdId = herd;
        }
        for (int i = 0; i < 30; ++i) spawn(sea + glm::vec3(i % 6 - 2.5f, 0.0f, i / 6 - 2.5f), ocean[i % 4]);
        for (int i = 0; i < 180; ++i) {
            NPC& n = spawn(ring(i, 3.0f, 12.0f), i % 2 ? MobKind::Goblin : MobKind::Skeleton);
            NPCManager::chasePlayer(n, eye);
            n.hp = n.maxHp = 1.0e6f;  // the companions' blows never end the run
        }
        std::vector<NpcId> goblins;
        for (const NpcId id : wanted)
            if (const NPC* g = m.find(id); g && g->kind == MobKind::Goblin && goblins.size() < 10) goblins.push_back(id);
        for (int i = 0; i < 20; ++i) {
            const bool feuds = i < 10;  // beside its goblin
            NPC& n = spawn(feuds ? m.find(goblins[i])->pos + glm::vec3(1.5f, 0.0f, 0.0f) : ring(i, 4.0f, 25.0f),
                           MobKind::Human);
            n.state = Wander;
            n.target = n.pos;
            if (feuds) {
                NPC& g = *m.find(goblins[i]);
                n.feudTarget = g.id;
                g.feudTarget = n.id;
                n.hp = n.maxHp = 1.0e6f;
            }
        }
        // 20 working villagers: farmers and herders at work all day, one Guild Builder.
        for (int i = 0; i < 20; ++i) {
            NPC& n = spawn(ring(i, 4.0f, 25.0f), MobKind::Human);
            n.role = i == 0 ? 9 : i % 2 ? bench_scene::COLONY_FARMER_ROLE : bench_scene::HERDER_ROLE;
            std::fill(std::begin(n.schedule), std::end(n.schedule), 1);
            if (n.role == 9) {
                const glm::ivec3 c(static_cast<int>(std::floor(n.pos.x)) + 3, static_cast<int>(std::floor(n.pos.y)),
                                   static_cast<int>(std::floor(n.pos.z)));
                for (int k = 0; k < 12; ++k) n.blueprintTask.blueprint.push_back({c.x + k % 4, c.y + k / 4, c.z, B_PLANKS});
                n.blueprintTask.work = n.blueprintTask.blueprint;
                n.blueprintTask.repairing = true;
                n.blueprintTask.post = n.pos;
            }
        }
        const MobKind pets[] = {MobKind::Wolf, MobKind::Cat, MobKind::Horse};
        for (int i = 0; i < 30; ++i) {
            NPC& n = spawn(ring(i, 2.0f, 6.0f), pets[i % 3]);
            n.isCompanion = true;
            n.owner = 0;
            n.persistent = true;
            n.state = Follow;
            n.disposition = Neutral;
        }
        std::sort(wanted.begin(), wanted.end());
        m.removeIf([&](const NPC& n) { return !std::binary_search(wanted.begin(), wanted.end(), n.id); });
        m.deliverNotices();
    }

    void tick() {
        player.hp = player.maxHp;
        m.update(DT, world, eye, VIEW);
        m.deliverNotices();
        m.particles.clear();
    }
};

// Argument 1: a horde night, the spawners and the horde's waves running too.
void BM_NpcManagerTick300(benchmark::State& state) {
    g_renderDist = 8;
    Population p;
    if (state.range(0) == 1) {
        spawningStepsOn();
        p.m.beginNightHorde();
    }
    p.settle();
    for (int i = 0; i < 30; ++i) {  // onto the ground, into the fight
        p.tick();
        p.stream();
    }
    // The chunks whose blocks the tick changes go to the mesh workers; a tick
    // that meshed on this thread all the same is counted and measured apart.
    const std::thread::id self = std::this_thread::get_id();
    std::atomic<int> remeshes{0}, workerMeshes{0};
    p.world.onMeshBuilt = [&](Chunk&, bool) {
        if (std::this_thread::get_id() == self) ++remeshes;
        else ++workerMeshes;
    };
    std::vector<double> ms, quiet;
    ms.reserve(4096);
    quiet.reserve(4096);
    int remeshTicks = 0;
    for (auto _ : state) {
        const int before = remeshes.load();
        const double t0 = threadSeconds();
        p.m.update(DT, p.world, p.eye, VIEW);
        const double t = threadSeconds() - t0;
        state.SetIterationTime(t);
        ms.push_back(1e3 * t);
        if (remeshes.load() != before) ++remeshTicks;
        else quiet.push_back(1e3 * t);
        state.PauseTiming();
        p.player.hp = p.player.maxHp;
        p.m.deliverNotices();
        p.m.particles.clear();
        p.stream();
        state.ResumeTiming();
    }
    p.world.onMeshBuilt = nullptr;
    auto percentile = [](std::vector<double>& v, size_t per100) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * per100 / 100)];
    };
    state.counters["median_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["remesh_ticks"] = remeshTicks;
    state.counters["worker_meshes"] = workerMeshes.load();
    state.counters["quiet_p99_ms"] = percentile(quiet, 99);
    state.counters["npcs"] = static_cast<double>(p.m.npcs.size());
    int fighting = 0;
    for (const NPC& n : p.m.npcs) fighting += n.state == Chase || n.state == Fight;
    state.counters["fighting_at_end"] = fighting;
    int feuding = 0;
    for (const NPC& n : p.m.npcs) feuding += n.feudTarget != NO_NPC;
    state.counters["feuding_at_end"] = feuding;
    restoreNpcSteps();
}
double percentileOf(std::vector<double>& v, size_t per100) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * per100 / 100)];
}

// The tick at 100, 300 and 1000 creatures (argument 0), mixed (argument 1 = 0)
// or peaceful (1), answering "who is near" from the neighbour index or, with
// argument 2 = 1, by the whole-list walks it replaced. Ticks that re-mesh on
// this thread are left out of the quiet figures: quiet_us_per_npc is the
// quiet median over the population.
void BM_NpcTickScene(benchmark::State& state) {
    g_renderDist = 8;
    const int n = static_cast<int>(state.range(0));
    Population p(n, state.range(1) == 1);
    p.m.wholeListWalk = state.range(2) == 1;
    p.settle();
    for (int i = 0; i < 30; ++i) {
        p.tick();
        p.stream();
    }
    const std::thread::id self = std::this_thread::get_id();
    std::atomic<int> remeshes{0}, workerMeshes{0};
    p.world.onMeshBuilt = [&](Chunk&, bool) {
        if (std::this_thread::get_id() == self) ++remeshes;
        else ++workerMeshes;
    };
    std::vector<double> ms, quiet;
    ms.reserve(4096);
    quiet.reserve(4096);
    double npcsSeen = 0.0;
    for (auto _ : state) {
        const int before = remeshes.load();
        const double t0 = threadSeconds();
        p.m.update(DT, p.world, p.eye, VIEW);
        const double t = threadSeconds() - t0;
        state.SetIterationTime(t);
        ms.push_back(1e3 * t);
        if (remeshes.load() == before) quiet.push_back(1e3 * t);
        npcsSeen += static_cast<double>(p.m.npcs.size());
        state.PauseTiming();
        p.player.hp = p.player.maxHp;
        p.m.deliverNotices();
        p.m.particles.clear();
        p.stream();
        state.ResumeTiming();
    }
    p.world.onMeshBuilt = nullptr;
    const double meanNpcs = npcsSeen / static_cast<double>(std::max<size_t>(ms.size(), 1));
    state.counters["median_ms"] = percentileOf(ms, 50);
    state.counters["p99_ms"] = percentileOf(ms, 99);
    state.counters["remesh_ticks"] = static_cast<double>(ms.size() - quiet.size());
    // Meshes the workers built while this ran: the re-meshes of the chunks
    // the creatures changed (the world's first meshes were done before).
    state.counters["worker_meshes"] = workerMeshes.load();
    const double quietMedian = percentileOf(quiet, 50);
    state.counters["quiet_p99_ms"] = percentileOf(quiet, 99);
    state.counters["quiet_us_per_npc"] = meanNpcs > 0.0 ? 1e3 * quietMedian / meanNpcs : 0.0;
    state.counters["npcs"] = meanNpcs;
    restoreNpcSteps();
}
BENCHMARK(BM_NpcTickScene)
    ->ArgsProduct({{100, 300, 1000}, {0, 1}, {0, 1}})
    ->ArgNames({"npcs", "peaceful", "walk"})
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_NpcManagerTick300)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1500)->Unit(benchmark::kMillisecond);

}  // namespace
