#pragma once

// Fills the slots through which the game reaches the guild registry, the
// market, reputation and notoriety: the hotbar's coin tooltip, a murdered
// Human's notoriety, the player's guild for placing, devices and the
// territory rules, Trade Posts' guild lookup, and the reputation file at
// every save and at shutdown.
void installEconomy();
