#include "ui/maps/map_wiring.h"

#include "core/frame_hooks.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "ui/maps/full_map.h"
#include "ui/maps/full_map_picture.h"
#include "ui/maps/map_clicks.h"
#include "ui/maps/minimap.h"
#include "world/world.h"

void installMapViews() {
    // The picture follows the camera, as the read-outs under it do.
    g_frameHooks.refreshMinimap = [] {
        if (g_camera) mm_update(g_world, g_camera->position);
    };
    g_frameHooks.fullMapPan = fullMapPan;
    g_frameHooks.rebuildFullMap = [] { fm_rebuild(g_world); };
    g_interactHooks.mapClick = [](const ClickEvent& ev) { fullMapClick(ev, g_mapCenter, g_mapZoom, g_waypoints); };
    g_interactHooks.minimapClick = minimapClick;
}
