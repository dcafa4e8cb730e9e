#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "npc/npc.h"
#include "core/mob_kind.h"
#include "npc/projectiles/projectile.h"
#include "world/item_type.h"

// What every wand cast shares: where the caster looks, the bursts, notices,
// bolts and the message that tells the other players of a shot, and the
// summons that replace the ones an earlier cast made.

struct WandAim {
    glm::vec3 eye{0.0f};
    glm::vec3 front{0.0f, 0.0f, 1.0f};
};
// The eye and the look direction of the camera (zero when there is none).
WandAim wandAim();

// A burst at eye + 0.6 front along front.
void muzzle(const WandAim& a, int count, float r, float g, float b, float spread);
// A burst at a point straight up.
void burstUp(glm::vec3 at, int count, float r, float g, float b, float spread);

// The centre of the block the look hits within `reach`, if any.
std::optional<glm::vec3> aimedBlockCentre(const WandAim& a, float reach);

// A bolt from the eye along front; `sent` also tells the other players in a
// multiplayer game (shooter, eye, velocity, type, damage, charge).
void fireBolt(const WandAim& a, ProjType type, float speed, float damage, float param, bool sent);

// A creature that spells act on: alive and nobody's companion.
bool spellTarget(const NPC& n);
// Sets the dead flag of every NPC the test picks (the summons of an earlier cast).
void dismissSummons(const std::function<bool(const NPC&)>& picked);
// A new NPC of the kind at pos with the tint factors; null when the manager
// refused it (its fields are then left alone).
NPC* summon(glm::vec3 pos, MobKind kind, float r, float g, float b);
// Makes the NPC the local player's companion following it.
void makeFollower(NPC& n, float hp, float damage, float seconds, const char* title);

// The mods hear of a held item used (on a cell, or 0, 0, 0).
void tellModsItemUsed(ItemType item, int x, int y, int z);

// The three families of wands; each returns false when the press goes on to
// the empty hand (a missing manager or world, a spell-forge wand cooling).
bool castFixedWand(ItemType item);   // 106-112
bool castSummonWand(ItemType item);  // 113-120
bool castForgeWand(ItemType item);   // 121-124
bool castMagicWand();                // 27
