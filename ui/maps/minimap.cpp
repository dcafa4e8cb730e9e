/*
 * Builds and draws the corner minimap. mm_update refreshes the picture, its texture and the biome
 * label; mm_draw lays out the panel, then draws the picture and the markers from what the last
 * refresh left. Markers and coordinates use the position given to mm_draw, so they can move while
 * the picture stands still. The panel and both marker builders share one geometry of 80 pixels for
 * 80 blocks, so their offsets must change together.
 */
#include "ui/maps/minimap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "npc/npc_manager.h"
#include "ui/maps/map_colors.h"
#include "ui/maps/map_pictures.h"
#include "kit/overlay.h"
#include "world/surface_strip.h"
#include "world/world.h"
#include "kit/text_layout.h"

MinimapBiome mm_cachedBiome;
// Zero until mm_buildPanel first runs; minimapClick takes a zero width as not drawn yet.
float g_mmX = 0.0f, g_mmY = 0.0f, g_mmW = 0.0f, g_mmH = 0.0f;

namespace {

MinimapBiomeNoise s_biomeNoise;

// A block coordinate of a position, kept inside the int range (a broken
// position must not overflow the column arithmetic).
int blockOf(float v) {
    // NaN and infinities become 0. The clamp below leaves room for adding or subtracting 40, and
    // floor rather than truncation puts -0.5 in block -1.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v), -1.0e9f, 1.0e9f));
}

constexpr float PANEL_TEXT_SCALE = 1.2f;

struct WeatherIcon {
    const char* icon;
    float r, g, b;
};
// Indexed by the weather's target type, so the order is fixed; index 7 and above fall to
// UNKNOWN_WEATHER.
constexpr WeatherIcon WEATHER_ICONS[] = {
    {">", 1.0f, 0.95f, 0.55f}, {"o", 0.7f, 0.75f, 0.8f},  {"~", 0.4f, 0.65f, 1.0f},  {"!", 0.6f, 0.5f, 0.9f},
    {"*", 0.85f, 0.92f, 1.0f}, {"**", 0.6f, 0.82f, 1.0f}, {"%", 1.0f, 0.72f, 0.25f},
};
constexpr WeatherIcon UNKNOWN_WEATHER{">", 1.0f, 1.0f, 1.0f};

struct SeasonLook {
    const char* name;
    float r, g, b;
};
// Indexed by season, 0 to 3. All four names have six letters, which the fixed x in mm_buildPanel
// relies on.
constexpr SeasonLook SEASONS[4] = {
    {"Spring", 0.55f, 0.95f, 0.55f},
    {"Summer", 1.0f, 0.9f, 0.35f},
    {"Autumn", 1.0f, 0.6f, 0.2f},
    {"Winter", 0.8f, 0.9f, 1.0f},
};

}  // namespace

// Needs room for 80 * 80 * 4 = 25,600 bytes. Unlike the full map it has no noise fallback: a
// column without a surface block gets the colour of air.
void mm_fillPixels(World& world, const glm::vec3& playerPos, unsigned char* pixels) {
    const int cx = blockOf(playerPos.x), cz = blockOf(playerPos.z);
    // Picture row k shows z = cz + 39 - k, texel j shows x = cx - 40 + j. The
    // surfaces are gathered a chunk's sixteen z at a time (one scan over the
    // chunk's contiguous rows), then shaded in picture order.
    const int zLow = cz - 40, zHigh = cz + 39;
    // Left uninitialised: the strips below cover zLow to zHigh without a gap, so every cell is
    // written before it is shaded.
    BlockType blocks[MM_SIZE][MM_SIZE];
    int heights[MM_SIZE][MM_SIZE];
    for (int j = 0; j < MM_SIZE; ++j) {
        const int x = cx - 40 + j;
        for (int chunkZ = floorDiv16(zLow); chunkZ <= floorDiv16(zHigh); ++chunkZ) {
            const int z0 = chunkZ * CHUNK_W;
            // One bit per z of the chunk that lies in the picture. With cz = 0 the range is -40 to
            // 39: chunk -3 starts at -48 and sets bits 8 to 15, chunk 2 starts at 32 and sets bits
            // 0 to 7.
            uint16_t wanted = 0;
            for (int lz = 0; lz < CHUNK_W; ++lz)
                if (z0 + lz >= zLow && z0 + lz <= zHigh) wanted |= static_cast<uint16_t>(1u << lz);
            BlockType stripBlocks[CHUNK_W];
            int stripHeights[CHUNK_W];
            getSurfaceStrip(world, x, chunkZ, wanted, stripBlocks, stripHeights);
            for (int lz = 0; lz < CHUNK_W; ++lz) {
                // Rows that were not requested have no place in the picture, and their k would
                // fall outside the arrays.
                if (!(wanted >> lz & 1u)) continue;
                const int k = zHigh - (z0 + lz);
                blocks[k][j] = stripBlocks[lz];
                heights[k][j] = stripHeights[lz];
            }
        }
    }
    for (int k = 0; k < MM_SIZE; ++k) {
        const int z = cz + 39 - k;
        for (int j = 0; j < MM_SIZE; ++j) {
            const int x = cx - 40 + j;
            const int h = heights[k][j];
            unsigned char r, g, bl;
            mm_blockColor(blocks[k][j], x, z, r, g, bl);
            // Height 0 gives 0.7 and height 255 gives 1, so a bright channel still fits its byte.
            // Stone's 128 at height 85 becomes 128 * 0.8, cut to 102.
            const float s = 0.7f + static_cast<float>(h) / 850.0f;
            unsigned char* px = pixels + (k * MM_SIZE + j) * 4;
            px[0] = static_cast<unsigned char>(static_cast<int>(r * s));
            px[1] = static_cast<unsigned char>(static_cast<int>(g * s));
            px[2] = static_cast<unsigned char>(static_cast<int>(bl * s));
            px[3] = 255;
        }
    }
    // The player: a plus of nine white texels.
    for (int i = 38; i <= 42; ++i) {
        // The two arms of five share the texel at row 40, column 40. Setting all four bytes also
        // keeps alpha opaque.
        std::memset(pixels + (40 * MM_SIZE + i) * 4, 255, 4);
        std::memset(pixels + (i * MM_SIZE + 40) * 4, 255, 4);
    }
}

