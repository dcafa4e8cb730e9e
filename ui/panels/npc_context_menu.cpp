#include "ui/panels/npc_context_menu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "kit/text_layout.h"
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

struct RowLook {
    float fill[3], fillHover[3], label[3], labelHover[3];
};

RowLook rowLook(const std::string& label) {
    if (label == "CAPTURE TO DISK" || label == "RELEASE FROM DISK")
        return {{0.03f, 0.25f, 0.07f}, {0.05f, 0.45f, 0.12f}, {0.4f, 0.9f, 0.4f}, {0.5f, 1.0f, 0.5f}};
    if (label == "BATTLE")
        return {{0.2f, 0.16f, 0.04f}, {0.4f, 0.32f, 0.08f}, {0.9f, 0.7f, 0.1f}, {1.0f, 0.9f, 0.2f}};
    if (label == "PRAISE" || label == "PLAY" || label == "SCOLD" || label == "DANCE")
        return {{0.05f, 0.18f, 0.2f}, {0.1f, 0.35f, 0.4f}, {0.5f, 0.9f, 0.9f}, {0.6f, 1.0f, 1.0f}};
    return {{0.1f, 0.07f, 0.14f}, {0.22f, 0.14f, 0.3f}, {0.8f, 0.7f, 1.0f}, {1.0f, 0.85f, 1.0f}};
}

NPC* menuTarget() { return g_npcs && g_npcMenuTarget ? g_npcs->find(g_npcMenuTarget) : nullptr; }

}  // namespace

void buildNpcContextMenu(int w, int h, const NPC& npc, float mx, float my, std::vector<float>& rects,
                         std::vector<float>& glyphs) {
    const std::vector<const char*> items = npcMenuItems(npc);
    const NpcMenuLayout l = npcMenuLayout(w, h, static_cast<int>(items.size()));
    const PmBtn p = l.panel();
    pm_pushBevelRect(rects, p.x, p.y, p.w, p.h, 0.07f, 0.06f, 0.09f, 0.96f, false);
    pm_pushRect(rects, l.x0, l.top - 24.0f, 200.0f, 24.0f, 0.12f, 0.08f, 0.18f, 1.0f);
    pm_pushRect(rects, l.x0, l.top - 24.0f, 200.0f, 2.0f, 0.5f, 0.3f, 0.9f, 1.0f);
    pm_pushPanelCorners(rects, p.x, p.y, p.w, p.h, 0.55f, 0.35f, 0.9f, 6.0f);

    const std::string name = foldForFont8x8(npcDisplayName(npc));
    if (npc.trait == 6) {
        char title[128];
        std::snprintf(title, sizeof title, "%s [Scholar]", name.c_str());
        pm_pushText(glyphs, title, l.x0 + 6.0f, l.top - 18.0f, 1.0f, 0.55f, 0.8f, 1.0f, 1.0f);
    } else {
        pm_pushText(glyphs, name.c_str(), l.x0 + 6.0f, l.top - 18.0f, 1.0f, 0.9f, 0.75f, 1.0f, 1.0f);
    }
    const int hovered = npcMenuRowAt(l, mx, my);
    for (int i = 1; i <= l.rows; ++i) {
        const char* label = items[i - 1];
        const RowLook look = rowLook(label);
        const bool hov = i == hovered;
        const float* f = hov ? look.fillHover : look.fill;
        const float* t = hov ? look.labelHover : look.label;
        pm_pushBevelRect(rects, l.button(i), f[0], f[1], f[2], 0.95f, hov);
        const float vi = l.top - 32.0f * i;
        const float x = l.x0 + (200.0f - textWidth(label, 1.1f)) / 2.0f;
        pm_pushText(glyphs, label, x, vi - 17.0f, 1.1f, t[0], t[1], t[2], 1.0f);
    }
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
