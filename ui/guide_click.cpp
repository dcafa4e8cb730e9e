#include "ui/guide_click.h"

#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "ui/guide_panel.h"

void guideClick(const ClickEvent& ev) {
    const GuideLayout l = guideLayout(ev.fbW, ev.fbH);
    const float x0 = l.PX, W = l.PW, top = l.T;
    if (ev.my >= top - 30 && ev.my <= top && ev.mx >= x0 && ev.mx <= x0 + W) {
        const int tab = static_cast<int>((ev.mx - x0) * GUIDE_TAB_COUNT / W);
        if (tab < GUIDE_TAB_COUNT) g_guideTab = tab;
        return;
    }
    if (ev.mx < x0 || ev.mx > x0 + W || ev.my < l.PY || ev.my > top) {
        g_guideOpen = false;
        updateCursorMode();
    }
}
