/*
 * Lays out and draws a two-part panel and answers presses on it: the player's bag and hotbar on
 * the left, one companion's stats, storage and emotes on the right. Drawing and clicking both look
 * the creature up again by its id and compute the same layout from the window size, so what is
 * drawn and what is hit agree. A draw fills vertex lists, flushes rectangles and text, then adds
 * the icons. A press goes to the store and withdraw functions, which move stacks between the
 * player's slots and the ten storage slots and decide for themselves whether a move is possible.
 */
#include "ui/panels/companion_panel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/font_fold.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "npc/companions/pet_power.h"
#include "npc/npc_manager.h"
#include "ui/panels/npc_menu_actions.h"
#include "ui/items_gl.h"
#include "world/world.h"

// The position in this table is also the button's position in the layout, both when drawing and
// when clicking. The last number is what a press writes to companionReaction; zero there means no
// reaction is pending, so an id must not be 0.
const CompanionEmote COMPANION_EMOTES[6] = {
    {"PRAISE", 0.9f, 0.7f, 0.1f, 1}, {"PLAY", 0.2f, 0.8f, 0.3f, 2},  {"SCOLD", 0.8f, 0.2f, 0.2f, 3},
    {"FEED", 0.3f, 0.7f, 1.0f, 4},   {"POINT", 0.6f, 0.4f, 1.0f, 5}, {"DANCE", 1.0f, 0.4f, 0.7f, 6},
};

namespace {
// Both halves: a bevelled ground, a bar with a rule along its foot, the
// corner marks over it. The sheet's title turns red when the companion has
// fainted (set on a copy); its close box lights under the pointer.
const FramedWindowLook COMPANION_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                       .ground = {0.07f, 0.06f, 0.1f, 0.97f},
                                       .edgeColour = {0.3f, 0.65f, 1.0f},
                                       .cornerArm = 6,
                                       .barHeight = 28,
                                       .bar = {0.1f, 0.08f, 0.18f},
                                       .ruleHeight = 2,
                                       .rule = {0.4f, 0.7f, 1.0f},
                                       .cornersOverBar = true,
                                       .titleScale = 1.0f,
                                       .titleDx = 8,
                                       .titleDrop = 20,
                                       .title = {0.85f, 0.85f, 1.0f},
                                       .closeSize = 22,
                                       .closeRight = 28,
                                       .closeDrop = 26,
                                       .close = {.fill = {0.3f, 0.05f, 0.05f, 0.9f},
                                                 .bevel = false,
                                                 .litOnHover = true,
                                                 .hoverFill = {0.6f, 0.05f, 0.05f, 0.9f},
                                                 .textScale = 1.0f,
                                                 .text = {1.0f, 0.4f, 0.4f},
                                                 .hoverText = {1.0f, 0.4f, 0.4f},
                                                 .centred = false,
                                                 .textDx = 6,
                                                 .textDy = 5}};

// The EMOTES box on the sheet: a flat ground with corner marks and its title
// in the top-left corner, no bar and no close box.
const FramedWindowLook COMPANION_EMOTES_FRAME{.edge = FramedWindowLook::Edge::Bevel,
                                              .flatGround = true,
                                              .ground = {0.07f, 0.05f, 0.12f, 0.92f},
                                              .edgeColour = {0.8f, 0.4f, 1.0f},
                                              .cornerArm = 5,
                                              .barHeight = 0,
                                              .titleScale = 1.0f,
                                              .titleDx = 8,
                                              .titleDrop = 14,
                                              .title = {0.75f, 0.5f, 1.0f},
                                              .closeSize = 0};
}  // namespace

// Derived from the same look that draws the sheet, so moving or resizing the box in
// COMPANION_FRAME moves the clickable area with it.
PmBtn CompanionPanelLayout::close() const { return framedWindowLayout(sheet(), COMPANION_FRAME).close; }

