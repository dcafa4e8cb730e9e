/*
 * Holds the one shared state per vehicle, none ridden at start.
 */
#include "input/vehicles.h"

SurfboardState g_surf;
RowboatState g_rowboat;
MinecartState g_cart;
BalloonState g_balloon;
MountState g_mount;
