#pragma once
#include <functional>

#include <glm/glm.hpp>

class World;
struct Camera;
class Player;
class EquipmentManager;

// Breath: seconds of air left (drawn by the HUD) and the time spent without
// air since the last drowning hurt. A respawn restores both.
extern float g_airTimer;
extern float g_drownTimer;

constexpr float AIR_BASE_SECONDS = 30.0f;

// One golden sparkle of Radiant gear, handed to the confetti owner.
struct Sparkle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float life = 0.0f, maxLife = 0.0f;
    float r = 1.0f, g = 0.95f, b = 0.4f;
    float size = 0.04f;
};

// Slots of rules that plug in later; an empty slot is skipped.
struct ConditionHooks {
    std::function<void(const Sparkle&)> sparkle;  // the confetti list
    // Runs between the hazards and the status timers.
    std::function<void(float dt)> bowAndParry = [](float) {};
};
extern ConditionHooks g_conditionHooks;

// The seconds of air a full breath holds with what is worn: 30, 90 with the
// diving helmet, plus 90 with the oxygen tank.
float airCapacity(const EquipmentManager* eq);

// The highest Radiant level over the worn slots: for each slot the level of
// its first Radiant enchantment.
int radiantLevel(const EquipmentManager& eq);

// The freeze cap (0.45) and the home buff's raise (x1.2, at most 2.5) applied
// to a freshly rebuilt walking-speed multiplier, while their timers run.
float statusWalkMultiplier(const Player& p, float mul);

// One frame of the rules that hurt, heal, reward or slow the player because
// of what the body did or where it stands: landing damage, hop experience,
// Radiant sparkles, lava, fire, air, drowning, depth pressure, then (after
// the bow and parry slot) the burn, poison, freeze, stun and home-buff timers and the
// end of a broken shield guard. Any pointer may be null; each rule skips what
// it needs. `waterLevel` is the running world's sea level.
void playerConditions(float dt, Player* player, Camera* camera, World* world, EquipmentManager* eq,
                      int waterLevel);

// Forgets the timers (a new game starts with full breath and no exposure).
void resetConditions();