// Without a world the previous picture and label stay. While mm_tex is 0 the upload does nothing,
// but the pixels and the label are still refreshed.
void mm_update(World* world, const glm::vec3& playerPos) {
    if (!world) return;
    mm_fillPixels(*world, playerPos, mm_pixels);
    uploadMapPicture(mm_tex, MM_SIZE, mm_pixels);
    mm_cachedBiome = s_biomeNoise.sample(world->config.seed, world->config.biomeSize, blockOf(playerPos.x),
                                         blockOf(playerPos.z));
}

MinimapReadouts minimapReadoutsNow() {
    MinimapReadouts r;
    const WeatherSystem* w = WeatherSystem::get();
    r.weather = w->targetType;
    r.weatherDescription = w->getWeatherDescription();
    const SeasonSystem* s = SeasonSystem::get();
    r.season = s->season;
    r.day = s->day;
    r.festival = s->festival;
    r.time = static_cast<float>(glfwGetTime());
    return r;
}

// For an 800 x 600 window: x 706 to 798, y 424 to 600.
PmBtn mm_panelBox(int W, int H) { return {static_cast<float>(W) - 94, static_cast<float>(H) - 176, 92, 176}; }

void mm_buildPanel(int W, int H, const glm::vec3& playerPos, const std::string& biomeLabel,
                   const MinimapReadouts& r, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const float L = w - 88.0f, B = h - 102.0f;
    // Stored for mm_draw, which places the texture here, and for minimapClick.
    g_mmX = L;
    g_mmY = B;
    g_mmW = g_mmH = static_cast<float>(MM_SIZE);

    // Up to the window's top edge: 6 pixels more lay past it, never seen.
    const PmBtn panel = mm_panelBox(W, H);
    pm_pushRect(rects, panel.x, panel.y, panel.w, panel.h, 0.0f, 0.0f, 0.0f, 0.55f);
    // Two pixels larger than the picture on each side; mm_draw covers the middle with the texture
    // afterwards, leaving a border.
    pm_pushRect(rects, w - 90, h - 104, 84, 84, 0.7f, 0.7f, 0.8f, 0.9f);

    // Centred on the picture's column: 9.6 pixels a byte at this scale; a
    // line wider than the panel (far coordinates, a long biome name) is
    // drawn smaller so it ends inside it, never past the window's edge.
    auto centred = [&](const char* text, float y, float red, float green, float blue) {
        // At most 86 pixels around the picture's middle, w - 48, which leaves 3 pixels of the
        // panel on either side.
        const float scale = scaleToFit(std::strlen(text), 86.0f, PANEL_TEXT_SCALE);
        pm_pushText(glyphs, text, L + (80.0f - textWidth(text, scale)) / 2.0f, y, scale, red, green, blue, 1.0f);
    };
    char text[128];
    // Cuts a label longer than 127 bytes.
    std::snprintf(text, sizeof text, "%s", biomeLabel.c_str());
    centred(text, h - 20, 0.85f, 0.95f, 1.0f);

    std::snprintf(text, sizeof text, "%d, %d, %d", blockOf(playerPos.x), blockOf(playerPos.y), blockOf(playerPos.z));
    centred(text, h - 116, 0.75f, 0.85f, 0.75f);

    const WeatherIcon& icon =
        r.weather >= 0 && r.weather < static_cast<int>(std::size(WEATHER_ICONS)) ? WEATHER_ICONS[r.weather]
                                                                                  : UNKNOWN_WEATHER;
    std::snprintf(text, sizeof text, "%s %s", icon.icon, r.weatherDescription.c_str());
    centred(text, h - 130, icon.r, icon.g, icon.b);

    // A season or day from the host's packets may lie outside its range.
    const SeasonLook& season = SEASONS[std::clamp(r.season, 0, 3)];
    // The centred position worked out for six letters: 6 * 9.6 = 57.6 wide, so (80 - 57.6) / 2 =
    // 11.2 right of L.
    pm_pushText(glyphs, season.name, w - 76.8f, h - 144, PANEL_TEXT_SCALE, season.r, season.g, season.b, 1.0f);

    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 359
    // and shows as Day 360, while 400 becomes 40 and shows as Day 41.
    const int day = ((r.day % 360) + 360) % 360;
    std::snprintf(text, sizeof text, "Day %d", day + 1);
    centred(text, h - 158, 0.75f, 0.75f, 0.8f);

    // The default of -1, like any index outside the four definitions, draws no line.
    if (r.festival >= 0 && r.festival < 4) {
        const FestivalInfo& f = FESTIVAL_DEFS[r.festival];
        // Brightness swings between 0.4 and 1 about every 2.5 seconds.
        const float k = 0.7f + 0.3f * std::sin(2.5f * r.time);
        centred(f.name, h - 172, f.r * k, f.g * k, f.b * k);
    }
}

