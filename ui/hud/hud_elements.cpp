#include "ui/hud/hud_elements.h"

#include <algorithm>
#include <cstring>

#include "input/use/player_action_popup.h"
#include "items/inventory.h"
#include "render/project_to_screen.h"
#include "kit/overlay.h"
#include "kit/split_lines.h"
#include "world/item_type.h"
#include "kit/text_layout.h"
#include "kit/world_label.h"
#include "kit/widgets/framed_window.h"

int itemGoldValue(int item) {
    switch (item) {
        case IT_COIN: return 1;
        case IT_CARROT: return 3;
        case IT_COAL_LUMP: return 4;
        case IT_STONE_SWORD:
        case IT_MUSHROOM: return 5;
        case IT_COPPER_INGOT: return 8;
        case IT_GENERIC_HAMMER:
        case IT_IRON_INGOT: return 10;
        case IT_HEALTH_POTION:
        case IT_MANA_POTION: return 12;
        case IT_IRON_SWORD: return 15;
        case IT_COMMON_HAMMER:
        case IT_GOLD_INGOT: return 20;
        case IT_GOLD_SWORD: return 25;
        case IT_UNCOMMON_HAMMER:
        case IT_MITHRIL_INGOT: return 35;
        case IT_MITHRIL_SWORD: return 45;
        case IT_AMETHYST: return 50;
        case IT_ADAMANTITE_INGOT: return 55;
        case IT_RARE_HAMMER:
        case IT_RUBY:
        case IT_EMERALD:
        case IT_SAPPHIRE: return 60;
        case IT_ADAMANTITE_SWD: return 70;
        case IT_RUNITE_INGOT:
        case IT_DRAGON_HIDE: return 80;
        case IT_RUNITE_SWORD:
        case IT_EPIC_HAMMER: return 100;
        case IT_DIAMOND: return 120;
        case IT_LEGENDARY_HAMMER: return 160;
        case IT_WINGS: return 200;
        case IT_MYTHIC_HAMMER: return 250;
        default: return 2;
    }
}

int hotbarSlotAt(int w, float x, float y) {
    // The slots as the hotbar draws them: 50 x 50 boxes 54 apart, 12 px up.
    const float left = (static_cast<float>(w) - 482.0f) / 2.0f;
    for (int i = 0; i < Inventory::SLOTS; ++i) {
        const float sx = left + 54.0f * static_cast<float>(i);
        if (x >= sx && x <= sx + 50.0f && y >= 12.0f && y <= 62.0f) return i;
    }
    return -1;
}

void buildTooltip(int w, int h, const std::string& text, double mouseX, double mouseY, std::vector<float>& rects,
                  std::vector<float>& glyphs) {
    // The lines' glyphs, and the room the box keeps either side of the
    // longest line.
    constexpr float TIP_SCALE = 0.9f;
    constexpr float TIP_MARGIN = 4.0f;
    std::vector<std::string> lines = splitLines(text);
    float tw = 0.0f;
    for (const std::string& l : lines) tw = std::max(tw, textWidth(l, TIP_SCALE));
    const float n = static_cast<float>(lines.size());
    const float th = 11.1f * n + 4.0f;
    const float mx = static_cast<float>(mouseX);
    float x = mx + 14.0f;
    if (mx + 24.0f + tw > static_cast<float>(w)) x = static_cast<float>(w) - 12.0f - tw;
    float y = static_cast<float>(h) - static_cast<float>(mouseY) - 22.0f;
    if (y < 11.1f * n - 3.1f) y = 11.1f * n - 3.1f;
    const float yLow = y - 11.1f * (n - 1.0f);
    pm_pushRect(rects, x - TIP_MARGIN, yLow - 2, tw + 2 * TIP_MARGIN, th, 0.05f, 0.04f, 0.1f, 0.88f);
    pm_pushRect(rects, x - TIP_MARGIN, yLow - 2, tw + 2 * TIP_MARGIN, 1, 0.6f, 0.5f, 0.9f, 0.7f);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        float r = 0.75f, g = 0.88f, b = 0.75f;
        if (l.size() >= 2 && l[0] == '*') r = 0.9f, g = 0.75f, b = 0.3f;
        else if (l.size() >= 2 && l[0] == '+') r = 0.6f, g = 0.9f, b = 1.0f;
        else if (k == 0) r = 0.95f, g = 0.92f, b = 1.0f;
        pm_pushText(glyphs, l.c_str(), x, y - 11.1f * static_cast<float>(k), TIP_SCALE, r, g, b, 1.0f);
    }
}

