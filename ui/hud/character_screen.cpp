// The character screen's frame, header and tab strip, and its opening,
// closing and hand.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/game_globals.h"
#include "items/equipment.h"
#include "items/held_item.h"
#include "items/player.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/tab_strip.h"
#include "ui/hud/player_hud.h"
#include "ui/story/quest_log_tab.h"

const char* const CHARACTER_TAB_LABELS[PlayerHUD::TAB_COUNT] = {"SKILLS", "STATS",   "ABILITI", "EQUIP", "QUESTS",
                                                                "BEASTS", "ACHIEVE", "ATTRS",   "TREE"};

namespace {

const TabStripLook& characterTabLook() {
    static const TabStripLook look = [] {
        TabStripLook l;
        const float tab[4] = {0.09f, 0.08f, 0.07f, 0.95f}, current[4] = {0.18f, 0.16f, 0.10f, 1.0f};
        const float text[3] = {0.5f, 0.46f, 0.32f}, currentText[3] = {0.98f, 0.88f, 0.42f};
        const float gold[4] = {0.85f, 0.68f, 0.22f, 1.0f};
        std::copy(tab, tab + 4, l.tab);
        std::copy(current, current + 4, l.current);
        std::copy(text, text + 3, l.text);
        std::copy(currentText, currentText + 3, l.currentText);
        l.gap = 2.0f;
        l.bevel = true;
        // The TREE tab's larger label stands on the others' line.
        l.textCentred = false;
        l.textRise = 14.0f;
        // The gold bar along the current tab's top.
        std::copy(gold, gold + 4, l.accent);
        l.accentRise = 33.0f;
        l.accentH = 3.0f;
        // A press in the gap after a tab picks that tab; the last tab's gap
        // reaches the panel's right edge.
        l.pressInGaps = true;
        l.cellPadX[1] = 2.0f;
        l.lastCellHoldsEnd = true;
        return l;
    }();
    return look;
}

}  // namespace

PmBtn characterTabStripBox(const CharacterScreenBox& b) {
    // Nine tabs a pitch apart, 2 pixels between them, the last ending 2 short
    // of the panel's right edge.
    return PmBtn{b.px, b.py + 476, 678.0f, 36};
}

int characterTabStrip(WidgetPanel& panel, const CharacterScreenBox& b, int currentTab) {
    static const std::vector<TabStripTab> tabs = [] {
        std::vector<TabStripTab> out(PlayerHUD::TAB_COUNT);
        for (int i = 0; i < PlayerHUD::TAB_COUNT; ++i) out[static_cast<size_t>(i)].label = CHARACTER_TAB_LABELS[i];
        // The skill tree's tab stands apart: green, its label larger.
        TabStripTab& tree = out[8];
        const float green[4] = {0.06f, 0.11f, 0.06f, 0.95f};
        tree.ownFill = true;
        std::copy(green, green + 4, tree.fill);
        tree.textScale = 1.2f;
        return out;
    }();
    return tabStrip(panel, characterTabStripBox(b), tabs, currentTab, characterTabLook());
}

CharacterScreenBox CharacterScreenBox::of(int W, int H) {
    CharacterScreenBox b;
    b.px = (static_cast<float>(W) - 680) / 2;
    b.py = (static_cast<float>(H) - 520) / 2;
    b.x0 = b.px + 14;
    b.y0 = b.py + 34;
    b.h = 428;
    b.ty = b.y0 + b.h;
    return b;
}

namespace {

// A flat ground in a bevelled gold mount 4 wide with corner marks (arm 10)
// round the mount, a flat brown bar 28 high, the header centred on it at
// scale 1.5 and no close box.
const FramedWindowLook kCharacterScreenFrame{.edge = FramedWindowLook::Edge::Bevel,
                                             .flatGround = true,
                                             .ground = {0.07f, 0.07f, 0.09f, 0.97f},
                                             .edgeColour = {0.9f, 0.75f, 0.25f},
                                             .cornerArm = 10,
                                             .mount = 4,
                                             .mountColour = {0.45f, 0.38f, 0.18f, 1.0f},
                                             .barHeight = 28,
                                             .bar = {0.14f, 0.11f, 0.06f},
                                             .titleScale = 1.5f,
                                             .titleDx = 8,
                                             .titleDrop = 22,
                                             .title = {0.98f, 0.88f, 0.45f},
                                             .titleCentred = true,
                                             .closeSize = 0};

}  // namespace

