#pragma once

class PlayerHUD;
class EquipmentManager;
class PlayerInventory;

// Plugs the HUD into the running game: the character screen's keys, clicks
// and pointer copy, and its hand for saves (the 2D strip draws its parts
// through g_playerHud). The HUD must outlive the game.
void installPlayerHud(PlayerHUD& hud, EquipmentManager* equipment, PlayerInventory* bag);
// The character screen's GL objects at start-up (context current), with the
// equipment whose figure and icons it shows.
void initCharacterScreenGL(PlayerHUD& hud, EquipmentManager* equipment);
