#pragma once
// Hip sides (x, z) in emission order; the side sign also signs the swing (a pace).
inline constexpr float PACE_LEG_SIDES[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
