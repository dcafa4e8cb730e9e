// The fixed-spell wands 106-112: no mana, no cooldown.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_globals.h"
#include "core/health.h"
#include "core/notices.h"
#include "environment/weather/weather_system.h"
#include "environment/combat/spell_effects.h"
#include "edit/interact_hooks.h"
#include "input/wands/wand_kit.h"
#include "npc/npc_manager.h"
#include "render/sky_objects.h"
#include "world/world.h"

namespace {

void castWeather(const WandAim& a) {
    tellModsItemUsed(IT_WEATHER_WAND, 0, 0, 0);
    if (WeatherSystem* ws = WeatherSystem::get()) {
        // Steps to the next of seven types and wraps: 6 gives 7 % 7 = 0. Adding 7 before the
        // second modulo keeps a negative type in range, so -3 gives (-2 + 7) % 7 = 5.
        const WeatherType next = ((ws->currentType + 1) % 7 + 7) % 7;
        ws->forceWeather(next);
        ws->weatherTimer = 0.0f;  // the new weather holds for a full interval
        notifyFront(std::string("Weather: ") + WeatherSystem::nameOf(next), 2.0f, 0.7f, 0.5f, 1.0f);
    }
    muzzle(a, 22, 0.75f, 0.3f, 1.0f, 0.7f);
}

// Water does not count, so over a lake the downward search goes on to the bed.
bool standsOn(BlockType b) { return b != B_AIR && b != B_WATER && b != B_SWAMP_WATER; }

// 30 blocks ahead along the level view (the caster's own column when looking
// straight up or down), on the first ground below.
glm::vec3 tornadoSpot(const WandAim& a) {
    glm::vec3 level(a.front.x, 0.0f, a.front.z);
    const float len2 = glm::dot(level, level);
    // Skipped when the view is nearly vertical, where the division would blow up; the offset left
    // is then at most 30 * 0.001 = 0.03 blocks.
    if (len2 > 0.000001f) level /= std::sqrt(len2);
    const glm::vec3 p = a.eye + 30.0f * level;
    const int x = static_cast<int>(std::floor(p.x)), z = static_cast<int>(std::floor(p.z));
    const int eyeY = static_cast<int>(std::floor(a.eye.y));
    // Kept when the column has no ground between the top of the scan and height 2. The scan starts
    // 20 above the eye so that rising ground ahead is found too: an eye at 64 starts it at 84.
    float y = static_cast<float>(eyeY);
    if (g_world)
        for (int cy = std::min(eyeY + 20, 220); cy >= 2; --cy)
            if (standsOn(g_world->getBlock(x, cy, z))) {
                y = static_cast<float>(cy + 1);
                break;
            }
    return glm::vec3(p.x, y, p.z);
}

void castTornado(const WandAim& a) {
    tellModsItemUsed(IT_TORNADO_WAND, 0, 0, 0);
    if (WeatherSystem* ws = WeatherSystem::get()) {
        ws->forceWeather(WT_STORMY);
        ws->weatherTimer = 0.0f;
        ws->forceSpawnTornado(tornadoSpot(a));
        notifyFront("Tornado conjured!", 3.0f, 0.5f, 0.8f, 0.5f);
    }
    muzzle(a, 28, 0.15f, 0.65f, 0.2f, 0.9f);
}

void castRainbowVolley(const WandAim& a) {
    startRainbowVolley();
    g_rainbowVolleyRot = static_cast<float>(interactRand() % 628) * 0.01f;
    // One colour channel of a hue circle 6 units long. At h = 0 red gets |0 - 3| - 1 = 2, clamped
    // to 1, while green (h + 4) and blue (h + 2) both get 0, which is pure red.
    auto channel = [](float h) { return std::clamp(std::fabs(std::fmod(h, 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f); };
    for (int k = 0; k < 7; ++k) {
        // Divided by 7, not 6, so the last hue is 36 / 7 = 5.14 and does not come round to red
        // again.
        const float h = static_cast<float>(k) * 6.0f / 7.0f;
        muzzle(a, 14, channel(h), channel(h + 4.0f), channel(h + 2.0f), 0.8f);
    }
    notifyFront("Rainbow Volley!", 2.5f, 0.9f, 0.5f, 1.0f);
}

// The switch to Idle interrupts whatever state the creature was in when hit.
void strike(NPC& n, float damage) {
    n.hp = healthAfterHit(n.hp, damage);
    n.hurtTimer = 0.3f;
    n.state = Idle;
    n.stateTimer = 1.0f;
}

// The creature nearest the point strictly within 5 takes the bolt; up to two
// more strictly within 8 of it, in list order, take the chain.
void castLightning(const WandAim& a) {
    const glm::vec3 point = aimedBlockCentre(a, 30.0f).value_or(a.eye + 30.0f * a.front);
    if (g_npcs) {
        // Points into the list itself, so nothing may add or remove creatures before the chain
        // loop is done with it.
        NPC* first = nullptr;
        // Starting at the range limit makes one test do for both range and nearest; on a tie the
        // earlier creature stays.
        float best = 5.0f;
        for (NPC& n : g_npcs->npcs) {
            if (!spellTarget(n)) continue;
            const float d = glm::length(n.pos - point);
            if (d < best) best = d, first = &n;
        }
        if (first) {
            strike(*first, 25.0f);
            burstUp(first->pos + glm::vec3(0.0f, 1.0f, 0.0f), 20, 0.8f, 0.95f, 1.0f, 1.8f);
            int chained = 0;
            for (NPC& n : g_npcs->npcs) {
                if (chained == 2) break;
                // Measured from the first victim, not from the aimed point, so a creature 12 away
                // from the point can still be chained.
                if (&n == first || !spellTarget(n) || !(glm::length(n.pos - first->pos) < 8.0f)) continue;
                strike(n, 12.0f);
                burstUp(n.pos + glm::vec3(0.0f, 1.0f, 0.0f), 12, 0.6f, 0.85f, 1.0f, 1.5f);
                ++chained;
            }
        }
    }
    muzzle(a, 30, 0.85f, 0.95f, 1.0f, 0.3f);
    notifyFront("Lightning Strike!", 2.0f, 0.8f, 0.9f, 1.0f);
}

void castInferno(const WandAim& a) {
    fireBolt(a, 1, 16.0f, 18.0f, 2.5f, false);
    muzzle(a, 28, 1.0f, 0.35f, 0.0f, 0.5f);
    notifyFront("Inferno!", 2.0f, 1.0f, 0.4f, 0.1f);
}

void castVoid(const WandAim& a) {
    // Without a block within 20 the hole opens nearer, 12 ahead in the air.
    const glm::vec3 centre = aimedBlockCentre(a, 20.0f).value_or(a.eye + 12.0f * a.front);
    g_voidHoles.push_back({centre, 3.0f});
    muzzle(a, 35, 0.05f, 0.0f, 0.15f, 1.5f);
    notifyFront("Void Hole opened!", 2.0f, 0.4f, 0.0f, 0.8f);
}

bool castSpecter(const WandAim& a) {
    if (!g_npcs) return false;
    // Done before the summon, since the new Specter will match the same test.
    dismissSummons([](const NPC& n) { return n.isCompanion && n.name == "Specter"; });
    // Only x and z follow the view; the height hangs on the eye alone, so looking up or down
    // brings the spot closer but never lifts or sinks it.
    const glm::vec3 at(a.eye.x + 2.0f * a.front.x, a.eye.y - 1.5f, a.eye.z + 2.0f * a.front.z);
    if (NPC* n = summon(at, MobKind::Wolf, 0.75f, 0.75f, 1.0f)) {
        makeFollower(*n, 60.0f, 10.0f, 30.0f, "Specter");
        n->disposition = Neutral;
    }
    muzzle(a, 25, 0.7f, 0.7f, 1.0f, 1.2f);
    notifyFront("Specter summoned!", 2.5f, 0.7f, 0.7f, 1.0f);
    return true;
}

}  // namespace

// Takes the aim once and hands it to the spell. False means an item of another group, or a Specter
// without a creature list; the other wands count as cast even when the weather system or the
// creatures they act on are missing.
bool castFixedWand(ItemType item) {
    const WandAim a = wandAim();
    switch (item) {
    case IT_WEATHER_WAND: castWeather(a); return true;
    case IT_TORNADO_WAND: castTornado(a); return true;
    case IT_RAINBOW_VOLLEY: castRainbowVolley(a); return true;
    case IT_LIGHTNING_WAND: castLightning(a); return true;
    case IT_INFERNO_WAND: castInferno(a); return true;
    case IT_VOID_WAND: castVoid(a); return true;
    case IT_SPECTER_WAND: return castSpecter(a);
    default: return false;
    }
}
