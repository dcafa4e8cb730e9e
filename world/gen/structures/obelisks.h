#pragma once
// Territory obelisks: neutral capture points on a 632-block grid, each built
// by the chunk holding its column and registered for guilds to capture.
#include <glm/vec3.hpp>

#include "world/gen/structures/struct_canvas.h"

struct GenContext;

int obeliskGridCell(int c);
// Position of cell (gx, gz)'s obelisk; false when the cell has none.
bool obeliskInCell(int gx, int gz, int& px, int& pz);
// The ground test on S, the heightMap value of the obelisk's column.
bool obeliskGroundAccepts(int S, int wl);
// Plinth, column and collar around (px, pz) on ground S.
void buildObelisk(StructCanvas& cv, int px, int pz, int S);
void obeliskPhase(GenContext& ctx);
