/*
 * Keeps the shared marker list, where names need not be unique.
 */
#include "core/waypoints.h"

#include <algorithm>

std::vector<Waypoint> g_waypoints;

// The unnamed parameter is the height, accepted so callers can pass a full position.
void addWaypoint(const std::string& name, float x, float, float z, float r, float g, float b) {
    g_waypoints.push_back({x, z, name, r, g, b});
}

void removeWaypoint(const std::string& name) {
    std::erase_if(g_waypoints, [&](const Waypoint& w) { return w.name == name; });
}
