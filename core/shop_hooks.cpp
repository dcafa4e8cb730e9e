/*
 * Defines the shared shop chest table: setPrice starts as a no-op, syncInventory empty, so calling
 * the latter before it is filled throws.
 */
#include "core/shop_hooks.h"

ShopChestHooks g_shopChestHooks;
