#pragma once
#include <glm/glm.hpp>

struct Camera;
struct NPC;

// The alignment abilities' clocks: the G key arms them, the frame counts them down.
extern float g_alignAbilityCooldown;  // seconds until G may fire again
extern float g_fortifyTimer;          // Fortify Aura left (the alignment ability)
extern float g_chaosSurgeTimer;       // Chaos Surge left
extern float g_chaosSurgeTickAccum;   // seconds since the last surge strike

// One surge strike: a random hostile creature within 20 of the eye takes 8..27.
void chaosSurgeStrike();

// An ability's victim at 0 health or below: held at 0, its death rule runs
// and the kill is credited like a blade's.
void settleAbilityVictim(NPC& victim);
// The eye: the feet raised by body height - 0.2 while walking.
glm::vec3 abilityEye(const Camera& cam);

// The frame step: the G cooldown, Fortify Aura (into the player's damage
// reduction), Chaos Surge with its strike every 0.4 s, then chat ageing.
void stepAbilityClocks(float dt);
