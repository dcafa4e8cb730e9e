#pragma once

// Seconds until F may pickpocket again (counted down with the ability clocks).
extern float g_pickpocketCooldown;

// The chance to lift a purse: THIEVING T against an NPC of level L.
float pickpocketChance(int thieving, int npcLevel);

// F: tries to pickpocket the nearest living NPC closer than 2.5.
void pickpocketNearest();
