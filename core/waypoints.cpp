#include "core/waypoints.h"

#include <algorithm>

std::vector<Waypoint> g_waypoints;
std::function<void(const std::string&, float, float, float, float, float, float)> s_addWaypointFn;
std::function<void(const std::string&)> s_removeWaypointFn;

void installWaypointFunctions() {
    s_addWaypointFn = [](const std::string& name, float x, float, float z, float r, float g, float b) {
        g_waypoints.push_back({x, z, name, r, g, b});
    };
    s_removeWaypointFn = [](const std::string& name) {
        std::erase_if(g_waypoints, [&](const Waypoint& w) { return w.name == name; });
    };
}
