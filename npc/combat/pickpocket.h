#pragma once

// Seconds until F may pickpocket again (counted down with the ability clocks).
extern float g_pickpocketCooldown;

// The chance to lift a purse: THIEVING T against an NPC of level L.
float pickpocketChance(int thieving, int npcLevel);

struct NPC;

// What a try does once its roll is made, whichever way it was tried: a lifted
// purse pays coins, THIEVING experience and the achievement and counts as a
// theft; a caught hand makes the NPC fight. Either way trying rests 8 s.
void pickpocketOutcome(NPC& target, bool lifted, const char* liftedMemory, const char* caughtMemory);
