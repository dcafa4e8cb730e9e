/*
 * Turns a press into a tab change or a close. The tab strip is tried first and returns on a hit,
 * so only a press that picked no tab is tested against the panel's edges.
 */
#include "ui/guide_click.h"

#include <vector>

#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "ui/guide_panel.h"

void guideClick(const ClickEvent& ev) {
    const GuideLayout l = guideLayout(ev.fbW, ev.fbH);
    // The strip as drawn, laid again to hear the press.
    std::vector<float> shapes, glyphs;
    // The pointer is marked as pressed here, and the shapes and glyphs are thrown away.
    WidgetPanel tabs{shapes, glyphs, PointerState{ev.mx, ev.my, true}};
    const int tab = guideTabStrip(tabs, l, g_guideTab);
    if (tab >= 0) {
        g_guideTab = tab;
        return;
    }
    if (ev.mx < l.PX || ev.mx > l.PX + l.PW || ev.my < l.PY || ev.my > l.T) {
        g_guideOpen = false;
        updateCursorMode();
    }
}
