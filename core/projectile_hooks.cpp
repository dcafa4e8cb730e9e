/*
 * Holds the one projectile hit table; both slots start as callable no-ops.
 */
#include "core/projectile_hooks.h"

ProjectileHooks g_projectileHooks;
