#pragma once
#include <vector>

#include "kit/overlay.h"

// What the widgets draw into and what the pointer does while they draw.
// A widget lays itself out, pushes its quads and answers the pointer in one
// call, from the one rectangle it draws: a press lands on the widget that
// shows under it, never on a rectangle worked out apart from the picture.

// The pointer in window pixels, y up from the bottom of the window.
struct PointerState {
    // Far off the window by default: no widget is hovered or pressed.
    float x = -1.0e9f, y = -1.0e9f;
    // The left button went down at (x, y) in this call.
    bool pressed = false;
};

// The two lists a screen builds (plain shapes, then glyphs drawn over them)
// and the pointer its widgets answer.
struct WidgetPanel {
    std::vector<float>& rects;
    std::vector<float>& glyphs;
    PointerState pointer{};
    // How the widgets lay their glyphs (the font texture the lists are drawn with).
    PmTextStyle textStyle{};

    // Inclusive on all four edges, as PmBtn::contains.
    bool hovers(const PmBtn& r) const { return r.contains(pointer.x, pointer.y); }
    bool pressedIn(const PmBtn& r) const { return pointer.pressed && hovers(r); }
};
