#pragma once

class NPCManager;

// Fills the 2D pass's slots of the pet battle screen and the companion
// picker, the battle screen's press slot and the picker's per-frame step.
void installPetBattleScreens(NPCManager& m);
