// The frame's quest step with 300 NPCs around the player, each giver's quest
// in the log, and one quest whose current step looks for a block in the
// 33 x 17 x 33 cells around the eye that is not there (the whole box is read
// every frame). The other quests stand at go-to steps far away.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "npc/npc_manager.h"
#include "story/quest_chains.h"
#include "story/quest_log.h"
#include "story/quest_progress.h"
#include "tests/support/world_fixture.h"
#include "world/world.h"

namespace {

void BM_QuestProgressFrame(benchmark::State& state) {
    World world{WorldThreads::None};
    for (int cx = -3; cx <= 3; ++cx)
        for (int cz = -3; cz <= 3; ++cz) addChunk(world, cx, cz);
    for (int x = -40; x < 40; ++x)
        for (int z = -40; z < 40; ++z) poke(world, x, 60, z, B_STONE);
    Camera camera;
    camera.walking = false;
    camera.position = glm::vec3(0.5f, 62.5f, 0.5f);
    NPCManager npcs;
    g_world = &world;
    g_camera = &camera;
    g_npcs = &npcs;
    g_playerQuestLog.clear();
    for (int i = 0; i < 300; ++i) {
        NPC n;
        n.kind = MobKind::Human;
        n.name = "Villager " + std::to_string(i);
        n.pos = glm::vec3(-30.0f + (i % 20) * 3.0f, 61.0f, -30.0f + (i / 20) * 4.0f);
        QuestStep s;
        s.kind = static_cast<uint8_t>(i == 0 ? QuestStepKind::Collect : QuestStepKind::GoTo);
        s.block = i == 0 ? B_GOLD_ORE : 0;
        s.target = glm::vec3(900.0f, 60.0f, 900.0f);
        n.quest.title = "Errand " + std::to_string(i);
        n.quest.steps = {s};
        const NpcId id = npcs.admit(n);
        playerQuest(*npcs.find(id)).status = static_cast<uint8_t>(QuestStatus::Active);
    }
    for (auto _ : state) {
        advancePlayerQuests(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    g_questNotifs.clear();
    g_playerQuestLog.clear();
    g_world = nullptr;
    g_camera = nullptr;
    g_npcs = nullptr;
}
BENCHMARK(BM_QuestProgressFrame)->Unit(benchmark::kMillisecond);

// The QUEST click that hands out the citadel chain: six figures and the gate
// warden placed, each on ground generated there and then (seven chunks of a
// fresh world each time), and the 55 steps written. Budget: 100 ms.
void BM_SkyCitadelQuestClick(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(WorldThreads::None);
        NPCManager npcs;
        NPC giver;
        giver.kind = MobKind::Human;
        giver.name = "Elder Ash";
        giver.pos = glm::vec3(0.5f, 80.0f, 0.5f);
        const NpcId id = npcs.admit(giver);
        g_questChainIndex = 12;
        state.ResumeTiming();
        buildNpcQuest(npcs, *world, id, nullptr);
        benchmark::DoNotOptimize(npcs.find(id)->quest.steps.size());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    g_questChainIndex = 0;
    g_playerQuestLog.clear();
}
BENCHMARK(BM_SkyCitadelQuestClick)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
