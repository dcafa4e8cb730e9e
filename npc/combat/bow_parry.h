#pragma once

// The held-button fighting of the frame: drawing and loosing the bow with
// the right button, the parry window of a right press, and the countdown of
// the combat timers (siege and arrow-slit reloads, the combo, the parry).

// One frame of the bow: draws while the right button is held, shoots an
// arrow (hotbar first, then bag) on release once the cooldown allows.
void updateBow(float dt);
// One frame of the combat timers and the parry window.
void updateParryAndCombatTimers(float dt);
// Both, as the frame's player-conditions step runs them.
void bowAndParryStep(float dt);