void buildPlayerActionMenu(int w, const std::string& name, float anchorX, float anchorY, std::vector<float>& rects,
                           std::vector<float>& glyphs) {
    // The presses read the same layout, so what is drawn is what is hit.
    const PlayerActionPopupLayout l = playerActionPopupLayout(w, anchorX, anchorY);
    // The ground and the title bar with the player's name along it: no close
    // box (a press outside the popup closes it). The name stands 6 in and is
    // cut with "..." 8 short of the popup's right edge (names run to 24).
    const PmBtn title = l.title();
    const FramedWindowLook look{.edge = FramedWindowLook::Edge::None,
                                .ground = {0.08f, 0.08f, 0.12f, 0.93f},
                                .barHeight = title.h,
                                .bar = {0.12f, 0.18f, 0.3f},
                                .titleScale = 1.0f,
                                .titleDx = 6,
                                .titleDrop = title.h - 6,
                                .title = {0.9f, 0.9f, 1.0f},
                                .closeSize = 0};
    WidgetPanel panel{rects, glyphs};
    framedWindow(panel, l.box(), name, look);
    static const char* const LABELS[3] = {"TRADE", "PICKPOCKET", "CANCEL"};
    static const float COLOURS[3][3] = {{0.2f, 0.6f, 0.9f}, {0.15f, 0.15f, 0.15f}, {0.3f, 0.3f, 0.3f}};
    for (int k = 0; k < 3; ++k) {
        const PmBtn e = l.entry(k);
        pm_pushRect(rects, e.x, e.y, e.w, e.h, COLOURS[k][0], COLOURS[k][1], COLOURS[k][2], 0.92f);
        pm_pushText(glyphs, LABELS[k], e.x + 6, e.y + 9, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void buildCursorExtras(int h, int icon, double mouseX, double mouseY, bool joystick, float vcX, float vcY,
                       std::vector<float>& rects, std::vector<float>& glyphs) {
    const float H = static_cast<float>(h);
    const float mx = static_cast<float>(mouseX), my = static_cast<float>(mouseY);
    if (icon >= 1 && icon <= 3) {
        static const char* const GLYPH[3] = {"I", nullptr, "+"};
        static const float COLOURS[3][3] = {{0.8f, 0.95f, 1.0f}, {1.0f, 0.85f, 0.3f}, {0.9f, 0.3f, 0.3f}};
        const float bx = mx + 14, by = H - my - 20;
        pm_pushRect(rects, bx, by, 22, 14, 0.08f, 0.08f, 0.12f, 0.8f);
        const float* c = COLOURS[icon - 1];
        if (GLYPH[icon - 1]) {
            // The letter stands in the middle of its box (it stood 4 px in,
            // 3.6 px left of the middle).
            const float gx = bx + (22.0f - textWidth(GLYPH[icon - 1], 0.85f)) / 2.0f;
            pm_pushText(glyphs, GLYPH[icon - 1], gx, H - my - 17, 0.85f, c[0], c[1], c[2], 1.0f);
        } else {
            // Over text that is only read, a small open hand: as the letter
            // "H" it read as a stray character in the text under it.
            pm_pushRect(rects, bx + 7, by + 2, 8, 5, c[0], c[1], c[2], 1.0f);  // palm
            for (int f = 0; f < 3; ++f)                                         // fingers
                pm_pushRect(rects, bx + 7 + 3 * f, by + 7, 2, 5, c[0], c[1], c[2], 1.0f);
            pm_pushRect(rects, bx + 4, by + 5, 3, 2, c[0], c[1], c[2], 1.0f);  // thumb
        }
    }
    if (joystick) {
        pm_pushRect(rects, vcX - 4, H - vcY - 4, 8, 8, 0, 0, 0, 0.7f);
        pm_pushRect(rects, vcX - 3, H - vcY - 3, 6, 6, 1.0f, 0.85f, 0.2f, 0.9f);
    }
}

bool buildHandycamLabel(int w, int h, const glm::mat4& viewProj, const glm::vec3& position, const std::string& name,
                        std::vector<float>& rects, std::vector<float>& glyphs) {
    float sx = 0.0f, yTop = 0.0f;
    if (!projectToScreen(ScreenProjection{viewProj, w, h}, position, sx, yTop)) return false;
    const float sy = static_cast<float>(h) - yTop;  // from the bottom
    pm_pushRect(rects, sx - 18, sy - 18, 36, 36, 0.7f, 0.4f, 0.1f, 0.92f);
    pm_pushRect(rects, sx - 16, sy - 16, 32, 32, 0.9f, 0.55f, 0.15f, 0.85f);
    // The camera's name may come from a mod or another machine: cut.
    pm_pushText(glyphs, worldLabelText(name), sx - 16, sy + 6 - 8 * 0.85f, 0.85f, 1.0f, 1.0f, 0.4f, 1.0f);
    return true;
}
