#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "items/equip_slot.h"
#include "items/item_atlas.h"
#include "items/item_stack.h"
#include "kit/overlay.h"

struct PlayerStats;
class Player;

// The eight things the player wears and wields, feeding the derived stats,
// and the item icon atlas every screen draws item icons from. One instance,
// owned by the running game and published as g_equipment.
class EquipmentManager {
public:
    ItemInstance slots[EQUIP_SLOT_COUNT];
    std::string hoverText;
    ItemAtlas atlas;
    unsigned atlasTexture = 0;  // created and deleted by the running game
    uint32_t extra = 0;

    bool filled(int slot) const { return slot >= 0 && slot < EQUIP_SLOT_COUNT && slots[slot].filled(); }

    // Adds the worn items to stats already rebuilt by Player::recomputeStats.
    void applyToStats(PlayerStats& stats) const;

    // The tab's plain rects: parts of its slots and rows, wound clockwise like
    // the rest of the character screen and not boxes of their own to the layout record.
    static void pushRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                         float a) {
        pm_pushShapeRect(list, x, y, w, h, r, g, b, a, PmWinding::Clockwise);
    }
};
