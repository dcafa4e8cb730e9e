/*
 * Builds the configuration of a new world from the state of the menu. Some slider values go in as
 * they stand, others pass through a WorldSliders conversion first. Fields without a control get
 * fixed values, and the enabled constructs are appended last.
 */
#include "ui/frontend/menu.h"

// The settings of a new world, from the create-world screen.
WorldConfig Menu::getWorldConfig() const {
    WorldConfig c;
    // An empty seed box gives the fixed seed 1337, so worlds made that way share their seed.
    c.seed = seedText.empty() ? 1337 : WorldSliders::seedFromText(seedText);
    c.terrainScale = WorldSliders::terrainScale(terrain[T_SCALE]);
    c.heightMultiplier = WorldSliders::heightMultiplier(terrain[T_HEIGHT_MULT]);
    c.waterLevel = WorldSliders::waterLevel(terrain[T_WATER_LEVEL]);
    c.ridgePeaks = terrain[T_RIDGE_PEAKS];
    c.ridgeSmoothing = terrain[T_RIDGE_SMOOTH];
    c.maxHeight = terrain[T_MAX_HEIGHT];
    c.plainsFlattening = terrain[T_PLAINS];
    c.terracing = terrain[T_TERRACING];
    // The terracing slider sets two fields: its raw value above and a step count derived from it
    // here.
    c.terraceSteps = WorldSliders::terraceSteps(terrain[T_TERRACING]);
    c.domainWarp = WorldSliders::domainWarp(terrain[T_DOMAIN_WARP]);
    c.spareFloat = 0.5f;
    c.biomeSize = terrain[T_BIOME_SIZE];
    c.erosionStrength = terrain[T_EROSION];
    c.foothills = terrain[T_FOOTHILLS];
    c.landOceanRatio = terrain[T_LAND_OCEAN];
    c.pyramidRarity = WorldSliders::pyramidRarity(structures[S_PYRAMID]);
    c.catacombRarity = WorldSliders::catacombRarity(structures[S_CATACOMB]);
    c.citadelRarity = WorldSliders::citadelRarity(structures[S_CITADEL]);
    c.guardTowerRarity = WorldSliders::guardTowerRarity(structures[S_GUARD_TOWER]);
    // Rook keeps, lighthouses and rune temples use the guard towers' conversion, so a change to
    // that function moves all four.
    c.rookKeepRarity = WorldSliders::guardTowerRarity(structures[S_ROOK_KEEP]);
    c.lighthouseRarity = WorldSliders::guardTowerRarity(structures[S_LIGHTHOUSE]);
    c.sunkenShipRarity = WorldSliders::sunkenShipRarity(structures[S_SUNKEN_SHIP]);
    c.pirateShipRarity = WorldSliders::pirateShipRarity(structures[S_PIRATE_SHIP]);
    c.runeTempleRarity = WorldSliders::guardTowerRarity(structures[S_RUNE_TEMPLE]);
    c.skyCraterChance = WorldSliders::skyCraterChance(structures[S_SKY_CRATERS]);
    c.geodeSpireChance = WorldSliders::geodeSpireChance(structures[S_GEODE_SPIRES]);
    c.skylandGroveRarity = WorldSliders::skylandGroveRarity(structures[S_SKYLAND_GROVES]);
    c.blackSanctuaryRarity = 15625;
    c.whiteSanctuaryRarity = 15625;
    c.villageFrequency = structures[S_VILLAGE];
    c.starterStructures = starterStructures;
    c.dungeonsAndRuins = dungeonsAndRuins;
    c.treeBias = 1;
    c.grassRadius = 80.0f;
    c.grassFade = 40.0f;
    c.flatWorld = constructMode;
    // Files and settings pair up by index, so both lists must keep the same order. The loop ends
    // with the shorter one: with three files and two settings, the third file is not placed.
    for (size_t i = 0; i < constructFiles.size() && i < constructSettings.size(); ++i) {
        const ConstructSpawnSetting& s = constructSettings[i];
        if (!s.enabled) continue;
        WorldConfig::ConstructPlacement p;
        p.name = constructFiles[i];
        p.enabled = true;
        p.rarity = WorldSliders::constructRarity(s.rarity);
        p.biome = s.biome;
        c.constructs.push_back(p);
    }
    return c;
}
