/*
 * Holds the lantern list kept from one frame to the next.
 */
#include "core/lanterns.h"

std::vector<Lantern> g_lanterns;
