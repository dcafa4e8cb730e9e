#pragma once

class PlayerHUD;
class EquipmentManager;
class PlayerInventory;

// Plugs the HUD into the running game: the character screen's keys and
// pointer copy, the bottom HUD and the screen in the 2D pass, its GL objects
// at start-up, and its hand for saves. The HUD must outlive the game.
void installPlayerHud(PlayerHUD& hud, EquipmentManager* equipment, PlayerInventory* bag);