// Centres the panel by its full width, 906, which is the sheet's offset of 486 plus its width of
// 420. The height used is the sheet's 420; the player's side is 524 high from the same foot and so
// rises 104 further. In a 1280 by 720 window x0 is 187 and y0 is 150.
CompanionPanelLayout companionPanelLayout(int w, int h) {
    return {(static_cast<float>(w) - 906.0f) / 2.0f, (static_cast<float>(h) - 420.0f) / 2.0f};
}

// Looks the creature up by id on each call instead of keeping a pointer, so a removed creature
// yields null. Id 0 means no target, and owner 0 is the player.
NPC* companionPanelNpc() {
    if (!g_npcs || g_companionPanelTarget == 0) return nullptr;
    NPC* n = g_npcs->find(g_companionPanelTarget);
    return n && n->isCompanion && n->owner == 0 ? n : nullptr;
}

namespace {

// The line under a storage slot the pointer rests on (name and count), and
// the room its box keeps either side of it.
constexpr float STORAGE_TIP_SCALE = 0.85f;
constexpr float STORAGE_TIP_MARGIN = 3.0f;

// A slot is empty when its count is below one or when it names neither a block nor an item, so a
// leftover kind without a count is free to be overwritten.
bool storageEmpty(const ShopSlot& s) { return s.count < 1 || (s.block == 0 && s.item == 0); }

// The lowest empty slot, as a pointer into the companion's own storage, or null when all are
// taken. A stack already stored with the same kind is not topped up.
ShopSlot* firstEmptyStorage(NPC& c) {
    for (ShopSlot& s : c.storage)
        if (storageEmpty(s)) return &s;
    return nullptr;
}

void refuseExtras() { notifyFront("Upgraded or enchanted items can't be stored.", 2.5f, 1.0f, 0.5f, 0.4f); }

// Moves a whole plain stack into `to`; the slot it came from is emptied.
bool storeStack(ItemStack& from, ShopSlot* to) {
    // The order of the checks decides what the player is told: an empty slot fails silently, a
    // stack with extras raises the notice even when storage is full, and a full storage (null
    // `to`) fails silently. The source is untouched on each failure.
    if (from.empty()) return false;
    // The loot badge is the stack's own too, though hasExtras leaves it to
    // the stacking rules.
    if (from.hasExtras() || from.badge != 0) {
        refuseExtras();
        return false;
    }
    if (!to) return false;
    // Just one of the two kinds is kept: an item stack stores block 0, a block stack stores item
    // 0. The readers below test the item first and rely on this. The source is cleared only after
    // its count has been copied.
    to->item = static_cast<uint8_t>(from.item);
    to->block = from.item != IT_NONE ? 0 : static_cast<uint16_t>(from.block);
    to->count = from.count;
    from.clear();
    return true;
}

// Block stacks share the one word "Block"; an item whose definition has no name falls back to
// "Item", so the result is never null and can go straight to snprintf.
const char* storageName(const ShopSlot& s) {
    if (s.item == 0) return "Block";
    const char* n = itemDef(s.item).name;
    return n ? n : "Item";
}

// `right` is where the number ends, so longer counts grow leftwards. The width must be measured at
// the same 0.8 scale the text is drawn with.
void pushCount(std::vector<float>& glyphs, int count, float right, float y) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", count);
    pm_pushText(glyphs, buf, right - textWidth(buf, 0.8f), y, 0.8f, 1.0f, 0.9f, 0.3f, 1.0f);
}

// The ground is pushed before the empty test, so vacant slots still show and light under the
// pointer. An item takes precedence over a block, and a single piece carries no number.
void pushPlayerSlot(CompanionPanelFrame& f, const PmBtn& b, const ItemStack& s, float mx, float my, float countY) {
    pm_pushBevelRect(f.rects, b, 0.1f, 0.08f, 0.14f, 0.95f, b.contains(mx, my));
    if (s.count <= 0 || (s.block == B_AIR && s.item == IT_NONE)) return;
    if (s.item != IT_NONE)
        pm_pushItemSprite(f.itemIcons, b.x + 2, b.y + 2, 36, s.item);
    else
        pm_pushSprite(f.blockIcons, b.x + 2, b.y + 2, 36, s.block);
    if (s.count > 1) pushCount(f.glyphs, s.count, b.x + 38, countY);
}

