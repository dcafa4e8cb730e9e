// Frame steps 1-7: abilities, pointer and map, the player's body, vehicles,
// portals and the network, death.
#include "app/frame_steps.h"
#include "app/frame_timers.h"
#include "app/network_wiring.h"
#include "app/player_step.h"
#include "app/survival_wiring.h"
#include "app/teleport_wiring.h"
#include "app/frame_step_table.h"
#include "npc/combat/ability_timers.h"
#include "input/joystick_pointer.h"
#include "input/riding/install_riding.h"
#include "net/network.h"
#include "ui/maps/map_clicks.h"
#include "ui/maps/map_wiring.h"

namespace {
SendStamp s_lastMoveSend(0.05, true);
}

// Gives the timers their starting values again; the SendStamp arguments repeat those of the
// definition above and must change with them.
void resetPlayerStepTimers() {
    s_lastMoveSend = SendStamp(0.05, true);
    g_mapRebuildTimer = 0.0f;
}

void stepAbilityTimers(FrameContext& f) { g_frameSteps.abilityTimers(f.dt); }

void stepJoystickAndMap(FrameContext& f) {
    joystickCursor(f.dt);
    // The joystick pointer moves with the map closed too. The rebuild timer below stands still
    // until the map is open.
    if (!g_mapOpen) return;
    fullMapPan(f.dt);
    g_mapRebuildTimer += f.dt;
    // A dirty map is rebuilt at once, an unchanged one every 0.15 s: with a dt of 0.016 that is
    // the tenth frame, at 0.16.
    if (g_mapDirty || g_mapRebuildTimer >= 0.15f) {
        g_mapRebuildTimer = 0.0f;
        g_frameSteps.rebuildFullMap();
    }
}

void stepPlayer(FrameContext& f) { g_frameSteps.playerStep(f.dt); }

void stepRiding(FrameContext& f) { rideStep(f.dt); }

void stepCartsAndBlobs(FrameContext& f) { cartsAndBlobsStep(f.dt); }

void stepPortalsAndNetwork(FrameContext& f) {
    portalStep(f.dt);
    pollNetwork();
    // Polling comes first, so this test sees the session as the poll left it. Outside multiplayer
    // the stamp is not asked.
    if (Network::get().inMultiplayer() && s_lastMoveSend.due(f.now))
        g_frameSteps.sendOwnPosition();
}

void stepDeath(FrameContext& f) { deathStep(f.dt); }
