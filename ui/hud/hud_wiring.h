#pragma once

class PlayerHUD;
class EquipmentManager;
class PlayerInventory;

// Plugs the HUD into the running game: the character screen's keys and
// pointer copy, the bottom HUD and the screen in the 2D pass, and its hand
// for saves. The HUD must outlive the game.
void installPlayerHud(PlayerHUD& hud, EquipmentManager* equipment, PlayerInventory* bag);
// The character screen's GL objects at start-up (context current), with the
// equipment whose figure and icons it shows.
void initCharacterScreenGL(PlayerHUD& hud, EquipmentManager* equipment);
