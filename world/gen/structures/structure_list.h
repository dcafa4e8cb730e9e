#pragma once
// Where the generated structures of each built kind stand, from the same
// chunk-independent placement values the phases use: for the generation
// tool's listing and seed search, and for anyone who needs to find one.
#include <optional>
#include <string>
#include <vector>

#include "world/world_config.h"

class World;

struct StructureRecord {
    std::string kind;  // "sky crater", "geode spire", "spawn rotunda", "black sanctuary", "white sanctuary",
                      // "dragon citadel" (y: its floor Y), "desert pyramid" (y: its ground H),
                      // "tundra catacomb" (y: its ground H at the centre)
                      // "sunken ship", "pirate ship" (y: the water level),
                      // "village" (y: its levelled ground vy),
                      // "guard tower", "rook keep", "lighthouse" (y: the centre column's ground H)
    int x = 0, y = 0, z = 0;  // anchor: the centre column and its ground
    int extent = 0;           // columns from the anchor the structure can reach
};

// The kinds listed, in listing order.
const std::vector<std::string>& structureKinds();

// Structures whose anchor lies within `radius` columns of (x, z) (square
// window), under w's settings, ordered by kind and then by position. A Geode
// Spire's ground is probed before any crater is cut.
std::vector<StructureRecord> structuresNear(const World& w, int x, int z, int radius);

// The first seed of firstSeed, firstSeed + 1, ... (at most `tries`) whose
// world under `settings` has a structure of `kind` with its anchor at most
// `distance` columns from the spawn column (0, 0); the record is stored in *found.
std::optional<int> findSeedWithStructure(const WorldConfig& settings, const std::string& kind,
                                         int distance, int firstSeed, int tries,
                                         StructureRecord* found = nullptr);
