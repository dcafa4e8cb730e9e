#pragma once

// What a creature's blow leaves for the player's frame, all on the main thread.

// Knockback from a creature's hit, added to the body's carried speed once by
// the player step, which then clears it.
extern float g_npcHitPushX, g_npcHitPushZ;

// The parry window: while g_parryActive is set the next creature blow on the
// player is parried; the blow clears it, sets g_parryJustTriggered and starts
// g_parryCooldown (seconds).
extern bool g_parryActive;
extern float g_parryTimer;  // seconds left of the open window
extern bool g_parryJustTriggered;
extern float g_parryCooldown;
