// The decisions of the world pass, apart from its GL.
#include <algorithm>

#include <glm/glm.hpp>

#include "app/world_pass.h"
#include "world/item_type.h"

// Time is added before any test, so seconds spent under water count and the reflection is due on
// the first frame after surfacing if the other conditions allow it. With a still eye and a dt of
// 0.01 the first three calls refuse and the fourth, at about 0.04, passes.
bool reflectionDue(ReflectionThrottle& t, const glm::vec3& eye, float dt, bool underwater, bool reflEnabled,
                   bool lessWaves) {
    t.accum += dt;
    const glm::vec3 d = eye - t.lastEye;
    // Compares squared lengths: 0.01 is 0.1 blocks squared. A moved eye gets a threshold of 0,
    // which any elapsed time meets.
    const float threshold = glm::dot(d, d) > 0.01f ? 0.0f : 1.0f / 30.0f;
    if (underwater || !reflEnabled || lessWaves || t.accum < threshold) return false;
    t.accum = 0.0f;
    t.lastEye = eye;
    return true;
}

bool eyeAboveWater(const glm::vec3& eye, int waterLevel) { return eye.y >= static_cast<float>(waterLevel) + 0.4f; }

bool reflectAvatar(bool aboveWater, int viewMode) { return aboveWater && viewMode != 0; }

namespace {
// Gold, mithril, adamantite, runite.
const glm::vec3 METAL_COLOURS[4] = {{0.85f, 0.72f, 0.15f}, {0.45f, 0.65f, 0.9f}, {0.15f, 0.55f, 0.25f}, {0.2f, 0.35f, 0.75f}};
}  // namespace

// The two arrays run in step with the slots, and slots past the fifth are ignored. Six ids after
// the gold helmet gives 6 % 5 = 1, mithril; remainder 4 is iron and takes the steel colour. The
// shown test also keeps -1 and 4 from indexing METAL_COLOURS.
ArmorVisuals wornArmorVisuals(const int* worn, int slots, bool allMaterials) {
    ArmorVisuals a;
    bool* flags[5] = {&a.headWorn, &a.chestWorn, &a.legsWorn, &a.feetWorn, &a.handsWorn};
    glm::vec3* colours[5] = {&a.headColor, &a.chestColor, &a.legsColor, &a.feetColor, &a.handsColor};
    for (int s = 0; s < std::min(slots, 5); ++s) {
        if (worn[s] == IT_NONE) continue;
        *flags[s] = true;
        // The metal armour runs gold, mithril, adamantite, runite, iron per piece, ids 30 to 48.
        const int metal = worn[s] >= IT_GOLD_HELMET && worn[s] <= IT_RUNITE_BOOTS ? (worn[s] - IT_GOLD_HELMET) % 5 : -1;
        // The water shows only gold and mithril; the figure itself shows all four metals.
        const bool shown = metal == 0 || metal == 1 || (allMaterials && (metal == 2 || metal == 3));
        *colours[s] = shown ? METAL_COLOURS[metal] : glm::vec3(0.55f, 0.58f, 0.62f);
    }
    return a;
}

ArmorVisuals reflectedArmor(const int worn[4]) { return wornArmorVisuals(worn, 4, false); }

ShaftSource lightShaftSource(const glm::vec3& sunDir, const glm::vec3& eye, const glm::mat4& viewProj) {
    const bool moon = sunDir.y < 0.0f;
    const glm::vec3 d = moon ? -sunDir : sunDir;
    // A point 1000 blocks off towards the light stands in for its direction.
    const glm::vec4 clip = viewProj * glm::vec4(eye + 1000.0f * d, 1.0f);
    ShaftSource s;
    // With w at or below zero the light is behind the eye and the division would mirror it, so the
    // screen centre is kept.
    if (clip.w > 0.0f) s.screen = {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f};
    s.screen = glm::clamp(s.screen, glm::vec2(-0.5f), glm::vec2(1.5f));
    // A sunDir.y of -0.8 makes the moon's d.y 0.8 and the elevation 0.24.
    s.elevation = std::clamp(d.y, 0.0f, 1.0f) * (moon ? 0.3f : 1.0f);
    return s;
}
