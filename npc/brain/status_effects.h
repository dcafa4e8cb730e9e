#pragma once

class World;
struct NPC;

// The timed status effects of one update: countdowns, tumbling, burning,
// suspended gravity, speed recovery, calm and mood expiry, catching fire in
// a Fire cell and the end of a tint flash.
void advanceStatusEffects(NPC& npc, float dt, World& world);
