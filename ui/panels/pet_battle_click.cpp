// The battle screen's presses: moves, RUN, BAG and the bag's items while
// the player chooses; CLOSE with the write-back once the battle is over.
#include <algorithm>
#include <string>

#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "items/inventory.h"
#include "npc/companions/pet_battle.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "ui/panels/pet_battle_screen.h"

namespace {

void closeBattle() {
    g_petBattleOpen = false;
    g_battleBagOpen = false;
    updateCursorMode();
}

// The heal share of an item that acts in battle, 0 for any other.
float healShare(ItemType it) {
    switch (it) {
        case IT_HEALTH_POTION: return 0.25f;
        case IT_MANA_POTION: return 0.15f;
        case IT_CARROT:
        case IT_MUSHROOM: return 0.1f;
        default: return 0.0f;
    }
}

// A press on bag slot k: heals the player's animal and passes the turn, or
// does nothing when the slot holds nothing that acts in battle.
void useBagSlot(NPC& mine, HotbarSlot& slot) {
    if (slot.empty() || slot.item == IT_NONE || slot.block != B_AIR) return;
    const float share = healShare(slot.item);
    if (share <= 0.0f) return;
    const float amount = share * mine.maxHp;
    mine.hp = std::min(mine.maxHp, mine.hp + amount);
    // The text names the nominal amount, also when the cap cut the heal.
    const std::string whole = std::to_string(static_cast<int>(amount));
    if (slot.item == IT_HEALTH_POTION)
        g_battleLog = "Used potion! +" + whole + " HP";
    else if (slot.item == IT_MANA_POTION)
        g_battleLog = "Mana surge! Companion refreshed!";
    else
        g_battleLog = "Fed companion! +" + whole + " HP";
    if (--slot.count < 1) slot.clear();
    g_battleBagOpen = false;
    g_battlePhase = 1;
    g_battleAnimTimer = 0.0f;
    g_battleChosenMove = -1;
}

// The outcome goes back to the companion that fought (the id kept when the
// battle opened), never to another of its kind; a fighter that is gone
// gets nothing.
void writeBack(const NPC& fought) {
    if (g_battleUseAnimalNPCs) {
        NPC* c = g_npcs && g_battleCompanionId ? g_npcs->find(g_battleCompanionId) : nullptr;
        if (!c || !c->isCompanion || c->owner != 0) return;
        c->companionXp = fought.companionXp;
        c->companionLevel = fought.companionLevel;
        c->powers = fought.powers;
        c->hp = std::max(fought.hp, 1.0f);
        c->maxHp = fought.maxHp;
        c->dead = false;
    } else {
        NPC* c = g_npcs ? g_npcs->find(g_petBattlePlayer) : nullptr;
        if (!c) return;
        c->dead = false;
        c->hp = std::max(c->hp, 1.0f);
    }
}

}  // namespace

void handlePetBattleClick(float mx, float my, int w, int h) {
    const BattleFighters f = battleFighters(g_npcs);
    NPC* mine = f.player;
    if (!mine) return;
    const PetBattleLayout l = petBattleLayout(w, h, static_cast<int>(mine->powers.size()));
    if (g_battlePhase == 0) {
        const int u = petBattleButtonAt(l, mx, my);
        if (u >= 0 && u < l.powers) {
            g_battleChosenMove = u;
            g_battlePhase = 1;
            g_battleAnimTimer = 0.0f;
            g_battleBagOpen = false;
            g_battleLog = "Attacking...";
        } else if (u == l.runButton()) {
            closeBattle();
        } else if (u == l.bagButton()) {
            g_battleBagOpen = !g_battleBagOpen;
        } else if (g_battleBagOpen) {
            Inventory* hotbar = battleBagHotbar();
            const int k = petBattleBagSlotAt(l, mx, my);
            if (hotbar && k >= 0) useBagSlot(*mine, hotbar->slots[k]);
        }
        return;
    }
    if (g_battlePhase == 2 && l.closeButton().contains(mx, my)) {
        writeBack(*mine);
        closeBattle();
    }
}
