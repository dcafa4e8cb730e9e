/*
 * Gives each block kind one flat colour for both maps. The list of block and colour pairs is
 * expanded at compile time into an array indexed by block id, and mm_blockColor reads that array
 * once per texel. The colours are unshaded: fm_texelColour and mm_fillPixels each multiply them by
 * their own height factor, so an edit here shows on both maps.
 */
#include "ui/maps/map_colors.h"

#include <array>

namespace {

struct MapRgb {
    unsigned char r, g, b;
};

// One row of the source list; block becomes the index in TABLE, so it must be below TABLE_SIZE.
struct Entry {
    BlockType block;
    MapRgb rgb;
};

// The grey for built-in kinds without a row below and for ids past the table's end.
constexpr MapRgb OTHER{90, 90, 95};
// The next three are shared by several kinds; changing one recolours every row that names it.
constexpr MapRgb LOG{95, 65, 40};
constexpr MapRgb LEAF{55, 130, 45};
constexpr MapRgb CONIFER{50, 110, 55};

// Rows are placed by block id, so their order is free, though a second row for the same block
// would override the first. The air row matters too: the minimap shows it where the surface scan
// finds no block.
constexpr Entry COLOURS[] = {
    {B_AIR, {20, 20, 25}},
    {B_STONE, {128, 128, 135}},
    {B_DIRT, {134, 96, 67}},
    {B_GRASS, {72, 148, 54}},
    {B_WATER, {38, 100, 200}},
    {B_SAND, {230, 215, 140}},
    {B_WOOD, LOG}, {B_SPRUCE_LOG, LOG}, {B_FIR_WOOD, LOG}, {B_BIRCH_LOG, LOG}, {B_CHERRY_LOG, LOG},
    {B_DARK_OAK_LOG, LOG}, {B_MAPLE_LOG, LOG}, {B_PALM_LOG, LOG}, {B_REDWOOD_LOG, LOG}, {B_WILLOW_LOG, LOG},
    {B_MAGIC_LOG, LOG}, {B_DEAD_LOG, LOG},
    {B_LEAVES, LEAF}, {B_BIRCH_LEAVES, LEAF}, {B_CHERRY_LEAVES, LEAF}, {B_OAK_LEAVES, LEAF}, {B_JUNGLE_LEAVES, LEAF},
    {B_RED_SAND, {210, 130, 70}},
    {B_SANDSTONE, {200, 185, 110}},
    {B_SNOW, {235, 245, 255}},
    {B_TUNDRA_GRASS, {155, 195, 160}},
    {B_SPRUCE_LEAVES, CONIFER}, {B_FIR_LEAVES, CONIFER},
    {B_TUNDRA_ROCK, {140, 140, 148}},
    {B_TROPICAL_SAND, {245, 230, 160}},
    {B_RED_SANDSTONE, {195, 100, 55}},
    {B_MARBLE_RED, {185, 90, 70}},
    {B_MARBLE_WHITE, {230, 225, 220}},
    {B_ALABASTER, {215, 205, 190}},
    {B_OCEAN_MUD, {45, 80, 160}},
    {B_COAL_ORE, {55, 55, 58}},
    {B_IRON_ORE, {168, 140, 120}},
    {B_GOLD_ORE, {220, 185, 60}},
    {B_DIAMOND_ORE, {85, 210, 230}},
    {B_OBSIDIAN, {25, 20, 35}},
    {B_MAPLE_LEAVES, {200, 110, 40}},
    {B_PALM_LEAVES, {70, 160, 50}},
    {B_MAGIC_LEAVES, {120, 60, 160}},
    {B_DEAD_LEAVES, {100, 80, 50}},
    {B_GRAVEL, {148, 140, 130}},
    {B_COBBLESTONE, {110, 110, 115}},
    {B_STONE_BRICKS, {120, 118, 125}},
    {B_CANYON_ROCK, {160, 120, 90}},
    {B_MOUNTAIN_ROCK, {145, 138, 130}},
    {B_MOUNTAIN_SNOW, {240, 248, 255}},
    {B_VOLCANIC_ROCK, {80, 70, 70}},
    {B_LAVA_ROCK, {100, 60, 50}},
    {B_LAVA, {240, 100, 20}},
    {B_ICE, {180, 220, 245}},
    {B_TERRACOTTA, {185, 110, 75}},
    {B_SWAMP_MUD, {85, 90, 60}},
    {B_SWAMP_WATER, {38, 85, 140}},
    {B_SKYLAND_GRASS, {100, 200, 130}},
    {B_JUNGLE_GRASS, {50, 160, 50}},
    {B_TROPICAL_GRASS, {80, 170, 60}},
    {B_CHEST, {180, 140, 60}},
    {B_COMPUTER_BLOCK, {60, 180, 220}},
    {B_GATEWAY_BLOCK, {160, 80, 220}},
    {B_BANK, {210, 195, 100}},
    {B_GRAND_EXCHANGE, {200, 160, 80}},
    {B_STRONTIUM_ALUMINATE, {255, 230, 120}},
    {B_ORACLE_TERMINAL, {40, 80, 180}},
    {B_SERVER_RACK, {60, 60, 70}},
    {B_SCRIPT_TERMINAL, {30, 110, 50}},
    {B_TELEVISION, {15, 15, 20}},
    {B_EXHIBIT_DIORAMA, {80, 60, 110}},
    {B_ARCADE_CABINET, {200, 20, 100}},
    {B_GAME_CARTRIDGE, {255, 200, 0}},
    {B_VACUUM_TUBE, {180, 120, 30}},
    {B_MECHANICAL_RELAY, {100, 80, 140}},
    {B_WIRELESS_TRANSMITTER, {60, 200, 160}},
    {B_WIRELESS_RECEIVER, {40, 140, 220}},
    {B_MECHANICAL_RELAY_ON, {200, 130, 255}},
    {B_DISPLAY_CASE, {200, 200, 230}},
    {B_SATELLITE_UPLINK, {180, 210, 255}},
    {B_FOUNDATION, {180, 180, 180}},
    {B_TRADE_POST, {200, 160, 60}},
    {B_CANNON, {50, 50, 60}},
    {B_CATAPULT, {110, 80, 40}},
    {B_ARROW_SLIT, {80, 80, 90}},
    {B_FLOOD_TRIGGER_PLATE, {50, 130, 200}},
    {B_MIRROR_BLOCK, {200, 225, 240}},
    {B_BEAM_EMITTER, {255, 80, 20}},
    {B_BEAM_TARGET, {20, 200, 80}},
};

// Indexed by kind: the maps colour 6400 or 262144 columns per refresh.
constexpr int TABLE_SIZE = BUILTIN_BLOCK_COUNT;
// Fills everything with OTHER first, since the value-initialised array would leave unlisted kinds
// black, then overwrites the listed ones.
constexpr std::array<MapRgb, TABLE_SIZE> buildTable() {
    std::array<MapRgb, TABLE_SIZE> t{};
    for (MapRgb& c : t) c = OTHER;
    for (const Entry& e : COLOURS) t[e.block] = e.rgb;
    return t;
}
// Being constexpr, it costs nothing at run time, and a row whose id lies outside the table stops
// the build.
constexpr std::array<MapRgb, TABLE_SIZE> TABLE = buildTable();

}  // namespace

// The bound check comes before the lookup, so an id equal to TABLE_SIZE already takes OTHER.
// B_STONE gives 128, 128, 135 at any column.
void mm_blockColor(BlockType block, int, int, unsigned char& r, unsigned char& g, unsigned char& b) {
    const MapRgb c = block < TABLE_SIZE ? TABLE[block] : OTHER;
    r = c.r;
    g = c.g;
    b = c.b;
}
