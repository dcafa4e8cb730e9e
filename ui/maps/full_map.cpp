/*
 * Lays out and draws the full-screen map in window pixels, origin bottom-left. fm_square fixes the
 * picture's place, and fm_worldToScreen maps world positions onto it to match the texel layout of
 * fm_texelWorld, so a change to one mapping needs the same change in the other. The build
 * functions only append to the vertex lists they are given. fm_draw alone reads the shared map
 * state, and it flushes twice because the picture goes between the backdrop and the overlay.
 */
#include "ui/maps/full_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/frame_state.h"
#include "input/panel_state.h"
#include "ui/maps/map_pictures.h"
#include "kit/overlay.h"
#include "kit/text_layout.h"

namespace {

// A whole-block value kept inside the int range.
int wholeBlock(float v) {
    // Clamping does not remove a NaN, and converting one to int is undefined, so non-finite values
    // become 0 first.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::round(v), -1.0e9f, 1.0e9f));
}

// Cuts toward zero, where wholeBlock rounds: 2.9 gives 2 and -2.9 gives -2. Both stop at a
// thousand million, so the sum of one of each in fm_texelWorld still fits an int.
int truncated(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

}  // namespace

// A 1280 x 720 window gives a side of 590.4, with left 344.8 and bottom 64.8.
FullMapSquare fm_square(int W, int H) {
    FullMapSquare sq;
    sq.side = 0.82f * static_cast<float>(std::min(W, H));
    sq.left = (static_cast<float>(W) - sq.side) / 2.0f;
    sq.bottom = (static_cast<float>(H) - sq.side) / 2.0f;
    sq.right = sq.left + sq.side;
    sq.top = sq.bottom + sq.side;
    return sq;
}

// center.y holds the world z. Texel (256, 255) shows the centre block, and z grows toward the top
// row. At zoom 0.5, columns 255, 256 and 257 all show the centre column, because offsets of half a
// block are cut to 0.
glm::ivec2 fm_texelWorld(int c, int r, const glm::vec2& center, float zoom) {
    return {wholeBlock(center.x) + truncated(static_cast<float>(c - 256) * zoom),
            wholeBlock(center.y) + truncated(static_cast<float>(255 - r) * zoom)};
}

// Turns the position into texels from the picture's top left, then scales by side / 512. The
// centre's z falls on 255 texels, the upper edge of row 255, so it lies just above the square's
// middle. Nothing is clamped: points off the map give positions outside the square, and zoom must
// not be 0.
glm::vec2 fm_worldToScreen(const FullMapSquare& sq, const glm::vec2& center, float zoom, float x, float z) {
    return {sq.left + (sq.side / 512.0f) * ((x - center.x) / zoom + 256.0f),
            sq.bottom + sq.side * (1.0f - ((center.y - z) / zoom + 255.0f) / 512.0f)};
}

float fm_scaleBarBlocks(float zoom) {
    if (zoom <= 4.0f) return 100.0f;
    if (zoom > 10.0f) return 1000.0f;
    return 500.0f;
}

// The 7 pixels taken from each room are the 6 between marker and text plus the box's one pixel
// beyond it. Take a square from 0 to 500, a marker at 450 and a ten-glyph name 88 wide: the right
// has 43 pixels and the left 443, so the name goes left and starts at 356.
FullMapWaypointLabel fm_waypointLabel(const FullMapSquare& sq, glm::vec2 marker, const std::string& name,
                                      const std::string& distance) {
    // A box reaches a pixel past its text on either side, and stands 5
    // pixels clear of the marker's middle.
    const float roomRight = sq.right - marker.x - 7.0f, roomLeft = marker.x - 7.0f - sq.left;
    const auto cutTo = [&](float room) { return fitToWidth(name, std::min(FULL_MAP_WAYPOINT_NAME_WIDTH, room), 1.1f); };
    // Cut for the roomier side first: the right side is chosen only if it can hold this longest
    // form, so a name is not shortened there while the left could show more.
    const std::string longest = cutTo(std::max(roomRight, roomLeft));
    const float distanceW = textWidth(distance, 1.0f);
    // Where neither side holds the distance (a square far smaller than the
    // game's least window makes), it stays with the name.
    const bool right =
        textWidth(longest, 1.1f) <= roomRight && (distanceW <= roomRight || distanceW > roomLeft);
    FullMapWaypointLabel label;
    label.text = right ? longest : cutTo(roomLeft);
    label.x = right ? marker.x + 6.0f : marker.x - 6.0f - textWidth(label.text, 1.1f);
    label.distanceX = right ? marker.x + 6.0f : marker.x - 6.0f - distanceW;
    // The distance's box hangs 16 below the line and the name's stands 4 above it.
    label.y = std::max(sq.bottom + 16.0f, std::min(marker.y, sq.top - 4.0f));
    return label;
}

void fm_buildBackdrop(int W, int H, std::vector<float>& rects) {
    const FullMapSquare sq = fm_square(W, H);
    // Order matters: the translucent veil dims the window, the frame goes over it, and the ground
    // then covers the frame except for a 3-pixel rim.
    pm_pushRect(rects, 0, 0, static_cast<float>(W), static_cast<float>(H), 0.0f, 0.0f, 0.0f, 0.72f);
    pm_pushRect(rects, sq.left - 3, sq.bottom - 3, sq.side + 6, sq.side + 6, 0.6f, 0.65f, 0.75f, 1.0f);
    pm_pushRect(rects, sq.left, sq.bottom, sq.side, sq.side, 0.05f, 0.08f, 0.12f, 1.0f);
}

// Appends without clearing, so the caller must empty lists it has already drawn.
void fm_buildOverlay(int W, int H, const glm::vec3& playerPos, const glm::vec2& center, float zoom,
                     const std::vector<Waypoint>& waypoints, std::vector<float>& rects, std::vector<float>& glyphs) {
    const FullMapSquare sq = fm_square(W, H);
    char text[128];

    // The player, drawn even outside the square.
    const glm::vec2 p = fm_worldToScreen(sq, center, zoom, playerPos.x, playerPos.z);
    pm_pushRect(rects, p.x - 6, p.y - 1, 12, 3, 1.0f, 1.0f, 1.0f, 1.0f);
    pm_pushRect(rects, p.x - 1, p.y - 6, 3, 12, 1.0f, 1.0f, 1.0f, 1.0f);
    pm_pushRect(rects, p.x - 2, p.y - 2, 4, 4, 1.0f, 0.9f, 0.2f, 1.0f);

    for (const Waypoint& wp : waypoints) {
        const glm::vec2 q = fm_worldToScreen(sq, center, zoom, wp.x, wp.z);
        // Written as a negated "inside" test so that a NaN position, which fails every comparison,
        // is skipped too. Points exactly on the edge are kept.
        if (!(q.x >= sq.left && q.x <= sq.right && q.y >= sq.bottom && q.y <= sq.top)) continue;
        // Three nested squares give the marker a bright rim, a darker ring and a bright core.
        pm_pushRect(rects, q.x - 4, q.y - 4, 8, 8, wp.r, wp.g, wp.b, 1.0f);
        pm_pushRect(rects, q.x - 3, q.y - 3, 6, 6, 0.6f * wp.r, 0.6f * wp.g, 0.6f * wp.b, 1.0f);
        pm_pushRect(rects, q.x - 2, q.y - 2, 4, 4, wp.r, wp.g, wp.b, 1.0f);
        // Waypoint names come from players and mods: kept to 63 bytes, ending
        // between whole characters.
        const std::string name = clipBytes(wp.name, 63);
        // Distance over the ground only, height left out: 3 blocks along x and 4 along z read
        // "5m", and fractions are dropped.
        const float dx = wp.x - playerPos.x, dz = wp.z - playerPos.z;
        std::snprintf(text, sizeof text, "%dm", truncated(std::sqrt(dx * dx + dz * dz)));
        const FullMapWaypointLabel label = fm_waypointLabel(sq, q, name, text);
        // With no room for the name its box is left out, but the distance is still drawn.
        if (!label.text.empty()) {
            pm_pushRect(rects, label.x - 1, label.y - 6, textWidth(label.text, 1.1f) + 2.0f, 10, 0.0f, 0.0f, 0.0f, 0.7f);
            pm_pushText(glyphs, label.text, label.x, label.y - 5, 1.1f, wp.r, wp.g + 0.1f, wp.b + 0.1f, 1.0f);
        }
        pm_pushRect(rects, label.distanceX - 1, label.y - 16, textWidth(text, 1.0f) + 2.0f, 10, 0.0f, 0.0f, 0.0f, 0.6f);
        pm_pushText(glyphs, text, label.distanceX, label.y - 15, 1.0f, 0.7f, 0.85f, 1.0f, 1.0f);
    }

    const float blocks = fm_scaleBarBlocks(zoom);
    // blocks / zoom is the length in texels and side / 512 the pixels per texel: 100 blocks at
    // zoom 2 in a 512-pixel square make a 50-pixel bar.
    const float bar = blocks / zoom * sq.side / 512.0f;
    pm_pushRect(rects, sq.left + 10, sq.bottom + 10, bar, 3, 1.0f, 1.0f, 1.0f, 0.9f);
    // The end ticks straddle the bar and stop under its label (bottom + 16).
    pm_pushRect(rects, sq.left + 10, sq.bottom + 8, 2, 8, 1.0f, 1.0f, 1.0f, 0.9f);
    // Two pixels wide from 8 + bar, so it ends exactly where the bar does.
    pm_pushRect(rects, sq.left + 8 + bar, sq.bottom + 8, 2, 8, 1.0f, 1.0f, 1.0f, 0.9f);
    std::snprintf(text, sizeof text, "%.0f blocks", blocks);
    pm_pushText(glyphs, text, sq.left + 10, sq.bottom + 16, 1.1f, 1.0f, 1.0f, 1.0f, 0.9f);

    std::snprintf(text, sizeof text, "MAP  [%.0f, %.0f]  zoom: %.1fx", center.x, center.y, zoom);
    const float tw = textWidth(text, 1.3f);
    // Centred, unless far coordinates make it long enough to reach the
    // waypoint count's box at the square's top right: then it ends 4 pixels
    // before that box.
    const float x0 = std::min((static_cast<float>(W) - tw) / 2.0f, sq.right - 130 - 8 - tw);
    pm_pushRect(rects, x0 - 4, sq.top + 4, tw + 8, 14, 0.0f, 0.0f, 0.0f, 0.7f);
    pm_pushText(glyphs, text, x0, sq.top + 6, 1.3f, 0.85f, 0.92f, 1.0f, 1.0f);

    // The width is fixed, not measured, so changing the help text means changing this number and
    // the box's 663.2, which adds 4 pixels at each end.
    const float x1 = (static_cast<float>(W) - 655.2f) / 2.0f;  // the 78-byte line at scale 1.05
    pm_pushRect(rects, x1 - 4, sq.bottom - 22, 663.2f, 13, 0.0f, 0.0f, 0.0f, 0.65f);
    pm_pushText(glyphs, "[M] Close  [Scroll] Zoom  [LClick] Place Waypoint  [RClick] Remove  [WASD] Pan", x1,
                sq.bottom - 20, 1.05f, 0.7f, 0.75f, 0.8f, 1.0f);

    pm_pushRect(rects, sq.right - 130, sq.top + 6, 124, 13, 0.0f, 0.0f, 0.0f, 0.65f);
    // Counts the whole list, including waypoints outside the square.
    std::snprintf(text, sizeof text, "Waypoints: %d", static_cast<int>(waypoints.size()));
    pm_pushText(glyphs, text, sq.right - 128, sq.top + 7, 1.1f, 0.8f, 0.9f, 0.7f, 1.0f);
}

void fm_draw(int W, int H, const glm::vec3& playerPos) {
    std::vector<float> rects, glyphs;
    fm_buildBackdrop(W, H, rects);
    pm_flush(rects, glyphs, W, H);
    const FullMapSquare sq = fm_square(W, H);
    // Markers line up with the picture only if it was built for the same centre and zoom that the
    // overlay uses below.
    drawMapPicture(fm_tex, sq.left, sq.bottom, sq.right, sq.top, W, H);
    // The backdrop's rectangles must go, or the second flush would paint the ground over the
    // picture.
    rects.clear();
    fm_buildOverlay(W, H, playerPos, g_mapCenter, g_mapZoom, g_waypoints, rects, glyphs);
    pm_flush(rects, glyphs, W, H);
}
