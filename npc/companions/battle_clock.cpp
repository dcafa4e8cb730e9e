// The battle's frame: the turn's timer, the move animations, the copies'
// statuses and the turning fighter views.
#include <algorithm>

#include "npc/companions/pet_battle.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc.h"

namespace {

void runDown(float& t, float dt) {
    if (t > 0.0f) t = std::max(0.0f, t - dt);
}

}  // namespace

void stepPetBattle(NPCManager* npcs, float dt) {
    const BattleFighters f = battleFighters(npcs);
    if (g_battleUseAnimalNPCs) {
        // The copies are outside the NPC update, which runs these down for
        // the NPCs of the list; without this one stun would last the whole
        // battle. Burns tick once a foe turn and a dodge waits for its hit.
        // The move animations run down with them, so a move shown at the end
        // of a turn plays out while the player chooses the next.
        for (NPC* n : {f.player, f.foe}) {
            runDown(n->stagger, dt);
            runDown(n->battleSlow, dt);
            runDown(n->battleWeak, dt);
            runDown(n->statusTimerB, dt);
        }
    }
    if (g_battlePhase == 1) {
        g_battleAnimTimer += dt;
        if (!g_battleUseAnimalNPCs)
            for (NPC* n : {f.player, f.foe})
                if (n) runDown(n->statusTimerB, dt);
        if (g_battleAnimTimer >= BATTLE_TURN_SECONDS) {
            applyBattleMove(npcs, g_battleChosenMove);
            if (g_battlePhase == 1) g_battlePhase = 0;
            g_battleAnimTimer = 0.0f;
        }
    }
    g_battleOrbitAngle += 0.9f * dt;
}
