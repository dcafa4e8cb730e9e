/*
 * Builds the pet battle screen as rectangle and glyph lists from the two fighters and the battle's
 * global state, which it only reads. The backdrop holds the dimmed window, the framed panel and
 * the fighters' boxes; the overlay adds plates, bars, tags, the log and the controls of the
 * current phase. Both take their positions from petBattleLayout, as the click handler does. Phase
 * 0 shows the move buttons and the opened bag, phase 2 the result with CLOSE, and other phases
 * neither.
 */
#include "ui/panels/pet_battle_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/companions/pet_power.h"
#include "npc/mob_desc.h"
#include "npc/npc.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"

// The hotbar whose slots the click handler spends in battle: the player inventory's own, or
// g_inventory when that has none. The result can be null, so callers test it.
Inventory* battleBagHotbar() {
    if (!g_playerInv) return nullptr;
    return g_playerInv->hotbar ? g_playerInv->hotbar : g_inventory;
}

namespace {

// Keeps mobDesc from being asked about a kind outside the enum's range; speciesName gives "?" for
// such a kind.
bool knownKind(MobKind k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < MOB_KIND_COUNT; }

std::string speciesName(MobKind k) { return knownKind(k) ? std::string(mobDesc(k).name) : std::string("?"); }

struct BattleRgb {
    float r, g, b;
};

void rect(PetBattleLists& o, float x, float y, float w, float h, BattleRgb c, float a) {
    pm_pushRect(o.rects, x, y, w, h, c.r, c.g, c.b, a);
}
void rect(PetBattleLists& o, const PmBtn& b, BattleRgb c, float a) { rect(o, b.x, b.y, b.w, b.h, c, a); }
void text(PetBattleLists& o, const std::string& s, float x, float y, float scale, BattleRgb c) {
    pm_pushText(o.glyphs, s.c_str(), x, y, scale, c.r, c.g, c.b, 1.0f);
}
// A box's four 2-pixel border lines.
void border(PetBattleLists& o, float x, float y, float w, float h, BattleRgb c) {
    // All four lines lie inside the box, so the border does not enlarge it. The corners are
    // covered twice, which does not show at full opacity.
    rect(o, x, y, w, 2, c, 1.0f);
    rect(o, x, y + h - 2, w, 2, c, 1.0f);
    rect(o, x, y, 2, h, c, 1.0f);
    rect(o, x + w - 2, y, 2, h, c, 1.0f);
}

// The clamp keeps a bar's fill within its ground and its width from going negative; a maxHp of 0
// counts as empty instead of dividing by zero.
float healthShare(const NPC& n) { return n.maxHp > 0.0f ? std::clamp(n.hp / n.maxHp, 0.0f, 1.0f) : 0.0f; }

void healthBar(PetBattleLists& o, const NPC& n, float x, float y, bool foe) {
    const float rho = healthShare(n);
    rect(o, x, y, 230, 12, foe ? BattleRgb{0.08f, 0.03f, 0.03f} : BattleRgb{0.03f, 0.08f, 0.03f}, 0.9f);
    // The share drives the colour as well as the width. At half health a foe's fill is 115 wide,
    // with red 0.9 - 0.2 = 0.7 and green 0.1 + 0.3 = 0.4.
    const BattleRgb fill = foe ? BattleRgb{0.9f - 0.4f * rho, 0.1f + 0.6f * rho, 0.1f} : BattleRgb{0.1f, 0.2f + 0.7f * rho, 0.1f};
    rect(o, x, y, 230 * rho, 12, fill, 1.0f);
    char s[64];
    // Prints the stored hp rounded to a whole number, not the clamped share that sizes the bar.
    std::snprintf(s, sizeof s, "%.0f / %.0f", static_cast<double>(n.hp), static_cast<double>(n.maxHp));
    text(o, s, x + 115 - textWidth(s, 0.85f) / 2, y + 1, 0.85f, {1.0f, 0.85f, 0.85f});
}

// Only running effects take up room: each tag shown moves x on by its own width plus 4. With just
// SLOW and WEAK running, WEAK starts 36 + 4 = 40 to the right of SLOW.
void statusTags(PetBattleLists& o, const NPC& n, float x, float y) {
    struct Tag {
        const char* word;
        float timer, width;
        BattleRgb fill, ink;
    };
    // The order here is the order on screen. STUN reads the NPC's stagger field, while the other
    // four read battle fields.
    const Tag tags[] = {
        {"BURN", n.battleBurn, 30, {0.8f, 0.2f, 0.0f}, {1.0f, 0.6f, 0.1f}},
        {"SLOW", n.battleSlow, 36, {0.0f, 0.4f, 0.9f}, {0.7f, 0.9f, 1.0f}},
        {"STUN", n.stagger, 38, {0.9f, 0.8f, 0.0f}, {0.1f, 0.1f, 0.1f}},
        {"DODGE", n.battleDodge, 40, {0.1f, 0.8f, 0.3f}, {1.0f, 1.0f, 1.0f}},
        {"WEAK", n.battleWeak, 38, {0.5f, 0.2f, 0.8f}, {1.0f, 0.8f, 1.0f}},
    };
    for (const Tag& t : tags) {
        if (t.timer <= 0.0f) continue;
        rect(o, x, y, t.width, 14, t.fill, 0.9f);
        text(o, t.word, x + 2, y + 2, 0.75f, t.ink);
        x += t.width + 4;
    }
}

void evolutionMarks(PetBattleLists& o, const NPC& n, float x, float y) {
    const int e = n.evolutionStage;
    if (e == 0) return;
    const BattleRgb gem{n.gemColor[0], n.gemColor[1], n.gemColor[2]};
    // Gems are 11 wide and 14 apart, three at most. The numeral stands 4 past where the next gem
    // would start, so stage 2 puts "Evo II" at x + 32.
    for (int i = 0; i < std::min(e, 3); ++i) rect(o, x + 14.0f * i, y, 11, 11, gem, 0.9f);
    const char* roman = e == 1 ? "I" : e == 2 ? "II" : "III";
    text(o, std::string("Evo ") + roman, x + 4 + 14.0f * e, y, 0.75f, gem);
}

struct ButtonLook {
    BattleRgb fill, fillHover, line, label, labelHover;
};
const ButtonLook POWER_LOOK{{0.1f, 0.07f, 0.2f}, {0.2f, 0.14f, 0.38f}, {0.4f, 0.5f, 0.9f}, {0.85f, 0.75f, 1.0f},
                            {1.0f, 0.95f, 1.0f}};
const ButtonLook RUN_LOOK{{0.15f, 0.06f, 0.06f}, {0.28f, 0.12f, 0.12f}, {0.8f, 0.3f, 0.3f}, {0.85f, 0.35f, 0.35f},
                          {1.0f, 0.5f, 0.5f}};
const ButtonLook BAG_LOOK{{0.05f, 0.22f, 0.06f}, {0.1f, 0.4f, 0.12f}, {0.3f, 0.9f, 0.3f}, {0.85f, 0.8f, 0.2f},
                          {1.0f, 1.0f, 0.4f}};

// Draws the row in the layout's button order. Indices below l.powers also index mine.powers, so
// the layout must be built from this same NPC's power count. With two powers, 0 and 1 are moves, 2
// is RUN and 3 is BAG.
void moveButtons(PetBattleLists& o, const PetBattleLayout& l, const NPC& mine, float mx, float my) {
    for (int i = 0; i < l.buttonCount(); ++i) {
        const PmBtn b = l.button(i);
        const bool over = b.contains(mx, my);
        const ButtonLook& look = i < l.powers ? POWER_LOOK : i == l.runButton() ? RUN_LOOK : BAG_LOOK;
        rect(o, b, over ? look.fillHover : look.fill, 0.95f);
        // Buttons are 32 high and y points up, so this line is the top edge.
        rect(o, b.x, b.y + 30, b.w, 2, look.line, 0.7f);
        const std::string label = i < l.powers ? petPowerName(mine.powers[i]) : i == l.runButton() ? "RUN" : "BAG";
        const float x = b.x + (b.w - textWidth(label, 1.0f)) / 2.0f;
        text(o, label, x, b.y + 9, 1.0f, over ? look.labelHover : look.label);
    }
}

void bagOverlay(PetBattleLists& o, const PetBattleLayout& l, const Inventory& hotbar, float mx, float my) {
    const PmBtn p = l.bagPanel();
    rect(o, p, {0.06f, 0.1f, 0.06f}, 0.96f);
    rect(o, p.x, p.y + 198, 320, 2, {0.3f, 0.8f, 0.3f}, 0.9f);
    // Placed from the battle panel's corner, not the bag's: 242 is 12 inside the bag panel's left
    // edge at 230.
    text(o, "USE ITEM ON COMPANION", l.ox + 242, l.oy + 270, 0.9f, {0.5f, 1.0f, 0.5f});
    for (int k = 0; k < 9; ++k) {
        // Slot 7, for example, is column 1 of row 1: 50 to the right of slot 0 and 50 below it.
        const PmBtn s = l.bagSlot(k);
        rect(o, s, s.contains(mx, my) ? BattleRgb{0.18f, 0.28f, 0.18f} : BattleRgb{0.08f, 0.12f, 0.08f}, 0.9f);
        const HotbarSlot& slot = hotbar.slots[k];
        // The square is already pushed, so an empty slot still shows and lights up under the
        // pointer, only without a count.
        if (slot.empty()) continue;
        char n[24];
        std::snprintf(n, sizeof n, "x%d", slot.count);
        text(o, n, s.x + 2, s.y + 13.8f, 0.75f, {0.9f, 0.9f, 0.5f});
    }
    text(o, "[ESC or BAG to close]", l.ox + 242, l.oy + 96, 0.75f, {0.5f, 0.5f, 0.5f});
}

// The result screen's CLOSE: a flat violet button, lighter under the
// pointer, its label 14 in and 7 up, a light rule along its top.
const ButtonFace CLOSE_FACE{.fill = {0.15f, 0.1f, 0.22f, 0.97f},
                            .bevel = false,
                            .litOnHover = true,
                            .hoverFill = {0.25f, 0.18f, 0.4f, 0.97f},
                            .textScale = 1.1f,
                            .text = {0.85f, 0.7f, 1.0f},
                            .hoverText = {1.0f, 0.85f, 1.0f},
                            .centred = false,
                            .textDx = 14.0f,
                            .textDy = 7.0f};

// Either outcome's text stands at 252, just above CLOSE, whose top edge is at 216 + 30 = 246.
void resultBanner(PetBattleLists& o, const PetBattleLayout& l, float mx, float my) {
    if (g_battlePlayerWon)
        text(o, "VICTORY!", l.ox + 354, l.oy + 252, 1.4f, {0.3f, 1.0f, 0.3f});
    else
        text(o, "YOUR ANIMAL FAINTED...", l.ox + 291, l.oy + 252, 1.4f, {1.0f, 0.3f, 0.3f});
    // The press is taken by the click handler from the same rectangle.
    const PmBtn c = l.closeButton();
    WidgetPanel panel{o.rects, o.glyphs, PointerState{mx, my, false}};
    button(panel, c, "CLOSE", CLOSE_FACE);
    // Pushed after the button so that the rule lies over its face.
    rect(o, c.x, c.y + 28, c.w, 2, {0.6f, 0.5f, 1.0f}, 0.8f);
}

// The battle's window: a violet ground with a see-through 2-pixel edge 2 in
// from its sides, under a 36-pixel bar ruled along its lower edge; the title
// 302 in and 26 down, and no close box (RUN, CLOSE and Escape end a battle).
const FramedWindowLook BATTLE_WINDOW{.edge = FramedWindowLook::Edge::Inner,
                                     .ground = {0.05f, 0.04f, 0.18f, 0.97f},
                                     .edgeColour = {0.3f, 0.2f, 0.6f},
                                     .edgeWidth = 2,
                                     .edgeAlpha = 0.7f,
                                     .bottomEdgeAlpha = 0.7f,
                                     .edgeInset = 2,
                                     .edgeUnderBar = true,
                                     .barHeight = 36,
                                     .bar = {0.1f, 0.07f, 0.28f},
                                     .ruleHeight = 2,
                                     .rule = {0.7f, 0.55f, 1.0f},
                                     .titleScale = 1.25f,
                                     .titleDx = 302,
                                     .titleDrop = 26,
                                     .title = {1.0f, 0.9f, 0.3f},
                                     .closeSize = 0};

}  // namespace

