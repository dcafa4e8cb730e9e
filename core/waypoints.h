#pragma once
#include <functional>
#include <string>
#include <vector>

// A marker on the maps; it has no height.
struct Waypoint {
    float x = 0.0f, z = 0.0f;
    std::string name;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

extern std::vector<Waypoint> g_waypoints;

// How code outside the shell (the mods above all) adds and removes markers
// without knowing the list. Empty until installWaypointFunctions().
extern std::function<void(const std::string& name, float x, float y, float z, float r, float g, float b)>
    s_addWaypointFn;
extern std::function<void(const std::string& name)> s_removeWaypointFn;

// Adding appends, even beside a marker of the same name; removing takes away
// every marker of that name and keeps the order of the others.
void installWaypointFunctions();
