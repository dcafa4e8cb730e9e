#pragma once
// The left presses the panel tests send: an overlay point (y from the bottom)
// of a w x h window, given also in window coordinates (y from the top) as
// the mouse reports them.
#include "edit/interact_hooks.h"
#include "kit/overlay.h"

inline ClickEvent leftPressAt(float mx, float my, int w, int h) {
    ClickEvent ev;
    ev.button = 0;
    ev.action = 1;
    ev.fbW = w;
    ev.fbH = h;
    ev.cx = mx;
    ev.cy = h - my;
    ev.mx = mx;
    ev.my = my;
    return ev;
}

// A left press at the middle of `b`.
inline ClickEvent leftPressIn(const PmBtn& b, int w, int h) { return leftPressAt(b.x + b.w / 2, b.y + b.h / 2, w, h); }
