#pragma once
#include <cstdint>

#include "core/mob_kind.h"

// Tables of spawning that other subsystems read too.

// Four canned speech lines per kind; null marks a line the kind lacks
// (spoken as "...").
extern const char* const DEFAULT_DIALOGUE[MOB_KIND_COUNT][4];
// The kind's four lines. The kind must be valid; debug builds assert it.
const char* const* defaultDialogue(MobKind kind);

// Labels of the personality traits 0..6.
extern const char* const TRAIT_NAMES[7];

// Per distance zone (one zone per 500 blocks from the origin, 0..5).
extern const float ZONE_SPEED_BONUS[6];
extern const float ZONE_SIGHT_BONUS[6];
extern const float ZONE_CD_REDUCTION[6];
extern const float ZONE_XP_BONUS_MULT[6];

// A humanoid's idle animation and trait rolls (scholarly twice as likely).
extern const int32_t HUMAN_ANIMS[6];
extern const uint8_t HUMAN_TRAITS[8];

// Activity by hour: villagers (roles 0-2), guards (role 3), shopkeepers (every Human).
extern const uint8_t VILLAGER_SCHEDULE[24];
extern const uint8_t GUARD_SCHEDULE[24];
extern const uint8_t SHOPKEEPER_SCHEDULE[24];
