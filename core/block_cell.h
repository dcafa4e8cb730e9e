#pragma once
// The block cell a world coordinate falls in: floor, not truncation, so -0.5
// lies in cell -1.
#include <cmath>

inline int blockCell(float v) { return static_cast<int>(std::floor(v)); }
