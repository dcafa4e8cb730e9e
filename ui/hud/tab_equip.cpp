// EQUIP tab: the paper doll, the YOUR ITEMS grid of the bag and the icons
// of both, laid out apart from drawing them.
#include <string>

#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "kit/text_layout.h"
#include "ui/hud/character_layout.h"
#include "ui/hud/player_hud.h"
#include "ui/items/equipment_panel.h"

namespace {

// Packs the drawable bag items into a six-column grid beside the paper doll, and builds the boxes
// and the icons in two separate passes. drawTabEquip lays down the panel and cell frames, and
// buildItemSprites collects the textured quads that go on top. Both ask equipGridSlots for the
// list of cells and the same helpers for the rectangles, so cell k means the same item in each.
// That holds only while both work from the same bag and box height.
constexpr int GRID_COLUMNS = 6;

// The row a grid cell falls in and whether the drawn grid still reaches it:
// the grid stops where an inner box would start below y0 + 8.
bool gridRowFits(float h, int row) { return h - 70 - 40.0f * row >= 8; }

// The tool skill whose level an item of this category asks for; -1 none.
int toolSkillOf(int category) {
    // Axes and shovels share one skill. The -1 for other categories makes playerCanUse skip the
    // tool requirement.
    switch (category) {
        case CAT_PICKAXE: return MINING;
        case CAT_AXE:
        case CAT_SHOVEL: return WOODCUTTING;
        case CAT_HAMMER: return FORGING;
        default: return -1;
    }
}

void pushIcon(std::vector<float>& l, float x, float y, float size, const UVRect& uv, float alpha) {
    pm_pushQuad(l, x, y, x + size, y + size, uv.uMin, uv.vMin, uv.uMax, uv.vMax, 1.0f, 1.0f, 1.0f, alpha,
                PlayerHUD::kWinding);
}

}  // namespace

// Returns bag indices in bag order with the gaps closed: if only slots 0, 3 and 7 hold drawable
// items, cells 0, 1 and 2 map to them. A null bag gives an empty list.
std::vector<int> equipGridSlots(const PlayerInventory* bag, float h) {
    std::vector<int> out;
    if (!bag) return out;
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) {
        const BagSlot& s = bag->bag[i];
        if (s.item == IT_NONE || s.count < 1 || itemDef(s.item).sprite == 0) continue;
        // Before the push, the size is the index of the cell about to be added, so 12 means row 2.
        // At h 428 nine rows fit, which is 54 cells; later items are left out.
        if (!gridRowFits(h, static_cast<int>(out.size()) / GRID_COLUMNS)) break;
        out.push_back(i);
    }
    return out;
}

// Cell 8 is column 2 of row 1, so its corner is at x0 + 440.6 and y0 + h - 112.
HudRect equipCellOuter(const CharacterScreenBox& b, int k) {
    const int c = k % GRID_COLUMNS, r = k / GRID_COLUMNS;
    return {b.x0 + 360.6f + 40.0f * c, b.y0 + b.h - 72 - 40.0f * r, 40, 40};
}

// The outer cell less a 2 pixel border on each side; the border left showing carries the tier
// colour.
HudRect equipCellInner(const CharacterScreenBox& b, int k) {
    const int c = k % GRID_COLUMNS, r = k / GRID_COLUMNS;
    return {b.x0 + 362.6f + 40.0f * c, b.y0 + b.h - 70 - 40.0f * r, 36, 36};
}

HudRect equipItemsPanel(const CharacterScreenBox& b) { return {b.x0 + 358.6f, b.y0 + 4, 273.84f, b.h - 34}; }

HudRect equipSlotBox(const CharacterScreenBox& b, int slot) {
    const glm::vec2 off = equipSlotBoxOffset(slot, b.h);
    return {b.x0 + off.x, b.y0 + off.y, 52, 52};
}

// The combat requirement applies to items of any category, the tool requirement only to those
// toolSkillOf knows. A requirement of 0 or less asks for nothing, and a level equal to the
// requirement is enough.
bool playerCanUse(const Player& p, ItemType item) {
    const ItemDef& d = itemDef(item);
    if (d.combatLevelReq > 0 && d.combatLevelReq > p.level[COMBAT]) return false;
    const int skill = toolSkillOf(d.category);
    return !(skill >= 0 && d.toolLevelReq > 0 && d.toolLevelReq > p.level[skill]);
}

