// The minimap: its picture of a fixture world, the biome label, the read-out
// lines and the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "environment/weather/season_system.h"
#include "npc/npc_manager.h"
#include "overlay_text.h"
#include "support/world_fixture.h"
#include "ui/maps/map_colors.h"
#include "ui/maps/map_pictures.h"
#include "ui/maps/minimap.h"

namespace {

constexpr int W = 1280, H = 720;
// Lower left corner of the 80 x 80 picture, with y counted up from the window's bottom: (1192,
// 618) in this window. The panel test ties these numbers to the rectangle mm_buildPanel reports.
constexpr float L = W - 88.0f, B = H - 102.0f;

struct Texel {
    int r, g, b, a;
    bool operator==(const Texel&) const = default;
};

// Takes the row before the column, and row 0 is the picture's north edge. Nothing checks the
// bounds, so both must lie in 0..MM_SIZE - 1.
Texel texel(const unsigned char* px, int row, int col) {
    const unsigned char* p = px + (row * MM_SIZE + col) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The shade rises from 0.7 at height 0 to 0.7 + 255 / 850 = 1 at height 255. It is worked out in
// double here, so products near a whole number may truncate differently from the picture's: gold's
// red at height 85 is 220 * 0.8, which can end as 175 or 176.
Texel shaded(BlockType b, int h) {
    unsigned char r, g, bl;
    mm_blockColor(b, 0, 0, r, g, bl);
    const double s = 0.7 + h / 850.0;
    return {static_cast<int>(r * s), static_cast<int>(g * s), static_cast<int>(bl * s), 255};
}

// Allows one step a channel for that truncation, while alpha must match exactly.
bool near(const Texel& a, const Texel& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
}

const Texel WHITE{255, 255, 255, 255};

}  // namespace

TEST(MinimapPicture, ColumnsLandWhereTheyLieAroundThePlayer) {
    World world(WorldThreads::None);
    // Gold Ore 10 east and 10 north (+z) of the player, at height 85.
    poke(world, 10, 85, 10, B_GOLD_ORE);
    // Behind the player's block (negative coordinates floor down).
    poke(world, -40, 20, 39, B_WATER);
    // Together with the water this fills opposite corners of the picture, the last columns that
    // still fit: offsets run from -40 to 39 on both axes.
    poke(world, 39, 200, -40, B_ICE);
    // Left uninitialised, so the checks below rely on mm_fillPixels writing the whole buffer.
    unsigned char px[MM_SIZE * MM_SIZE * 4];
    mm_fillPixels(world, {0.5f, 86.0f, 0.75f}, px);

    // A column dx east and dz north of the player's block lands on column 40 + dx, row 39 - dz.
    // Here 10 and 10 give column 50, row 29.
    EXPECT_TRUE(near(texel(px, 29, 50), shaded(B_GOLD_ORE, 85)));
    EXPECT_TRUE(near(texel(px, 0, 0), shaded(B_WATER, 20)));
    EXPECT_TRUE(near(texel(px, 79, 79), shaded(B_ICE, 200)));
    // Every other column of those loaded chunks is Air at height 0.
    EXPECT_EQ(texel(px, 29, 49), (Texel{14, 14, 17, 255}));

    // The same world seen from (-0.5, -0.5): the player's block is (-1, -1).
    mm_fillPixels(world, {-0.5f, 86.0f, -0.5f}, px);
    // Both offsets are now 11, hence column 51, row 28. Truncating -0.5 toward zero would keep the
    // player on block (0, 0) and leave the gold at row 29, column 50.
    EXPECT_TRUE(near(texel(px, 28, 51), shaded(B_GOLD_ORE, 85)));
}

TEST(MinimapPicture, ThePlayersPlusAndUnloadedColumns) {
    World world(WorldThreads::None);  // nothing loaded
    unsigned char px[MM_SIZE * MM_SIZE * 4];
    mm_fillPixels(world, {100.2f, 64.0f, -33.0f}, px);
    for (int row = 0; row < MM_SIZE; ++row)
        for (int col = 0; col < MM_SIZE; ++col) {
            // The plus is centred on row 40, column 40, whereas the player's own block falls on
            // row 39, under the upper arm. Tests that read ground colours must keep off these nine
            // texels.
            const bool plus = (row == 40 && col >= 38 && col <= 42) || (col == 40 && row >= 38 && row <= 42);
            // An unloaded column is shaded as Air at height 0: (20, 20, 25) * 0.7 = (14, 14,
            // 17.5), truncated to (14, 14, 17).
            EXPECT_EQ(texel(px, row, col), (plus ? WHITE : Texel{14, 14, 17, 255})) << row << "," << col;
        }
}

TEST(MinimapPicture, TheShadeGrowsWithHeight) {
    World world(WorldThreads::None);
    const int heights[] = {0, 1, 127, 255};
    // The blocks stand 1 to 4 east of the player on his own row, 39, so they land on columns 41 to
    // 44, just clear of the plus.
    for (int i = 0; i < 4; ++i) poke(world, 1 + i, heights[i], 0, B_STONE);
    unsigned char px[MM_SIZE * MM_SIZE * 4];
    mm_fillPixels(world, {0.0f, 0.0f, 0.0f}, px);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(texel(px, 39, 41 + i), shaded(B_STONE, heights[i]))) << heights[i];
    // At the top of the world the shade is 1: the colour itself.
    EXPECT_EQ(texel(px, 39, 44), (Texel{128, 128, 135, 255}));
}