// The badge of an item whose definition carries highlight bits.
void pushBadge(CompanionPanelFrame& f, const PmBtn& b, uint8_t bits, float t) {
    float x = b.x, y = b.y;
    float fr, fg, fb;
    // The bits are tested in order of precedence: bit 1 hides the look of bit 2, and the last
    // branch serves the rest. Bit 1 also shifts x and y, so the border and the star pushed further
    // down shake along with it.
    if (bits & 1) {
        x += 1.5f * std::sin(28.0f * t);
        y += 1.5f * std::cos(23.0f * t);
        pm_pushRect(f.rects, x, y, 44, 44, 0.4f, 0.0f, 0.4f, 0.3f + 0.15f * std::sin(4.0f * t));
        fr = 0.7f, fg = 0.0f, fb = 0.7f;
        pm_pushText(f.glyphs, "SKULL", x + 2, y + 18, 0.75f, fr, fg, fb, 0.85f);
    } else if (bits & 2) {
        pm_pushRect(f.rects, x, y, 44, 44, 0.9f, 0.5f, 0.0f, 0.2f + 0.1f * std::sin(7.0f * t));
        fr = 1.0f, fg = 0.5f, fb = 0.0f;
        pm_pushText(f.glyphs, "!", x + 18, y + 32 + 4.0f * std::fabs(std::sin(5.0f * t)), 1.3f, fr, fg, fb, 0.9f);
    } else {
        // This branch must set a colour even when bit 8 is absent, because the border below uses
        // fr, fg and fb whichever branch ran.
        fr = 0.8f, fg = 0.1f, fb = 0.1f;
        if (bits & 8)
            pm_pushText(f.glyphs, "!", x + 18, y + 32 + 4.0f * std::fabs(std::sin(5.0f * t)), 1.3f, fr, fg, fb,
                        0.9f);
    }
    // The border's opacity swings between 0.2 and 0.8, so it never vanishes completely.
    const float a = 0.5f + 0.3f * std::sin(5.0f * t);
    pm_pushRect(f.rects, x, y, 44, 1, fr, fg, fb, a);
    pm_pushRect(f.rects, x, y + 43, 44, 1, fr, fg, fb, a);
    pm_pushRect(f.rects, x, y, 1, 44, fr, fg, fb, a);
    pm_pushRect(f.rects, x + 43, y, 1, 44, fr, fg, fb, a);
    if (bits & 8)
        pm_pushText(f.glyphs, "*", x + 34, y + 34 + 3.0f * std::fabs(std::sin(4.0f * t)), 1.1f, 1.0f, 1.0f, 0.2f,
                    0.95f);
}

// The flag is cleared before updateCursorMode runs, so the cursor mode is worked out with the
// panel already closed. The target id is left as it was.
void close() {
    g_companionPanelOpen = false;
    updateCursorMode();
}

}  // namespace

// Sends a bag slot to the first empty storage slot. An index outside the bag is refused before the
// array is touched.
bool companionStoreBag(PlayerInventory& bag, int slot, NPC& c) {
    if (slot < 0 || slot >= PlayerInventory::BAG_SLOTS) return false;
    return storeStack(bag.bag[slot], firstEmptyStorage(c));
}

bool companionStoreHotbar(Inventory& hotbar, int slot, NPC& c) {
    if (slot < 0 || slot >= Inventory::SLOTS) return false;
    return storeStack(hotbar.slots[slot], firstEmptyStorage(c));
}

// Unlike the bag and hotbar moves, this one fills the very slot that was pointed at, so that slot
// must be empty; a held stack is never swapped with a stored one.
bool companionStoreCursor(PlayerInventory& bag, int storageSlot, NPC& c) {
    if (storageSlot < 0 || storageSlot >= 10 || !storageEmpty(c.storage[storageSlot])) return false;
    return storeStack(bag.cursor, &c.storage[storageSlot]);
}

