#pragma once

// Gold coins in the player's bank vault (kept in the player file). Arcade
// cabinets take one per game; the bank panel buys and sells them.
extern int g_vaultCoins;
