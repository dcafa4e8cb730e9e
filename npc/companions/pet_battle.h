#pragma once

class NPCManager;
struct NPC;

// The two fighters of the battle: the copies in copy mode, else the two NPCs
// of the list (null when either is gone or there is no list).
struct BattleFighters {
    NPC* player = nullptr;
    NPC* foe = nullptr;
    bool ready() const { return player && foe; }
};
BattleFighters battleFighters(NPCManager* npcs);

// Resolves one turn: the player's move at moveIndex of its animal's power
// list (outside the list: TACKLE; -1: the turn went on an item), then the
// foe's answer unless the battle ended. The outcome is in the fighters,
// g_battleLog, g_battlePhase and g_battlePlayerWon. The list is that of
// g_npcs.
void applyBattleMove(int moveIndex);
void applyBattleMove(NPCManager* npcs, int moveIndex);

// The battle's frame while it is open: the copies' stun, slow, weaken and
// move animation run down (the NPC update does it for fighters in the list);
// in phase 1 the turn timer runs, and the turn resolves at its time; the
// fighter views turn.
void stepPetBattle(NPCManager* npcs, float dt);
