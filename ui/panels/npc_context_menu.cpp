#include "ui/panels/npc_context_menu.h"

#include <algorithm>
#include <string>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/panels/npc_menu_items.h"

NpcMenuLayout npcMenuLayout(int w, int h, int rows) {
    NpcMenuLayout l;
    l.rows = rows;
    const float hp = 32.0f * (rows + 1) + 8.0f;
    l.x0 = (w - 200.0f) / 2.0f;
    l.y0 = (h - hp) / 2.0f;
    l.top = l.y0 + hp;
    return l;
}

int npcMenuRowAt(const NpcMenuLayout& l, float mx, float my) {
    for (int i = 1; i <= l.rows; ++i)
        if (l.band(i).contains(mx, my)) return i;
    return 0;
}

namespace {

// The menu's frame: a bevelled ground with corner marks over a bar 24 high
// ruled 2 high along its lower edge, the title at scale 1 standing 6 in and
// 18 down (a scholar's in blue), no close box (any press closes the menu).
FramedWindowLook npcMenuFrame(bool scholar) {
    FramedWindowLook f{.edge = FramedWindowLook::Edge::Bevel,
                       .ground = {0.07f, 0.06f, 0.09f, 0.96f},
                       .edgeColour = {0.55f, 0.35f, 0.9f},
                       .cornerArm = 6,
                       .barHeight = 24,
                       .bar = {0.12f, 0.08f, 0.18f},
                       .ruleHeight = 2,
                       .rule = {0.5f, 0.3f, 0.9f},
                       .cornersOverBar = true,
                       .titleScale = 1.0f,
                       .titleDx = 6,
                       .titleDrop = 18,
                       .title = {0.9f, 0.75f, 1.0f},
                       .closeSize = 0};
    if (scholar) f.title[0] = 0.55f, f.title[1] = 0.8f;
    return f;
}

// A row: bevelled, lit under the pointer, its label centred across at scale
// 1.1 and 7 up; the colours by the kind of action.
ButtonFace npcMenuRowFace(const std::string& label) {
    struct Shades {
        PmRgb fill, fillHover, label, labelHover;
    };
    Shades s{{0.1f, 0.07f, 0.14f}, {0.22f, 0.14f, 0.3f}, {0.8f, 0.7f, 1.0f}, {1.0f, 0.85f, 1.0f}};
    if (label == "CAPTURE TO DISK" || label == "RELEASE FROM DISK")
        s = {{0.03f, 0.25f, 0.07f}, {0.05f, 0.45f, 0.12f}, {0.4f, 0.9f, 0.4f}, {0.5f, 1.0f, 0.5f}};
    else if (label == "BATTLE")
        s = {{0.2f, 0.16f, 0.04f}, {0.4f, 0.32f, 0.08f}, {0.9f, 0.7f, 0.1f}, {1.0f, 0.9f, 0.2f}};
    else if (label == "PRAISE" || label == "PLAY" || label == "SCOLD" || label == "DANCE")
        s = {{0.05f, 0.18f, 0.2f}, {0.1f, 0.35f, 0.4f}, {0.5f, 0.9f, 0.9f}, {0.6f, 1.0f, 1.0f}};
    return ButtonFace{.fill = {s.fill.r, s.fill.g, s.fill.b, 0.95f},
                      .litOnHover = true,
                      .hoverFill = {s.fillHover.r, s.fillHover.g, s.fillHover.b, 0.95f},
                      .textScale = 1.1f,
                      .text = {s.label.r, s.label.g, s.label.b},
                      .hoverText = {s.labelHover.r, s.labelHover.g, s.labelHover.b},
                      .centred = false,
                      .textDx = (196.0f - textWidth(label, 1.1f)) / 2.0f,
                      .textDy = 7};
}

NPC* menuTarget() { return g_npcs && g_npcMenuTarget ? g_npcs->find(g_npcMenuTarget) : nullptr; }

}  // namespace

std::string npcMenuTitle(const NPC& npc) {
    const std::string name = foldForFont8x8(npcDisplayName(npc));
    std::string title = npc.trait == 6 ? name + " [Scholar]" : name;
    if (title.size() > NPC_MENU_TITLE_MAX) title.resize(NPC_MENU_TITLE_MAX);
    return title;
}

void buildNpcContextMenu(int w, int h, const NPC& npc, float mx, float my, std::vector<float>& rects,
                         std::vector<float>& glyphs) {
    const std::vector<const char*> items = npcMenuItems(npc);
    const NpcMenuLayout l = npcMenuLayout(w, h, static_cast<int>(items.size()));
    WidgetPanel panel{rects, glyphs, PointerState{mx, my, false}};
    framedWindow(panel, l.panel(), npcMenuTitle(npc), npcMenuFrame(npc.trait == 6));
    // A row answers the pointer across the menu's whole width (its band),
    // 2 pixels past its button on either side: there the pointer is taken
    // as on the button's edge, so the row lights as it would take the press.
    if (mx >= l.x0 && mx <= l.x0 + 200.0f) panel.pointer.x = std::clamp(mx, l.x0 + 2.0f, l.x0 + 198.0f);
    for (int i = 1; i <= l.rows; ++i) button(panel, l.button(i), items[i - 1], npcMenuRowFace(items[i - 1]));
}

void drawNpcContextMenu(int w, int h, PmFlushFn flush) {
    const NPC* npc = menuTarget();
    if (!npc) return;
    std::vector<float> rects, glyphs;
    buildNpcContextMenu(w, h, *npc, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY), rects, glyphs);
    flush(rects, glyphs, w, h);
}

void npcContextMenuClick(const ClickEvent& ev) {
    g_npcMenuOpen = false;
    NPC* npc = menuTarget();
    if (!npc) {
        updateCursorMode();
        return;
    }
    const std::vector<const char*> items = npcMenuItems(*npc);
    const NpcMenuLayout l = npcMenuLayout(ev.fbW, ev.fbH, static_cast<int>(items.size()));
    const int row = npcMenuRowAt(l, ev.mx, ev.my);
    if (row > 0) runNpcMenuAction(items[row - 1], npc->id);
    updateCursorMode();
}