void PlayerHUD::drawTabEquip(std::vector<float>& shapes, std::vector<float>& glyphs, float x0, float y0, float h,
                             const Player& p, int windowHeight) const {
    if (!equipment) {
        pushText(glyphs, "EQUIPMENT NOT INITIALISED", x0 + 10, y0 + 0.5f * h, 1.2f, 0.7f, 0.3f, 0.3f);
        return;
    }
    pushPageHeading(shapes, glyphs, x0, y0 + h, "EQUIPMENT  (click slot to equip/unequip)", {.bevel = true});

    // The doll's icons are dropped: every icon of the tab goes out in one
    // textured draw after the panel (buildItemSprites).
    std::vector<float> scratch;
    drawEquipmentPanel(*equipment, shapes, scratch, x0, y0, CHARACTER_CONTENT_WIDTH, h, p, mouseX, mouseY,
                       static_cast<int>(CHARACTER_CONTENT_WIDTH), windowHeight);

    CharacterScreenBox b{x0 - 14, y0 - 34, x0, y0, h, y0 + h};
    const HudRect panel = equipItemsPanel(b);
    pushBevelRect(shapes, panel.x, panel.y, panel.w, panel.h, 0.08f, 0.08f, 0.10f, 0.9f, false);
    pushPanelCorners(shapes, panel.x, panel.y, panel.w, panel.h, 0.55f, 0.45f, 0.15f, 6);
    pushBevelRect(shapes, x0 + 358.6f, y0 + h - 50, 273.84f, 18, 0.13f, 0.10f, 0.06f, 1, false);
    const std::string head = "YOUR ITEMS";
    pushText(glyphs, head, x0 + 495.52f - textWidth(head, 1.0f) / 2, y0 + h - 47, 1, 0.9f, 0.78f, 0.38f);

    const std::vector<int> cells = equipGridSlots(bag, h);
    for (size_t k = 0; k < cells.size(); ++k) {
        const ItemType item = bag->bag[cells[k]].item;
        const int tier = itemDef(item).tier;
        // A tier past the end of the table takes the colours of tier 0 instead of reading beyond
        // it.
        const float* c = TIER_COLORS[tier < TIER_COUNT ? tier : 0];
        const float d = playerCanUse(p, item) ? 1.0f : 0.35f;
        const HudRect o = equipCellOuter(b, static_cast<int>(k)), in = equipCellInner(b, static_cast<int>(k));
        pushBevelRect(shapes, o.x, o.y, o.w, o.h, 0.7f * c[0] * d, 0.7f * c[1] * d, 0.7f * c[2] * d, 1, false);
        pushBevelRect(shapes, in.x, in.y, in.w, in.h, 0.10f, 0.10f, 0.12f, 0.9f, true);
    }
    // Also reached with a null bag. The text is placed from the middle of the items panel, which
    // starts at y0 + 4 and is h - 34 high.
    if (cells.empty()) {
        const float yc = y0 + 4 + 0.5f * (h - 34);
        pushText(glyphs, "No items.", x0 + 364.6f, yc, 1.1f, 0.5f, 0.5f, 0.5f);
        pushText(glyphs, "Use I > ITEMS", x0 + 364.6f, yc - 16, 1.1f, 0.4f, 0.4f, 0.4f);
        pushText(glyphs, "tab to get items.", x0 + 364.6f, yc - 32, 1.1f, 0.4f, 0.4f, 0.4f);
    }
}

void PlayerHUD::buildItemSprites(int W, int H, std::vector<float>& icons) const {
    // Without equipment or its texture no icons are built at all, not even those of the bag grid.
    if (!equipment || !equipment->atlasTexture) return;
    icons.reserve(1024);
    const CharacterScreenBox b = CharacterScreenBox::of(W, H);
    const ItemAtlas& atlas = equipment->atlas;
    // The icon of an item, when it has one in the atlas.
    auto uvOf = [&atlas](ItemType item, UVRect& uv) {
        // uv may be overwritten even when the result is false, so callers must test the result
        // before using it.
        const int sprite = itemDef(item).sprite;
        if (sprite == 0) return false;
        uv = atlas.uvForSprite(sprite);
        return !uv.empty();
    };
    UVRect uv;
    for (int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot) {
        const ItemInstance& it = equipment->slots[slot];
        if (!it.filled() || !uvOf(it.item, uv)) continue;
        const HudRect box = equipSlotBox(b, slot);
        pushIcon(icons, box.x + 2, box.y + 2, 48, uv, 1);
    }
    // The weapon gets a second icon at a fixed place in the panel, besides the one in its slot
    // box.
    const ItemInstance& weapon = equipment->slots[SLOT_WEAPON];
    if (weapon.filled() && uvOf(weapon.item, uv)) pushIcon(icons, b.px + 321.4f, b.py + 42, 48, uv, 1);
    const std::vector<int> cells = equipGridSlots(bag, b.h);
    for (size_t k = 0; k < cells.size(); ++k) {
        if (!uvOf(bag->bag[cells[k]].item, uv)) continue;
        const HudRect in = equipCellInner(b, static_cast<int>(k));
        pushIcon(icons, in.x + 2, in.y + 2, 32, uv, 1);
    }
    // Added last so that it lies over the other icons of the same draw. The flip of y and the
    // offset of 20 centre the 40 pixel icon on the cursor: at mouseY 300 in a 720 pixel window it
    // spans 400 to 440.
    if (!heldItem.empty() && heldItem.item != IT_NONE && uvOf(heldItem.item, uv))
        pushIcon(icons, static_cast<float>(mouseX) - 20, static_cast<float>(H - 20 - mouseY), 40, uv, 0.85f);
}
