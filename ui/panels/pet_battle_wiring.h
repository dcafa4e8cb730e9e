#pragma once

class CreatureRenderer;

// Fills the 2D pass's slots of the pet battle screen and the companion
// picker, the press slots of both, the picker's per-frame step and the
// opening of the picker when a new game enters play.
void installPetBattleScreens(CreatureRenderer& creatures);