// An unknown kind gives "?" even when the foe has a name. Otherwise the name is used, then the
// species; customName is not consulted for a foe.
std::string battleFoeName(const NPC& foe) {
    if (!knownKind(foe.kind)) return "?";
    return foe.name.empty() ? speciesName(foe.kind) : foe.name;
}

// Tries customName first, then name, then the species, with the same "?" for an unknown kind.
std::string battlePlayerName(const NPC& mine) {
    if (!knownKind(mine.kind)) return "?";
    if (!mine.customName.empty()) return mine.customName;
    return mine.name.empty() ? speciesName(mine.kind) : mine.name;
}

// Flash strength from 0 to 0.5, and 0 outside phase 1. The absolute sine repeats every pi / 40,
// about 0.079 on the timer; the click handler zeroes the timer on entering phase 1, so the flash
// starts from nothing.
float battleFoeFlash() { return g_battlePhase == 1 ? std::fabs(std::sin(40.0f * g_battleAnimTimer)) * 0.5f : 0.0f; }

void pushBattleHoverCard(PetBattleLists& o, const NPC& n, float x, float y) {
    rect(o, x, y, 170, 96, {0.05f, 0.05f, 0.2f}, 0.93f);
    rect(o, x, y + 94, 170, 2, {0.5f, 0.4f, 0.9f}, 1.0f);
    const int attack = n.damage > 0.0f ? static_cast<int>(n.damage) : 10;
    const int level = n.companionLevel > 0 ? n.companionLevel : n.level;
    const int bond = static_cast<int>(std::clamp(n.bond, 0.0f, 100.0f));
    char s[48];
    std::snprintf(s, sizeof s, "ATK: %d", attack);
    text(o, s, x + 8, y + 78, 0.9f, {1.0f, 0.5f, 0.4f});
    std::snprintf(s, sizeof s, "LVL: %d", level);
    text(o, s, x + 8, y + 62, 0.9f, {0.4f, 0.7f, 1.0f});
    std::snprintf(s, sizeof s, "SPD: %d", level + 8);
    text(o, s, x + 8, y + 46, 0.9f, {0.4f, 1.0f, 0.6f});
    std::snprintf(s, sizeof s, "BOND: %d%%", bond);
    text(o, s, x + 8, y + 30, 0.9f, {0.9f, 0.8f, 0.4f});
    std::snprintf(s, sizeof s, "Moves: %d", static_cast<int>(n.powers.size()));
    text(o, s, x + 8, y + 14, 0.9f, {0.7f, 0.7f, 0.7f});
}

