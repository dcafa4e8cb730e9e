/*
 * Feeds the frame's passes from the game's globals: it computes the view, gathers point lights,
 * settles whether the placed camera takes over, and hands the world pass what it draws with.
 * computeFrameMatrices writes g_frameView, which the light step and the world pass read, so it has
 * to run before them in a frame. The lamp scan lives across frames, while the light list is
 * rebuilt on each call and moved into the world renderer.
 */
#include "app/render_passes.h"

#include <algorithm>

#include "app/frame_steps.h"
#include "app/frame_view.h"
#include "app/hud_pass.h"
#include "app/hud_strip.h"
#include "app/player_figures.h"
#include "app/render_resources.h"
#include "app/scene_lights.h"
#include "app/world_pass.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "items/equipment.h"
#include "render/creatures/creature_renderer.h"
#include "render/project_to_screen.h"
#include "render/world_renderer.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "world/world.h"


namespace {

LampScan s_lampScan;

// Starts from a default CarriedLight and fills in only what exists, so a missing hotbar or
// equipment leaves its flag unset and buildPointLights skips those lights.
CarriedLight carriedLight() {
    CarriedLight c;
    c.gameTime = g_gameTime;
    if (g_inventory) {
        c.hasHotbar = true;
        const HotbarSlot& s = g_inventory->slots[g_inventory->selected];
        if (!s.empty()) c.heldBlock = s.block;
    }
    if (g_equipment) {
        c.hasEquipment = true;
        c.weaponUpgrade = g_equipment->slots[SLOT_WEAPON].upgradeLevel;
        for (const ItemInstance& it : g_equipment->slots) {
            for (const Enchant& e : it.enchants) {
                if (e.type != ENCHANT_RADIANT) continue;
                // The strongest item wins and levels do not add up: worn items with Radiant 2 and
                // 3 give 3. The break means only an item's first Radiant enchant counts.
                c.radiantLevel = std::max(c.radiantLevel, e.level);
                break;
            }
        }
    }
    return c;
}

}  // namespace

void updateSceneLights(float dt) {
    if (!g_world) return;
    World* world = g_world;
    const glm::vec3 eye = g_frameView.eye;
    updateLampScan(s_lampScan, eye, dt, [world](const glm::vec3& e, std::vector<glm::vec3>& p, std::vector<glm::vec3>& c) {
        world->collectLightBlocks(e, p, c);
    });
    PointLightList list;
    buildPointLights(s_lampScan, g_lanterns, carriedLight(), eye, list);
    // Checked only now, so the lamp scan keeps its timer and position even while there is no
    // renderer to receive the list.
    if (!g_worldRenderer) return;
    g_worldRenderer->lightPositions = std::move(list.positions);
    g_worldRenderer->lightColors = std::move(list.colors);
}

PlacedCameraCalls g_placedCameraCalls;

bool placedCameraFrame(FrameContext& f) {
    const PlacedCameraCalls& k = g_placedCameraCalls;
    const bool on = k.on();
    // The camera is looked up only while the view is on; with the view off, found() is never
    // called.
    const ViewChoice c = chooseViewPath(false, on, on && k.found());
    if (c.dropPlacedCamera) {
        k.switchOff();
        updateCursorMode();
    }
    if (c.path != ViewPath::PlacedCamera) return false;
    k.render(f);
    return true;
}

void releaseRenderGL() {
    releaseNormalViewTarget();
    releaseRenderResources();
}

void computeFrameMatrices(FrameContext& f) {
    g_frameView = computeFrameView(f.width, f.height, g_camera, g_world);
    // Labels and bubbles of this frame project through the same view.
    setProjectToScreen(g_frameView.viewProj, f.width, f.height);
}

void drawWorldPassOfFrame(FrameContext& f) {
    if (!g_world || !g_worldRenderer) return;
    int worn[4];
    wornEquipment(worn, 4);
    drawWorldPass(*g_world, *g_worldRenderer, g_creatureRenderer, g_frameView, f.dt, g_camera ? g_camera->viewMode : 0,
                  worn);
}
