#pragma once

struct NPC;

// A villager out wandering in bad weather: slower, unhappy, colonists head
// home. The NPC step's weather slot (installWeatherHooks fills it).
void sufferWeather(NPC& npc, float dt, float& speed);
