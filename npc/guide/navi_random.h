#pragma once
#include <cstdlib>

// The guide's draws come from the C library generator, one call each.
// r(n): an integer 0..n-1; u(): a fraction in [0, 1).
inline int naviR(int n) { return std::rand() % n; }
inline float naviU() { return static_cast<float>(std::rand()) / 2147483648.0f; }