void PlayerHUD::buildPanelFrame(int W, int H, const Player& p, std::vector<float>& shapes,
                                std::vector<float>& glyphs) const {
    const CharacterScreenBox b = CharacterScreenBox::of(W, H);
    const float px = b.px, py = b.py;
    // 1-3. frame, body, corner ornaments and header
    char header[64];
    std::snprintf(header, sizeof header, "ADVENTURER  [TOTAL LVL: %d]", p.totalLevel);
    WidgetPanel frame{shapes, glyphs, PointerState{}, kTextStyle};
    framedWindow(frame, PmBtn{px, py + 20, 680, 520}, header, kCharacterScreenFrame);
    // The gold rule just below the bar is the tab strip's top edge: the tabs
    // stand over it, so it is a part of their shape, not a box of its own.
    pushRect(shapes, px, py + 510, 680, 2, 0.75f, 0.6f, 0.2f, 1);
    // 4. tabs
    WidgetPanel tabs{shapes, glyphs, PointerState{}, kTextStyle};
    characterTabStrip(tabs, b, currentTab);
}

void PlayerHUD::buildTabContent(int W, int H, const Player& p, std::vector<float>& shapes,
                                std::vector<float>& glyphs) const {
    const CharacterScreenBox b = CharacterScreenBox::of(W, H);
    switch (currentTab) {
        case 0: return drawTabSkills(shapes, glyphs, b.x0, b.y0, b.h, p);
        case 1: return drawTabStats(shapes, glyphs, b.x0, b.y0, b.h, p);
        case 2: return drawTabAbilities(shapes, glyphs, b.x0, b.y0, b.h, p);
        case 3: return drawTabEquip(shapes, glyphs, b.x0, b.y0, b.h, p, H);
        case 4:
            return buildQuestLogTab(shapes, glyphs, b.x0, b.y0, b.h, g_npcs, questScroll, expandedQuests);
        case 5: return drawTabBestiary(shapes, glyphs, b.x0, b.y0, b.h);
        case 6: return drawTabAchievements(shapes, glyphs, b.x0, b.y0, b.h, p);
        case 7: return drawTabAttributes(shapes, glyphs, b.x0, b.y0, b.h, p, H);
        case 8: return drawTabSkillTree(shapes, glyphs, b.x0, b.y0, b.h, p, H);
        default: break;
    }
    // Tabs whose drawers are still to come show their empty content box.
    pushBevelRect(shapes, b.x0, b.y0, CHARACTER_CONTENT_WIDTH, b.h, 0.05f, 0.05f, 0.06f, 0.85f, true);
}

void PlayerHUD::drawPanel(int W, int H, const Player& p) {
    std::vector<float> shapes, glyphs;
    shapes.reserve(8192);
    glyphs.reserve(8192);
    buildPanelFrame(W, H, p, shapes, glyphs);
    flush(shapes, glyphs, W, H);
    buildTabContent(W, H, p, shapes, glyphs);
    flush(shapes, glyphs, W, H);
    if (currentTab == 3) drawItemSprites(W, H);
}

void PlayerHUD::putHandBack() { ::putHandBack(heldItem, equipment ? equipment->slots : nullptr, bag); }

void PlayerHUD::openOn(int tab) {
    open = true;
    currentTab = tab >= 0 && tab < TAB_COUNT ? tab : 0;
}

void PlayerHUD::toggle() {
    putHandBack();
    open = false;
}

void PlayerHUD::selectTab(int tab) {
    if (tab < 0 || tab >= TAB_COUNT) return;
    putHandBack();
    currentTab = tab;
}
