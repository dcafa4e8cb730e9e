/*
 * Applies what the player's surroundings, landings, hops and status timers do to health, breath
 * and experience, one frame at a time. playerConditions runs the rules in a fixed order: those
 * that need the camera, then the bow and parry hook, then the status timers. Part-counted time
 * lives between frames in one shared exposure record and the two breath globals, so this state
 * serves a single player and resetConditions must clear it for a new game. Worn gear is read
 * afresh on each call, and statusWalkMultiplier only returns a speed for its caller to use.
 */
#include "items/upkeep/conditions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/block_cell.h"
#include "core/notices.h"
#include "body/camera.h"
#include "items/equipment.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "world/world.h"

float g_airTimer = AIR_BASE_SECONDS;
float g_drownTimer = 0.0f;
ConditionHooks g_conditionHooks;

namespace {
// Seconds gathered towards each rule's next effect, except radiant, which counts down to the next
// burst, and shieldBreakSeen, which remembers the last frame's guard state.
struct Exposure {
    float radiant = 0.0f;
    float lava = 0.0f;
    float fire = 0.0f;
    float pressure = 0.0f;
    float burnDamage = 0.0f;
    float poisonDamage = 0.0f;
    float homeRegen = 0.0f;
    bool shieldBreakSeen = false;
};
Exposure exposure;

// A null eq counts as nothing worn, so callers need no check of their own.
bool worn(const EquipmentManager* eq, int slot, ItemType item) {
    return eq && eq->filled(slot) && eq->slots[slot].item == item;
}

// Lava and fire: hurts `damage` (never below 0) after each `period` of
// unbroken exposure; a frame away restarts the count.
void hazard(bool inside, float dt, float& timer, Player* player, float damage, DamageSource source,
            const char* text, float r, float g, float b) {
    if (!inside) {
        timer = 0.0f;
        return;
    }
    timer += dt;
    // The first hurt comes after half a second of contact, not on touch. Lava at 8 a hurt
    // therefore asks for about 16 health a second, fire at 4 for about 8.
    if (timer < 0.5f) return;
    timer = 0.0f;
    // The notice shows only when loseHealth reports true; the count restarts either way.
    if (player && player->loseHealth(damage, {source, {}})) notifyFront(text, 1.5f, r, g, b);
}

void sparkles(const Camera& cam, int level) {
    if (!g_conditionHooks.sparkle) return;
    for (int i = 0; i < 2 * level; ++i) {
        // The angle runs from 0 to 6.27 radians, almost a full turn, and the distance from 0.5 to
        // 0.95. The velocity reuses the angle, so sparkles drift outwards as they rise.
        const float a = static_cast<float>(std::rand() % 628) * 0.01f;
        const float r = 0.5f + static_cast<float>(std::rand() % 10) * 0.05f;
        Sparkle p;
        p.position = {cam.position.x + r * std::cos(a), cam.position.y + static_cast<float>(std::rand() % 100) * 0.02f,
                      cam.position.z + r * std::sin(a)};
        p.velocity = {0.3f * std::cos(a), 0.8f + static_cast<float>(std::rand() % 10) * 0.1f, 0.3f * std::sin(a)};
        p.life = p.maxLife = 0.6f + static_cast<float>(std::rand() % 5) * 0.1f;
        g_conditionHooks.sparkle(p);
    }
}

// A running status timer loses dt and hurts 1 each time `period` seconds
// of it have gathered.
void hurtingTimer(float dt, Player& p, int status, float& gathered, float period, DamageSource source,
                  const char* text, float seconds, float r, float g, float b) {
    float& t = p.statusTimers[status];
    if (t <= 0.0f) return;
    t = std::max(0.0f, t - dt);
    gathered += dt;
    // At 60 frames a second the burn period of 0.33 fills in 20 frames, giving about three hurts a
    // second.
    if (gathered < period) return;
    gathered = 0.0f;
    if (Player::immune()) return;  // creative: the timer runs out harmlessly
    p.takeDamage(1.0f, {source, {}});
    notifyFront(text, seconds, r, g, b);
}

// Without a body in the world poison neither hurts nor runs down, while the other timers go on.
void statusTimers(float dt, Player& p, EquipmentManager* eq, bool inBody) {
    hurtingTimer(dt, p, STATUS_BURN, exposure.burnDamage, 0.33f, DamageSource::Burning, "Burning! -1 HP", 0.6f, 1.0f,
                 0.35f, 0.05f);
    // Poison (from dungeon vents) needs the body in the world.
    if (inBody)
        hurtingTimer(dt, p, STATUS_POISON, exposure.poisonDamage, 1.0f, DamageSource::Poison, "Poisoned! -1 HP", 0.8f,
                     0.4f, 0.9f, 0.2f);
    for (int t : {STATUS_FREEZE, STATUS_STUN})
        if (p.statusTimers[t] > 0.0f) p.statusTimers[t] = std::max(0.0f, p.statusTimers[t] - dt);

    // A used-up guard takes the shield with it, once per break: a shield put
    // on afterwards stays.
    const bool broken = p.guardBrokenTimer > 0.1f && p.guardPoints <= 0.0f;
    // The broken state can last many frames, so only the change from unbroken to broken empties
    // the off hand. The flag follows the state below and is ready again once the guard is no
    // longer broken.
    if (broken && !exposure.shieldBreakSeen) {
        if (eq) eq->slots[SLOT_OFF_HAND] = ItemInstance{};
        p.shieldRaised = 0;
        p.guardCapacity = 0.0f;
        notifyFront("Your shield broke!", 3.0f, 1.0f, 0.3f, 0.2f);
    }
    exposure.shieldBreakSeen = broken;

    float& home = p.statusTimers[STATUS_HOME];
    if (home > 0.0f) {
        home = std::max(0.0f, home - dt);
        exposure.homeRegen += dt;
        // Heals 1 health each half second, about 2 a second, and stops at maxHp.
        if (exposure.homeRegen >= 0.5f) {
            exposure.homeRegen = 0.0f;
            p.hp = std::min(p.hp + 1.0f, p.maxHp);
        }
    }
}
}  // namespace

