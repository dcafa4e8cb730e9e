#include <array>

#include "world/world.h"

namespace world_detail {

namespace {

// The kinds a body passes through; every other kind, built in or a mod's, is solid.
constexpr std::array<bool, 1 << 16> solidKinds() {
    std::array<bool, 1 << 16> t{};
    for (bool& s : t) s = true;
    for (BlockType b : {B_AIR, B_WATER, B_FIRE, B_LADDER, B_LADDER_UNIQUE, B_SURF_RAMP, B_AMETHYST_CLUSTER,
                        B_BIO_MOSS, B_COFFEE_BUSH, B_FLOOD_TRIGGER_PLATE})
        t[b] = false;
    return t;
}

}  // namespace

alignas(64) constinit const std::array<bool, 1 << 16> kSolidKind = solidKinds();

}  // namespace world_detail
