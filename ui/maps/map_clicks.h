#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/waypoints.h"
#include "ui/maps/full_map.h"

struct ClickEvent;

// The world (x, z) under a window point (pixels from the bottom-left): the
// exact inverse of fm_worldToScreen, so a marker placed by a click is drawn
// where the click landed.
glm::vec2 fm_screenToWorld(const FullMapSquare& sq, const glm::vec2& center, float zoom, float X, float Y);

// The marker colour of the waypoint that follows `count` others: red, green,
// blue, yellow, then red again.
glm::vec3 waypointColour(size_t count);

// A press while the full map is open: a left press inside the square places
// "WP<n>" there (n = the list's size after the append), a right press
// removes the nearest waypoint; presses outside the square do nothing.
void fullMapClick(const ClickEvent& ev, const glm::vec2& center, float zoom, std::vector<Waypoint>& waypoints);

// A left press on the minimap picture opens the full map (keeping its
// centre) and marks it for a rebuild; true when the press hit it.
bool minimapClick(const ClickEvent& ev);

// W, A, S and D pan the open map by 80 * zoom * dt blocks (W toward +z).
void fullMapPan(float dt);
