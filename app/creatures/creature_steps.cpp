// The frame's creature steps, wired to the running game's objects.
#include "app/creatures/creature_steps.h"

#include <GLFW/glfw3.h>

#include "app/creatures/caravan_step.h"
#include "app/creatures/creatures_pass.h"
#include "app/creatures/creatures_pass_rules.h"
#include "app/creatures/npc_step.h"
#include "app/creatures/spawn_drain.h"
#include "npc/spawn/world_events.h"
#include "app/creatures/world_reactions_wiring.h"
#include "app/frame_view.h"
#include "app/game_objects.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "npc/combat/combat_state.h"
#include "npc/bosses/world_bosses.h"
#include "npc/npc_snapshots.h"
#include "net/packets.h"
#include "net/player_packets.h"

namespace {
bool joined() { return Network::get().isJoined(); }

// The running game's creatures, world and camera, as installCreatureSteps
// was given them; none before it.
struct NpcStepObjects {
    NPCManager* npcs = nullptr;
    World* world = nullptr;
    Camera* cam = nullptr;
};
NpcStepObjects s_npcStepObjects;
}  // namespace

void npcFrameStep(float dt) {
    const NpcStepObjects& o = s_npcStepObjects;
    if (!o.npcs) return;
    runFrameNpcStep(*o.npcs, *o.world, g_player, o.cam->eye(), o.cam->front, dt, joined());
}

void drainSpawnStep(float) {
    if (g_npcs && g_world) drainSpawnQueues(*g_npcs, *g_world, joined());
}

void hordeAndEventsStep(float dt) {
    if (!g_npcs || !g_world || !g_camera) return;
    stepHordeTransitions(*g_npcs, g_world->sky.timeOfDay);
    // A joined client's creatures come from the host.
    if (g_camera->walking && g_gameMode == "survival" && !joined())
        stepTimedEvents(*g_npcs, *g_world, g_camera->position, g_world->sky.timeOfDay, dt);
}

void bestiaryStep() {
    if (!g_npcs || !g_camera) return;
    if (!joined()) markSightings(g_npcs->npcs, g_camera->eye());
}

void sendHostNpcSnapshots() {
    if (!g_npcs) return;
    // An empty list goes out too, as a packet of no records: the others
    // hear that the host reports none, and let their copies go.
    if (g_npcs->npcs.empty()) {
        const Bytes none = encodeNpcSnapshotsPkt({});
        sendUnreliableToOtherPlayers(none.data(), none.size());
        return;
    }
    sendNpcSnapshots(g_npcs->npcs, [](const uint8_t* d, size_t n) { return sendUnreliableToOtherPlayers(d, n); });
}

void worldBossesStep(float dt) {
    if (!g_npcs || !g_world || !g_camera) return;
    if (joined()) return;
    BossContext c{*g_npcs, *g_world, g_camera->position, g_player, g_playerInv};
    stepWorldBosses(c, dt);
}

void drawCreaturesOfFrame(FrameContext& f) {
    if (g_creatureRenderer) drawCreaturesPass(*g_creatureRenderer, g_naviRenderer, g_frameView, f.dt, glfwGetTime());
}

void installCreatureSteps(GameObjects& game) {
    NPCManager* npcs = &game.npcs;
    World* world = &game.world;
    Camera* cam = &game.camera;
    installWorldReactions(game.npcs);
    // Fire and frost bolts hurt a Treant only once its boss record says the bark is off.
    g_combatHooks.treantBarkStripped = [npcs](size_t index) { return barkStrippedAt(*npcs, index); };

    s_npcStepObjects = {npcs, world, cam};
    readCaravanClockScale();
}