void mm_buildBossMarkers(int W, int H, const glm::vec3& playerPos, const std::vector<WorldBossRow>& rows,
                         const NpcList& npcs, float time, std::vector<float>& rects, std::vector<float>& glyphs) {
    const float L = static_cast<float>(W) - 88.0f, B = static_cast<float>(H) - 102.0f;
    for (const WorldBossRow& row : rows) {
        const NPC* n = liveBossNpc(row, npcs);
        if (!n) continue;
        // One pixel per block from the picture's middle: in an 800 pixel wide window, a boss 10
        // blocks toward +x lands at 712 + 40 + 10 = 762.
        const float mx = L + 40.0f + (n->pos.x - playerPos.x);
        const float my = B + 40.0f + (n->pos.z - playerPos.z);
        // Negated as a whole so that a NaN position is skipped too. Only the marker's centre is
        // tested; its square and name may reach past the picture.
        if (!(mx >= L && mx <= L + 80.0f && my >= B && my <= B + 80.0f)) continue;
        pm_pushRect(rects, mx - 4, my - 4, 8, 8, 1.0f, 0.1f * (0.6f + 0.4f * std::sin(4.0f * time)), 0.1f, 0.9f);
        pm_pushRect(rects, mx - 2, my - 2, 4, 4, 1.0f, 0.9f, 0.9f, 1.0f);
        // The kind is checked before it indexes DESC; an invalid one keeps its marker but gets an
        // empty name.
        const char* name = validMobKind(row.kind) ? NPCManager::DESC[row.kind].name : "";
        pm_pushText(glyphs, name, mx - textWidth(name, 0.75f) / 2, my + 6.0f, 0.75f, 1.0f, 0.4f, 0.1f, 0.9f);
    }
}

void mm_buildWaypointMarkers(int W, int H, const glm::vec3& playerPos, const std::vector<Waypoint>& waypoints,
                             std::vector<float>& rects) {
    const float L = static_cast<float>(W) - 88.0f, B = static_cast<float>(H) - 102.0f;
    for (const Waypoint& wp : waypoints) {
        const float wx = L + 40.0f + (wp.x - playerPos.x);
        const float wy = B + 40.0f + (wp.z - playerPos.z);
        // Same test as for the bosses, NaN included.
        if (!(wx >= L && wx <= L + 80.0f && wy >= B && wy <= B + 80.0f)) continue;
        pm_pushRect(rects, wx - 2, wy - 2, 4, 4, wp.r, wp.g, wp.b, 1.0f);
    }
}

void mm_draw(int width, int height, const glm::vec3& playerPos, World*) {
    std::vector<float> rects, glyphs;
    const MinimapReadouts r = minimapReadoutsNow();
    // Must come before drawMapPicture, which reads the rectangle stored here.
    mm_buildPanel(width, height, playerPos, mm_biomeLabel(mm_cachedBiome), r, rects, glyphs);
    pm_flush(rects, glyphs, width, height);

    // Drawn between the flushes, so it covers the panel and the markers land on top of it.
    drawMapPicture(mm_tex, g_mmX, g_mmY, g_mmX + g_mmW, g_mmY + g_mmH, width, height);

    if (g_npcs) {
        rects.clear();
        glyphs.clear();
        mm_buildBossMarkers(width, height, playerPos, readWorldBosses(), g_npcs->npcs, r.time, rects, glyphs);
        // A name is pushed only along with its squares, so empty rects means there are no glyphs
        // either.
        if (!rects.empty()) pm_flush(rects, glyphs, width, height);
    }
    rects.clear();
    // The waypoint flush passes glyphs as well; without this, boss names could be drawn a second
    // time.
    glyphs.clear();
    mm_buildWaypointMarkers(width, height, playerPos, g_waypoints, rects);
    if (!rects.empty()) pm_flush(rects, glyphs, width, height);
}
