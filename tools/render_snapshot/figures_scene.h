#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Player figures and vehicles on a grass floor by day: coloured figures
// waving, pointing and saluting in armour and wings, the skinned figure in
// the default skin, and the drone, surfboard, rowboat, minecart and balloon.
// Writes figures.png into a folder. Needs a display.
struct FigureSnapshot {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, top row first
};
bool renderFigureSnapshot(const std::string& outDir, FigureSnapshot& out, std::string& error);
