#include "world/gen/gen_utils.h"

#include <cmath>
#include <cstdint>

int treeHeight(int n, int treeBias, float maturity) {
    // The sum in 64 bits: a stored tree bias can be any int.
    float base = static_cast<float>(static_cast<int64_t>(n) + treeBias);
    float factor = maturity * 0.75f;
    factor = factor + 0.55f;  // a separate multiply and add, never fused
    float t = base * factor;
    float r = std::round(t);  // halves away from zero
    // No trunk reaches past the world's top; the cap also keeps the int conversion defined.
    if (!(r < 256.0f)) return 256;
    int h = static_cast<int>(r);
    return h < 2 ? 2 : h;
}

bool groveCellOpen(int wx, int wz, int cellSize, uint32_t salt) {
    if (cellSize < 1) cellSize = 1;
    int gx = floorDiv(wx, cellSize);
    int gz = floorDiv(wz, cellSize);
    return positionHash(static_cast<uint32_t>(gx), static_cast<uint32_t>(gz), salt) % 3u != 0u;
}
