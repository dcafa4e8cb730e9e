#include "npc/companions/make_companion.h"

#include "npc/companions/pet_power.h"
#include "npc/npc.h"

void makePlayerCompanion(NPC& npc) {
    npc.isCompanion = true;
    npc.owner = 0;
    npc.state = Follow;
    npc.bond = 100.0f;
    if (npc.powers.empty()) npc.powers.push_back(PP_TACKLE);
    // Only persistent NPCs are saved: without it a new companion would be
    // gone at the next load.
    npc.persistent = true;
}
