// Frame steps 8-15: the world advance, the player's conditions, territory,
// projectiles, stations, quests, upkeep and the periodic multiplayer sync.
#include "app/circuitry_views/install_circuitry_views.h"
#include "app/combat_wiring.h"
#include "app/exploration/fishing_clocks.h"
#include "app/frame_steps.h"
#include "app/frame_timers.h"
#include "app/survival_wiring.h"
#include "app/tourism/tourism_step.h"
#include "app/frame_step_table.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "environment/combat/spell_effects.h"
#include "items/stations/station_tick.h"
#include "net/network.h"
#include "story/quest_progress.h"
#include "ui/maps/map_wiring.h"
#include "ui/skin/skin_preview.h"
#include "render/world_renderer.h"
#include "world/world.h"

namespace {
GameTimer s_minimapTimer(0.3f);
SendStamp s_lastEquipSync(0.5, false);
SendStamp s_lastStatsSync(0.5, false);
SendStamp s_lastInvSync(5.0, false);
}  // namespace

// The intervals repeat those of the definitions above; a change to one must be made in both, or
// the pace would differ after a reset.
void resetWorldStepTimers() {
    s_minimapTimer = GameTimer(0.3f);
    s_lastEquipSync = SendStamp(0.5, false);
    s_lastStatsSync = SendStamp(0.5, false);
    s_lastInvSync = SendStamp(5.0, false);
}

// A drone's viewpoint takes precedence over the camera's eye. With neither the result is false,
// and the caller must not use out.
bool frameViewpoint(glm::vec3& out) {
    if (g_frameSteps.droneViewer(out)) return true;
    if (!g_camera) return false;
    out = g_camera->eye();
    return true;
}

void stepWorldAdvance(FrameContext& f) {
    // The world streams around whoever is looking.
    glm::vec3 viewer;
    // The viewer has no starting value and is read only after frameViewpoint returns true. Without
    // a world or a viewpoint nothing streams in this frame, while the spell effects and the skin
    // preview below still advance.
    if (g_world && frameViewpoint(viewer)) {
        g_world->update(viewer, f.dt);
        // The meshes the tick and the workers finished go to the GPU at once.
        if (g_worldRenderer) g_worldRenderer->uploadPendingChunks(*g_world);
    }
    stepSpellEffects(f.dt);
    stepSkinPreview(f.dt);
}

void stepPlayerConditions(FrameContext& f) { playerConditionsStep(f.dt); }

void stepExplorationAndTerritory(FrameContext& f) { stepExplorationAndTerritoryRules(f.dt); }

void stepProjectiles(FrameContext& f) { projectilesStep(f.dt); }

void stepStations(FrameContext& f) {
    // Stations need both the world and the player's inventory; while either is missing their step
    // gets no dt, and that time is not made up later.
    if (g_world && g_playerInv) stationsStep(*g_world, *g_playerInv, f.dt);
}

void stepTourismAndModFrames(FrameContext& f) { tourismAndModFramesStep(f.dt, Network::get().isHosting()); }

void stepQuestProgress(FrameContext& f) { advancePlayerQuests(f.dt); }

void stepUpkeepAndSync(FrameContext& f) {
    // The minimap and the upkeep run in single player too; the return further down cuts off just
    // the sending.
    if (s_minimapTimer.tick(f.dt)) g_frameSteps.refreshMinimap();
    playerUpkeep(f.dt);
    if (!Network::get().inMultiplayer()) return;
    // Three separate stamps pace the packets: equipment and stats at 0.5, the inventory at 5.0,
    // ten times as far apart. Upkeep ran before them, so the stats sent already include its effect
    // on the player.
    if (s_lastEquipSync.due(f.now)) g_frameSteps.sendEquipment();
    if (s_lastStatsSync.due(f.now)) sendStats();
    if (s_lastInvSync.due(f.now)) sendInventory();
}
