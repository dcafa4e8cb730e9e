// The structure listing and the seed search agree with what generation builds.
#include <gtest/gtest.h>

#include "gen_support.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/landmarks.h"
#include "world/gen/structures/structure_list.h"

namespace {

// Returns the first match as a pointer into v, so the caller must keep the vector alive for as
// long as it reads the record. Calls below that pass a temporary only compare the result with
// null.
const StructureRecord* findKind(const std::vector<StructureRecord>& v, const std::string& kind) {
    for (const StructureRecord& r : v)
        if (r.kind == kind) return &r;
    return nullptr;
}

TEST(StructureList, TheRotundaIsListedAtTheOriginOnlyWithStarterStructures) {
    World w{WorldThreads::None};
    w.config.waterLevel = 100;
    const auto near = structuresNear(w, 10, -10, 30);
    const StructureRecord* r = findKind(near, "spawn rotunda");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x, 0);
    // Five above the water level of 100 set here.
    EXPECT_EQ(r->y, 105);  // its floor
    EXPECT_EQ(r->z, 0);
    EXPECT_EQ(r->extent, 25);
    // The origin is 100 blocks away, and even with the extent of 25 taken off, 75 is still beyond
    // the radius of 50.
    EXPECT_EQ(findKind(structuresNear(w, 100, 0, 50), "spawn rotunda"), nullptr) << "too far";
    w.config.starterStructures = false;
    EXPECT_EQ(findKind(structuresNear(w, 0, 0, 30), "spawn rotunda"), nullptr);
}

TEST(StructureList, AListedSanctuaryStandsWhereGenerationBuildsIt) {
    World w{WorldThreads::None};  // seed 1337: the White host chunk (-184, 30)
    const auto near = structuresNear(w, -2930, 480, 40);
    const StructureRecord* r = findKind(near, "white sanctuary");
    ASSERT_NE(r, nullptr);
    // The host chunk's centre: -184 * 16 + 8 = -2936 and 30 * 16 + 8 = 488, about 10 blocks from
    // the point asked for.
    EXPECT_EQ(r->x, -184 * 16 + 8);
    EXPECT_EQ(r->z, 30 * 16 + 8);
    auto c = generatedChunk(w, -184, 30);
    EXPECT_EQ(c->get(cellIndex(8, r->y, 8)), B_MARBLE_WHITE) << "the floor's centre";
    w.config.dungeonsAndRuins = false;
    EXPECT_EQ(findKind(structuresNear(w, -2930, 480, 40), "white sanctuary"), nullptr);
}

TEST(StructureList, ListedShipsStandWhereGenerationBuildsThem) {
    World w{WorldThreads::None};
    w.config.pirateShipRarity = 140;  // the slider's lowest
    w.config.sunkenShipRarity = 40;
    for (const char* kind : {"pirate ship", "sunken ship"}) {
        const auto near = structuresNear(w, -100, -100, 200);
        const StructureRecord* r = findKind(near, kind);
        ASSERT_NE(r, nullptr) << kind;
        EXPECT_EQ(r->y, 96);
        // Plain division rounds towards zero and would put x = -8 in chunk 0; floorDiv gives chunk
        // -1, which holds it.
        auto c = generatedChunk(w, floorDiv(r->x, 16), floorDiv(r->z, 16));
        // The centre column holds the keel: a Dark Oak Log one below the
        // water (pirate) or nine below (wreck), unless a later ship covers it.
        const int keel = std::string(kind) == "pirate ship" ? 95 : 87;
        EXPECT_EQ(c->get(cellIndex(8, keel, 8)), B_DARK_OAK_LOG) << kind;
    }
    w.config.dungeonsAndRuins = false;
    EXPECT_EQ(findKind(structuresNear(w, -100, -100, 200), "pirate ship"), nullptr);
}

TEST(StructureList, ListedCratersHaveAGravelFloorAtTheirCentre) {
    World w{WorldThreads::None};
    w.config.skyCraterChance = 100;
    int checked = 0;
    for (const StructureRecord& r : structuresNear(w, 0, 0, 700)) {
        // Three craters are enough; later records are skipped before any chunk is generated for
        // them.
        if (r.kind != "sky crater" || checked == 3) continue;
        auto c = generatedChunk(w, floorDiv(r.x, 16), floorDiv(r.z, 16));
        bool gravel = false;
        // Subtracting the chunk's origin gives a local coordinate of 0 to 15 for negative
        // positions too: -5 lies in chunk -1 and becomes 11. The scan stops below the listed y.
        for (int y = 0; y < r.y; ++y)
            gravel |= c->get(cellIndex(r.x - floorDiv(r.x, 16) * 16, y, r.z - floorDiv(r.z, 16) * 16)) == B_GRAVEL;
        EXPECT_TRUE(gravel) << r.x << "," << r.z;
        ++checked;
    }
    // Also fails when fewer than three craters are listed, so the loop cannot pass by checking
    // nothing.
    EXPECT_EQ(checked, 3);
}

TEST(StructureList, SeedSearchFindsTheFirstSeedWithTheKindNearSpawn) {
    WorldConfig cfg;
    cfg.skyCraterChance = 30;  // the create-world screen's highest
    StructureRecord found;
    const auto seed = findSeedWithStructure(cfg, "sky crater", 400, 1, 100, &found);
    // Has to stop the test here, since *seed is read below.
    ASSERT_TRUE(seed.has_value());
    EXPECT_EQ(found.kind, "sky crater");
    // Compares squares to avoid a root: the crater lies within 400 blocks of the origin.
    EXPECT_LE(found.x * found.x + found.z * found.z, 400 * 400);
    // No earlier seed of the range has one.
    if (*seed > 1) EXPECT_FALSE(findSeedWithStructure(cfg, "sky crater", 400, 1, *seed - 1).has_value());
    // The crater is really there.
    World w{WorldThreads::None};
    w.config = cfg;
    // Set after the config is copied, because the copy would overwrite the seed.
    w.config.seed = *seed;
    auto c = generatedChunk(w, floorDiv(found.x, 16), floorDiv(found.z, 16));
    bool gravel = false;
    for (int y = 0; y < 256; ++y)
        gravel |= c->get(cellIndex(found.x - floorDiv(found.x, 16) * 16, y,
                                   found.z - floorDiv(found.z, 16) * 16)) == B_GRAVEL;
    EXPECT_TRUE(gravel);
    // A kind that is never built is never found.
    cfg.skyCraterChance = 0;
    // A chance of 0 must end in an empty result, not in a seed or an endless search.
    EXPECT_FALSE(findSeedWithStructure(cfg, "sky crater", 400, 1, 20).has_value());
}

}  // namespace
