#pragma once
// Box fills clipped to the canvas before they iterate: a big structure names
// tens of thousands of cells of which one chunk keeps a few thousand.
#include "world/block_type.h"

class StructCanvas;

// Sets every cell x0..x1, y0..y1, z0..z1 (inclusive, any order of bounds)
// that lies inside the canvas and inside y 0..255 to b.
void fillBox(StructCanvas& cv, int x0, int x1, int y0, int y1, int z0, int z1, BlockType b);