// The tank adds to either base: 120 seconds without the helmet, 180 with it.
float airCapacity(const EquipmentManager* eq) {
    float c = worn(eq, SLOT_HEAD, IT_DIVING_HELMET) ? 90.0f : AIR_BASE_SECONDS;
    if (worn(eq, SLOT_BACK, IT_OXYGEN_TANK)) c += 90.0f;
    return c;
}

// Levels do not add up: items of level 1 and 3 give 3. With no Radiant item the result is 0, which
// means no sparkles.
int radiantLevel(const EquipmentManager& eq) {
    int best = 0;
    for (const ItemInstance& it : eq.slots) {
        for (const Enchant& e : it.enchants) {
            if (e.type != ENCHANT_RADIANT) continue;
            best = std::max(best, static_cast<int>(e.level));
            break;
        }
    }
    return best;
}

// The freeze cap comes before the home raise, so with both running a multiplier of 1.0 becomes
// 0.45 and then 0.54.
float statusWalkMultiplier(const Player& p, float mul) {
    if (p.statusTimers[STATUS_FREEZE] > 0.0f) mul = std::min(mul, 0.45f);
    if (p.statusTimers[STATUS_HOME] > 0.0f) mul = std::min(mul * 1.2f, 2.5f);
    return mul;
}

// Leaves the player's own statusTimers and the installed hooks as they are.
void resetConditions() {
    exposure = Exposure{};
    g_airTimer = AIR_BASE_SECONDS;
    g_drownTimer = 0.0f;
}

