#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/waypoints.h"

// The full-screen map: a square 512 x 512 picture of the surface, one texel
// every g_mapZoom blocks around g_mapCenter, with the player, the waypoints
// (names and distances), a scale bar, the title, the key help and the
// waypoint count. The picture itself (fm_pixels, fm_tex) is rebuilt by the
// frame while the map is open, in the layout fm_texelWorld gives.

// The picture's square in a W x H window: 0.82 of the shorter side, centred.
struct FullMapSquare {
    float side = 0.0f, left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};
FullMapSquare fm_square(int W, int H);

// The world column that texel column c, row r (0-511, row 0 at the top)
// shows: x = cx + (int)((c - 256) * zoom), z = cz + (int)((255 - r) * zoom),
// with (cx, cz) the centre rounded to whole blocks.
glm::ivec2 fm_texelWorld(int c, int r, const glm::vec2& center, float zoom);

// Where world (x, z) lies in the window (pixels from the bottom-left).
glm::vec2 fm_worldToScreen(const FullMapSquare& sq, const glm::vec2& center, float zoom, float x, float z);

// The scale bar's length in blocks: 100 up to zoom 4, 500 up to 10, then 1000.
float fm_scaleBarBlocks(float zoom);

// A waypoint's name and its distance as the map shows them beside its
// marker. The name is no wider than FULL_MAP_WAYPOINT_NAME_WIDTH (24 glyphs)
// and cut with "..." where it is longer; the distance (scale 1, up to 11
// glyphs) stands under it, on a box sized to its text. Both stand right of
// the marker, or left of it where the square's right edge leaves more room
// on that side or no room for the distance; the name is cut to the room on
// its side. Near the square's top or bottom edge the pair moves along the
// marker to stay inside the square. An empty name when neither side has
// room for a glyph.
constexpr float FULL_MAP_WAYPOINT_NAME_WIDTH = 24 * 8 * 1.1f;
struct FullMapWaypointLabel {
    std::string text;        // the name as shown
    float x = 0.0f;          // where the name starts
    float distanceX = 0.0f;  // where the distance starts
    // The pair's line: the name's box from y - 6 to y + 4, its text from
    // y - 5; the distance's box from y - 16 to y - 6, its text from y - 15.
    // The marker's own height, unless that would take a box out of the square.
    float y = 0.0f;
};
FullMapWaypointLabel fm_waypointLabel(const FullMapSquare& sq, glm::vec2 marker, const std::string& name,
                                      const std::string& distance);

// Backdrop, frame and the square's ground, drawn before the picture.
void fm_buildBackdrop(int W, int H, std::vector<float>& rects);
// Everything over the picture: the player's cross, the waypoints in the
// square, the scale bar, the title, the help line and the waypoint count.
void fm_buildOverlay(int W, int H, const glm::vec3& playerPos, const glm::vec2& center, float zoom,
                     const std::vector<Waypoint>& waypoints, std::vector<float>& rects, std::vector<float>& glyphs);

// Draws the map for one frame from g_mapCenter, g_mapZoom and g_waypoints.
void fm_draw(int W, int H, const glm::vec3& playerPos);
