/*
 * Decides whether a box, its anchor and its block list make up a construct that can be placed and
 * saved. The checks build on each other: usable asks shape, shape asks box, and the first failure
 * ends the chain. A caller's why is written only on failure, so it keeps its old text on success.
 */
#include "world/constructs/construct_def.h"

bool constructBoxAccepted(int64_t sx, int64_t sy, int64_t sz, std::string* why) {
    auto fail = [&](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    for (int64_t s : {sx, sy, sz})
        if (s < 1 || s > CONSTRUCT_MAX_SIDE)
            return fail("size " + std::to_string(sx) + " x " + std::to_string(sy) + " x " + std::to_string(sz) +
                        " has a side outside 1..1024");
    // Each side is at most 1024, so the product cannot wrap.
    const uint64_t v = static_cast<uint64_t>(sx) * static_cast<uint64_t>(sy) * static_cast<uint64_t>(sz);
    // The limit itself passes: 1024 x 1024 x 64 is exactly 67108864 cells, while 1024 x 1024 x 65
    // is refused.
    if (v > CONSTRUCT_MAX_CELLS)
        return fail("box of " + std::to_string(v) + " cells is above the limit of " +
                    std::to_string(CONSTRUCT_MAX_CELLS));
    return true;
}

bool constructShapeAccepted(const ConstructDef& d, std::string* why) {
    if (!constructBoxAccepted(d.sizeX, d.sizeY, d.sizeZ, why)) return false;
    const int32_t sides[3] = {d.sizeX, d.sizeY, d.sizeZ};
    const int32_t anchors[3] = {d.anchorX, d.anchorY, d.anchorZ};
    for (int i = 0; i < 3; ++i)
        if (anchors[i] < 0 || anchors[i] >= sides[i]) {
            if (why)
                *why = "anchor " + std::to_string(d.anchorX) + ", " + std::to_string(d.anchorY) + ", " +
                       std::to_string(d.anchorZ) + " lies outside the box";
            return false;
        }
    return true;
}

bool constructUsable(const ConstructDef& d, std::string* why) {
    if (!constructShapeAccepted(d, why)) return false;
    // Only a shortfall is refused, because code that walks the cells indexes blocks up to the
    // volume; surplus entries do no harm.
    if (d.blocks.size() < constructVolume(d)) {
        if (why)
            *why = "it holds " + std::to_string(d.blocks.size()) + " block entries for " +
                   std::to_string(constructVolume(d)) + " cells";
        return false;
    }
    return true;
}
