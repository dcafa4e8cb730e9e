/*
 * Routes a press on a creature to the held item's use, passing the NPC editor's opener along as a
 * callback.
 */
#include "app/npc_orders_wiring.h"

#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/held_on_creature.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_editor.h"

void installNpcOrders() {
    g_combatHooks.pressOnCreature = [](NPC& npc, size_t) {
        // Without a camera, the creature's own position stands in for the eye point.
        useHeldOnCreature(npc, g_camera ? g_camera->eye() : npc.pos, openNpcEditor);
    };
}