void playerConditions(float dt, Player* player, Camera* camera, World* world, EquipmentManager* eq,
                      int waterLevel) {
    if (camera) {
        // 1. Landing damage goes straight to health.
        if (camera->pendingFallDamage > 0.0f) {
            if (player) player->loseHealth(camera->pendingFallDamage, {DamageSource::Fall, {}});
            // Cleared even without a player, so one landing is never charged in a later frame.
            camera->pendingFallDamage = 0.0f;
        }
        // 2. Hop experience; every fifth hop of a chain says so.
        if (camera->hopXp > 0.0f && player) {
            player->addXP(AGILITY, camera->hopXp);
            if (camera->hopCount >= 1 && camera->hopCount % 5 == 0) {
                char text[48];
                std::snprintf(text, sizeof text, "Bhop x%d! +%.0f Agility XP", camera->hopCount, camera->hopXp);
                notifyFront(text, 2.0f, 0.4f, 1.0f, 0.6f);
            }
            camera->hopXp = 0.0f;
        }
        // 3. Radiant sparkles, faster with a higher level.
        exposure.radiant -= dt;
        if (exposure.radiant <= 0.0f && eq) {
            const int level = radiantLevel(*eq);
            if (level >= 1) {
                // The level raises both the rate and the burst size: level 1 gives 2 sparkles
                // every 0.4 seconds, level 2 gives 4 every 0.2.
                exposure.radiant = 0.4f / static_cast<float>(level);
                sparkles(*camera, level);
            }
        }
        // 4, 5. Lava and fire in either body cell.
        bool lava = false, fire = false;
        if (world) {
            const glm::vec3 eye = camera->eye();
            // The upper cell is taken half a block below the eye, and the second lookup is the
            // cell beneath it.
            const int x = blockCell(camera->position.x), y = blockCell(eye.y - 0.5f), z = blockCell(camera->position.z);
            const BlockType a = world->getBlock(x, y, z), b = world->getBlock(x, y - 1, z);
            lava = a == B_LAVA || b == B_LAVA;
            fire = a == B_FIRE || b == B_FIRE;
        }
        hazard(lava, dt, exposure.lava, player, 8.0f, DamageSource::Lava, "You are burning!", 1.0f, 0.2f, 0.0f);
        hazard(fire, dt, exposure.fire, player, 4.0f, DamageSource::Fire, "You are on fire!", 1.0f, 0.4f, 0.0f);

        // 6-9. Breath, drowning and the pressure of the deep.
        const float capacity = airCapacity(eq);
        if (camera->inWater) {
            g_airTimer = std::max(0.0f, g_airTimer - dt);
            // The exact comparison works because the max above clamps to 0. From a 30-second
            // breath the first drowning hurt comes after about 31 seconds.
            if (g_airTimer == 0.0f) {
                g_drownTimer += dt;
                if (g_drownTimer >= 1.0f) {
                    g_drownTimer = 0.0f;
                    if (player && player->loseHealth(4.0f, {DamageSource::Drowning, {}}))
                        notifyFront("Drowning!", 1.0f, 0.2f, 0.4f, 1.0f);
                }
            }
            if (world && player) {
                // The height is cut to a whole number: water level 64 and height 20.7 give depth
                // 44, so 14 blocks past the limit cost 2.1 health every 2 seconds.
                const int depth = waterLevel - static_cast<int>(camera->position.y);
                if (depth > 30 && !worn(eq, SLOT_HEAD, IT_DIVING_HELMET)) {
                    exposure.pressure += dt;
                    if (exposure.pressure >= 2.0f) {
                        exposure.pressure = 0.0f;
                        if (player->loseHealth(0.15f * static_cast<float>(depth - 30), {DamageSource::Pressure, {}}))
                            notifyFront("Crushing pressure!", 1.5f, 0.4f, 0.2f, 0.8f);
                    }
                } else {
                    // The helmet or shallower water restarts the two-second count.
                    exposure.pressure = 0.0f;
                }
            }
        } else {
            g_drownTimer = 0.0f;
            // Air returns three times as fast as it is used: an empty 30-second breath refills in
            // 10.
            g_airTimer = std::min(g_airTimer + 3.0f * dt, capacity);
        }
        // Applies under water too: taking off the tank while wearing the helmet cuts the air to 90
        // at once, while putting gear on adds none until the player surfaces.
        g_airTimer = std::min(g_airTimer, capacity);
    }

    // Called without a check, even when the camera or player is null, so the slot must hold a
    // callable; its default does nothing.
    g_conditionHooks.bowAndParry(dt);

    // 10. The player's own timers.
    // The freeze and home-buff speeds act on the multiplier that the next
    // player step rebuilds (statusWalkMultiplier).
    if (player) statusTimers(dt, *player, eq, camera != nullptr);
}
