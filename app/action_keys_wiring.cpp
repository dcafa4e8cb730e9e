/*
 * Connects slots in g_inputHooks to the handlers behind the action keys; the construct-saved slot
 * refreshes the menu's list only while a menu exists.
 */
#include "app/action_keys_wiring.h"

#include "npc/combat/alignment_ability.h"
#include "npc/combat/pickpocket.h"
#include "input/combat/pickpocket_key.h"
#include "input/construct_keys.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "ui/frontend/menu.h"

void installActionKeys() {
    g_inputHooks.alignmentAbility = fireAlignmentAbility;
    g_inputHooks.constructKey = constructKey;
    g_inputHooks.constructSaved = [] {
        if (g_menu) g_menu->refreshConstructList();
    };
    g_inputHooks.pickpocket = pickpocketNearest;
}
