#pragma once
#include <cstdint>

// The moves of a hostile NPC's fight (the NPC's combatMove; 0 none).
enum CombatMove : uint8_t {
    MoveNone = 0, Strike, Lunge, Strafe, HopBack, Swipe, Charge, Pounce, Spin, Retreat, Howl, Jab,
};
constexpr int COMBAT_MOVE_COUNT = 12;

// Seconds a move holds before the next choice.
float moveRecoveryOf(uint8_t move);
// Whether the move can land a blow.
bool moveCanHit(uint8_t move);
