// Panels about a creature close as soon as the creature is gone.
#include "app/hud_pass.h"
#include "app/hud_pass_steps.h"
#include "app/panel_targets.h"
#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "items/player_inventory.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc_services.h"

namespace {

NpcRecord lookUp(uint32_t id) {
    if (id == 0 || !g_npcs) return NpcRecord::Gone;
    return g_hudPassSteps.npcRecord(id);
}

// Asked only of an id the manager holds alive, so the manager is there.
bool shopKeeperStillKeepsShop(uint32_t id) {
    return g_hudPassSteps.npcKeepsShop(id);
}

// Asked only of an id the manager holds, so the manager is there.
bool panelCreatureIsPlayersCompanion(uint32_t id) {
    return g_hudPassSteps.npcIsPlayersCompanion(id);
}

}  // namespace

int closePanelsWithoutTarget() {
    int closed = 0;
    bool cursor = false;
    // The NPC editor closes when its creature died, and also when it is gone.
    if (g_nbtOpen && g_nbtTarget && lookUp(g_nbtTarget) != NpcRecord::Alive) {
        g_nbtOpen = false;
        g_nbtTarget = 0;
        cursor = true;
        ++closed;
    }
    struct Pair {
        ScreenFlag& open;
        uint32_t target;
        bool cursor;
    };
    Pair pairs[4] = {{g_npcMenuOpen, g_npcMenuTarget, true},
                     {g_dialogueOpen, g_dialogueNPC, true},
                     {g_npcInspectOpen, g_npcInspectTarget, true},
                     {g_questPanelOpen, g_questPanelNPC, true}};
    for (Pair& p : pairs) {
        if (!p.open || lookUp(p.target) == NpcRecord::Alive) continue;
        p.open = false;
        cursor = cursor || p.cursor;
        ++closed;
    }
    // No order button is under the pointer of a closed dialogue: the wheel
    // goes back to the panels below it.
    if (!g_dialogueOpen) g_npcActionHover = -1;
    // The NPC shop also closes when its keeper keeps no shop any more, and
    // takes the bag's merchant view with it: no one would answer its BUY.
    if (g_npcShopOpen) {
        if (lookUp(g_npcShopTarget) != NpcRecord::Alive || !shopKeeperStillKeepsShop(g_npcShopTarget)) {
            g_npcShopOpen = false;
            if (g_playerInv && g_playerInv->merchantShopOpen) g_playerInv->shopOpen = g_playerInv->merchantShopOpen = false;
            ++closed;
        }
    }
    if (g_petBattleOpen && !g_battleUseAnimalNPCs &&
        (lookUp(g_petBattlePlayer) == NpcRecord::Gone || lookUp(g_petBattleEnemy) == NpcRecord::Gone)) {
        g_petBattleOpen = false;
        cursor = true;
        ++closed;
    }
    // The builder panel closes when its builder died or is gone.
    if (g_builderPanelOpen && lookUp(g_builderPanelNPC) != NpcRecord::Alive) {
        g_builderPanelOpen = false;
        g_builderPanelNPC = 0;
        cursor = true;
        ++closed;
    }
    // The companion panel follows its creature's id; it closes when the
    // creature is gone or no longer the player's (released, or a stray id).
    // A fainted companion keeps its sheet.
    if (g_companionPanelOpen) {
        const uint32_t id = g_companionPanelTarget;
        if (lookUp(id) == NpcRecord::Gone || !panelCreatureIsPlayersCompanion(id)) {
            g_companionPanelOpen = false;
            cursor = true;
            ++closed;
        }
    }
    if (cursor) updateCursorMode();
    return closed;
}
