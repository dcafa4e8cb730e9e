#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "app/scene_lights.h"
#include "render/armor_visuals.h"
#include "world/world.h"

class CreatureRenderer;
class WorldRenderer;
struct FrameView;

// The environment of a normal-view frame: the water reflection (throttled),
// the sky, the world with its shadow cascades, the weather, and under water a
// blue tint with moving light shafts.

// When the reflection is due again.
struct ReflectionThrottle {
    float accum = 0.0f;       // frame seconds since the last reflection
    glm::vec3 lastEye{0.0f};  // eye of the last reflection
};
// Adds dt; the reflection is due when the eye is above water, reflections are
// on, the cheap water is off and either the eye moved more than 0.1 blocks
// since the last one or 1/30 s has gone by. When due the throttle restarts.
bool reflectionDue(ReflectionThrottle& t, const glm::vec3& eye, float dt, bool underwater, bool reflEnabled,
                   bool lessWaves);
// The player is drawn into the reflection only from above the water (the eye
// at least 0.4 above the water level) and not in first person (view mode 0).
bool eyeAboveWater(const glm::vec3& eye, int waterLevel);
bool reflectAvatar(bool aboveWater, int viewMode);
// Armour seen in the water: head, chest, legs and feet by the item worn in
// each slot (0 for none); gold and mithril show their colour, anything else steel.
ArmorVisuals reflectedArmor(const int worn[4]);
// What a figure wears by the items in its first `slots` equipment slots (head,
// chest, legs, feet, hands; 0 for none): gold, mithril and, with
// allMaterials, adamantite and runite in their colours, anything else steel.
ArmorVisuals wornArmorVisuals(const int* worn, int slots, bool allMaterials);

// Where the underwater light shafts come from: the sun, or the moon (the
// negated sun) at night with its elevation scaled by 0.3.
struct ShaftSource {
    glm::vec2 screen{0.5f};  // 0..1 screen space, clamped to -0.5..1.5
    float elevation = 0.0f;
};
ShaftSource lightShaftSource(const glm::vec3& sunDir, const glm::vec3& eye, const glm::mat4& viewProj);

// The blue tint and the light shafts over the whole screen, for an eye under water.
void drawUnderwaterOverlay(const SkyState& sky, const FrameView& fv);
// Blends a colour (alpha in .a) over the whole window with the underwater
// tint program; the depth test is on and blending off afterwards.
void drawScreenTint(const glm::vec4& colour);

// The environment pass of the normal view (GL context current). `worn` gives
// the items in the first four equipment slots; `viewMode` the camera's.
// `creatures` casts the creatures' and the player's shadows, draws the avatar
// in the water and takes the sun; without it the pass draws no creature.
void drawWorldPass(World& world, WorldRenderer& renderer, CreatureRenderer* creatures, const FrameView& fv, float dt,
                   int viewMode, const int worn[4]);
