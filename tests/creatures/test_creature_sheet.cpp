// The contact sheets of dm_render_snapshot: every tile shows its creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>

#include "render_snapshot/creature_sheet.h"
#include "support/gl_test_context.h"

namespace {

// Share of a tile's pixels that differ from the plain background.
float coverage(const CreatureSheet& s, const CreatureSheet::Tile& t) {
    // Counts the pixels inside the tile's rectangle, whose x and y are its first column and row in
    // the sheet.
    int drawn = 0;
    for (int y = t.y; y < t.y + s.tileH; ++y)
        for (int x = t.x; x < t.x + s.tileW; ++x) {
            // Pixels lie row by row with four bytes each. The cast makes the product size_t, so a
            // large sheet cannot overflow int.
            const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + x) * 4];
            int diff = 0;
            // Only the three colour channels are summed. The fourth byte is left out.
            for (int c = 0; c < 3; ++c) diff += std::abs(p[c] - SHEET_BACKGROUND[c]);
            // The sum has to pass 12: a difference of 4 in each channel still counts as
            // background, 5 in one of them and 4 in the others as drawn.
            if (diff > 12) ++drawn;
        }
    return static_cast<float>(drawn) / static_cast<float>(s.tileW * s.tileH);
}

// Two passes: first each sheet is rendered in memory and its tiles are measured, then all are
// written to a temporary folder and the files are checked. Both come after the check for a
// display.
TEST(CreatureSheet, EverySheetDrawsEveryCreatureAndIsWritten) {
    const std::string why = missingDisplay();
    if (!why.empty()) DM_GL_UNAVAILABLE(why);
    for (const NamedSheet& named : creatureSheets()) {
        const auto rows = named.rows();
        CreatureSheet sheet;
        std::string error;
        ASSERT_TRUE(renderCreatureSheet(rows, sheet, error)) << error;
        // Rows may differ in length, so the expected number of tiles is the sum over the rows.
        size_t cells = 0;
        for (const auto& r : rows) cells += r.size();
        ASSERT_EQ(sheet.tiles.size(), cells) << named.file;
        for (size_t i = 0; i < sheet.tiles.size(); ++i) {
            const float c = coverage(sheet, sheet.tiles[i]);
            // Framed by its own camera, even a small dark bird with floating accents covers some of its tile.
            EXPECT_GT(c, 0.03f) << named.file << " tile " << i;
            // The upper bound catches a tile that is filled almost to its edges, where no shape
            // would stand out against the background.
            EXPECT_LT(c, 0.95f) << named.file << " tile " << i;
        }
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "dm_creature_sheets").string();
    // Files left by an earlier run would satisfy the checks below without anything being written
    // now.
    std::filesystem::remove_all(dir);
    std::string error;
    ASSERT_TRUE(writeCreatureSheets(dir, error)) << error;
    for (const NamedSheet& named : creatureSheets()) {
        const auto path = std::filesystem::path(dir) / named.file;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        // A file can exist and still hold no picture, so its size is checked too.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    std::filesystem::remove_all(dir);
}

// The rows of one named sheet: kinds in order, the top row at stage 0, the bottom at stage 2.
void expectStagesZeroAndTwo(const char* file, const std::vector<MobKind>& kinds) {
    // Looks the sheet up by file name, so the order of the sheets does not matter, while the order
    // of the kinds within a row does.
    const auto& sheets = creatureSheets();
    const auto it =
        std::find_if(sheets.begin(), sheets.end(), [&](const NamedSheet& s) { return std::string(s.file) == file; });
    // Must stop here if the name is unknown, since the next line uses the iterator. A failed
    // ASSERT leaves only this helper, not the calling test, so the tests call it as their last
    // step.
    ASSERT_NE(it, sheets.end()) << file;
    const auto rows = it->rows();
    ASSERT_EQ(rows.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        // Equal lengths keep the indexing below in range and also rule out extra creatures in the
        // row.
        ASSERT_EQ(rows[r].size(), kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(rows[r][i].kind, kinds[i]) << file;
            EXPECT_EQ(rows[r][i].evolutionStage, r == 0 ? 0 : 2) << file;
        }
    }
}

// Ten kinds in each of two rows. A kind added to the sheet fails this test until it is listed here
// in the same place.
TEST(CreatureSheet, TheMeadowSheetHoldsEveryMeadowKindAtStagesZeroAndTwo) {
    expectStagesZeroAndTwo("sheet_meadow.png", {MobKind::Horse, MobKind::Sheep, MobKind::Bunny, MobKind::Wolf,
                                                MobKind::Pig, MobKind::Squirrel, MobKind::Chipmunk, MobKind::Cat,
                                                MobKind::Bird, MobKind::Crow});
}

TEST(CreatureSheet, TheWildSheetHoldsEveryKindOfIceSandAndForestFloor) {
    expectStagesZeroAndTwo("sheet_wild.png", {MobKind::Seal, MobKind::Penguin, MobKind::Goat, MobKind::BearCub,
                                              MobKind::Bear, MobKind::Dingo, MobKind::Scorpion, MobKind::Crab,
                                              MobKind::Bee, MobKind::Ant});
}

// This sheet has fourteen kinds to a row, so row length is not the same on all sheets.
TEST(CreatureSheet, TheSeaSheetHoldsEveryKindOfSeaShoreAndJungle) {
    expectStagesZeroAndTwo("sheet_sea.png",
                           {MobKind::Sunfish, MobKind::Starfish, MobKind::Snail, MobKind::Stingray, MobKind::MantaRay,
                            MobKind::Goldfish, MobKind::Fish, MobKind::Clownfish, MobKind::Beaver, MobKind::Kangaroo,
                            MobKind::Velociraptor, MobKind::TRex, MobKind::Giraffe, MobKind::GiantBee});
}

TEST(CreatureSheet, TheGiantsSheetHoldsEveryGiantAndBoss) {
    expectStagesZeroAndTwo("sheet_giants.png",
                           {MobKind::Snowman, MobKind::StoneGolem, MobKind::SandColossus, MobKind::AncientTreant,
                            MobKind::Shark, MobKind::Kraken, MobKind::SeaSerpent, MobKind::Dragon, MobKind::FrostWyrm,
                            MobKind::FireGolem});
}

// The two rows differ in inWater and not in stage, so the helper for stages 0 and 2 does not fit
// here.
TEST(CreatureSheet, TheNightSheetShowsEightBuildersOnLandAndInWater) {
    const auto& sheets = creatureSheets();
    const auto it = std::find_if(sheets.begin(), sheets.end(),
                                 [](const NamedSheet& s) { return std::string(s.file) == "sheet_night.png"; });
    ASSERT_NE(it, sheets.end());
    const auto rows = it->rows();
    ASSERT_EQ(rows.size(), 2u);
    const MobKind kinds[] = {MobKind::Goblin,    MobKind::Skeleton,  MobKind::Elf,      MobKind::Ranger,
                             MobKind::MadWizard, MobKind::WaterBlob, MobKind::LavaBlob, MobKind::CaveBat};
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(rows[r].size(), std::size(kinds));
        for (size_t i = 0; i < std::size(kinds); ++i) {
            EXPECT_EQ(rows[r][i].kind, kinds[i]);
            // The top row is on land and the bottom row in water, with the same eight kinds in
            // both.
            EXPECT_EQ(rows[r][i].inWater, r == 1);
        }
    }
}

