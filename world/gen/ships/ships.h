#pragma once
// The ships of generation. A ship is placed from its host chunk's hash and
// the probed centre column only, so every chunk whose window reaches the host
// builds the same ship, or none, and keeps its own slice of it.
#include <array>
#include <cstdint>
#include <functional>

#include "world/gen/gen_utils.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/spawn_reports.h"

struct GenContext;
struct GenNoise;
struct WorldConfig;

// ---- Sunken Ship ----
uint32_t sunkenShipHash(int i, int j);
// Depth test on the centre column's height (heightMap convention) and the water level.
bool sunkenShipSiteAccepts(int floorHeight, int wl);
bool sunkenShipBuilt(int i, int j, GenNoise& n, const WorldConfig& cfg, uint32_t& h);
// The wreck of host hash h centred on (sx, sz); its four chests go to the canvas.
void buildSunkenShip(StructCanvas& cv, int sx, int sz, uint32_t h, int wl);
// Every wreck reaching the canvas, in host scan order (later ones win).
void placeSunkenShips(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg);
void sunkenShipPhase(GenContext& ctx);

// ---- Pirate Ship ----
constexpr int PIRATE_CREW = 8;
using PirateCrew = std::array<PirateSpawnInfo, PIRATE_CREW>;

// The host hash of candidate host chunk (i, j); the world seed plays no part.
uint32_t pirateShipHash(int i, int j);
// Half-width of hull column i (0..44).
int pirateHullHalfWidth(int i);
// Site test on the centre column's height (heightMap convention) and the water level.
bool pirateShipSiteAccepts(int centreHeight, int wl);
// Whether host (i, j) carries a ship; h receives its hash.
bool pirateShipBuilt(int i, int j, GenNoise& n, const WorldConfig& cfg, uint32_t& h);
// The whole ship of host hash h centred on (sx, sz): hull, decks and castles,
// masts and rigging, fittings, hold and anchor; its four chests go to the canvas.
void buildPirateShip(StructCanvas& cv, int sx, int sz, uint32_t h, int wl);
// The crew in reporting order, the captain last.
PirateCrew pirateShipCrew(int sx, int sz, uint32_t h, int wl);
// Every ship reaching the canvas, in host scan order (later ones win). A
// ship's crew goes to `report` only when its centre lies in the canvas, so a
// chunk by chunk build reports it from the host chunk alone.
using PirateReport = std::function<void(glm::ivec3 anchor, const PirateCrew&)>;
void placePirateShips(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg, const PirateReport& report);
void pirateShipPhase(GenContext& ctx);
