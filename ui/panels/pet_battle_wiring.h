#pragma once

// Fills the press slots of the pet battle screen and of the companion picker.
void installPetBattleScreens();