// The picture as one getSurfaceBlock a texel, shaded as the minimap shades.
static std::vector<unsigned char> minimapColumnByColumn(World& world, int cx, int cz) {
    std::vector<unsigned char> px(MM_SIZE * MM_SIZE * 4);
    for (int k = 0; k < MM_SIZE; ++k)
        for (int j = 0; j < MM_SIZE; ++j) {
            // The inverse of the picture's layout: row 0 is 39 blocks north of the centre column
            // and row 79 is 40 south of it.
            const int x = cx - 40 + j, z = cz + 39 - k;
            int h = 0;
            const BlockType b = world.getSurfaceBlock(x, z, &h);
            unsigned char r, g, bl;
            mm_blockColor(b, x, z, r, g, bl);
            // Kept in float, unlike shaded(), because the result is compared byte for byte with
            // mm_fillPixels and a different precision could truncate to another value.
            const float s = 0.7f + static_cast<float>(h) / 850.0f;
            unsigned char* p = &px[(k * MM_SIZE + j) * 4];
            p[0] = static_cast<unsigned char>(static_cast<int>(r * s));
            p[1] = static_cast<unsigned char>(static_cast<int>(g * s));
            p[2] = static_cast<unsigned char>(static_cast<int>(bl * s));
            p[3] = 255;
        }
    // The plus goes on after the ground so that it covers it. Filling four bytes with 255 sets
    // white and full alpha together; the centre texel is painted twice, to no effect.
    for (int i = 38; i <= 42; ++i) {
        std::fill_n(&px[(40 * MM_SIZE + i) * 4], 4, 255);
        std::fill_n(&px[(i * MM_SIZE + 40) * 4], 4, 255);
    }
    return px;
}

