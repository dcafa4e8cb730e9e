#pragma once
#include <cmath>

#include "core/mob_kind.h"

// How a kind's body moves: flyers hover over the ground, swimmers keep to
// the water, blobs slide without collision, walkers do the rest.
enum class BodyPlan { Walker, Flyer, Swimmer, Blob };

constexpr BodyPlan bodyPlan(MobKind k) {
    switch (k) {
        case MobKind::Bee: case MobKind::Bird: case MobKind::Crow: case MobKind::Dragon: case MobKind::GiantBee:
            return BodyPlan::Flyer;
        case MobKind::Clownfish: case MobKind::Fish: case MobKind::Goldfish: case MobKind::Shark:
        case MobKind::MantaRay: case MobKind::Stingray:
            return BodyPlan::Swimmer;
        case MobKind::WaterBlob: case MobKind::LavaBlob:
            return BodyPlan::Blob;
        default:
            return BodyPlan::Walker;
    }
}

// The block cell holding coordinate v: the floor, also below zero. A value
// beyond the int range (or NaN) lands far outside every loaded chunk.
inline int cellOf(float v) {
    constexpr float LIMIT = 2.0e9f;
    if (!(v > -LIMIT)) return -2000000000;
    if (!(v < LIMIT)) return 2000000000;
    // The floor without calling it: a body's box test takes six of these, and
    // without the rounding instructions of newer processors std::floor is a
    // long branchy sequence. Truncation is exact here (|v| < 2^31), and the
    // truncated value converts back exactly (a float beyond 2^24 is already
    // whole), so one comparison says whether it was rounded up.
    const int t = static_cast<int>(v);
    return t - (static_cast<float>(t) > v ? 1 : 0);
}