// Tries for an empty hotbar slot first, which takes the stack whole. Only when there is none are
// blocks spread over the hotbar through addBlock.
bool companionWithdraw(NPC& c, int storageSlot, Inventory& hotbar) {
    if (storageSlot < 0 || storageSlot >= 10) return false;
    ShopSlot& s = c.storage[storageSlot];
    if (storageEmpty(s)) return false;
    for (HotbarSlot& h : hotbar.slots) {
        if (!((h.block == B_AIR && h.item == IT_NONE) || h.count < 1)) continue;
        // Clearing first removes whatever a slot with a count below one still carried, so that
        // nothing of it mixes with the incoming stack.
        h.clear();
        h.item = static_cast<ItemType>(s.item);
        h.block = s.item != 0 ? B_AIR : static_cast<BlockType>(s.block);
        h.count = s.count;
        s = ShopSlot{};
        return true;
    }
    // Items need an empty slot of their own; from here on only blocks can still move.
    if (s.item != 0) return false;
    // addBlock's result is taken as the number that found no room. With 40 stored and 25 returned,
    // 15 have moved, the slot keeps 25 and the call reports true; with 40 returned nothing moved
    // and it reports false.
    const int left = hotbar.addBlock(static_cast<BlockType>(s.block), s.count);
    if (left == s.count) return false;
    s.count = left;
    if (left < 1) s = ShopSlot{};
    return true;
}