TEST(MinimapPicture, GeneratedLandMatchesTheColumnByColumnPicture) {
    World world(WorldThreads::None);
    // Generated chunks under most of the picture; its north and east edges
    // lie in unloaded chunks, one chunk is loaded but empty, one column has
    // nothing but canopy.
    for (int cx = -4; cx <= 0; ++cx)
        for (int cz = -2; cz <= 2; ++cz) world.generateChunk(*addChunk(world, cx, cz));
    addChunk(world, 1, 1);
    // The leaf block goes in first, and the loop then clears whatever is not oak leaves. Leaves
    // that generation may have put in this column stay, which still leaves it nothing but canopy.
    poke(world, -30, 250, 10, B_OAK_LEAVES);
    for (int y = 0; y < 256; ++y)
        if (world.getBlock(-30, y, 10) != B_OAK_LEAVES) poke(world, -30, y, 10, B_AIR);
    struct Case {
        glm::vec3 player;
        int cx, cz;  // its block column
    };
    // The block column is the position floored, not truncated: -20.3 gives -21 and -8.5 gives -9.
    // In the second case the picture spans -64 to 15 on both axes.
    const Case cases[] = {
        {{-20.3f, 70.0f, 13.7f}, -21, 13},
        {{-24.0f, 70.0f, -24.0f}, -24, -24},  // picture edges on chunk borders
        {{-8.5f, 70.0f, 47.9f}, -9, 47},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> want = minimapColumnByColumn(world, c.cx, c.cz);
        // Prefilled with 7, so a texel that mm_fillPixels skips shows by its alpha, which should
        // be 255.
        std::vector<unsigned char> got(MM_SIZE * MM_SIZE * 4, 7);
        mm_fillPixels(world, c.player, got.data());
        int firstDiff = -1;
        // Stops at the first differing byte and turns it into a texel number, so one message names
        // the place: byte 9480 is texel 2370, row 29, column 50.
        for (size_t i = 0; i < got.size() && firstDiff < 0; ++i)
            if (got[i] != want[i]) firstDiff = static_cast<int>(i / 4);
        EXPECT_EQ(firstDiff, -1) << "texel row " << firstDiff / MM_SIZE << " col " << firstDiff % MM_SIZE
                                 << " from " << c.cx << "," << c.cz;
    }
    // The scenes hold more than one kind and height of ground.
    const std::vector<unsigned char> px = minimapColumnByColumn(world, -21, 13);
    // Guards against a comparison that passes on a blank scene. The white plus and the shade of
    // empty columns account for two colours at most, so more than five needs varied ground.
    std::set<std::vector<unsigned char>> colours;
    for (size_t i = 0; i < px.size(); i += 4) colours.insert({px[i], px[i + 1], px[i + 2]});
    EXPECT_GT(colours.size(), 5u);
}

TEST(MapColours, SpotRowsAndKindsWithoutAColour) {
    // Block kinds without a colour of their own share the grey (90, 90, 95). The rows reach it
    // with a named block, a bare number, the first mod id and the largest 16-bit id, so lookups
    // past the known kinds must not fail.
    struct Row {
        BlockType block;
        unsigned char r, g, b;
    } rows[] = {
        {B_AIR, 20, 20, 25},          {B_GRASS, 72, 148, 54},        {B_WATER, 38, 100, 200},
        {B_DEAD_LOG, 95, 65, 40},     {B_JUNGLE_LEAVES, 55, 130, 45}, {B_FIR_LEAVES, 50, 110, 55},
        {B_GOLD_ORE, 220, 185, 60},   {B_SWAMP_WATER, 38, 85, 140},   {B_ARCADE_CABINET, 200, 20, 100},
        {B_BEAM_TARGET, 20, 200, 80}, {B_GOLD_BLOCK, 90, 90, 95},     {static_cast<BlockType>(396), 90, 90, 95},
        {static_cast<BlockType>(FIRST_MOD_BLOCK), 90, 90, 95},        {static_cast<BlockType>(65535), 90, 90, 95},
    };
    for (const Row& row : rows) {
        unsigned char r = 0, g = 0, b = 0;
        // A column other than the (0, 0) that shaded() passes: the same colours are expected here,
        // so these kinds do not vary with position.
        mm_blockColor(row.block, 7, -9, r, g, b);
        EXPECT_EQ(r, row.r) << row.block;
        EXPECT_EQ(g, row.g) << row.block;
        EXPECT_EQ(b, row.b) << row.block;
    }
}

TEST(MinimapBiomeLabel, NamesAndBlendsByBand) {
    struct Case {
        float blend;
        const char* label;
    } cases[] = {
        {0.11f, "Plains"},
        {0.12f, "Plains 88% Jungle"},
        {0.3f, "Plains 70% Jungle"},
        {0.88f, "Plains 12% Jungle"},
        {0.89f, "Jungle"},
    };
    // The percentage is the share of the current biome, 100 minus the blend: 0.3 reads as 70%.
    // Below 0.12 the current name stands alone, above 0.88 the next one does, and both limits
    // themselves still show the mix.
    for (const Case& c : cases) {
        MinimapBiome b{"Plains", "Jungle", c.blend};
        EXPECT_EQ(mm_biomeLabel(b), c.label) << c.blend;
    }
    EXPECT_EQ(mm_biomeLabel(MinimapBiome{}), "");  // before the first refresh
}

