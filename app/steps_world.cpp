// Frame steps 8-15: the world advance, the player's conditions, territory,
// projectiles, stations, quests, upkeep and the periodic multiplayer sync.
#include "app/frame_steps.h"
#include "app/frame_timers.h"
#include "core/frame_hooks.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "net/network.h"
#include "render/world_renderer.h"
#include "world/world.h"

namespace {
GameTimer s_minimapTimer(0.3f);
SendStamp s_lastEquipSync(0.5, false);
SendStamp s_lastStatsSync(0.5, false);
SendStamp s_lastInvSync(5.0, false);
}  // namespace

void resetWorldStepTimers() {
    s_minimapTimer = GameTimer(0.3f);
    s_lastEquipSync = SendStamp(0.5, false);
    s_lastStatsSync = SendStamp(0.5, false);
    s_lastInvSync = SendStamp(5.0, false);
}

bool frameViewpoint(glm::vec3& out) {
    if (g_frameHooks.droneViewer && g_frameHooks.droneViewer(out)) return true;
    if (!g_camera) return false;
    out = g_camera->eye();
    return true;
}

void stepWorldAdvance(FrameContext& f) {
    // The world streams around whoever is looking.
    glm::vec3 viewer;
    if (g_world && frameViewpoint(viewer)) {
        g_world->update(viewer, f.dt);
        // The meshes the tick and the workers finished go to the GPU at once.
        if (g_worldRenderer) g_worldRenderer->uploadPendingChunks(*g_world);
    }
    callHook(g_frameHooks.spellEffects, f.dt);
}

void stepPlayerConditions(FrameContext& f) { callHook(g_frameHooks.playerConditions, f.dt); }

void stepExplorationAndTerritory(FrameContext& f) { callHook(g_frameHooks.explorationAndTerritory, f.dt); }

void stepProjectiles(FrameContext& f) { callHook(g_frameHooks.projectiles, f.dt); }

void stepStations(FrameContext& f) { callHook(g_frameHooks.stations, f.dt); }

void stepTourismAndModFrames(FrameContext& f) { callHook(g_frameHooks.tourismAndModFrames, f.dt); }

void stepQuestProgress(FrameContext& f) { callHook(g_frameHooks.questProgress, f.dt); }

void stepUpkeepAndSync(FrameContext& f) {
    if (s_minimapTimer.tick(f.dt)) callHook(g_frameHooks.refreshMinimap);
    callHook(g_frameHooks.playerUpkeep, f.dt);
    if (!Network::get().inMultiplayer()) return;
    if (s_lastEquipSync.due(f.now)) callHook(g_frameHooks.sendEquipment);
    if (s_lastStatsSync.due(f.now)) callHook(g_frameHooks.sendStats);
    if (s_lastInvSync.due(f.now)) callHook(g_frameHooks.sendInventory);
}
