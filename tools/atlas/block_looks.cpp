/*
 * Holds the table that tells the atlas painter how each built-in block kind looks: a pattern, up
 * to three colours and a small number for the top, side and bottom face. Small constexpr helpers
 * build single faces, join them into blocks and cover families such as logs, ores and eggs.
 * makeLooks first gives every kind a grey stone look, then overwrites entries by name, some of
 * them copied from entries set earlier. The result is stored once in LOOKS and is constant from
 * then on; blockLook is the way in from outside and answers an out-of-range kind with an empty
 * look.
 */
#include "atlas/block_looks.h"

#include <array>

#include "world/block_type.h"

namespace {

// Builds one face by filling FaceLook in member order. Colours are written 0xRRGGBB, as red wool
// 0xb82a2a and blue wool 0x2a48b0 show. Values left out become 0, so F(Pat::Wool, 0xb82a2a) yields
// {Wool, 0xb82a2a, 0, 0, 0}. The small number comes last, so a face that needs it must also pass a
// third colour, if just 0.
constexpr FaceLook F(Pat p, uint32_t a, uint32_t b = 0, uint32_t c = 0, uint8_t k = 0) { return {p, a, b, c, k}; }
// Uses the same face for top, side and bottom.
constexpr BlockLook all(FaceLook f) { return {f, f, f}; }
// Takes the cap face first and the side second, then stores them as top, side, bottom. Swapping
// the two arguments still compiles, since both are FaceLook, but turns the block's skin inside
// out.
constexpr BlockLook ts(FaceLook topBottom, FaceLook side) { return {topBottom, side, topBottom}; }
// The argument order matches the face numbers paintFace takes: 0 top, 1 side, 2 bottom.
constexpr BlockLook tsb(FaceLook top, FaceLook side, FaceLook bottom) { return {top, side, bottom}; }

// Families that share a shape and differ in colour.
constexpr BlockLook stone(uint32_t a, uint32_t b) { return all(F(Pat::Noise, a, b)); }
// The bark colour is used twice: as the main colour of the side and as the third colour of the
// ring pattern on the cut ends, so both change together. For B_WOOD the ends become Rings with
// 0xb08a58, 0x8e6c42, 0x6b4e2e and the side becomes Bark with 0x6b4e2e, 0x4e3820.
constexpr BlockLook log(uint32_t bark, uint32_t furrow, uint32_t wood, uint32_t ring) {
    return ts(F(Pat::Rings, wood, ring, bark), F(Pat::Bark, bark, furrow));
}
// Leaves the third colour at 0. Foliage that carries fruit or blossom in another colour, such as
// B_APPLE_LEAVES, therefore calls F directly and passes all three.
constexpr BlockLook leaves(uint32_t a, uint32_t b) { return all(F(Pat::Leaves, a, b)); }
constexpr BlockLook planks(uint32_t a, uint32_t seam) { return all(F(Pat::Planks, a, seam)); }
// The host rock is fixed at 0x7d7d7d, the main colour of B_STONE, so ores match the stone around
// them. Changing one without the other makes ore blocks stand out. Flecked blocks on another
// ground, such as B_STONY_DIRT, use Pat::Ore directly with their own base colour.
constexpr BlockLook ore(uint32_t fleck, uint32_t glint) { return all(F(Pat::Ore, 0x7d7d7d, fleck, glint)); }
// The side joins the green with the earth colour, and the bottom is noise in that same earth
// colour, which keeps the faces matched at their edges. The second bottom colour is fixed at
// 0x5a3e24 for every grass, so B_GRASS has the main colour of B_DIRT underneath but darker specks
// than its 0x6b4a2c.
constexpr BlockLook grassy(uint32_t green, uint32_t blade, uint32_t tip, uint32_t earth) {
    return tsb(F(Pat::GrassTop, green, blade, tip), F(Pat::GrassSide, green, earth), F(Pat::Noise, earth, 0x5a3e24));
}
// kind travels in the small number and picks the shape within the plant pattern. The calls below
// pass 0 for flowers, 1 for grass and fern, and 2 for bushes.
constexpr BlockLook plant(uint32_t stem, uint32_t head, uint8_t kind) { return all(F(Pat::Plant, stem, head, 0, kind)); }
constexpr BlockLook marble(uint32_t a, uint32_t vein) { return all(F(Pat::Marble, a, vein)); }
// The ends reuse the decor pattern with the band colour given as both border and motif, so a
// pillar needs just two colours.
constexpr BlockLook pillar(uint32_t a, uint32_t band) {
    return ts(F(Pat::Decor, a, band, band), F(Pat::Pillar, a, band));
}
constexpr BlockLook decor(uint32_t a, uint32_t border, uint32_t motif) { return all(F(Pat::Decor, a, border, motif)); }
constexpr BlockLook wool(uint32_t a) { return all(F(Pat::Wool, a)); }
constexpr BlockLook metal(uint32_t a, uint32_t rivet) { return all(F(Pat::Metal, a, rivet)); }
constexpr BlockLook metalBricks(uint32_t a, uint32_t seam) { return all(F(Pat::MetalBricks, a, seam)); }
constexpr BlockLook crystal(uint32_t a, uint32_t b, uint32_t c) { return all(F(Pat::Crystal, a, b, c)); }
// The third colour is fixed, so eggs differ from one another in shell and spots alone.
constexpr BlockLook egg(uint32_t shell, uint32_t spots) { return all(F(Pat::Egg, shell, spots, 0xb89a5a)); }
// Screen and marks appear on the side face, which stands for all four sides of the block. The top
// and bottom are plain casing metal with a fixed dark second colour.
constexpr BlockLook device(uint32_t casing, uint32_t screen, uint32_t marks) {
    return ts(F(Pat::Metal, casing, 0x2a2a2a), F(Pat::Device, casing, screen, marks));
}
// radius travels in the small number; the calls below pass values from 4 to 6.
constexpr BlockLook blob(uint32_t a, uint32_t hi, uint32_t outline, uint8_t radius) {
    return all(F(Pat::Blob, a, hi, outline, radius));
}
// Top and bottom get the same track face, including its bend, while the edge face has no bend to
// show. The second colour is fixed at 0x7a5232; a rail that needs another one has to spell out its
// three faces, as B_POWERED_RAIL_ON does.
constexpr BlockLook rail(uint32_t iron, uint8_t bend) {
    return tsb(F(Pat::Rail, iron, 0x7a5232, 0, bend), F(Pat::RailEdge, iron, 0x7a5232), F(Pat::Rail, iron, 0x7a5232, 0, bend));
}
// Only the side carries the growth height; the top face is the same pattern with height 0. The
// soil colour 0x4a3020 is the third colour of both and the main colour of the bottom, so it has to
// be changed in all three places. B_WHEAT_S3, for example, gets height 0 on top and 4 on the side.
constexpr BlockLook crop(uint32_t stalk, uint32_t head, uint8_t height) {
    return tsb(F(Pat::Crop, stalk, head, 0x4a3020, 0), F(Pat::Crop, stalk, head, 0x4a3020, height), F(Pat::Noise, 0x4a3020, 0x3a2418));
}

// Builds the table by value, indexed by block kind. Entries are written by index, so their order
// matters in just two cases: a copy such as L[B_OBSIDIAN_SPIKE] = L[B_OBSIDIAN] must come after
// its source, or it picks up the grey default, and a second assignment to one kind replaces the
// first. The index is unchecked, so every name used here must be below BUILTIN_BLOCK_COUNT.
std::array<BlockLook, BUILTIN_BLOCK_COUNT> makeLooks() {
    std::array<BlockLook, BUILTIN_BLOCK_COUNT> L{};
    // Anything not described below is a plain grey stone: the painter never leaves a tile empty.
    for (BlockLook& l : L) l = stone(0x808080, 0x6a6a6a);
    // The loop above has just given air a stone look too, so it has to be set back to empty here.
    L[B_AIR] = all(F(Pat::Empty, 0));

    // ---- ground ----
    L[B_STONE] = stone(0x7d7d7d, 0x676767);
    // 0x86603e is the shared earth colour: the grass entry, stony dirt and stony grass repeat it
    // so that neighbouring blocks blend. Change them together.
    L[B_DIRT] = all(F(Pat::Noise, 0x86603e, 0x6b4a2c));
    L[B_GRASS] = grassy(0x5fa83a, 0x4a8c2c, 0x7cc450, 0x86603e);
    L[B_WATER] = all(F(Pat::Fluid, 0x2f64c8, 0x3d78dc));
    L[B_SAND] = all(F(Pat::Sand, 0xdccf9a, 0xc4b682));
    L[B_RED_SAND] = all(F(Pat::Sand, 0xbf6a32, 0xa65a28));
    // Natural sandstone keeps a sandy top and bottom and shows layers on its side, with each face
    // a little darker than the one above it: 0xd8c890, 0xd2c088, 0xd0be86.
    L[B_SANDSTONE] = tsb(F(Pat::Sand, 0xd8c890, 0xc8b67e), F(Pat::Slab, 0xd2c088, 0xc2ae78), F(Pat::Sand, 0xd0be86, 0xbcaa72));
    L[B_SNOW] = all(F(Pat::Noise, 0xf2f6fa, 0xdde6ee));
    L[B_TUNDRA_GRASS] = grassy(0x8aa872, 0x748f5e, 0xa2bf88, 0x7a6248);
    L[B_TUNDRA_ROCK] = stone(0x8c8f94, 0x72767c);
    L[B_TROPICAL_SAND] = all(F(Pat::Sand, 0xf0e2b0, 0xdccc96));
    L[B_RED_SANDSTONE] = tsb(F(Pat::Sand, 0xb86430, 0xa05628), F(Pat::Slab, 0xb05e2c, 0x9a5226), F(Pat::Sand, 0xa85a2a, 0x924e24));
    L[B_OCEAN_MUD] = all(F(Pat::Noise, 0x4e4a3c, 0x3c392e));
    L[B_GRAVEL] = all(F(Pat::Cobble, 0x8a8580, 0x66625e));
    L[B_CANYON_ROCK] = all(F(Pat::Slab, 0xb0643a, 0x9a5434));
    L[B_MOUNTAIN_ROCK] = stone(0x6e6c6a, 0x585654);
    // stone() returns a whole block, so .side picks out one of its three equal faces for the
    // bottom. Its colours are those of B_MOUNTAIN_ROCK, and the snowy side uses the same 0x6e6c6a
    // as its second colour, so the block sits on bare rock without a visible change of tone.
    L[B_MOUNTAIN_SNOW] = tsb(F(Pat::Noise, 0xf0f4f8, 0xdce4ec), F(Pat::SnowSide, 0xf0f4f8, 0x6e6c6a), stone(0x6e6c6a, 0x585654).side);
    L[B_VOLCANIC_ROCK] = stone(0x3a3634, 0x2a2624);
    // Borrows the ore pattern for glowing cracks. ore() would force the grey 0x7d7d7d base, so the
    // dark base is passed to F directly.
    L[B_LAVA_ROCK] = all(F(Pat::Ore, 0x3c3230, 0xc84a14, 0xffa040));
    L[B_LAVA] = all(F(Pat::Lava, 0xe2560e, 0xffb41e, 0x9a2a08));
    L[B_ICE] = all(F(Pat::Crystal, 0xa8d4f4, 0xc8e6fc, 0x88bce8));
    L[B_RIVER_STONES] = all(F(Pat::Cobble, 0x8f9ba0, 0x5e6a70));
    L[B_TERRACOTTA] = all(F(Pat::Noise, 0xa65e42, 0x945236));
    L[B_SWAMP_MUD] = all(F(Pat::Noise, 0x4a4630, 0x38341f));
    L[B_SWAMP_WATER] = all(F(Pat::Fluid, 0x3e5a32, 0x4c6c3c));
    L[B_SKYLAND_STONE] = stone(0xb4b8cc, 0x9ca0b6);
    L[B_SKYLAND_GRASS] = grassy(0x74d8a8, 0x5cbc8e, 0x96ecc2, 0x9a9cb4);
    L[B_JUNGLE_GRASS] = grassy(0x3c9a28, 0x2e7e1e, 0x58b83c, 0x6a4a2e);
    L[B_TROPICAL_GRASS] = grassy(0x6cc23c, 0x56a42e, 0x8ad858, 0x8a6a42);
    L[B_STONY_DIRT] = all(F(Pat::Ore, 0x86603e, 0x8a8a8a, 0xa8a8a8));
    // The top scatters pebbles over the green of B_GRASS and the bottom is the same face as
    // B_STONY_DIRT. The side is the plain grass side, without pebbles.
    L[B_STONY_GRASS] = tsb(F(Pat::Ore, 0x5fa83a, 0x8a8a8a, 0xa8a8a8), F(Pat::GrassSide, 0x5fa83a, 0x86603e),
                           F(Pat::Ore, 0x86603e, 0x8a8a8a, 0xa8a8a8));
    L[B_SHELLY_SAND] = all(F(Pat::Ore, 0xdccf9a, 0xf4ece0, 0xe8b8a0));
    L[B_SHELLY_TROPICAL_SAND] = all(F(Pat::Ore, 0xf0e2b0, 0xfff6ea, 0xf0c0b0));
    // The plank pattern in two earth tones serves as the tilled top, its seams standing in for
    // furrows.
    L[B_FARM_LAND] = tsb(F(Pat::Planks, 0x5a3e26, 0x3e2a18), F(Pat::Noise, 0x6b4a2c, 0x5a3e24), F(Pat::Noise, 0x6b4a2c, 0x5a3e24));
    L[B_ABYSSAL_STONE] = stone(0x2a2e3e, 0x1e2230);
    L[B_OBSIDIAN] = all(F(Pat::Crystal, 0x1c1426, 0x2e2240, 0x46346a));
    // A copy taken at this moment: later edits to L[B_OBSIDIAN] in this function would not reach
    // the spike.
    L[B_OBSIDIAN_SPIKE] = L[B_OBSIDIAN];

    // ---- ores and gems ----
    L[B_COAL_ORE] = ore(0x1e1e1e, 0x3a3a3a);
    L[B_IRON_ORE] = ore(0xc89a7a, 0xe0b898);
    L[B_COPPER_ORE] = ore(0xc8743a, 0x4ab89a);
    L[B_GOLD_ORE] = ore(0xf0c828, 0xfff080);
    L[B_MITHRIL_ORE] = ore(0x4a6ad0, 0x9ab4ff);
    L[B_ADAMANTITE_ORE] = ore(0x3a9a5a, 0x8ae0a8);
    L[B_RUNITE_ORE] = ore(0x3ac8c0, 0xa0fff4);
    // The glowing form differs from B_RUNITE_ORE in its two colours alone; nothing in a look marks
    // a tile as giving light.
    L[B_RUNITE_ORE_GLOWING] = ore(0x50ffd8, 0xe0fff8);
    L[B_DIAMOND_ORE] = ore(0x7ae8f0, 0xe0ffff);
    L[B_EMERALD_ORE] = ore(0x20c85a, 0x90ffb8);
    L[B_RUBY_ORE] = ore(0xd0203c, 0xff8ca0);
    L[B_SAPPHIRE_ORE] = ore(0x2840d8, 0x90a8ff);
    L[B_AMETHYST_ORE] = ore(0x9a48d8, 0xe0b0ff);
    L[B_OPAL_ORE] = ore(0xe8e0f0, 0x90f0e0);
    L[B_TOPAZ_ORE] = ore(0xf0a020, 0xffe090);
    L[B_DIAMOND] = crystal(0x8ae8f0, 0xd8ffff, 0x4ab8c8);
    L[B_EMERALD] = crystal(0x20b84e, 0x8cf0aa, 0x107830);
    L[B_RUBY] = crystal(0xc81832, 0xff7c90, 0x800c1e);
    L[B_SAPPHIRE] = crystal(0x2038c8, 0x8098ff, 0x101e80);
    L[B_AMETHYST] = crystal(0x9040cc, 0xd8a8ff, 0x582080);
    L[B_OPAL] = crystal(0xe6e0f0, 0x9ef0e0, 0xf0b0d0);
    L[B_TOPAZ] = crystal(0xeaa020, 0xffe08c, 0xa86010);
    // Takes the ore look, not the gem look of B_AMETHYST.
    L[B_AMETHYST_CLUSTER] = L[B_AMETHYST_ORE];

    // ---- trees ----
    L[B_WOOD] = log(0x6b4e2e, 0x4e3820, 0xb08a58, 0x8e6c42);
    L[B_LEAVES] = leaves(0x3e8a2a, 0x2e6e1e);
    L[B_SPRUCE_LOG] = log(0x4a3422, 0x342416, 0x9a7850, 0x7a5c3a);
    L[B_SPRUCE_LEAVES] = leaves(0x2c5a36, 0x1e4428);
    L[B_FIR_WOOD] = log(0x54402c, 0x3a2c1c, 0xa4845a, 0x846644);
    L[B_FIR_LEAVES] = leaves(0x2a6440, 0x1c4c2e);
    // Written out in full because the rim on the cut ends (0xe8e8e0) is slightly lighter than the
    // bark (0xe6e6de), and log() would use one value for both.
    L[B_BIRCH_LOG] = ts(F(Pat::Rings, 0xd8c8a0, 0xb8a67c, 0xe8e8e0), F(Pat::Bark, 0xe6e6de, 0x3a3a36));
    L[B_BIRCH_LEAVES] = leaves(0x6aa844, 0x508a32);
    L[B_CHERRY_LOG] = log(0x5a2e2a, 0x40201c, 0xc08a78, 0xa0685a);
    L[B_CHERRY_LEAVES] = leaves(0xf0a0c0, 0xd880a4);
    L[B_DARK_OAK_LOG] = log(0x3a2a1a, 0x261a10, 0x7a5a38, 0x5e4428);
    L[B_DARK_OAK_LEAVES] = leaves(0x2a5a1c, 0x1c4412);
    L[B_MAPLE_LOG] = log(0x5e4030, 0x422c20, 0xb88e64, 0x966e4a);
    L[B_MAPLE_LEAVES] = leaves(0xd8581c, 0xb04010);
    L[B_PALM_LOG] = log(0x9a8460, 0x7a6646, 0xc8b080, 0xa8905e);
    L[B_PALM_LEAVES] = leaves(0x4aa83a, 0x36882a);
    L[B_REDWOOD_LOG] = log(0x7a3422, 0x5a2416, 0xb8704e, 0x985438);
    L[B_REDWOOD_LEAVES] = leaves(0x2e6a38, 0x205228);
    L[B_WILLOW_LOG] = log(0x5a5a3c, 0x40402a, 0xa8a070, 0x888058);
    L[B_WILLOW_LEAVES] = leaves(0x7aa848, 0x628c36);
    L[B_MAGIC_LOG] = log(0x4a3a6a, 0x342850, 0x9a88d0, 0x7a68b0);
    L[B_MAGIC_LEAVES] = leaves(0x9a5ae0, 0x7a40c0);
    L[B_DEAD_LOG] = log(0x5e5650, 0x46403c, 0x9a9088, 0x7c746c);
    L[B_DEAD_LEAVES] = leaves(0x8a7648, 0x6e5c36);
    L[B_OAK_LEAVES] = leaves(0x44922e, 0x327420);
    L[B_JUNGLE_LEAVES] = leaves(0x2e8a22, 0x226e18);
    // The same two greens as B_LEAVES, with a third colour for the fruit. In this pattern a
    // non-zero third colour is what sets the fruiting kinds apart from the plain ones.
    L[B_APPLE_LEAVES] = all(F(Pat::Leaves, 0x3e8a2a, 0x2e6e1e, 0xd02020));
    L[B_MOSSY_OAK_LEAVES] = leaves(0x5a8a3a, 0x466e2c);
    L[B_DARK_WILLOW_LOG] = log(0x3a3a28, 0x26261a, 0x7a7650, 0x5e5a3c);
    L[B_DARK_WILLOW_LEAVES] = leaves(0x4a6a30, 0x365222);
    L[B_CLUSTER_LOG] = log(0x6a5a48, 0x4e4234, 0xb09c80, 0x907c62);
    L[B_CLUSTER_LEAVES] = all(F(Pat::Leaves, 0x5aa048, 0x468236, 0xe8d040));
    L[B_CHOCOBEAN_LOG] = log(0x4a2e1c, 0x341e10, 0x8a5a38, 0x6a4228);
    L[B_CHOCOBEAN_LEAVES] = all(F(Pat::Leaves, 0x3a7a2a, 0x2a601e, 0x6a3a1a));
    // Matches the end face that log() produces for B_WOOD, here on every face. If the wood, ring
    // or bark colour of B_WOOD changes, this entry has to follow.
    L[B_WOOD_TOP] = all(F(Pat::Rings, 0xb08a58, 0x8e6c42, 0x6b4e2e));
    L[B_MAGIC_WOOD_TOP] = all(F(Pat::Rings, 0x9a88d0, 0x7a68b0, 0x4a3a6a));
    // The mossy logs keep the wood and ring colours of their clean counterpart, here B_WOOD, and
    // turn the rim and bark green. Rim and bark are different greens, 0x5a7a32 and 0x5a6a34, which
    // log() cannot express.
    L[B_MOSSY_LOG] = ts(F(Pat::Rings, 0xb08a58, 0x8e6c42, 0x5a7a32), F(Pat::Bark, 0x5a6a34, 0x3e5a24));
    // Unlike B_MOSSY_LOG, this keeps the brown furrow 0x4e3820 of B_WOOD, so bare bark shows
    // between the moss.
    L[B_MOSSY_WOOD] = ts(F(Pat::Rings, 0xb08a58, 0x8e6c42, 0x5a7a32), F(Pat::Bark, 0x607038, 0x4e3820));
    L[B_MOSSY_DARK_WOOD] = ts(F(Pat::Rings, 0x7a5a38, 0x5e4428, 0x4a6a2a), F(Pat::Bark, 0x44522a, 0x261a10));
    L[B_MOSSY_DEAD_WOOD] = ts(F(Pat::Rings, 0x9a9088, 0x7c746c, 0x6a7a4a), F(Pat::Bark, 0x6a7050, 0x46403c));
    L[B_MOSSY_MAGIC_WOOD] = ts(F(Pat::Rings, 0x9a88d0, 0x7a68b0, 0x5a7a4a), F(Pat::Bark, 0x56606a, 0x342850));
    L[B_MOSSY_PALM_WOOD] = ts(F(Pat::Rings, 0xc8b080, 0xa8905e, 0x6a8a3a), F(Pat::Bark, 0x8a8a50, 0x7a6646));
    L[B_MOSSY_REDWOOD] = ts(F(Pat::Rings, 0xb8704e, 0x985438, 0x5a7a32), F(Pat::Bark, 0x6a5a2a, 0x5a2416));
    L[B_MOSSY_SPRUCE_LOG] = ts(F(Pat::Rings, 0x9a7850, 0x7a5c3a, 0x4a6a2a), F(Pat::Bark, 0x44502a, 0x342416));
    L[B_MOSSY_WILLOW] = ts(F(Pat::Rings, 0xa8a070, 0x888058, 0x5a7a32), F(Pat::Bark, 0x5a6a38, 0x40402a));

    // ---- planks ----
    L[B_OAK_PLANKS] = planks(0xb08a58, 0x7a5c38);
    L[B_PLANKS] = planks(0xa8804e, 0x745430);
    L[B_BIRCH_PLANKS] = planks(0xd8c890, 0xa89868);
    L[B_CHERRY_PLANKS] = planks(0xd0988a, 0x9c6a5e);
    L[B_DARK_OAK_PLANKS] = planks(0x5e4428, 0x3a2a16);
    L[B_FIR_PLANKS] = planks(0xa4845a, 0x745a3a);
    L[B_JUNGLE_PLANKS] = planks(0xb07a52, 0x7c5234);
    L[B_MAPLE_PLANKS] = planks(0xc89a6a, 0x946c44);
    L[B_MAGIC_PLANKS] = planks(0x8a78c0, 0x5a4a88);
    L[B_PALM_PLANKS] = planks(0xd0b888, 0xa08a5e);
    L[B_REDWOOD_PLANKS] = planks(0xa85c3e, 0x743c26);
    L[B_SPRUCE_PLANKS] = planks(0x8a6a44, 0x5a4228);
    L[B_WILLOW_PLANKS] = planks(0xa8a070, 0x78704a);
    L[B_DEAD_PLANKS] = planks(0x8e8680, 0x625a54);
    // Repeats the colours of B_OAK_PLANKS, as the next entry does those of B_PLANKS. A look
    // describes the surface alone, so a stair or ramp needs nothing extra here, but a change to
    // the planks has to be repeated by hand.
    L[B_OAK_STAIRS] = planks(0xb08a58, 0x7a5c38);
    L[B_SURF_RAMP] = planks(0xa8804e, 0x745430);

    // ---- stone work ----
    L[B_COBBLESTONE] = all(F(Pat::Cobble, 0x8a8a8a, 0x5a5a5a));
    L[B_MOSSY_COBBLESTONE] = all(F(Pat::Cobble, 0x7a8a6a, 0x4a5a3a));
    L[B_MOSSY_COBBLE_UNIQUE] = all(F(Pat::Cobble, 0x6e8a5a, 0x3e5a30));
    L[B_STONE_BRICKS] = all(F(Pat::StoneBricks, 0x8a8a8a, 0x5e5e5e));
    L[B_CHISELED_STONE] = decor(0x8e8e8e, 0x626262, 0xaaaaaa);
    L[B_SMOOTH_STONE] = all(F(Pat::Slab, 0xa4a4a4, 0x969696));
    L[B_BRICKS] = all(F(Pat::Bricks, 0xa0503a, 0xc8bca8));
    L[B_FORTRESS_WALL] = all(F(Pat::StoneBricks, 0x5a5456, 0x38343a));
    L[B_FORTRESS_PILLAR] = pillar(0x5e585a, 0x3c383c);
    L[B_FORTRESS_DECOR] = decor(0x5a5456, 0x38343a, 0x9a2a2a);
    L[B_DUNGEON_BRICK] = all(F(Pat::StoneBricks, 0x4a4e46, 0x2e322c));
    // Same pattern and colours as B_SMOOTH_STONE; B_PRESSURE_PLATE further down repeats them as
    // well.
    L[B_FOUNDATION] = all(F(Pat::Slab, 0xa4a4a4, 0x969696));
    L[B_MARBLE_SLAB] = all(F(Pat::Slab, 0xeeeae4, 0xd8d2ca));
    L[B_ALABASTER_SLAB] = all(F(Pat::Slab, 0xf4ecdc, 0xe2d8c4));

    // ---- marble ----
    L[B_MARBLE_RED] = marble(0xb8484a, 0xe8b0b0);
    L[B_MARBLE_WHITE] = marble(0xecebe6, 0xb8b8c0);
    L[B_ALABASTER] = marble(0xf4ecdc, 0xd8cab0);
    // Uses the exact base of B_MARBLE_WHITE, whereas B_MARBLE_WHITE_PILLAR below is a touch
    // lighter, so the two white pillars are close but not equal.
    L[B_MARBLE_PILLAR] = pillar(0xecebe6, 0xc0c0c8);
    L[B_ALABASTER_PILLAR] = pillar(0xf4ecdc, 0xd0c2a8);
    L[B_MARBLE_BLACK] = marble(0x2a2a2e, 0x8a8a96);
    // In the coloured marble sets the pillar base is the marble base with 4 added to each channel:
    // 0x2a2a2e becomes 0x2e2e32 here, and 0x3a5aa8 becomes 0x3e5eac for blue.
    L[B_MARBLE_BLACK_PILLAR] = pillar(0x2e2e32, 0x6a6a74);
    // The decor blocks keep the marble's own base and take their border from the matching pillar's
    // band, here 0x6a6a74, so the three pieces of a set go together. The motif is the one free
    // colour.
    L[B_MARBLE_BLACK_DECOR] = decor(0x2a2a2e, 0x6a6a74, 0xd0b040);
    L[B_MARBLE_BLUE] = marble(0x3a5aa8, 0xa8c0f0);
    L[B_MARBLE_BLUE_PILLAR] = pillar(0x3e5eac, 0x8aa4e0);
    L[B_MARBLE_BLUE_DECOR] = decor(0x3a5aa8, 0x8aa4e0, 0xf0f0f0);
    L[B_MARBLE_GREEN] = marble(0x2e8a5a, 0xa0e0c0);
    L[B_MARBLE_GREEN_PILLAR] = pillar(0x328e5e, 0x80c8a4);
    L[B_MARBLE_GREEN_DECOR] = decor(0x2e8a5a, 0x80c8a4, 0xf0f0f0);
    L[B_MARBLE_PINK] = marble(0xe0a0b4, 0xf8dce4);
    L[B_MARBLE_PINK_PILLAR] = pillar(0xe4a4b8, 0xc88498);
    L[B_MARBLE_PINK_DECOR] = decor(0xe0a0b4, 0xc88498, 0xffffff);
    L[B_MARBLE_RED_PILLAR] = pillar(0xbc4c4e, 0x8a3234);
    L[B_MARBLE_RED_DECOR] = decor(0xb8484a, 0x8a3234, 0xf0d060);
    L[B_MARBLE_WHITE_PILLAR] = pillar(0xf0efea, 0xc0c0c8);
    L[B_MARBLE_WHITE_DECOR] = decor(0xecebe6, 0xc0c0c8, 0xd0a030);

    // ---- metals ----
    L[B_IRON_BLOCK] = metal(0xc8c8cc, 0x8a8a90);
    // Brick forms are a little darker than the matching block, here 0xb8b8bc against 0xc8c8cc,
    // which keeps the two apart when built side by side.
    L[B_IRON_BRICKS] = metalBricks(0xb8b8bc, 0x7a7a80);
    L[B_COPPER_BLOCK] = metal(0xc87a48, 0x8a4a28);
    L[B_COPPER_BRICKS] = metalBricks(0xc07446, 0x844826);
    L[B_GOLD_BLOCK] = metal(0xf0c838, 0xb08a18);
    L[B_GOLD_BRICKS] = metalBricks(0xe8c034, 0xa88416);
    L[B_MITHRIL_BLOCK] = metal(0x5a7ae0, 0x3a50a0);
    L[B_MITHRIL_BRICKS] = metalBricks(0x5674d8, 0x36509a);
    L[B_ADAMANTITE_BLOCK] = metal(0x3aa062, 0x246a3e);
    L[B_ADAMANTITE_BRICKS] = metalBricks(0x389c5e, 0x22663a);
    L[B_RUNITE_BLOCK] = metal(0x40c8c0, 0x24847e);
    L[B_RUNITE_BRICKS] = metalBricks(0x3ec2ba, 0x228078);
    // Diamond uses the crystal pattern instead of metal, in tones slightly lighter than those of
    // B_DIAMOND.
    L[B_DIAMOND_BLOCK] = crystal(0x90ecf4, 0xe0ffff, 0x58c0cc);
    L[B_IRON_BARS] = all(F(Pat::Bars, 0x9a9aa0, 0x202024));
    // Open and closed portcullis both copy the bars, so the atlas shows no difference between the
    // two states.
    L[B_PORTCULLIS] = L[B_IRON_BARS];
    L[B_PORTCULLIS_OPEN] = L[B_IRON_BARS];
    L[B_IRON_SCAFFOLDING] = all(F(Pat::Scaffold, 0x8a8a90, 0x3a3a3e));
    L[B_ANVIL] = ts(F(Pat::Metal, 0x4a4a50, 0x2a2a2e), F(Pat::Slab, 0x3a3a40, 0x55555c));
    // The mouth pattern, used on the sides of furnaces, lies on top here with blue colours for the
    // water inside.
    L[B_CAULDRON] = tsb(F(Pat::Mouth, 0x3a3a40, 0x1a2a4a, 0x3a6aa8), F(Pat::Metal, 0x3e3e44, 0x26262a), F(Pat::Metal, 0x3e3e44, 0x26262a));
    L[B_BUCKET] = blob(0xa0a0a8, 0xe0e0e8, 0x505058, 5);
    L[B_MIRROR_BLOCK] = all(F(Pat::Metal, 0xd8e0ea, 0x9aa2ac));

    // ---- corals, crystals and sea life ----
    L[B_CORAL_BLUE] = all(F(Pat::Coral, 0x3a7ae0, 0x8ab4ff));
    L[B_CORAL_ORANGE] = all(F(Pat::Coral, 0xf08a30, 0xffc080));
    L[B_CORAL_PINK] = all(F(Pat::Coral, 0xf07aa8, 0xffc0d8));
    L[B_CORAL_GREEN] = all(F(Pat::Coral, 0x48c060, 0xa0f0b0));
    L[B_CORAL_PURPLE] = all(F(Pat::Coral, 0xa050d0, 0xd8a8ff));
    L[B_CORAL_YELLOW] = all(F(Pat::Coral, 0xe8d040, 0xfff0a0));
    L[B_CRYSTAL_BLUE] = crystal(0x4a8af0, 0xb0d4ff, 0x2050b0);
    L[B_CRYSTAL_GOLD] = crystal(0xf0c840, 0xfff0a8, 0xa88018);
    L[B_CRYSTAL_GREEN] = crystal(0x40d070, 0xb0ffc8, 0x188a40);
    L[B_CRYSTAL_PURPLE] = crystal(0xb050f0, 0xe8b8ff, 0x6a20a0);
    L[B_CRYSTAL_RED] = crystal(0xf04050, 0xffb0b8, 0xa01828);
    L[B_CRYSTAL_WALL] = crystal(0x88c8d8, 0xd8f4ff, 0x4a8aa0);
    L[B_KELP] = all(F(Pat::Strands, 0x3a7a2a, 0x5a9a3a));
    // The same as plant(0x3a8a3a, 0x5aaa4a, 1), so seagrass shares the shape of tall grass and
    // fern.
    L[B_SEAGRASS] = all(F(Pat::Plant, 0x3a8a3a, 0x5aaa4a, 0, 1));
    L[B_HYDROTHERMAL_VENT] = tsb(F(Pat::Mouth, 0x3a3230, 0x1a1210, 0xff8030), F(Pat::Noise, 0x3a3230, 0x2a2220),
                                 F(Pat::Noise, 0x3a3230, 0x2a2220));
    // Flat plants use the thin pattern for their edge. The underside keeps the outline 0x2e6e22
    // but has a darker fill than the top.
    L[B_LILYPAD] = tsb(F(Pat::Disc, 0x4a9a3a, 0x2e6e22), F(Pat::Thin, 0x3e8a30), F(Pat::Disc, 0x3e7a30, 0x2e6e22));
    L[B_MOSS_PATCH] = tsb(F(Pat::Noise, 0x5a8a32, 0x4a7226), F(Pat::Thin, 0x5a8a32), F(Pat::Noise, 0x4a7226, 0x3e6020));
    L[B_BIO_MOSS] = L[B_MOSS_PATCH];

    // ---- plants ----
    L[B_FLOWER_RED] = plant(0x3a8a2a, 0xe02828, 0);
    L[B_FLOWER_YELLOW] = plant(0x3a8a2a, 0xf0d820, 0);
    L[B_FLOWER_BLUE] = plant(0x3a8a2a, 0x3a60e8, 0);
    L[B_TUNDRA_FLOWER_BLUE] = plant(0x4a7a3a, 0x80a8f0, 0);
    L[B_DESERT_FLOWER] = plant(0x6a8a3a, 0xe8a0d0, 0);
    L[B_DESERT_FLOWER_ORANGE] = plant(0x6a8a3a, 0xf08a20, 0);
    L[B_DESERT_FLOWER_RED] = plant(0x6a8a3a, 0xd02a2a, 0);
    L[B_DESERT_FLOWER_YELLOW] = plant(0x6a8a3a, 0xf0d030, 0);
    L[B_TALL_GRASS] = plant(0x5a9a34, 0x78b848, 1);
    L[B_FERN] = plant(0x3a7a2a, 0x4e9a36, 1);
    L[B_BUSH] = plant(0x3a7a2a, 0x4a8a30, 2);
    L[B_DESERT_BUSH] = plant(0x8a8a4a, 0xa8a060, 2);
    L[B_DEAD_BUSH] = plant(0x7a5a32, 0x947044, 2);
    // Berry and rose bushes are leaf blocks with a third colour for the fruit, not plant shapes.
    // The rose, raspberry and blueberry bushes share both greens, so that third colour alone tells
    // them apart.
    L[B_ROSE_BUSH] = all(F(Pat::Leaves, 0x3a7a2a, 0x2a5e1e, 0xd02040));
    L[B_RASPBERRY_BUSH] = all(F(Pat::Leaves, 0x3a7a2a, 0x2a5e1e, 0xc0204a));
    L[B_BLUEBERRY_BUSH] = all(F(Pat::Leaves, 0x3a7a2a, 0x2a5e1e, 0x3040b0));
    L[B_COFFEE_BUSH] = all(F(Pat::Leaves, 0x2e6a2a, 0x225420, 0x8a2a1a));
    L[B_VINE] = all(F(Pat::Strands, 0x3e7a28, 0x54922e));
    L[B_CACTUS] = tsb(F(Pat::Decor, 0x4a8a34, 0x3a7028, 0x6aaa48), F(Pat::Cactus, 0x4a8a34, 0xe8e0b0), F(Pat::Decor, 0x4a8a34, 0x3a7028, 0x6aaa48));
    L[B_BAMBOO] = all(F(Pat::Stalk, 0x7ab840, 0x5a8a2a));
    L[B_MUSHROOM_BROWN] = all(F(Pat::Mushroom, 0x8a6040, 0xa88060, 0xe8e0d0));
    L[B_MUSHROOM_RED] = all(F(Pat::Mushroom, 0xd02828, 0xf8f0f0, 0xe8e0d0));
    // Cap and stem reuse the small mushroom pictures, so these two copies must stay below the
    // mushroom entries.
    L[B_GIANT_MUSHROOM_CAP] = L[B_MUSHROOM_RED];
    L[B_GIANT_MUSHROOM_STEM] = L[B_MUSHROOM_BROWN];
    L[B_PUMPKIN] = tsb(F(Pat::Rings, 0xd8781c, 0xb85e10, 0xc06a18), F(Pat::Pillar, 0xe0801e, 0xb05c10), F(Pat::Noise, 0xc86e18, 0xb05c10));
    L[B_STRAWBERRY] = blob(0xd82030, 0xff8090, 0x3a8a2a, 5);
    L[B_APPLE] = blob(0xc81e1e, 0xff8080, 0x5a3a1a, 6);
    L[B_PINEAPPLE] = blob(0xd8a830, 0xf0d070, 0x3a8a2a, 6);
    L[B_COCONUT] = blob(0x6a4a2a, 0x8a6a4a, 0x3a2a1a, 6);
    // Wheat rises one step per stage, with heights 1 to 4, while its colours move from green to
    // gold.
    L[B_WHEAT_S0] = crop(0x5aa030, 0x6ab040, 1);
    L[B_WHEAT_S1] = crop(0x6aa838, 0x88b848, 2);
    L[B_WHEAT_S2] = crop(0x8aa840, 0xc0b050, 3);
    L[B_WHEAT_S3] = crop(0xb89a40, 0xe0c860, 4);
    L[B_CARROT_S0] = crop(0x4a9a30, 0x5aa838, 1);
    L[B_CARROT_S1] = crop(0x4a9a30, 0x62b040, 2);
    // Carrots and potatoes have three stages and skip height 3, going 1, 2, 4. The last stage also
    // switches the head from green to the colour of the crop, which marks it as ripe.
    L[B_CARROT_S2] = crop(0x4a9a30, 0xf08a20, 4);
    L[B_POTATO_S0] = crop(0x4e9232, 0x5aa03a, 1);
    L[B_POTATO_S1] = crop(0x4e9232, 0x64a844, 2);
    L[B_POTATO_S2] = crop(0x4e9232, 0xc8a860, 4);

    // ---- wool ----
    L[B_WOOL] = wool(0xe8e8e4);
    L[B_WOOL_WHITE] = wool(0xf4f4f0);
    L[B_WOOL_BLACK] = wool(0x262628);
    L[B_WOOL_GRAY] = wool(0x7a7a7e);
    L[B_WOOL_RED] = wool(0xb82a2a);
    L[B_WOOL_ORANGE] = wool(0xe87a22);
    L[B_WOOL_YELLOW] = wool(0xf0d030);
    L[B_WOOL_LIME] = wool(0x78d030);
    L[B_WOOL_GREEN] = wool(0x3a7a2a);
    L[B_WOOL_CYAN] = wool(0x2a9aa8);
    L[B_WOOL_BLUE] = wool(0x2a48b0);
    L[B_WOOL_PURPLE] = wool(0x7a38b0);
    L[B_WOOL_MAGENTA] = wool(0xc040b8);
    L[B_WOOL_PINK] = wool(0xf0a0c0);
    L[B_WOOL_BROWN] = wool(0x6a4a2e);

    // ---- glass, ice and fluids ----
    L[B_GLASS] = all(F(Pat::Glass, 0xc8e0e8, 0xffffff));
    // The final 1 sets clear glass apart from B_GLASS, which leaves it at 0. The 0 before it is
    // the unused third colour, needed to reach the last argument.
    L[B_GLASS_CLEAR] = all(F(Pat::Glass, 0xe0f0f4, 0xffffff, 0, 1));
    L[B_ICE_SHARD] = blob(0xa8d8f8, 0xeefaff, 0x6aa0d0, 5);
    L[B_ICE_SHEET_ICE] = all(F(Pat::Crystal, 0xb4dcf8, 0xd8f0ff, 0x90c4ec));
    L[B_FISH_BOWL] = all(F(Pat::Glass, 0xb0d8f0, 0xf08020));
    // The side is the water pattern with an orange third colour for the fish; B_WATER leaves that
    // colour at 0.
    L[B_FISH_TANK] = ts(F(Pat::Metal, 0x3a3a40, 0x202024), F(Pat::Fluid, 0x3a78c8, 0x4a88d8, 0xf08a20));
    L[B_CLOWNFISH] = blob(0xf08020, 0xffffff, 0x202020, 5);

    // ---- crafting, storage and furniture ----
    L[B_CHEST] = ts(F(Pat::Planks, 0xa0763e, 0x6a4a24), F(Pat::Chest, 0xa0763e, 0x5a3c1c, 0xd8b040));
    L[B_SHOP_CHEST] = ts(F(Pat::Planks, 0xa0763e, 0x6a4a24), F(Pat::Chest, 0x8a5a2e, 0x3a2a18, 0x40c060));
    L[B_GUILD_CHEST] = ts(F(Pat::Planks, 0x6a4a8a, 0x4a3060), F(Pat::Chest, 0x6a4a8a, 0x3a2a50, 0xe0c040));
    L[B_SHARED_CHEST] = ts(F(Pat::Planks, 0x5a7aa0, 0x3a5070), F(Pat::Chest, 0x5a7aa0, 0x34486a, 0xe0e0e0));
    L[B_CRAFTING_TABLE] = tsb(F(Pat::Grid, 0xb08a58, 0x5a3e24, 0x8a8a90), F(Pat::Planks, 0xa8804e, 0x6a4a24),
                              F(Pat::Planks, 0xa8804e, 0x6a4a24));
    // A look has one side face for all four sides, so this kind shows its mouth all round. The
    // three kinds that follow hold the front, the lit front and the plain side as separate rows,
    // and they repeat these colours: the front equals this side face and the plain side equals
    // this top.
    L[B_FURNACE] = ts(F(Pat::Cobble, 0x7a7a7a, 0x4a4a4a), F(Pat::Mouth, 0x7a7a7a, 0x1e1e1e, 0x3a2a20));
    L[B_FURNACE_FRONT] = all(F(Pat::Mouth, 0x7a7a7a, 0x1e1e1e, 0x3a2a20));
    // Just the second and third colours change from the unlit front, so the stone frame stays put
    // when the furnace is lit.
    L[B_FURNACE_FRONT_LIT] = all(F(Pat::Mouth, 0x7a7a7a, 0x3a1a08, 0xff9a28));
    L[B_FURNACE_SIDE] = all(F(Pat::Cobble, 0x7a7a7a, 0x4a4a4a));
    L[B_BOOKSHELF] = ts(F(Pat::Planks, 0xa8804e, 0x6a4a24), F(Pat::Books, 0x8a6038, 0x3a2414));
    L[B_BOOKSHELF_UNIQUE] = ts(F(Pat::Planks, 0x6a4a2a, 0x3a2818), F(Pat::Books, 0x5e4024, 0x2a1a0e));
    L[B_TABLE] = ts(F(Pat::Planks, 0xb08a58, 0x7a5c38), F(Pat::Fence, 0x8a6a42));
    L[B_TABLE_UNIQUE] = ts(F(Pat::Planks, 0x6a4a2a, 0x3a2818), F(Pat::Fence, 0x5e4024));
    L[B_CHAIR] = ts(F(Pat::Planks, 0xa8804e, 0x745430), F(Pat::Fence, 0x8a6a42));
    L[B_CHAIR_UNIQUE] = ts(F(Pat::Planks, 0x6a4a2a, 0x3a2818), F(Pat::Fence, 0x5e4024));
    // The side's second colour is the blanket colour of the top, 0xc82a2a, so the blanket appears
    // to hang over the wooden frame. Recolouring a bed means changing both values; the same holds
    // for the blue one below.
    L[B_BED] = tsb(F(Pat::Wool, 0xc82a2a), F(Pat::Slab, 0xa8804e, 0xc82a2a), F(Pat::Planks, 0xa8804e, 0x745430));
    L[B_BED_UNIQUE] = tsb(F(Pat::Wool, 0x2a48b0), F(Pat::Slab, 0x6a4a2a, 0x2a48b0), F(Pat::Planks, 0x6a4a2a, 0x3a2818));
    L[B_FENCE] = all(F(Pat::Fence, 0x9a7448));
    L[B_FENCE_UNIQUE] = all(F(Pat::Fence, 0x5e4024));
    L[B_SCAFFOLDING] = all(F(Pat::Scaffold, 0xc8a860, 0x6a5430));
    L[B_LADDER] = all(F(Pat::Ladder, 0x9a7448));
    L[B_LADDER_UNIQUE] = all(F(Pat::Ladder, 0x5e4024));
    L[B_DOOR] = all(F(Pat::Door, 0xa8804e, 0x6a4a24, 0xd8b040));
    L[B_DOOR_UNIQUE] = all(F(Pat::Door, 0x5e4024, 0x3a2414, 0xc0c0c8));
    L[B_SIGN_STANDING] = all(F(Pat::Sign, 0xb08a58, 0x6a4a24, 0x2a1a0e));
    // Identical to the standing sign but for the final 1, which picks the wall form of the
    // pattern.
    L[B_SIGN_WALL] = all(F(Pat::Sign, 0xb08a58, 0x6a4a24, 0x2a1a0e, 1));
    L[B_BILLBOARD] = ts(F(Pat::Planks, 0xb08a58, 0x7a5c38), F(Pat::Device, 0x8a6a42, 0xf0ece0, 0x2a2a2a));
    L[B_GRAVE_MARKER] = ts(F(Pat::Slab, 0x8a8a8a, 0x7a7a7a), F(Pat::Decor, 0x8a8a8a, 0x5a5a5a, 0x3a3a3a));
    L[B_TROPHY_BLOCK] = ts(F(Pat::Metal, 0xe8c030, 0xa88418), F(Pat::Decor, 0xe8c030, 0xa88418, 0xfff0a0));
    L[B_GUILD_TABLE] = tsb(F(Pat::Decor, 0x6a4a8a, 0xe0c040, 0xf0e8d0), F(Pat::Planks, 0x6a4a8a, 0x4a3060),
                           F(Pat::Planks, 0x6a4a8a, 0x4a3060));
    // Copies the guild table, which has to be set first.
    L[B_HOME_DEED] = L[B_GUILD_TABLE];
    L[B_TRADE_POST] = ts(F(Pat::Grid, 0xa8804e, 0x5a3e24, 0xe0c040), F(Pat::Chest, 0xa8804e, 0x5a3e24, 0xe0c040));
    L[B_BANK] = ts(F(Pat::Metal, 0xd8d0c0, 0xa89868), F(Pat::Decor, 0xd8d0c0, 0xa89868, 0xe8c030));
    L[B_GRAND_EXCHANGE] = ts(F(Pat::Metal, 0xe8c030, 0xa88418), F(Pat::Decor, 0x2a4a8a, 0xe8c030, 0xfff0a0));
    L[B_DISPLAY_CASE] = ts(F(Pat::Glass, 0x8a6a42, 0xffffff, 0x3a4a5a), F(Pat::Glass, 0x8a6a42, 0xe0e8f0, 0x3a4a5a));
    L[B_EXHIBIT_DIORAMA] = ts(F(Pat::Planks, 0x6a4a2a, 0x3a2818), F(Pat::Device, 0x6a4a2a, 0x88b8e0, 0x3a8a3a));
    L[B_LEADERBOARD_DOCK] = ts(F(Pat::Metal, 0x3a4a6a, 0x202838), F(Pat::Device, 0x3a4a6a, 0x102040, 0xe8c030));
    L[B_FISH_CONTEST_BOARD] = ts(F(Pat::Planks, 0x8a6a42, 0x5a4228), F(Pat::Device, 0x8a6a42, 0x2a5a8a, 0xf08020));

    // ---- fire and light ----
    L[B_FIRE] = all(F(Pat::Flame, 0xff9a20, 0xffe060, 0xd83a08));
    // The flame's third colour, 0x5a3a1a, is also the bark colour of the bottom, so the logs look
    // alike from the side and from below.
    L[B_CAMPFIRE] = tsb(F(Pat::Flame, 0xff9a20, 0xffe060, 0x5a3a1a), F(Pat::Flame, 0xff9a20, 0xffe060, 0x5a3a1a),
                        F(Pat::Bark, 0x5a3a1a, 0x3a2410));
    L[B_FIREPLACE] = ts(F(Pat::StoneBricks, 0x8a5a4a, 0x5a3a30), F(Pat::Mouth, 0x8a5a4a, 0x3a1a08, 0xff8a20));
    L[B_TORCH] = all(F(Pat::Torch, 0xffb030, 0xfff0a0, 0x7a5430));
    L[B_TORCH_UNIQUE] = all(F(Pat::Torch, 0x60c0ff, 0xe0f8ff, 0x5e4024));
    L[B_COPPER_TORCH] = all(F(Pat::Torch, 0xffc040, 0xfff0b0, 0xb0683a));
    L[B_LAMP] = all(F(Pat::Lamp, 0xfff0c8, 0x8a6a42));
    // Lit and unlit lamps share the frame colour 0xb86a3c, and only the first colour goes from
    // dull brown to pale yellow.
    L[B_COPPER_LAMP] = all(F(Pat::Lamp, 0x8a5a3a, 0xb86a3c));
    L[B_COPPER_LAMP_LIT] = all(F(Pat::Lamp, 0xffd890, 0xb86a3c));
    L[B_STRONTIUM_ALUMINATE] = all(F(Pat::Crystal, 0xc8f0b0, 0xeaffd8, 0x98d080));
    L[B_FIRE_STRIKER] = blob(0x8a8a90, 0xe0e0e8, 0x4a3020, 4);

    // ---- circuitry and machines ----
    L[B_TNT] = tsb(F(Pat::Decor, 0xc83030, 0x8a1a1a, 0x2a2a2a), F(Pat::Tnt, 0xc83030, 0xf0ece0, 0x2a2a2a),
                   F(Pat::Decor, 0xc83030, 0x8a1a1a, 0xf0ece0));
    // Wire borrows the rail pattern with shape number 5, following 0 for straight rails and 1 to 4
    // for bends. It is given to every face, side included, where rails use their edge pattern.
    L[B_COPPER_WIRE] = all(F(Pat::Rail, 0xc87a48, 0x5a5a5a, 0, 5));
    L[B_COPPER_WIRE_LIT] = all(F(Pat::Rail, 0xffb070, 0x5a5a5a, 0, 5));
    L[B_TRIGGER_BLOCK] = all(F(Pat::Decor, 0x5a5a62, 0x2a2a30, 0xe04040));
    L[B_COMPUTER_BLOCK] = device(0xc8c4b8, 0x1a3a2a, 0x40e080);
    // The lever's state is told by the motif colour alone: wood brown at rest, and red in the
    // active entry below. Keep the other colours equal in both.
    L[B_LEVER_BLOCK] = ts(F(Pat::Slab, 0x8a8a8a, 0x7a7a7a), F(Pat::Decor, 0x8a8a8a, 0x5a5a5a, 0x9a7448));
    L[B_LEVER_ACTIVE] = ts(F(Pat::Slab, 0x8a8a8a, 0x7a7a7a), F(Pat::Decor, 0x8a8a8a, 0x5a5a5a, 0xe04040));
    L[B_TRAP_LEVER] = ts(F(Pat::Slab, 0x5a5456, 0x4a4446), F(Pat::Decor, 0x5a5456, 0x38343a, 0x9a7448));
    L[B_BUTTON_BLOCK] = all(F(Pat::Decor, 0x8a8a8a, 0x6a6a6a, 0xc04040));
    L[B_HOVER_BLOCK] = all(F(Pat::Swirl, 0x40c0e0, 0xa0f0ff, 0x2060a0));
    L[B_JUMP_PAD] = ts(F(Pat::Checker, 0x40c040, 0x2a8a2a), F(Pat::Metal, 0x5a5a62, 0x3a3a40));
    L[B_JET_PAD] = ts(F(Pat::Checker, 0xe08020, 0x8a4a10), F(Pat::Metal, 0x5a5a62, 0x3a3a40));
    // Each portal pair is told apart by colour: purple and orange here, blue and green for the
    // warp pair.
    L[B_PORTAL_A] = all(F(Pat::Swirl, 0x8a40e0, 0xe0b0ff, 0x401080));
    L[B_PORTAL_B] = all(F(Pat::Swirl, 0xe07a20, 0xffd8a0, 0x803a08));
    L[B_WARP_PORTAL_A] = all(F(Pat::Swirl, 0x2aa0e0, 0xb0ecff, 0x105a80));
    L[B_WARP_PORTAL_B] = all(F(Pat::Swirl, 0x40e070, 0xc0ffd0, 0x108040));
    L[B_GATEWAY_BLOCK] = all(F(Pat::Decor, 0x3a3a5a, 0x22223a, 0x9a60ff));
    L[B_ZIP_FOLDER] = ts(F(Pat::Metal, 0xe8c040, 0xa88418), F(Pat::Device, 0xe8c040, 0xf0e0a0, 0x5a4a20));
    L[B_SATELLITE_RECEIVER] = device(0xd8d8dc, 0x2a3a5a, 0x80b0ff);
    L[B_SATELLITE_UPLINK] = device(0xd8d8dc, 0x3a2a5a, 0xc080ff);
    L[B_HANDYCAM] = device(0x2a2a2e, 0x101020, 0xe04040);
    L[B_CAMERA] = device(0x3a3a40, 0x101828, 0x60a0ff);
    L[B_CINEMA_CAMERA] = device(0x1e1e22, 0x080810, 0xf0c040);
    L[B_ACTION_BLOCK] = all(F(Pat::Decor, 0x2a6a8a, 0x16404e, 0xf0f040));
    L[B_ORACLE_TERMINAL] = device(0x4a2a6a, 0x100820, 0xc080ff);
    L[B_SERVER_RACK] = device(0x2a2a30, 0x0a0a10, 0x40f060);
    L[B_SCRIPT_TERMINAL] = device(0x3a4a3a, 0x081808, 0x60ff80);
    L[B_TELEVISION] = device(0x2a2a2a, 0x3a5a8a, 0xe0e0e0);
    L[B_ARCADE_CABINET] = device(0x3a2a8a, 0x100830, 0xff60c0);
    L[B_GAME_CARTRIDGE] = ts(F(Pat::Metal, 0x5a5a62, 0x3a3a40), F(Pat::Device, 0x5a5a62, 0xd84040, 0xf0f0f0));
    L[B_VACUUM_TUBE] = ts(F(Pat::Metal, 0x5a5a62, 0x3a3a40), F(Pat::Lamp, 0xffa040, 0x5a5a62));
    // The relay's two states share casing and screen; the marks go from copper to a bright
    // orange-red when it is on.
    L[B_MECHANICAL_RELAY] = device(0x6a6a70, 0x3a3a40, 0xc87a48);
    L[B_MECHANICAL_RELAY_ON] = device(0x6a6a70, 0x3a3a40, 0xff6040);
    L[B_WIRELESS_TRANSMITTER] = device(0x4a5a6a, 0x1a2a3a, 0xff4040);
    L[B_WIRELESS_RECEIVER] = device(0x4a5a6a, 0x1a2a3a, 0x40ff40);
    L[B_SPELL_FORGE] = ts(F(Pat::Swirl, 0x7a40d0, 0xd0a0ff, 0x3a1a6a), F(Pat::StoneBricks, 0x4a3a5a, 0x2a1e36));
    L[B_PRESSURE_PLATE] = all(F(Pat::Slab, 0xa4a4a4, 0x969696));
    // The pressed plate has the same picture as the raised one, so pressing it changes no texture.
    L[B_PRESSURE_PLATE_DOWN] = L[B_PRESSURE_PLATE];
    L[B_FLOOD_TRIGGER_PLATE] = ts(F(Pat::Checker, 0x4a6a8a, 0x2a4a6a), F(Pat::Slab, 0x6a6a6a, 0x5a5a5a));
    // The same stone and opening as the furnace, with a wood brown third colour in place of its
    // dark one.
    L[B_ARROW_DISPENSER] = ts(F(Pat::Cobble, 0x7a7a7a, 0x4a4a4a), F(Pat::Mouth, 0x7a7a7a, 0x1e1e1e, 0x8a6a42));
    L[B_VENT_GRATE] = all(F(Pat::Bars, 0x6a6a70, 0x1a1a1e));
    L[B_SWINGING_BLADE] = ts(F(Pat::Metal, 0x5a5a62, 0x3a3a40), F(Pat::Crystal, 0xb0b0b8, 0xf0f0f8, 0x6a6a72));
    // The grating on top has glowing orange between its bars, and the sides match B_DUNGEON_BRICK
    // so the drain blends into a dungeon floor or wall.
    L[B_LAVA_DRAIN] = ts(F(Pat::Bars, 0x4a4448, 0xe05a10), F(Pat::StoneBricks, 0x4a4e46, 0x2e322c));
    L[B_CANNON] = ts(F(Pat::Mouth, 0x3a3a40, 0x0a0a0a, 0x5a5a62), F(Pat::Metal, 0x3a3a40, 0x202024));
    L[B_CATAPULT] = ts(F(Pat::Planks, 0x8a6a42, 0x5a4228), F(Pat::Scaffold, 0x8a6a42, 0x3a2818));
    L[B_ARROW_SLIT] = all(F(Pat::Mouth, 0x5a5456, 0x0e0e10, 0x38343a));
    L[B_BEAM_EMITTER] = ts(F(Pat::Lamp, 0xff4040, 0x3a3a40), F(Pat::Metal, 0x5a5a62, 0x3a3a40));
    // The ring pattern of cut logs, recoloured white and red, makes a bullseye on every face.
    L[B_BEAM_TARGET] = all(F(Pat::Rings, 0xf0f0f0, 0xd03030, 0x3a3a40));
    L[B_TERRITORY_OBELISK] = ts(F(Pat::Decor, 0x2a2a3a, 0x4a4a6a, 0xa060ff), F(Pat::Pillar, 0x2a2a3a, 0x6a4aa0));
    L[B_TERRITORY_GATE] = all(F(Pat::Bars, 0x4a4a6a, 0x1a1a2a));

    // ---- rails ----
    L[B_RAIL] = rail(0x9a9aa0, 0);
    // Spelled out in full to sit beside its powered form, though rail(0xd8b040, 0) would give the
    // same look.
    L[B_POWERED_RAIL] = tsb(F(Pat::Rail, 0xd8b040, 0x7a5232, 0, 0), F(Pat::RailEdge, 0xd8b040, 0x7a5232),
                            F(Pat::Rail, 0xd8b040, 0x7a5232, 0, 0));
    // The powered form changes both colours, brighter metal and red in place of brown, on the
    // track and the edge alike.
    L[B_POWERED_RAIL_ON] = tsb(F(Pat::Rail, 0xffd860, 0xc03020, 0, 0), F(Pat::RailEdge, 0xffd860, 0xc03020),
                               F(Pat::Rail, 0xffd860, 0xc03020, 0, 0));
    // The bend numbers run 1 to 4 in the order NE, NW, SE, SW, and have to agree with how the rail
    // pattern reads them. Swapping two would draw the curve towards the wrong corner.
    L[B_RAIL_BEND_NE] = rail(0x9a9aa0, 1);
    L[B_RAIL_BEND_NW] = rail(0x9a9aa0, 2);
    L[B_RAIL_BEND_SE] = rail(0x9a9aa0, 3);
    L[B_RAIL_BEND_SW] = rail(0x9a9aa0, 4);

    // ---- eggs ----
    L[B_ANT_EGG] = egg(0xe8e0d0, 0x8a3a1a);
    L[B_BEAR_EGG] = egg(0x8a6040, 0x4a3020);
    L[B_BEAR_CUB_EGG] = egg(0xb08a60, 0x6a4a2a);
    L[B_BEAVER_EGG] = egg(0x9a7050, 0x5a3a20);
    L[B_BEE_EGG] = egg(0xf0d040, 0x2a2a2a);
    L[B_BIRD_EGG] = egg(0xa8d8f0, 0x5a7aa0);
    L[B_BUNNY_EGG] = egg(0xf4f0ea, 0xe8a0b0);
    L[B_CAT_EGG] = egg(0xe8a050, 0x6a4a2a);
    L[B_CHIPMUNK_EGG] = egg(0xc89060, 0x3a2a1a);
    L[B_CLOWNFISH_EGG] = egg(0xf08020, 0xffffff);
    L[B_CRAB_EGG] = egg(0xe05a3a, 0x8a2a1a);
    L[B_CROW_EGG] = egg(0x3a3a44, 0x8a8aa0);
    L[B_DINGO_EGG] = egg(0xd89a5a, 0xf4e4c8);
    L[B_DRAGON_EGG] = egg(0x3a1a4a, 0xa040d0);
    L[B_FISH_EGG] = egg(0xf0a8a0, 0xd06a60);
    L[B_GIANT_BEE_EGG] = egg(0xe8b820, 0x1a1a1a);
    L[B_GOAT_EGG] = egg(0xe8e4d8, 0x8a7a6a);
    L[B_GOLDFISH_EGG] = egg(0xf0a030, 0xffe090);
    L[B_HORSE_EGG] = egg(0x8a5a3a, 0xf0e8d8);
    L[B_KANGAROO_EGG] = egg(0xc88a5a, 0x8a5a3a);
    L[B_PIG_EGG] = egg(0xf0b0b0, 0xd08080);
    L[B_RACCOON_EGG] = egg(0x8a8a8a, 0x2a2a2a);
    L[B_SHARK_EGG] = egg(0x7a8a9a, 0xe8ecf0);
    L[B_SHEEP_EGG] = egg(0xf4f4f0, 0xc8c8c0);
    L[B_SNOWMAN_EGG] = egg(0xffffff, 0x3a3a3a);
    L[B_SQUIRREL_EGG] = egg(0xb86a3a, 0xf0d0b0);
    L[B_MANTA_RAY_EGG] = egg(0x3a4a6a, 0xe0e8f0);
    L[B_STINGRAY_EGG] = egg(0x8a7a5a, 0x4a3a2a);
    L[B_SNAIL_EGG] = egg(0xc8a878, 0x7a5a3a);
    // These four kinds share the crow egg's picture, so a change to B_CROW_EGG shows on them too,
    // and the copies must stay below it.
    L[B_STARFISH_EGG] = L[B_CROW_EGG];
    L[B_SUNFISH_EGG] = L[B_CROW_EGG];
    L[B_PENGUIN_EGG] = L[B_CROW_EGG];
    L[B_SEAL_EGG] = L[B_CROW_EGG];

    // 314 has no name and is never placed; it still gets a neutral tile.
    L[B_UNNAMED_314] = stone(0x808080, 0x6a6a6a);
    return L;
}

// Filled once while the program's globals are being initialised, so code running from main onwards
// sees the finished table. An initialiser of a global in another source file must not rely on it,
// since the order between source files is not fixed.
const std::array<BlockLook, BUILTIN_BLOCK_COUNT> LOOKS = makeLooks();

}  // namespace

// The range check stands in front of an unchecked array access: -1 and BUILTIN_BLOCK_COUNT both
// give the empty look, while 0 and BUILTIN_BLOCK_COUNT - 1 are the first and last real entries.
// Either way the reference points to an object that lives until the program ends, so callers may
// keep it.
const BlockLook& blockLook(int kind) {
    // Static because the function returns a reference to it; a plain local would be gone by the
    // time the caller reads it.
    static const BlockLook empty = all(F(Pat::Empty, 0));
    return kind >= 0 && kind < BUILTIN_BLOCK_COUNT ? LOOKS[kind] : empty;
}
