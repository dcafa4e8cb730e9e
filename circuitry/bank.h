#pragma once
// The bank block's trade: the gold vault (g_vaultCoins) against the active
// wallet of the currency, at the one rate g_btcPerCoin in both directions, for
// the amount g_bankAmount of the bank panel's field.

class Circuitry;

// g_bankAmount x g_btcPerCoin: what BUY GOLD costs and SELL GOLD gains.
double bankTradeValue();
// The active wallet's balance (0 without a wallet).
double bankWalletBalance(const Circuitry& c);

// BUY GOLD: pays g_bankAmount x g_btcPerCoin (plus the spending fee) from the
// active wallet and puts the gold in the vault. Refused when the vault could
// not hold it; a failed payment changes nothing. True when the gold came.
bool bankBuy(Circuitry& c);
// SELL GOLD: takes g_bankAmount from the vault and credits the wallet.
// Refused with a notice without an active wallet, and when the vault holds
// less. True when sold.
bool bankSell(Circuitry& c);