// Reads the companion and the player's slots without changing them and appends to the lists in
// `f`. A null bag or hotbar leaves out its slots but not the frame around them. Coordinates grow
// upwards from the bottom of the window, so later lines of text have smaller y values.
void buildCompanionPanel(int w, int h, const NPC& c, const PlayerInventory* bag, const Inventory* hotbar,
                         float mx, float my, float t, CompanionPanelFrame& f) {
    const CompanionPanelLayout l = companionPanelLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    char buf[256];

    // The player's side.
    WidgetPanel panel{f.rects, f.glyphs, PointerState{mx, my, false}};
    // Works on a copy with the close size set to zero, because the panel has one close box and it
    // belongs to the sheet.
    FramedWindowLook playerFrame = COMPANION_FRAME;
    playerFrame.closeSize = 0;
    framedWindow(panel, l.playerSide(), "PLAYER INVENTORY", playerFrame);
    if (bag)
        for (int g = 0; g < PlayerInventory::BAG_SLOTS; ++g) {
            const PmBtn b = l.bagSlot(g);
            pushPlayerSlot(f, b, bag->bag[g], mx, my, b.y + 4);
        }
    // The strip behind the hotbar, leaving 4 pixels above and below its 40-pixel slots. It has to
    // be pushed before them or it would cover their grounds.
    pm_pushRect(f.rects, x0 + 4, y0 + 424, 404, 48, 0.15f, 0.12f, 0.18f, 0.8f);
    if (hotbar)
        for (int i = 0; i < Inventory::SLOTS; ++i) {
            const PmBtn b = l.hotbarSlot(i);
            pushPlayerSlot(f, b, hotbar->slots[i], mx, my, b.y + 4);
        }
    pm_pushText(f.glyphs, "Hotbar (click to transfer)", x0 + 10, y0 + 414, 0.8f, 0.6f, 0.9f, 1.0f, 1.0f);

    // The companion's sheet.
    const std::string name = foldForFont8x8(npcDisplayName(c));
    // Both formats take the same two arguments. The limit of 80 is smaller than the buffer on
    // purpose of the title: a long name cuts the line at 79 characters.
    std::snprintf(buf, 80, c.dead ? "%s  [LV.%d]  - FAINTED" : "%s  [LV.%d]", name.c_str(), c.companionLevel);
    FramedWindowLook sheetFrame = COMPANION_FRAME;
    if (c.dead) sheetFrame.title[0] = 0.9f, sheetFrame.title[1] = 0.3f, sheetFrame.title[2] = 0.3f;
    framedWindow(panel, l.sheet(), buf, sheetFrame);
    pm_pushText(f.glyphs, "STATS", x0 + 496, y0 + 380, 0.9f, 0.6f, 0.9f, 1.0f, 1.0f);
    std::snprintf(buf, sizeof buf, "HP:  %.0f / %.0f", c.hp, c.maxHp);
    pm_pushText(f.glyphs, buf, x0 + 500, y0 + 362, 0.85f, 0.3f, 1.0f, 0.4f, 1.0f);
    pm_pushRect(f.rects, x0 + 500, y0 + 346, 160, 8, 0.12f, 0.12f, 0.12f, 0.9f);
    // Guards the division: a maximum of zero or a ratio that is not finite gives an empty bar.
    // With 45 of 60 hit points the fill is 120 of the 160 pixels.
    const float hpFill = c.maxHp > 0.0f && std::isfinite(c.hp / c.maxHp) ? 160.0f * c.hp / c.maxHp : 0.0f;
    if (hpFill > 0.0f) pm_pushRect(f.rects, x0 + 500, y0 + 346, hpFill, 8, 0.2f, 0.9f, 0.2f, 1.0f);
    // A level needs 30 points per level number, and at least 1 so that the fraction never divides
    // by zero. At level 10 the need is 300, so 75 points give 0.25 and a fill of 40 pixels.
    const int need = std::max(1, c.companionLevel * 30);
    const float frac = std::clamp(static_cast<float>(c.companionXp) / static_cast<float>(need), 0.0f, 1.0f);
    pm_pushRect(f.rects, x0 + 500, y0 + 334, 160, 6, 0.08f, 0.08f, 0.18f, 0.9f);
    if (frac > 0.0f) pm_pushRect(f.rects, x0 + 500, y0 + 334, 160 * frac, 6, 0.45f, 0.3f, 1.0f, 1.0f);
    std::snprintf(buf, sizeof buf, "XP %d/%d", c.companionXp, need);
    pm_pushText(f.glyphs, buf, x0 + 664, y0 + 333, 0.72f, 0.6f, 0.5f, 0.9f, 1.0f);
    std::snprintf(buf, sizeof buf, "ATK: %.1f   DEF: %.2f", c.damage, c.genome.genes[6]);
    pm_pushText(f.glyphs, buf, x0 + 500, y0 + 322, 0.85f, 0.9f, 0.8f, 0.5f, 1.0f);
    std::snprintf(buf, sizeof buf, "XP:  %d    Tame: %.0f%%", c.companionXp, c.bond);
    pm_pushText(f.glyphs, buf, x0 + 500, y0 + 306, 0.85f, 0.7f, 0.7f, 0.9f, 1.0f);
    // L is the height of the next free line. The evolution block and each line of powers lower it,
    // and the rule under the stats is placed from wherever it ends, so a new line here must lower
    // it too.
    float L = y0 + 290;
    if (c.evolutionStage >= 1) {
        static const char* const EVO[3] = {"Evo I", "Evo II", "Evo III"};
        // The cap keeps the index inside EVO's three names. Stage 2 prints "Evo II" with +10% and
        // draws two gem squares; a stage of 5 shows the same as stage 3.
        const int s = std::min(c.evolutionStage, 3);
        std::snprintf(buf, sizeof buf, "%s  (+%d%% size, gem bonuses active)", EVO[s - 1], 5 * s);
        pm_pushText(f.glyphs, buf, x0 + 500, L, 0.85f, c.gemColor[0], c.gemColor[1], c.gemColor[2], 1.0f);
        for (int i = 0; i < s; ++i)
            pm_pushRect(f.rects, x0 + 500 + 14.0f * i, y0 + 274, 10, 10, c.gemColor[0], c.gemColor[1], c.gemColor[2],
                        0.9f);
        // Skips past the row of gem squares, which stands at y0 + 274, so that the powers start
        // below it.
        L = y0 + 260;
    }
    if (!c.powers.empty()) {
        std::string line = "Powers: ";
        for (size_t i = 0; i < c.powers.size(); ++i) {
            if (i) line += ", ";
            line += petPowerName(c.powers[i]);
        }
        // Six long names run past the sheet: the line wraps between the
        // sheet's margins (400 pixels at 6.4 a character).
        for (const std::string& part : wrapText(line, 62)) {
            pm_pushText(f.glyphs, part.c_str(), x0 + 500, L, 0.8f, 0.9f, 0.6f, 1.0f, 1.0f);
            L -= 16;
        }
    }
    // With neither evolution nor powers the rule lies at y0 + 286; two lines of powers alone bring
    // it down to y0 + 254.
    pm_pushRect(f.rects, x0 + 492, L - 4, 408, 1, 0.3f, 0.3f, 0.5f, 0.8f);

    pm_pushText(f.glyphs, "STORAGE  (click slot to deposit/withdraw)", x0 + 496, y0 + 118, 0.8f, 0.6f, 0.9f, 1.0f,
                1.0f);
    for (int k = 0; k < 10; ++k) {
        const PmBtn b = l.storageSlot(k);
        const bool hov = b.contains(mx, my);
        pm_pushBevelRect(f.rects, b, 0.1f, 0.08f, 0.14f, 0.95f, hov);
        const ShopSlot& s = c.storage[k];
        if (storageEmpty(s)) continue;
        // Storage holds only kind and count, so the badge can come only from the item's
        // definition. Blocks have none.
        if (s.item != 0 && itemDef(s.item).badge != 0) pushBadge(f, b, itemDef(s.item).badge, t);
        // Five characters are what is shown inside the 44-pixel slot; the full name appears in the
        // line drawn while the pointer rests on it.
        std::snprintf(buf, sizeof buf, "%.5s", storageName(s));
        pm_pushText(f.glyphs, buf, b.x + 3, b.y + 18, 0.75f, 0.9f, 0.9f, 0.9f, 1.0f);
        pushCount(f.glyphs, s.count, b.x + 42, b.y + 4);
        if (hov) {
            std::snprintf(buf, sizeof buf, "%s x%d", storageName(s), s.count);
            // The box holds the whole line, name and count, with its own
            // room either side.
            const float tipW = textWidth(buf, STORAGE_TIP_SCALE) + 2 * STORAGE_TIP_MARGIN;
            pm_pushRect(f.rects, b.x, b.y + 46, tipW, 16, 0.05f, 0.05f, 0.1f, 0.9f);
            pm_pushText(f.glyphs, buf, b.x + STORAGE_TIP_MARGIN, b.y + 49, STORAGE_TIP_SCALE, 1.0f, 1.0f, 0.7f, 1.0f);
        }
    }

    // The EMOTES box keeps below the header's rule (y0 + 392), above the
    // stats' own rule and right of "XP 1499/1500" (to x0 + 734 at level 50);
    // "waiting..." stands beside its title.
    WidgetPanel emotes{f.rects, f.glyphs};
    framedWindow(emotes, PmBtn{x0 + 736, y0 + 306, 166, 82}, "EMOTES", COMPANION_EMOTES_FRAME);
    if (c.companionReaction != 0) pm_pushText(f.glyphs, "waiting...", x0 + 796, y0 + 374, 0.8f, 0.7f, 1.0f, 0.7f, 0.8f);
    for (int i = 0; i < 6; ++i) {
        const CompanionEmote& e = COMPANION_EMOTES[i];
        const PmBtn b = l.emote(i);
        const bool hov = b.contains(mx, my);
        // The button's ground is its emote's colour at 22 percent strength, with a 3-pixel strip
        // of the full colour down its left edge.
        pm_pushBevelRect(f.rects, b, e.r * 0.22f, e.g * 0.22f, e.b * 0.22f, 0.92f, hov);
        pm_pushRect(f.rects, b.x, b.y, 3, 26, e.r, e.g, e.b, 0.9f);
        const float grey = hov ? 1.0f : 0.85f;
        pm_pushText(f.glyphs, e.label, b.x + (b.w - textWidth(e.label, 0.9f)) / 2, b.y + 9,
                    0.9f, grey, grey, grey, 1.0f);
    }
}

