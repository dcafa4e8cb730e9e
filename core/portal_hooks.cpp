/*
 * Holds the one portal table; restGateway, gatewayAt and generatePlayerZone start empty.
 */
#include "core/portal_hooks.h"

PortalHooks g_portalHooks;
