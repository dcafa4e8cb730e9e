#pragma once
#include <functional>

struct NPC;

// The seam to the weather, which lives on a floor above the NPCs: set once
// at start-up by the game's weather wiring. Until then the weather leaves
// the walk alone.
struct NpcWeatherHooks {
    // Bad weather before the walk; may scale the speed.
    std::function<void(NPC&, float dt, float& speed)> weather = [](auto&&...) {};
};
extern NpcWeatherHooks g_npcWeatherHooks;
