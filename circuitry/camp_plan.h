#pragma once
#include <random>
#include <vector>

#include "circuitry/device_records.h"
#include "world/world.h"

// The cells of a gateway's camp centred on column (cx, cz) with its ground
// at sy, in the order they are written (a later write replaces an earlier
// one), decorations drawn from gen. Reads the ground it levels; writes
// nothing. Every cell of the plan stands once written: no loose block is
// laid over open space and a fluid accent is held in a cup.
std::vector<World::CellWrite> planCamp(World& w, int cx, int sy, int cz, BiomeTheme theme, std::mt19937& gen);