TEST(MinimapBiomeLabel, ValuesPickTheirBandAndTheLastHasNoSuccessor) {
    struct Case {
        float v;
        const char* name;
        const char* next;
    } cases[] = {
        {0.3f, "Plains", "Jungle"},   {5.5f, "Mesa", "Swamp"},       {10.2f, "Volcanic", "Skyland"},
        {11.0f, "Skyland", "Skyland"}, {11.9f, "Skyland", "Skyland"}, {12.0f, "Skyland", "Skyland"},
        {-0.5f, "Plains", "Jungle"},  {NAN, "Plains", "Jungle"},
    };
    // The whole part of the value picks the band and the fraction becomes the blend, so 5.5 is
    // halfway from Mesa to Swamp. Values past either end are held to the first or last band, and
    // NaN falls to the first. The last band names itself as its successor, so no lookup runs past
    // the table.
    for (const Case& c : cases) {
        const MinimapBiome b = mm_biomeFromValue(c.v);
        EXPECT_EQ(b.biomeName, c.name) << c.v;
        EXPECT_EQ(b.nextBiomeName, c.next) << c.v;
        EXPECT_GE(b.biomeBlend, 0.0f);
        EXPECT_LT(b.biomeBlend, 1.0f);
    }
    EXPECT_NEAR(mm_biomeFromValue(0.3f).biomeBlend, 0.3f, 1e-6f);
    // The label does not treat equal names specially, so halfway through the last band the same
    // name appears twice.
    EXPECT_EQ(mm_biomeLabel(mm_biomeFromValue(11.5f)), "Skyland 50% Skyland");
}

TEST(MinimapBiomeLabel, TheNoiseIsSetUpOnlyWhenSeedOrBiomeSizeChange) {
    MinimapBiomeNoise noise;
    const MinimapBiome a = noise.sample(1337, 0.5f, 0, 0);
    // Only the place changes, so the count must stay at 1; moving about does not set the noise up
    // again.
    noise.sample(1337, 0.5f, 5000, -7000);
    EXPECT_EQ(noise.configurations(), 1);
    EXPECT_EQ(noise.sample(1337, 0.5f, 0, 0).biomeName, a.biomeName);
    noise.sample(42, 0.5f, 0, 0);
    EXPECT_EQ(noise.configurations(), 2);
    noise.sample(42, 0.8f, 0, 0);
    noise.sample(42, 0.8f, 100, 100);
    EXPECT_EQ(noise.configurations(), 3);
    // Back to the first world: the same label at the same place.
    const MinimapBiome again = noise.sample(1337, 0.5f, 0, 0);
    // Returning to the first seed and size counts as a fourth set-up: just the latest settings are
    // remembered, not earlier ones. The label must still come out as before.
    EXPECT_EQ(noise.configurations(), 4);
    EXPECT_EQ(again.biomeName, a.biomeName);
    EXPECT_FLOAT_EQ(again.biomeBlend, a.biomeBlend);
}

TEST(MinimapBiomeLabel, ManyBandsTurnUpAcrossAWorld) {
    // The label's bands cover the noise's whole range: walking far enough
    // meets the first and a later band.
    MinimapBiomeNoise noise;
    std::set<std::string> seen;
    // A grid of 201 by 21 samples, 4221 in all, with names collected in a set so repeats do not
    // count.
    for (int x = -40000; x <= 40000; x += 400)
        for (int z = -40000; z <= 40000; z += 4000) seen.insert(noise.sample(1337, 0.5f, x, z).biomeName);
    EXPECT_GE(seen.size(), 5u);
}

