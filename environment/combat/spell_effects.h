#pragma once
#include <vector>

#include <glm/glm.hpp>

class World;

// The lasting effects the wands leave behind, advanced once a frame.
extern float g_wandCooldown;  // seconds until a spell-forge wand casts again

extern bool g_rainbowVolleyActive;
extern float g_rainbowVolleyTimer;  // seconds into the current cycle
extern int g_rainbowVolleyCycle;    // cycles finished

struct ActiveVoidHole {
    glm::vec3 centre{0.0f};
    float secondsLeft = 0.0f;
};
extern std::vector<ActiveVoidHole> g_voidHoles;

struct ActiveSlowField {
    glm::vec3 centre{0.0f};
    float secondsLeft = 0.0f;
    float radius = 0.0f;
};
extern std::vector<ActiveSlowField> g_slowFields;

// A comet called down: it lands 1.5 s after the call.
struct PendingCometDmg {
    glm::vec3 impact{0.0f};
    float size = 1.0f;
    float elapsed = 0.0f;  // -9999 once resolved
};
extern std::vector<PendingCometDmg> g_pendingCometDamage;

// Starts a two-cycle rainbow volley in the sky.
void startRainbowVolley();

// The crystal-lined crater a comet of this size blasts at the point: the
// core cleared (water stays), a crystal band, a stone rim and crystals on
// the debris, in one batched write for the caster.
void blastCometCrater(World& world, glm::vec3 impact, float size);

// The frame step: the wand cooldown, the rainbow volley, void holes pulling
// creatures, slow fields, summoned allies running out and comets landing.
void stepSpellEffects(float dt);
