/*
 * Connects the map code to the game's globals: clicks arrive through g_interactHooks, and the two
 * picture refreshes pass on the current world.
 */
#include "ui/maps/map_wiring.h"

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

void refreshMinimapPicture() {
    // The picture follows the camera, as the read-outs under it do.
    if (g_camera) mm_update(g_world, g_camera->position);
}

void rebuildFullMapPicture() { fm_rebuild(g_world); }

void installMapViews() {
    // Reads the globals at each click, so the current centre and zoom apply.
    g_interactHooks.mapClick = [](const ClickEvent& ev) { fullMapClick(ev, g_mapCenter, g_mapZoom, g_waypoints); };
    g_interactHooks.minimapClick = minimapClick;
}
