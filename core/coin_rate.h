#pragma once
#include <vector>

// The virtual coin's rate beside g_coinsPerBtc (core/game_globals.h), moved
// every 20 s by the frame's coin-price step and read by the bank screens.
extern double g_btcPerCoin;              // 1 / g_coinsPerBtc (0.001 at start)
extern std::vector<double> g_vcHistory;  // past rates, oldest first, at most 40
