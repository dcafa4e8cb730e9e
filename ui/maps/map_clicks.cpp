/*
 * Turns window points into world positions and acts on presses and held keys for both maps. A
 * press on the small map only raises g_mapOpen and g_mapDirty; fullMapClick converts the point
 * with fm_screenToWorld and edits the waypoint list it is handed. World z travels in the y of each
 * vec2.
 */
#include "ui/maps/map_clicks.h"

#include <GLFW/glfw3.h>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "body/input_seam.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "ui/maps/minimap.h"

glm::vec2 fm_screenToWorld(const FullMapSquare& sq, const glm::vec2& center, float zoom, float X, float Y) {
    const float span = 512.0f * zoom;
    // Both run from 0 to 1 across the square, so sq.side must not be zero.
    const float u = (X - sq.left) / sq.side, t = (Y - sq.bottom) / sq.side;
    // The picture's rows run from 255 texels above the centre at the top edge
    // down to 256 below it, one texel lower than the columns' symmetric span.
    return {center.x + span * (u - 0.5f), center.y + span * (t - 0.5f) - zoom};
}

// Wraps by remainder: with 5 waypoints present, 5 % 4 = 1 gives green.
glm::vec3 waypointColour(size_t count) {
    static constexpr float COLOURS[4][3] = {{1.0f, 0.4f, 0.4f}, {0.4f, 1.0f, 0.4f}, {0.4f, 0.7f, 1.0f}, {1.0f, 1.0f, 0.3f}};
    const float* c = COLOURS[count % 4];
    return {c[0], c[1], c[2]};
}

void fullMapClick(const ClickEvent& ev, const glm::vec2& center, float zoom, std::vector<Waypoint>& waypoints) {
    const FullMapSquare sq = fm_square(ev.fbW, ev.fbH);
    if (ev.mx < sq.left || ev.mx > sq.right || ev.my < sq.bottom || ev.my > sq.top) return;
    const glm::vec2 w = fm_screenToWorld(sq, center, zoom, ev.mx, ev.my);
    if (ev.leftPress()) {
        // Taken before the append, so an empty list yields "WP1" in red.
        const size_t count = waypoints.size();
        const glm::vec3 c = waypointColour(count);
        Waypoint wp;
        wp.x = w.x;
        wp.z = w.y;
        wp.name = "WP" + std::to_string(count + 1);
        wp.r = c.r;
        wp.g = c.g;
        wp.b = c.b;
        waypoints.push_back(std::move(wp));
    } else if (ev.rightPress()) {
        // Squared blocks: a waypoint about 31,623 blocks away or farther is not picked. With no
        // candidate, nearest stays -1 and nothing is erased.
        float best = 1.0e9f;
        int nearest = -1;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            const float dx = waypoints[i].x - w.x, dz = waypoints[i].z - w.y;
            const float d = dx * dx + dz * dz;
            if (d < best) {  // the first of equals stays
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        if (nearest >= 0) waypoints.erase(waypoints.begin() + nearest);
    }
}

bool minimapClick(const ClickEvent& ev) {
    if (!(ev.mx >= g_mmX && ev.mx <= g_mmX + g_mmW && ev.my >= g_mmY && ev.my <= g_mmY + g_mmH)) return false;
    if (g_mmW <= 0.0f) return false;  // not drawn yet
    g_mapOpen = true;
    g_mapDirty = true;
    return true;
}

void fullMapPan(float dt) {
    const InputSeam& seam = inputSeam();
    auto held = [&](int key) { return seam.keyDown(g_window, key); };
    // Scaling by zoom keeps the pan at 80 texels a second: zoom 2 and dt 0.05 move 8 blocks.
    const float step = 80.0f * g_mapZoom * dt;
    if (held(GLFW_KEY_W)) g_mapCenter.y += step;
    if (held(GLFW_KEY_S)) g_mapCenter.y -= step;
    if (held(GLFW_KEY_A)) g_mapCenter.x -= step;
    if (held(GLFW_KEY_D)) g_mapCenter.x += step;
}
