// The equipment tab of the character screen: slot boxes, icons, stat rows.
#include "ui/items/equipment_panel.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "items/equipment.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/equipment_figure.h"

namespace {

struct EquipStatRow {
    const char* label;
    float r, g, b;
};
// The row loop in drawEquipmentPanel counts to nine on its own, so adding or removing a row means
// changing both places.
const EquipStatRow STAT_ROWS[9] = {
    {"ARMOR", 0.7f, 0.7f, 0.9f},      {"DODGE", 0.2f, 0.9f, 0.6f},     {"BLOCK", 0.6f, 0.6f, 0.6f},
    {"MELEE DMG", 0.9f, 0.3f, 0.3f},  {"RANGED DMG", 0.4f, 0.9f, 0.4f}, {"MAGIC DMG", 0.5f, 0.3f, 0.9f},
    {"ATK SPEED", 0.9f, 0.7f, 0.2f},  {"MINE SPD", 0.6f, 0.6f, 0.6f},  {"CHOP SPD", 0.6f, 0.4f, 0.2f},
};

// Drawing order of the slot boxes.
const int BOX_ORDER[EQUIP_SLOT_COUNT] = {SLOT_HEAD, SLOT_CHEST, SLOT_LEGS,      SLOT_FEET,
                                         SLOT_HANDS, SLOT_OFF_HAND, SLOT_WEAPON, SLOT_BACK};

// A tier at or past TIER_COUNT takes the first colour, so it does not read beyond the table.
const float* tierColor(ItemType item) {
    const int t = itemDef(item).tier;
    return TIER_COLORS[t < TIER_COUNT ? t : 0];
}

// An item's icon from the equipment's atlas, shaded by f.
void pushEquipmentIcon(const EquipmentManager& eq, std::vector<float>& list, float x, float y, float size,
                       ItemType item, float f) {
    // An item with sprite 0, or one for which the atlas gives an empty rectangle, pushes nothing;
    // its slot box still shows.
    const int sprite = itemDef(item).sprite;
    if (sprite == 0) return;
    const UVRect uv = eq.atlas.uvForSprite(sprite);
    if (uv.empty()) return;
    // f multiplies red, green and blue alike: 1 leaves the icon as it is, less darkens it, and the
    // alpha stays at 1.
    pm_pushQuad(list, x, y, x + size, y + size, uv.uMin, uv.vMin, uv.uMax, uv.vMax, f, f, f, 1.0f,
                PmWinding::Clockwise);
}

}  // namespace

// Boxes are 52 square in three columns 52 apart, so neighbours touch, and in rows 68 apart, which
// leaves 16 between them. Heights hang from the panel's top: with h = 400 the head box starts at
// 320 and the feet box at 116. An unknown slot gets the panel's own corner.
glm::vec2 equipSlotBoxOffset(int slot, float h) {
    switch (slot) {
        case SLOT_HEAD: return {120.7f, h - 80.0f};
        case SLOT_CHEST: return {120.7f, h - 148.0f};
        case SLOT_LEGS: return {120.7f, h - 216.0f};
        case SLOT_FEET: return {120.7f, h - 284.0f};
        case SLOT_HANDS: return {68.7f, h - 148.0f};
        case SLOT_OFF_HAND: return {68.7f, h - 216.0f};
        case SLOT_WEAPON: return {172.7f, h - 148.0f};
        case SLOT_BACK: return {172.7f, h - 216.0f};
        default: return {0.0f, 0.0f};
    }
}

