#pragma once

class PlayerHUD;
class EquipmentManager;
class PlayerInventory;

// Plugs the HUD into the running game: the character screen's keys, clicks
// and pointer copy, its GL objects at start-up, and its hand for saves (the
// 2D strip draws its parts through g_playerHud). The HUD must outlive the game.
void installPlayerHud(PlayerHUD& hud, EquipmentManager* equipment, PlayerInventory* bag);