void buildPetBattleBackdrop(int w, int h, PetBattleLists& o) {
    // A power count of 0 will do here, because it affects only the buttons; the panel and the
    // boxes come out exactly where the overlay's layout has them.
    const PetBattleLayout l = petBattleLayout(w, h, 0);
    const float x = l.ox, y = l.oy;
    // Goes in first, so that it dims the game behind the panel and not the panel itself.
    rect(o, 0, 0, static_cast<float>(w), static_cast<float>(h), {0, 0, 0}, 0.55f);
    WidgetPanel panel{o.rects, o.glyphs};
    framedWindow(panel, l.panel(), "* ANIMAL BATTLE *", BATTLE_WINDOW);
    rect(o, l.foeBox(), {0.1f, 0.03f, 0.06f}, 0.9f);
    border(o, x + 24, y + 250, 230, 210, {0.9f, 0.2f, 0.2f});
    rect(o, l.playerBox(), {0.03f, 0.1f, 0.06f}, 0.9f);
    border(o, x + 526, y + 250, 230, 210, {0.2f, 0.9f, 0.25f});
    // The divider between the fighters breaks where "VS" stands (y + 347,
    // 14.4 pixels high).
    rect(o, x + 389, y + 260, 2, 83, {0.4f, 0.3f, 0.7f}, 0.5f);
    // The lower stretch ends at y + 343 and this one starts at y + 365, leaving 4 pixels free
    // under the word and 3.6 over it.
    rect(o, x + 389, y + 365, 2, 85, {0.4f, 0.3f, 0.7f}, 0.5f);
}