// Draws nothing when the creature is gone, but leaves the panel open; the next press closes it.
void drawCompanionPanel(int w, int h) {
    const NPC* c = companionPanelNpc();
    if (!c) return;
    // Set once, at the first draw, so t starts near zero and keeps the precision a float needs for
    // the sine pulses. A steady clock does not jump when the system time is changed.
    static const auto start = std::chrono::steady_clock::now();
    const float t = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    CompanionPanelFrame f;
    // The mouse position counts from the top of the window and the panel from the bottom, hence h
    // - g_mouseY.
    buildCompanionPanel(w, h, *c, g_playerInv, g_inventory, static_cast<float>(g_mouseX),
                        static_cast<float>(h - g_mouseY), t, f);
    pm_flush(f.rects, f.glyphs, w, h);
    if (!g_world || !g_inventory) return;
    // Without equipment the atlas is 0, which renderCompanionIcons takes as not loaded, so the
    // item icons are left out.
    const unsigned itemAtlas = g_inventory->equipment ? g_inventory->equipment->atlasTexture : 0;
    renderCompanionIcons(f, w, h, g_itemScreensGL.hotbar.blockIconTexture, itemAtlas);
}

// Tests the areas in turn, and the first one that takes the press ends the function. The creature
// is checked first because everything after it writes through the pointer.
void companionPanelClick(const ClickEvent& ev) {
    NPC* c = companionPanelNpc();
    if (!c) return close();
    const CompanionPanelLayout l = companionPanelLayout(ev.fbW, ev.fbH);
    const float mx = ev.mx, my = ev.my;
    if (l.close().contains(mx, my)) return close();
    // Only filled slots take the press here and in the hotbar loop; over an empty one the search
    // goes on to the tests below. A filled slot ends it even when the store is refused.
    if (g_playerInv)
        for (int g = 0; g < PlayerInventory::BAG_SLOTS; ++g)
            if (l.bagSlot(g).contains(mx, my) && !g_playerInv->bag[g].empty()) {
                companionStoreBag(*g_playerInv, g, *c);
                return;
            }
    if (g_inventory)
        for (int i = 0; i < Inventory::SLOTS; ++i)
            if (l.hotbarSlot(i).contains(mx, my) && !g_inventory->slots[i].empty()) {
                companionStoreHotbar(*g_inventory, i, *c);
                return;
            }
    // What the slot holds picks the direction: a filled one is withdrawn to the hotbar, an empty
    // one receives the stack on the cursor. The press is used up either way, even if nothing could
    // move.
    for (int k = 0; k < 10; ++k) {
        if (!l.storageSlot(k).contains(mx, my)) continue;
        if (!storageEmpty(c->storage[k])) {
            if (g_inventory) companionWithdraw(*c, k, *g_inventory);
        } else if (g_playerInv) {
            companionStoreCursor(*g_playerInv, k, *c);
        }
        return;
    }
    for (const CompanionEmote& e : COMPANION_EMOTES) {
        // The distance of `e` from the table's start is its index, which the layout needs to find
        // the button.
        if (!l.emote(static_cast<int>(&e - COMPANION_EMOTES)).contains(mx, my)) continue;
        c->companionReaction = e.id;
        // The inner sum and second remainder keep the result in 0 to 4 even for a negative random
        // number: -7 % 5 is -2, plus 5 is 3, giving a timer of 4. The timer thus runs from 1 to 5.
        c->companionReactionTimer = 1.0f + static_cast<float>((interactRand() % 5 + 5) % 5);
        return close();
    }
    // Bare ground on the sheet keeps the panel open; a press anywhere else that was not taken
    // above closes it, the player's side included.
    if (!l.rightHalf().contains(mx, my)) close();
}
