/*
 * Defines the one shared coin count, which starts at zero.
 */
#include "items/vault_coins.h"

int g_vaultCoins = 0;
