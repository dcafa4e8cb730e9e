// Villagers out wandering in bad weather: slower, unhappy, colonists head home.
#include "environment/weather/bad_weather.h"

#include "environment/weather/weather_system.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

// Applies only to neutral humans in the Wander state, and scales the caller's speed in place. A
// new emote waits until the current one has run out.
void sufferWeather(NPC& npc, float dt, float& speed) {
    if (npc.kind != MobKind::Human || npc.state != Wander || npc.disposition != Neutral) return;
    const WeatherSystem* weather = WeatherSystem::get();
    if (!weather) return;
    const bool showing = npc.emote != 0 && npc.emoteTimer > 0.0f;
    // Scaling by dt keeps the rate independent of frame length: 0.05 per second averages one emote
    // in 20 s.
    auto chance = [dt](float perSecond) { return frand01() < perSecond * dt; };
    switch (weather->currentType) {
        case WT_STORMY:
        case WT_BLIZZARD:
            speed *= 0.5f;
            if (!showing && chance(0.05f)) {
                npc.emote = 3;
                npc.emoteTimer = 2.5f;
            }
            break;
        case WT_SANDSTORM:
            if (!showing && chance(0.04f)) {
                npc.emote = 6;
                npc.emoteTimer = 2.0f;
            }
            // Colonists over 4 from home are sent there, with stateTimer renewed on each call. The
            // others go Idle, which makes the guard at the top skip them from then on.
            if (npc.colonist && glm::length(npc.pos - npc.home) > 4.0f) {
                npc.stateTimer = 6.0f;
                npc.target = npc.home;
            } else {
                npc.state = Idle;
            }
            speed *= 0.4f;
            break;
        case WT_RAINY:
            if (npc.role == 6 && !showing && chance(0.03f)) {
                npc.emote = 2;
                npc.emoteTimer = 3.0f;
            }
            break;
        default: break;
    }
}
