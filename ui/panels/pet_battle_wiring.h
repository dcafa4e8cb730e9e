#pragma once

class CreatureRenderer;

// Fills the 2D pass's slot of the pet battle screen, the press slots of it
// and of the companion picker, the picker's per-frame step and the
// opening of the picker when a new game enters play.
void installPetBattleScreens(CreatureRenderer& creatures);
