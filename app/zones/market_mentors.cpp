/*
 * Steps the market, then the mentors' lesson, then the egg zones, checking before each rule only
 * for the globals it needs. Without a camera the lesson is skipped, while the market and the
 * zones' drift go on.
 */
#include "app/zones/market_mentors.h"

#include <string>

#include "environment/zones/egg_zones.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/market.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "world/world.h"

void stepMentorTeaching(NPCManager& npcs, PlayerInventory& bag, const glm::vec3& eye) {
    // A reference, so the clear below empties the bag's own field and one craft is not taught
    // again next frame.
    std::string& craft = bag.lastCraftedName;
    if (craft.empty()) return;
    if (npcs.teachNearbyMentors(eye, "craft " + craft)) notifyFront("Mentor learned: " + craft, 2.0f, 0.4f, 1.0f, 0.6f);
    craft.clear();
}

void marketMentorsZonesStep(float dt) {
    MarketManager::get().step(dt);
    if (g_camera && g_npcs && g_playerInv) stepMentorTeaching(*g_npcs, *g_playerInv, g_camera->eye());
    if (!g_world) return;
    if (!g_camera) return stepEggZones(dt, nullptr);
    const glm::vec3 eye = g_camera->eye();
    stepEggZones(dt, &eye);
}

void installMarketMentorsZones() {
    // Reads g_npcs when called, so it may be installed before the NPCs exist.
    g_interactHooks.teachMentors = [](glm::vec3 eye, const std::string& action) {
        if (g_npcs) g_npcs->teachNearbyMentors(eye, action);
    };
}
