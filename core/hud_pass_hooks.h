#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

// What the NPC manager knows of an NPC id: no NPC of its list, a dead
// creature, or a live one.
enum class NpcRecord { Gone, Dead, Alive };

// The quest panel, which the NPC menus open only once something draws it:
// it is drawn from a floor above the menus. The pass draws every other
// element itself (app/hud_pass_steps.h holds those tests replace).
struct HudPassHooks {
    using Draw = std::function<void(int w, int h)>;
    Draw questPanel;
};
extern HudPassHooks g_hudPassHooks;
