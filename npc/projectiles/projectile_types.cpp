// What each projectile type looks like and how it falls.
#include "npc/projectiles/projectile.h"

namespace {
// Zero in the last column; four of the twelve rows put a number of their own there instead.
constexpr float RANDOM = 0.0f;
// Indexed directly by ProjType, so the row order must match the enum. If PROJ_TYPE_COUNT grows and
// no row is added, the new type gets a zero-filled look without a compile error.
const ProjTypeLook LOOKS[PROJ_TYPE_COUNT] = {
    {{0.8f, 0.65f, 0.35f}, 0.06f, 0.1f, 9.8f, {0.7f, 0.55f, 0.3f}, RANDOM},    // arrow
    {{1.0f, 0.45f, 0.1f}, 0.14f, 0.22f, 0.0f, {1.0f, 0.4f, 0.1f}, RANDOM},     // fire
    {{0.5f, 0.85f, 1.0f}, 0.1f, 0.16f, 0.0f, {0.4f, 0.8f, 1.0f}, RANDOM},      // frost
    {{0.9f, 0.3f, 1.0f}, 0.12f, 0.2f, 0.0f, {0.8f, 0.2f, 1.0f}, RANDOM},       // homing
    {{0.3f, 1.0f, 0.35f}, 0.1f, 0.16f, 0.0f, {0.2f, 0.9f, 0.2f}, RANDOM},
    {{0.8f, 0.9f, 1.0f}, 0.08f, 0.18f, 0.0f, {0.9f, 0.95f, 1.0f}, 0.12f},
    {{0.2f, 0.6f, 1.0f}, 0.12f, 0.2f, 0.0f, {0.2f, 0.6f, 1.0f}, RANDOM},
    {{0.7f, 0.6f, 0.5f}, 0.2f, 0.3f, 0.0f, {0.7f, 0.6f, 0.5f}, 0.18f},        // thrown block
    {{0.3f, 0.3f, 0.35f}, 0.28f, 0.4f, 4.0f, {1.0f, 1.0f, 1.0f}, RANDOM},
    {{0.55f, 0.45f, 0.35f}, 0.35f, 0.52f, 12.0f, {1.0f, 1.0f, 1.0f}, RANDOM},
    {{0.15f, 0.65f, 0.2f}, 0.22f, 0.38f, 0.0f, {0.15f, 0.65f, 0.2f}, 0.16f},
    {{0.2f, 0.7f, 1.0f}, 0.18f, 0.3f, 0.0f, {0.2f, 0.7f, 1.0f}, 0.14f},
};
const ProjTypeLook UNKNOWN = {{1.0f, 1.0f, 1.0f}, 0.1f, 0.16f, 0.0f, {1.0f, 1.0f, 1.0f}, RANDOM};
}  // namespace

// PROJ_TYPE_COUNT itself is already out of range and gets UNKNOWN. Both results have static
// storage, so a caller may keep the reference.
const ProjTypeLook& projTypeLook(ProjType type) {
    return type >= 0 && type < PROJ_TYPE_COUNT ? LOOKS[type] : UNKNOWN;
}
