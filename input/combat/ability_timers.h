#pragma once

// The alignment abilities' clocks: the G key arms them, the frame counts them down.
extern float g_alignAbilityCooldown;  // seconds until G may fire again
extern float g_fortifyTimer;          // Fortify Aura left (the alignment ability)
extern float g_chaosSurgeTimer;       // Chaos Surge left
extern float g_chaosSurgeTickAccum;   // seconds since the last surge strike

// One surge strike: a random hostile creature within 20 of the eye takes 8..27.
void chaosSurgeStrike();

// The frame step: the cooldown, Fortify Aura (into the player's damage
// reduction), Chaos Surge with its strike every 0.4 s, then chat ageing.
void stepAbilityClocks(float dt);