namespace {

// Fills in the weather and leaves the other fields at their defaults. The frame test leans on
// those: day 0, shown as "Day 1", and no festival.
MinimapReadouts readouts() {
    MinimapReadouts r;
    r.weather = 0;
    r.weatherDescription = "Clear";
    return r;
}

// Builds the whole panel and keeps its texts, dropping the rectangles, for tests that change one
// read-out and look at one line.
std::vector<OverlayText> panelTexts(const MinimapReadouts& r, glm::vec3 pos = {10.5f, 70.2f, -3.25f}) {
    std::vector<float> rects, glyphs;
    mm_buildPanel(W, H, pos, "Plains", r, rects, glyphs);
    return overlayTextsOf(glyphs);
}

// Lines are found by their height. Exact comparison works because each line sits a whole number of
// pixels below H, which a float holds exactly. Returns nothing when no text stands at that height.
std::optional<OverlayText> lineAt(const std::vector<OverlayText>& texts, float y) {
    for (const OverlayText& t : texts)
        if (t.y == y) return t;
    return std::nullopt;
}

// A line keeps scale 1.2 (9.6 pixels a byte) while it fits the 86 pixels
// inside the panel, and shrinks to fit them when it does not.
float fittedScale(const std::string& s) { return std::min(1.2f, 86.0f / (8.0f * static_cast<float>(s.size()))); }
// Centres on the 80-pixel picture, though a line may be up to 86 wide. "> Clear" takes 7 * 9.6 =
// 67.2 and starts at L + 6.4; a shrunk line fills 86 and starts at L - 3, still inside the panel.
float centredX(const std::string& s) {
    return L + (80.0f - 8.0f * fittedScale(s) * static_cast<float>(s.size())) / 2.0f;
}

}  // namespace

TEST(MinimapPanel, FrameLinesAndThePictureRectangle) {
    std::vector<float> rects, glyphs;
    mm_buildPanel(W, H, {10.5f, 70.2f, -3.25f}, "Plains 70% Jungle", readouts(), rects, glyphs);
    // Building the panel also stores the picture's rectangle in these globals, so they are valid
    // only after the call above.
    EXPECT_EQ(g_mmX, L);
    EXPECT_EQ(g_mmY, B);
    EXPECT_EQ(g_mmW, 80.0f);
    EXPECT_EQ(g_mmH, 80.0f);
    const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].x, W - 94.0f);
    EXPECT_EQ(q[0].y, H - 176.0f);
    EXPECT_EQ(q[0].y + q[0].h, static_cast<float>(H));  // up to the window's top edge, not past it
    // The second rectangle frames the picture with 2 pixels on either side: it starts at L - 2 and
    // is 80 + 4 wide. The order matters, as the panel behind it must come first.
    EXPECT_EQ(q[1].x, W - 90.0f);
    EXPECT_EQ(q[1].w, 84.0f);
    const std::vector<OverlayText> t = overlayTextsOf(glyphs);
    // The position is floored on each axis, so z = -3.25 reads -4, not -3.
    struct Line {
        float y;
        std::string text;
    } lines[] = {{H - 20.0f, "Plains 70% Jungle"}, {H - 116.0f, "10, 70, -4"}, {H - 130.0f, "> Clear"},
                 {H - 158.0f, "Day 1"}};
    for (const Line& l : lines) {
        const std::optional<OverlayText> got = lineAt(t, l.y);
        ASSERT_TRUE(got) << l.text;
        EXPECT_EQ(got->s, l.text);
        EXPECT_FLOAT_EQ(got->x, centredX(l.text));
        EXPECT_NEAR(got->scale, fittedScale(l.text), 1e-5f);
        // Inside the panel (W - 94 .. W - 2), so never past the window's edge.
        EXPECT_GE(got->x, W - 94.0f) << l.text;
        EXPECT_LE(got->x + 8.0f * got->scale * static_cast<float>(l.text.size()), W - 2.0f) << l.text;
    }
    EXPECT_NEAR(lineAt(t, H - 130.0f)->scale, 1.2f, 1e-5f) << "a line that fits keeps its size";
    EXPECT_FALSE(lineAt(t, H - 172.0f));  // no festival
}

