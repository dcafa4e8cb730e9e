/*
 * Checks how Menu::getWorldConfig turns what the menu holds (slider positions, seed text,
 * construct choices) into the numbers of a WorldConfig. The tests set fields of a Menu directly,
 * call getWorldConfig and compare the result, so no window or drawing is involved. Slider
 * positions run from 0 to 1 and are mapped to a range per setting.
 */
#include <gtest/gtest.h>

#include "ui/frontend/menu.h"

TEST(MenuWorldSettings, InitialSlidersGiveTheMiddleOfEveryRange) {
    // An untouched Menu supplies the slider positions. Water runs from 60 to 140 and so starts at
    // 100. The pyramid value is no plain midpoint: its ends are 20 and 1200, halfway would be 610,
    // yet 200 is expected.
    Menu m;
    m.worldName = "";
    const WorldConfig c = m.getWorldConfig();
    EXPECT_EQ(c.seed, 1337);
    EXPECT_FLOAT_EQ(c.terrainScale, 0.0765f);
    EXPECT_FLOAT_EQ(c.heightMultiplier, 110.0f);
    EXPECT_EQ(c.waterLevel, 100);
    EXPECT_EQ(c.terraceSteps, 11);
    EXPECT_FLOAT_EQ(c.domainWarp, 20.0f);
    EXPECT_FLOAT_EQ(c.spareFloat, 0.5f);
    EXPECT_EQ(c.pyramidRarity, 200);
    EXPECT_EQ(c.catacombRarity, 90);
    EXPECT_EQ(c.citadelRarity, 600);
    EXPECT_EQ(c.guardTowerRarity, 100);
    EXPECT_EQ(c.rookKeepRarity, 100);
    EXPECT_EQ(c.lighthouseRarity, 100);
    EXPECT_EQ(c.runeTempleRarity, 100);
    EXPECT_EQ(c.sunkenShipRarity, 400);
    EXPECT_EQ(c.pirateShipRarity, 1120);
    EXPECT_EQ(c.skyCraterChance, 15);
    EXPECT_EQ(c.geodeSpireChance, 5);
    EXPECT_EQ(c.skylandGroveRarity, 50);
    EXPECT_EQ(c.blackSanctuaryRarity, 15625);
    EXPECT_EQ(c.whiteSanctuaryRarity, 15625);
    EXPECT_FLOAT_EQ(c.villageFrequency, 0.5f);
    EXPECT_EQ(c.treeBias, 1);
    EXPECT_FLOAT_EQ(c.grassRadius, 80.0f);
    EXPECT_FLOAT_EQ(c.grassFade, 40.0f);
    EXPECT_TRUE(c.starterStructures && c.dungeonsAndRuins);
    EXPECT_FALSE(c.flatWorld);
    EXPECT_TRUE(c.constructs.empty());
}

TEST(MenuWorldSettings, SliderEnds) {
    struct Case {
        float v;
        int water, pyramid, pirate, craters, steps;
        float scale, warp;
    };
    const Case cases[] = {
        {0.0f, 60, 20, 140, 0, 6, 0.003f, 0.0f},
        {1.0f, 140, 1200, 2100, 30, 16, 0.15f, 40.0f},
    };
    for (const Case& c : cases) {
        Menu m;
        for (float& s : m.terrain) s = c.v;
        for (float& s : m.structures) s = c.v;
        m.starterStructures = false;
        const WorldConfig w = m.getWorldConfig();
        EXPECT_EQ(w.waterLevel, c.water) << c.v;
        EXPECT_EQ(w.pyramidRarity, c.pyramid) << c.v;
        EXPECT_EQ(w.pirateShipRarity, c.pirate) << c.v;
        EXPECT_EQ(w.skyCraterChance, c.craters) << c.v;
        EXPECT_EQ(w.terraceSteps, c.steps) << c.v;
        EXPECT_FLOAT_EQ(w.terrainScale, c.scale) << c.v;
        EXPECT_FLOAT_EQ(w.domainWarp, c.warp) << c.v;
        EXPECT_FLOAT_EQ(w.maxHeight, c.v) << c.v;  // stored raw
        EXPECT_FALSE(w.starterStructures);
    }
}

TEST(MenuWorldSettings, SeedText) {
    // Blanks in front are skipped and reading stops at the first character that is no digit. Text
    // without a number, or with one that does not fit an int, gives 1337: -2147483649 is one below
    // the smallest int.
    const std::pair<std::string, int> cases[] = {
        {"", 1337},         {"abc", 1337},       {"99999999999", 1337}, {" 42", 42},
        {"-17", -17},       {"123abc", 123},     {"2147483647", 2147483647}, {"-2147483649", 1337},
    };
    for (const auto& [text, seed] : cases) {
        Menu m;
        m.seedText = text;
        EXPECT_EQ(m.getWorldConfig().seed, seed) << '"' << text << '"';
    }
}

TEST(MenuWorldSettings, OnlyEnabledConstructsArePlaced) {
    Menu m;
    m.constructMode = true;
    m.constructFiles = {"/c/a.vcs", "/c/b.vcs", "/c/c.vcs"};
    // Settings belong to the file at the same index. The middle field is a slider: 0.5 gives 505
    // and 1.0 gives 1000, which fits 10 + 990 * v.
    m.constructSettings = {{true, 0.5f, 3}, {false, 0.2f, 0}, {true, 1.0f, 13}};
    const WorldConfig c = m.getWorldConfig();
    EXPECT_TRUE(c.flatWorld);
    ASSERT_EQ(c.constructs.size(), 2u);
    EXPECT_EQ(c.constructs[0].name, "/c/a.vcs");
    EXPECT_EQ(c.constructs[0].rarity, 505);
    EXPECT_EQ(c.constructs[0].biome, 3);
    EXPECT_TRUE(c.constructs[0].enabled);
    EXPECT_EQ(c.constructs[1].name, "/c/c.vcs");
    EXPECT_EQ(c.constructs[1].rarity, 1000);
    EXPECT_EQ(c.constructs[1].biome, 13);
    // The same Menu is asked again, so constructs from the earlier call must not linger.
    m.constructSettings[0].enabled = m.constructSettings[2].enabled = false;
    EXPECT_TRUE(m.getWorldConfig().constructs.empty());
}
