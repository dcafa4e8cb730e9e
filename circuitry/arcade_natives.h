#pragma once
#include <array>
#include <cstdint>

struct ArcadeData;

// The nineteen natives a cartridge program calls (keys 10-14, drawing and
// the cabinet's integers, random numbers and the score 20-32, a pixel's
// colour 33), installed into the cabinet's machine and bound to its record.
void installArcadeNatives(ArcadeData& cabinet);

// The digit glyphs of native 31: five rows from the top, three bits a row
// (0x4 the left column).
extern const std::array<std::array<uint8_t, 5>, 10> ARCADE_FONT;