TEST(MinimapPanel, WeatherIconsByType) {
    struct Case {
        int type;
        const char* description;
        const char* line;
        glm::vec3 colour;
    } cases[] = {
        {0, "Clear", "> Clear", {1.0f, 0.95f, 0.55f}},          {1, "Cloudy", "o Cloudy", {0.7f, 0.75f, 0.8f}},
        {2, "Rainy", "~ Rainy", {0.4f, 0.65f, 1.0f}},           {3, "Stormy", "! Stormy", {0.6f, 0.5f, 0.9f}},
        {4, "Snowy", "* Snowy", {0.85f, 0.92f, 1.0f}},          {5, "Blizzard", "** Blizzard", {0.6f, 0.82f, 1.0f}},
        {6, "Sandstorm", "% Sandstorm", {1.0f, 0.72f, 0.25f}},  {7, "Unknown", "> Unknown", {1.0f, 1.0f, 1.0f}},
        {-3, "Unknown", "> Unknown", {1.0f, 1.0f, 1.0f}},
    };
    // The type alone picks the icon and colour, while the description is printed as given. Types
    // outside 0 to 6, negative ones included, fall back to ">" in white.
    for (const Case& c : cases) {
        MinimapReadouts r = readouts();
        r.weather = c.type;
        r.weatherDescription = c.description;
        const std::optional<OverlayText> t = lineAt(panelTexts(r), H - 130.0f);
        ASSERT_TRUE(t) << c.type;
        EXPECT_EQ(t->s, c.line);
        EXPECT_FLOAT_EQ(t->r, c.colour.r) << c.type;
        EXPECT_FLOAT_EQ(t->g, c.colour.g) << c.type;
        EXPECT_FLOAT_EQ(t->b, c.colour.b) << c.type;
    }
}

TEST(MinimapPanel, SeasonsDaysAndFestivalsEvenFromBadPackets) {
    struct Case {
        int season, day;
        const char* seasonName;
        glm::vec3 colour;
        const char* dayLine;
    } cases[] = {
        {0, 0, "Spring", {0.55f, 0.95f, 0.55f}, "Day 1"},  {1, 135, "Summer", {1.0f, 0.9f, 0.35f}, "Day 136"},
        {2, 200, "Autumn", {1.0f, 0.6f, 0.2f}, "Day 201"}, {3, 359, "Winter", {0.8f, 0.9f, 1.0f}, "Day 360"},
        {9, 360, "Winter", {0.8f, 0.9f, 1.0f}, "Day 1"},   {-2, -1, "Spring", {0.55f, 0.95f, 0.55f}, "Day 360"},
    };
    // Bad seasons are clamped, bad days wrap. Season 9 becomes Winter, where wrapping by four
    // would give Summer; day 360 wraps to 0 and reads "Day 1", and day -1 wraps to 359 and reads
    // "Day 360".
    for (const Case& c : cases) {
        MinimapReadouts r = readouts();
        r.season = c.season;
        r.day = c.day;
        const std::vector<OverlayText> t = panelTexts(r);
        const std::optional<OverlayText> s = lineAt(t, H - 144.0f);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->s, c.seasonName);
        // The four season names have six letters each, so they share one start: 6 * 9.6 = 57.6
        // wide, and W - 88 + (80 - 57.6) / 2 = W - 76.8.
        EXPECT_FLOAT_EQ(s->x, W - 76.8f);
        EXPECT_FLOAT_EQ(s->r, c.colour.r);
        EXPECT_FLOAT_EQ(s->g, c.colour.g);
        const std::optional<OverlayText> d = lineAt(t, H - 158.0f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->s, c.dayLine);
    }
    for (int f = 0; f < 4; ++f) {
        MinimapReadouts r = readouts();
        r.festival = f;
        // The colour pulses with time, so it has to be pinned before the channels can be compared
        // with the table's.
        r.time = 0.0f;  // sin 0: the colour at 0.7
        const std::optional<OverlayText> t = lineAt(panelTexts(r), H - 172.0f);
        ASSERT_TRUE(t) << f;
        EXPECT_EQ(t->s, FESTIVAL_DEFS[f].name);
        EXPECT_FLOAT_EQ(t->r, FESTIVAL_DEFS[f].r * 0.7f);
        EXPECT_FLOAT_EQ(t->b, FESTIVAL_DEFS[f].b * 0.7f);
    }
    MinimapReadouts r = readouts();
    // One past the last festival index: the line must be left out instead of reading beyond the
    // table.
    r.festival = 4;
    EXPECT_FALSE(lineAt(panelTexts(r), H - 172.0f));
}

