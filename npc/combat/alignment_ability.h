#pragma once

// G: the ability the player's alignment unlocks at +/-90 on an axis (HOLY
// SMITE, SHADOW STRIKE, FORTIFY, CHAOS SURGE, tested in that order), under a
// shared 30 s cooldown.
void fireAlignmentAbility();
