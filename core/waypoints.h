#pragma once
#include <string>
#include <vector>

// A marker on the maps; it has no height.
struct Waypoint {
    float x = 0.0f, z = 0.0f;
    std::string name;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

extern std::vector<Waypoint> g_waypoints;

// Adding appends, even beside a marker of the same name (the height is
// dropped: a marker keeps x and z); removing takes away every marker of that
// name and keeps the order of the others.
void addWaypoint(const std::string& name, float x, float y, float z, float r, float g, float b);
void removeWaypoint(const std::string& name);