TEST(MinimapMarkers, WaypointsOnTheEdgeAreDrawnAndBeyondItNot) {
    const glm::vec3 player{0.5f, 64.0f, 0.5f};
    struct Case {
        float dx, dz;
        bool drawn;
    } cases[] = {{40, 0, true}, {41, 0, false}, {0, 40, true}, {0, -40, true}, {-40.5f, 0, false}, {-40, -40, true}};
    // The limit of 40 is inclusive and is measured from the player's exact position, not his
    // block: the waypoint at x = -40 lies 40.5 away from 0.5 and is left out. The marker's corner
    // is 2 pixels from its centre, and larger z moves it up.
    for (const Case& c : cases) {
        Waypoint wp;
        wp.x = player.x + c.dx;
        wp.z = player.z + c.dz;
        wp.r = 0.25f;
        std::vector<float> rects;
        mm_buildWaypointMarkers(W, H, player, {wp}, rects);
        const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
        ASSERT_EQ(q.size(), c.drawn ? 1u : 0u) << c.dx << "," << c.dz;
        if (c.drawn) {
            EXPECT_FLOAT_EQ(q[0].x + 2.0f, L + 40.0f + c.dx);
            EXPECT_FLOAT_EQ(q[0].y + 2.0f, B + 40.0f + c.dz);
            EXPECT_FLOAT_EQ(q[0].r, 0.25f);
        }
    }
}

TEST(MinimapMarkers, LiveBossesInsideThePictureAreMarkedWithTheirKind) {
    NPCManager npcs;
    // Returns the new NPC's index in the manager's list, which relies on admit appending at the
    // end. The rows below refer to bosses by that index.
    auto add = [&](glm::vec3 pos, bool dead) {
        NPC n;
        n.kind = MobKind::SandColossus;
        n.pos = pos;
        n.dead = dead;
        npcs.admit(n);
        return static_cast<int>(npcs.npcs.size()) - 1;
    };
    const int live = add({20, 64, -10}, false);
    const int dead = add({5, 64, 5}, true);
    const int far = add({300, 64, 0}, false);
    const int kind = static_cast<int>(MobKind::SandColossus);
    // One row for each reason to skip a boss: dead, too far away, and the indices -1 and 99, which
    // lie outside the list of three. Only the first row may leave a marker.
    const std::vector<WorldBossRow> rows = {{kind, live, 1}, {kind, dead, 1}, {kind, far, 1}, {kind, -1, 1},
                                            {kind, 99, 1}};
    std::vector<float> rects, glyphs;
    mm_buildBossMarkers(W, H, {0, 64, 0}, rows, npcs.npcs, 0.0f, rects, glyphs);
    const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
    // A single boss draws two rectangles, so two here means that exactly one row passed.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].x, L + 40 + 20 - 4);
    EXPECT_FLOAT_EQ(q[0].y, B + 40 - 10 - 4);
    const std::vector<OverlayText> t = overlayTextsOf(glyphs);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].s, NPCManager::DESC[kind].name);
    // Three pixels a character is half of a 6-pixel glyph, which puts the name's middle on the
    // marker at L + 60.
    EXPECT_FLOAT_EQ(t[0].x, L + 60 - 3.0f * static_cast<float>(t[0].s.size()));
}

// A boss's name stands centred over its marker, short or long: a centre
// worked out at more than half a glyph a character pulls it left.
TEST(MinimapMarkers, ABossNameStandsCentredOverItsMarker) {
    for (const MobKind k : {MobKind::Kraken, MobKind::SandColossus}) {
        const int kind = static_cast<int>(k);
        SCOPED_TRACE(NPCManager::DESC[kind].name);
        NPCManager npcs;
        NPC n;
        n.kind = k;
        n.pos = {-15, 64, 12};
        npcs.admit(n);
        std::vector<float> rects, glyphs;
        // The manager is new in each round and holds one NPC, so index 0 is the boss just added.
        mm_buildBossMarkers(W, H, {0, 64, 0}, {{kind, 0, 1}}, npcs.npcs, 0.0f, rects, glyphs);
        const std::vector<OverlayText> t = overlayTextsOf(glyphs);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].s, NPCManager::DESC[kind].name);
        // Half the text's width added to its start: a glyph is 8 pixels at scale 1, so 4 * scale
        // for each character. Reading the scale from the text keeps the check true if the label's
        // size changes.
        const float middle = t[0].x + 4.0f * t[0].scale * static_cast<float>(t[0].s.size());
        EXPECT_NEAR(middle, L + 40 - 15, 1.0f);
    }
}
