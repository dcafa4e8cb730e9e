#pragma once

class CreatureRenderer;

// Fills the 2D pass's slot of the pet battle screen, the press slots of it
// and of the companion picker and the picker's per-frame step.
void installPetBattleScreens(CreatureRenderer& creatures);
