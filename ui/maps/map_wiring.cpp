#include "ui/maps/map_wiring.h"

#include "core/hud_pass_hooks.h"
#include "ui/maps/full_map.h"
#include "ui/maps/minimap.h"
#include "world/world.h"

void installMapViews() {
    g_hudPassHooks.minimap = [](int w, int h, const glm::vec3& feet) { mm_draw(w, h, feet, g_world); };
    g_hudPassHooks.fullMap = [](int w, int h, const glm::vec3& player) { fm_draw(w, h, player); };
}