void buildPetBattleOverlay(int w, int h, const NPC& foe, const NPC& mine, float mx, float my,
                           const Inventory* hotbar, PetBattleLists& o) {
    // Uses the player's power count, as the click handler does, so the buttons drawn match the
    // ones it tests.
    const PetBattleLayout l = petBattleLayout(w, h, static_cast<int>(mine.powers.size()));
    const float x = l.ox, y = l.oy;
    char plate[160];
    // The folded name is a temporary that lives until the call ends, so its c_str() stays valid
    // here. Text beyond 159 characters is cut, and the level at the end goes first.
    std::snprintf(plate, sizeof plate, "%s  Lv.%d", foldForFont8x8(battleFoeName(foe)).c_str(), foe.companionLevel);
    text(o, plate, x + 28, y + 232, 1.05f, {1.0f, 0.6f, 0.6f});
    std::snprintf(plate, sizeof plate, "%s  Lv.%d", foldForFont8x8(battlePlayerName(mine)).c_str(),
                  mine.companionLevel);
    text(o, plate, x + 530, y + 232, 1.05f, {0.6f, 1.0f, 0.65f});
    healthBar(o, foe, x + 24, y + 216, true);
    healthBar(o, mine, x + 526, y + 216, false);
    statusTags(o, foe, x + 24, y + 198);
    statusTags(o, mine, x + 526, y + 198);
    evolutionMarks(o, foe, x + 24, y + 442);
    evolutionMarks(o, mine, x + 526, y + 442);
    text(o, "VS", x + 376, y + 347, 1.8f, {1.0f, 0.85f, 0.15f});
    // The foe's card spans x + 260 to 430 and the player's x + 348 to 518, so they would overlap;
    // the pointer can be in only one box, so just one card appears.
    if (l.foeBox().contains(mx, my)) pushBattleHoverCard(o, foe, x + 260, y + 307);
    if (l.playerBox().contains(mx, my)) pushBattleHoverCard(o, mine, x + 348, y + 307);
    rect(o, x + 8, y + 8, 764, 30, {0.07f, 0.05f, 0.16f}, 0.88f);
    rect(o, x + 8, y + 36, 764, 2, {0.25f, 0.18f, 0.45f}, 0.8f);
    text(o, foldForFont8x8(g_battleLog), x + 14, y + 14, 0.95f, {0.95f, 0.95f, 0.9f});
    // The click handler switches on the same phase values, so controls are drawn only while their
    // presses are taken.
    if (g_battlePhase == 0) {
        moveButtons(o, l, mine, mx, my);
        // An open bag without a hotbar draws nothing, matching the click handler, which then
        // ignores slot presses.
        if (g_battleBagOpen && hotbar) bagOverlay(o, l, *hotbar, mx, my);
    } else if (g_battlePhase == 2) {
        resultBanner(o, l, mx, my);
    }
}
