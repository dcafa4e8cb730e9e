// Frame steps 1-7: abilities, pointer and map, the player's body, vehicles,
// portals and the network, death.
#include "app/frame_steps.h"
#include "app/frame_timers.h"
#include "core/frame_hooks.h"
#include "net/network.h"

namespace {
SendStamp s_lastMoveSend(0.05, true);
}

void resetPlayerStepTimers() {
    s_lastMoveSend = SendStamp(0.05, true);
    g_mapRebuildTimer = 0.0f;
}

void stepAbilityTimers(FrameContext& f) { callHook(g_frameHooks.abilityTimers, f.dt); }

void stepJoystickAndMap(FrameContext& f) {
    callHook(g_frameHooks.joystickCursor, f.dt);
    if (!g_mapOpen) return;
    callHook(g_frameHooks.fullMapPan, f.dt);
    g_mapRebuildTimer += f.dt;
    if (g_mapDirty || g_mapRebuildTimer >= 0.15f) {
        g_mapRebuildTimer = 0.0f;
        callHook(g_frameHooks.rebuildFullMap);
    }
}

void stepPlayer(FrameContext& f) { callHook(g_frameHooks.playerStep, f.dt); }

void stepRiding(FrameContext& f) { callHook(g_frameHooks.ridingStep, f.dt); }

void stepCartsAndBlobs(FrameContext& f) { callHook(g_frameHooks.cartsAndBlobs, f.dt); }

void stepPortalsAndNetwork(FrameContext& f) {
    callHook(g_frameHooks.portals, f.dt);
    callHook(g_frameHooks.networkPoll);
    if (Network::get().inMultiplayer() && s_lastMoveSend.due(f.now)) callHook(g_frameHooks.sendOwnPosition);
}

void stepDeath(FrameContext& f) { callHook(g_frameHooks.deathAndRespawn, f.dt); }