// All 55 kinds in kind order, eleven to a band: a row at stage 0 over the
// same kinds at stage 2.
TEST(CreatureSheet, TheBestiarySheetHoldsAllFiftyFiveKindsAtStagesZeroAndTwo) {
    const auto& sheets = creatureSheets();
    const auto it = std::find_if(sheets.begin(), sheets.end(),
                                 [](const NamedSheet& s) { return std::string(s.file) == "sheet_bestiary.png"; });
    ASSERT_NE(it, sheets.end());
    const auto rows = it->rows();
    // 55 kinds at eleven to a band make five bands, and each band takes two rows.
    ASSERT_EQ(rows.size(), 10u);
    // Runs on from one band to the next: the second band, at r = 2, starts with index 11.
    int next = 0;
    for (size_t r = 0; r < rows.size(); r += 2) {
        ASSERT_EQ(rows[r].size(), 11u);
        ASSERT_EQ(rows[r + 1].size(), 11u);
        for (size_t i = 0; i < rows[r].size(); ++i, ++next) {
            EXPECT_EQ(kindIndex(rows[r][i].kind), next);
            // The lower row is compared with the row above it, whose kinds have just been checked
            // against their index.
            EXPECT_EQ(rows[r + 1][i].kind, rows[r][i].kind);
            EXPECT_EQ(rows[r][i].evolutionStage, 0);
            EXPECT_EQ(rows[r + 1][i].evolutionStage, 2);
        }
    }
    // Five bands of eleven leave next at 55. When a new kind raises MOB_KIND_COUNT, this fails
    // until the sheet and the numbers above grow with it.
    EXPECT_EQ(next, MOB_KIND_COUNT);
}

}  // namespace
