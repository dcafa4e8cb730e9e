#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/waypoints.h"
#include "kit/overlay.h"
#include "ui/maps/minimap_biome.h"
#include "ui/readouts/world_boss_rows.h"

class World;

// The always-on minimap in the top-right corner: an 80 x 80 picture of the
// surface around the player (one texel per column, +z up), the biome above
// it and, below it, the player's block, the weather, season, day and any
// festival; world bosses and waypoints in the covered square are marked.

// The biome label as the last refresh left it (empty before the first).
extern MinimapBiome mm_cachedBiome;
// The picture's rectangle as last drawn (window pixels from the bottom-left),
// for the click that opens the full map.
extern float g_mmX, g_mmY, g_mmW, g_mmH;

// Fills an 80 x 80 RGBA picture of the surface around playerPos: row k holds
// world z = floor(pz) + 39 - k, column j world x = floor(px) - 40 + j, each
// shaded by its height; the player is a white plus at row and column 40.
void mm_fillPixels(World& world, const glm::vec3& playerPos, unsigned char* pixels);

// The refresh (every 0.3 s): picture into mm_pixels and mm_tex, and the
// biome label for the world's seed and biome size. Nothing without a world.
void mm_update(World* world, const glm::vec3& playerPos);

// What the read-out lines below the picture show.
struct MinimapReadouts {
    int weather = 0;  // the weather's target type
    std::string weatherDescription;
    int season = 0;
    int day = 0;  // day of the year, 0-based
    int festival = -1;
    float time = 0.0f;  // process clock, seconds (the festival's pulse)
};
// The weather, the calendar and the clock as they stand.
MinimapReadouts minimapReadoutsNow();

// The panel's backdrop for a W x H window, in the top-right corner: the
// picture, its frame and every read-out line lie inside it.
PmBtn mm_panelBox(int W, int H);

// Panel, frame, biome label and read-out lines for a W x H window; stores the
// picture's rectangle in g_mmX.. g_mmH.
void mm_buildPanel(int W, int H, const glm::vec3& playerPos, const std::string& biomeLabel,
                   const MinimapReadouts& r, std::vector<float>& rects, std::vector<float>& glyphs);
// A marker with the kind's name for every live world boss inside the picture.
void mm_buildBossMarkers(int W, int H, const glm::vec3& playerPos, const std::vector<WorldBossRow>& rows,
                         const NpcList& npcs, float time, std::vector<float>& rects, std::vector<float>& glyphs);
// A dot in its colour for every waypoint inside the picture (edges included).
void mm_buildWaypointMarkers(int W, int H, const glm::vec3& playerPos, const std::vector<Waypoint>& waypoints,
                             std::vector<float>& rects);

// Draws the whole minimap for one frame. The world is not used.
void mm_draw(int width, int height, const glm::vec3& playerPos, World* world);
