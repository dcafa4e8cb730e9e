/*
 * Defines the shared device table, whose no-op defaults can be called without an emptiness test.
 */
#include "core/station_hooks.h"

StationDeviceHooks g_stationDeviceHooks;
