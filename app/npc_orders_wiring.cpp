#include "app/npc_orders_wiring.h"

#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/held_on_creature.h"
#include "npc/jobs/farm_order.h"
#include "npc/jobs/house_order.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_editor.h"
#include "ui/panels/npc_guild_reply.h"
#include "ui/panels/npc_panel_hooks.h"
#include "world/world.h"

void installNpcOrders() {
    // The orders act in the local player's name: what that player may not
    // change, the villager leaves alone too.
    g_npcOrderHooks.buildJob = [](uint32_t id, const std::string& giver) {
        if (!g_world || !g_npcs) return;
        if (NPC* n = g_npcs->find(id)) orderHouse(*g_world, *n, giver);
    };
    g_npcOrderHooks.layCropRows = [](uint32_t id, int harvested) {
        if (!g_world || !g_npcs) return;
        const NPC* n = g_npcs->find(id);
        if (!n) return;
        const NPC at = *n;  // the edits may run hooks that move the list
        layFarmRows(*g_world, at, g_localUsername);
        giveFarmYield(harvested);
    };
    g_npcOrderHooks.guildReply = [](uint32_t id, const std::string&) { joinGuildAfterReply(id); };
    g_combatHooks.pressOnCreature = [](NPC& npc, size_t) {
        useHeldOnCreature(npc, g_camera ? g_camera->eye() : npc.pos, openNpcEditor);
    };
}
