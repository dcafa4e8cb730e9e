#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "guilds/guild_registry.h"
#include "edit/world_edit.h"

// The plan of a guild village: its size, the plateau and its blend into the
// land, the plaza with the well and the pillared monument, the streets and
// the building sites. Pure arithmetic over a centre column; the founding job
// (village_founding.h) writes it into the world.

struct VillageDims {
    int size = 0;    // S: 64 for three members, up to 120
    int radius = 0;  // R = S / 2
};
VillageDims villageDims(int members);

// The width of the blend from the plateau into the old land, in blocks.
inline constexpr int VILLAGE_BLEND = 14;

// The plateau height: the mean surface height over every fourth column of
// the square (integer division); y0 when nothing was sampled.
int plateauHeight(int cx, int cz, int radius, int y0, const std::function<int(int x, int z)>& surface);

// The new ground height of column (x, z) whose old surface is s (below 1
// counts as the plateau): flat inside the square, a smoothstep over the
// blend outside it.
int levelledHeight(int x, int z, int cx, int cz, int radius, int plateau, int s);

// The plaza, the well, the four pillars with their beams and struts and the
// canopy, in placing order (a later edit of a cell wins).
std::vector<CellEdit> monumentEdits(int cx, int cz, int plateau);

// The cobblestone of the streets and the house sites along them, from the
// village's own generator (seeded from the centre only).
struct StreetPlan {
    std::vector<CellEdit> cells;
    std::vector<VillageSite> sites;
};
StreetPlan layStreets(int cx, int cz, int radius, int plateau);

// One of the four special sites on the diagonals (tavern, watch tower,
// market stall, stable), as an offset from the centre; its path from the plaza.
struct SpecialSite {
    int ex = 0, ez = 0;
    int type = 0;
    std::vector<CellEdit> path;
};
// D and A of the special sites: their distance along the path and their
// offset on each axis.
int specialDistance(int radius);
int specialOffset(int radius);
std::vector<SpecialSite> specialSites(int cx, int cz, int radius, int plateau);