void drawEquipmentPanel(EquipmentManager& eq, std::vector<float>& shapes, std::vector<float>& icons, float x,
                        float y, float, float h, const Player&, double pointerX, double pointerY, int,
                        int framebufferHeight) {
    // Cleared on each draw, so a name does not linger once the pointer has left its box.
    eq.hoverText.clear();
    EquipmentManager::pushRect(shapes, x, y + h - 22.0f, 652.0f, 20.0f, 0.12f, 0.1f, 0.08f, 0.9f);
    // The rotating figure: only while the world's creatures exist, as the
    // character renderer's program does.
    if (g_creatureRenderer && g_npcs) drawEquipmentFigure(*g_creatureRenderer, eq, x, y, h, glfwGetTime());

    // The pointer counts y from the top, the boxes from the bottom.
    const float py = static_cast<float>(framebufferHeight - pointerY);
    const float px = static_cast<float>(pointerX);
    for (int slot : BOX_ORDER) {
        const glm::vec2 off = equipSlotBoxOffset(slot, h);
        const float sx = x + off.x, sy = y + off.y;
        // Both edges count as inside, so a pointer on the line between two touching boxes can
        // light both. The empty check on hoverText below then lets the earlier one in BOX_ORDER
        // give the name.
        const bool hovered = px >= sx && px <= sx + 52.0f && py >= sy && py <= sy + 52.0f;
        const ItemInstance& it = eq.slots[slot];
        if (it.filled()) {
            const float* c = tierColor(it.item);
            // Pushed before the 52-pixel face and one pixel larger on each side, so just a rim
            // remains: the tier's colour for a filled slot, faint grey for an empty one.
            EquipmentManager::pushRect(shapes, sx - 1.0f, sy - 1.0f, 54.0f, 54.0f, c[0], c[1], c[2], 0.9f);
        } else {
            EquipmentManager::pushRect(shapes, sx - 1.0f, sy - 1.0f, 54.0f, 54.0f, 0.7f, 0.7f, 0.7f, 0.4f);
        }
        if (hovered)
            EquipmentManager::pushRect(shapes, sx, sy, 52.0f, 52.0f, 0.22f, 0.22f, 0.264f, 0.9f);
        else
            EquipmentManager::pushRect(shapes, sx, sy, 52.0f, 52.0f, 0.12f, 0.12f, 0.144f, 0.9f);
        if (it.filled()) {
            pushEquipmentIcon(eq, icons, sx + 2.0f, sy + 2.0f, 48.0f, it.item, 1.0f);
            // The upgrade mark sits in the lower right corner, flush with the edge: 40 + 12 = 52.
            if (it.upgradeLevel > 0) EquipmentManager::pushRect(shapes, sx + 40.0f, sy, 12.0f, 12.0f, 0.7f, 0.3f, 1.0f, 0.9f);
        }
        // An empty slot gives its own name in place of an item's.
        if (hovered && eq.hoverText.empty()) eq.hoverText = it.filled() ? itemName(it.item) : SLOT_NAMES[slot];
    }

    for (int k = 0; k < 9; ++k) {
        // Rows are 22 high on a 24 pitch, going down from the top: the first starts at h - 44, the
        // ninth at h - 236.
        const float yk = y + h - 44.0f - 24.0f * k;
        EquipmentManager::pushRect(shapes, x + 303.4f, yk, 344.6f, 22.0f, 0.09f, 0.09f, 0.11f, 0.5f);
        EquipmentManager::pushRect(shapes, x + 305.4f, yk + 7.0f, 10.0f, 10.0f, STAT_ROWS[k].r, STAT_ROWS[k].g, STAT_ROWS[k].b, 0.9f);
        EquipmentManager::pushRect(shapes, x + 598.0f, yk + 4.0f, 50.0f, 16.0f, 0.05f, 0.05f, 0.05f, 0.7f);
    }

    const ItemInstance& weapon = eq.slots[SLOT_WEAPON];
    if (weapon.filled()) {
        const float* c = tierColor(weapon.item);
        // The tier's colour at 15 percent makes a dark plate in the weapon's own hue.
        EquipmentManager::pushRect(shapes, x + 303.4f, y + 4.0f, 344.6f, 58.0f, 0.15f * c[0], 0.15f * c[1], 0.15f * c[2], 0.9f);
        // One pixel larger on each side and half opaque; coming after the plate, it tints it as
        // well as edging it.
        EquipmentManager::pushRect(shapes, x + 302.4f, y + 3.0f, 346.6f, 60.0f, c[0], c[1], c[2], 0.5f);
        pushEquipmentIcon(eq, icons, x + 307.4f, y + 8.0f, 48.0f, weapon.item, 1.0f);
    }
}
