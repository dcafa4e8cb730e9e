#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Renders generated terrain from a fixed camera at noon and at midnight, with
// the game's own sky and world passes, and writes noon.png and midnight.png
// into a folder. Needs a display (a hidden window holds the GL context) and
// the painted atlases under assets/Textures/ of the working directory.
struct TerrainSnapshots {
    int width = 0, height = 0;
    std::vector<uint8_t> noon, midnight;  // RGBA, top row first
    std::array<float, 3> noonSky{};       // the sky colour of the noon sky state, 0..1
};
bool renderTerrainSnapshots(const std::string& outDir, int seed, TerrainSnapshots& out, std::string& error);
