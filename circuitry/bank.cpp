/*
 * Trades the amount in g_bankAmount between the gold vault and the active wallet: a purchase pays
 * first and adds the gold only once paid, a sale checks wallet and vault before it touches either.
 */
#include "circuitry/bank.h"

#include <cstdint>
#include <limits>
#include <string>

#include "circuitry/circuitry.h"
#include "core/font_fold.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "input/panel_state.h"
#include "items/vault_coins.h"

double bankTradeValue() { return static_cast<double>(g_bankAmount) * g_btcPerCoin; }

double bankWalletBalance(const Circuitry& c) {
    if (c.activeAddress.empty()) return 0.0;
    // find rather than operator[], which would insert an entry and cannot be used on a const
    // wallet map.
    const auto it = c.balances.find(c.activeAddress);
    return it == c.balances.end() ? 0.0 : it->second;
}

bool bankBuy(Circuitry& c) {
    // Summed in 64 bits, because the 32-bit sum could itself overflow: 2147483600 + 100 is
    // refused.
    if (static_cast<int64_t>(g_vaultCoins) + g_bankAmount > std::numeric_limits<int32_t>::max()) {
        notifyFront(foldForFont8x8("The vault cannot hold that much gold"), 3.0f, 1.0f, 0.5f, 0.3f);
        return false;
    }
    // The payment's own message is not shown: the wallet line tells.
    if (!c.btcTrySpend(bankTradeValue(), "buy gold").empty()) return false;
    g_vaultCoins += g_bankAmount;
    return true;
}

bool bankSell(Circuitry& c) {
    // Without a wallet the gold would leave the vault for nothing.
    if (c.activeAddress.empty()) {
        notifyFront(foldForFont8x8("No active wallet. Use: wallet new"), 3.0f, 1.0f, 0.5f, 0.3f);
        return false;
    }
    if (g_vaultCoins < g_bankAmount) return false;
    g_vaultCoins -= g_bankAmount;
    c.balances[c.activeAddress] += bankTradeValue();
    return true;
}
