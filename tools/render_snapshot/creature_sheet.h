#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "npc/npc.h"

// A contact sheet of creatures: one tile each, in rows, every creature posed
// by the NPC pass at the origin and framed by its own camera, so a bird is as
// readable as a horse. Needs a display.
struct CreatureSheet {
    int width = 0, height = 0;
    int tileW = 0, tileH = 0;
    std::vector<uint8_t> rgba;  // top row first
    // Pixel rectangle of each creature's tile (row-major), top-left origin.
    struct Tile {
        int x = 0, y = 0;
    };
    std::vector<Tile> tiles;
};
// The background of every tile, for telling a drawn creature from nothing.
constexpr uint8_t SHEET_BACKGROUND[3] = {115, 125, 140};

bool renderCreatureSheet(const std::vector<std::vector<NPC>>& rows, CreatureSheet& out, std::string& error);

// Every sheet of the game's creature families: a file name and its rows.
struct NamedSheet {
    const char* file;
    std::vector<std::vector<NPC>> (*rows)();
};
const std::vector<NamedSheet>& creatureSheets();
// Renders every sheet into outDir; prints each file written.
bool writeCreatureSheets(const std::string& outDir, std::string& error);
