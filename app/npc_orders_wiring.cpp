#include "app/npc_orders_wiring.h"

#include "core/game_globals.h"
#include "npc/jobs/house_order.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_panel_hooks.h"
#include "world/world.h"

void installNpcOrders() {
    // The orders act in the local player's name: what that player may not
    // change, the villager leaves alone too.
    g_npcOrderHooks.buildJob = [](uint32_t id, const std::string& giver) {
        if (!g_world || !g_npcs) return;
        if (NPC* n = g_npcs->find(id)) orderHouse(*g_world, *n, giver);
    };
}
