// Every press on the open character screen: tabs, the hand on the EQUIP
// tab, the QUESTS tab's rows, attribute points, the skill tree and the
// ability switches. Rectangles come from the same functions the drawing uses.
#include <algorithm>
#include <utility>
#include <vector>

#include "items/equip_slot.h"
#include "items/equipment.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "ui/hud/character_layout.h"
#include "ui/hud/character_tab_steps.h"
#include "ui/hud/player_hud.h"

CharacterTabSteps g_characterTabSteps;

namespace {

// The order in which overlapping slot boxes would be tested.
const int SLOT_TEST_ORDER[EQUIP_SLOT_COUNT] = {SLOT_HEAD,  SLOT_CHEST,    SLOT_LEGS,   SLOT_FEET,
                                               SLOT_HANDS, SLOT_OFF_HAND, SLOT_WEAPON, SLOT_BACK};

// The hand on a paper-doll slot. One item is worn at a time: a hand of
// several goes in one by one, and only into an empty slot, since the old
// piece would have nowhere to go.
void slotPress(ItemStack& hand, ItemInstance& slot, int slotIndex) {
    if (hand.empty()) {
        hand = stackOf(slot);
        if (hand.empty()) hand.clear();
        slot = ItemInstance{};
        return;
    }
    if (hand.block != B_AIR || hand.data != 0) return;  // nothing an instance could hold whole
    if (equipSlotFor(itemDef(hand.item).category) != slotIndex) return;
    ItemStack one = hand;
    one.count = 1;
    if (hand.count > 1) {
        if (slot.filled()) return;
        slot = instanceOf(one);
        --hand.count;
        return;
    }
    const ItemInstance old = slot;
    slot = instanceOf(one);
    hand = stackOf(old);
    if (hand.empty()) hand.clear();
}

// The hand on a bag cell: take one, merge as far as the stack's cap, or
// exchange whole stacks.
void cellPress(ItemStack& hand, BagSlot& cell) {
    if (hand.empty()) {
        hand = cell;
        hand.count = 1;
        if (--cell.count < 1) cell.clear();
        return;
    }
    if (hand.stacksWith(cell)) {
        const int moved = std::min(hand.count, std::max(cell.cap() - cell.count, 0));
        cell.count += moved;
        hand.count -= moved;
        if (hand.count < 1) hand.clear();
        return;
    }
    std::swap(hand, cell);
}

}  // namespace

void PlayerHUD::handleMouseButton(double mouseXTop, double mouseYTop, int button, int action, int W, int H,
                                  Player& p) {
    if (!open || action != 1 || (button != 0 && button != 1)) return;
    const CharacterScreenBox b = CharacterScreenBox::of(W, H);
    const float mx = static_cast<float>(mouseXTop), my = static_cast<float>(H - mouseYTop);
    const bool left = button == 0;

    if (left) {
        // The strip as drawn, laid again to hear the press.
        std::vector<float> shapes, glyphs;
        WidgetPanel tabs{shapes, glyphs, PointerState{mx, my, true}, kTextStyle};
        const int tab = characterTabStrip(tabs, b, currentTab);
        if (tab >= 0) {
            selectTab(tab);
            return;
        }
    }

    switch (currentTab) {
        case 3: {
            if (!equipment) return;
            for (int slot : SLOT_TEST_ORDER) {
                if (equipSlotBox(b, slot).contains(mx, my)) {
                    slotPress(heldItem, equipment->slots[slot], slot);
                    return;
                }
            }
            const std::vector<int> cells = equipGridSlots(bag, b.h);
            for (size_t k = 0; k < cells.size(); ++k) {
                if (equipCellInner(b, static_cast<int>(k)).contains(mx, my)) {
                    cellPress(heldItem, bag->bag[cells[k]]);
                    return;
                }
            }
            if (bag && !heldItem.empty() && equipItemsPanel(b).contains(mx, my)) {
                const int rest = bag->addStack(heldItem);
                if (rest <= 0) heldItem.clear();
                else heldItem.count = rest;
            }
            return;
        }
        case 4:
            if (left && mx >= b.x0 && mx <= b.x0 + CHARACTER_CONTENT_WIDTH && my >= b.y0 &&
                my <= b.ty)
                g_characterTabSteps.questLogPress(*this, mx, my, W, H);
            return;
        case 7:
            if (!left) return;
            for (int a = 0; a < ATTRIBUTE_COUNT; ++a) {
                if (!attributePlusButton(b, a).contains(mx, my)) continue;
                int& v = attributeOf(p, a);
                const int cost = attributeRaiseCost(v);
                if (cost == 0 || p.attributePoints < cost) return;
                p.attributePoints -= cost;
                ++v;
                p.maxHp = 20.0f + 2.0f * p.level[COMBAT] + 5.0f * p.endurance;
                p.baseMaxMana = 10.0f + 1.5f * p.level[MAGIC] + 2.0f * p.intellect;
                p.recomputeStats();  // derives maxMana from the base
                return;
            }
            return;
        case 8: {
            if (!left) return;
            const int s = p.treeViewSkill;
            if (s < 0 || s >= SKILL_COUNT) {
                for (int i = 0; i < SKILL_COUNT; ++i) {
                    if (treePickerCell(b, i).contains(mx, my)) {
                        p.treeViewSkill = i;
                        return;
                    }
                }
                return;
            }
            if (treeBackButton(b).contains(mx, my)) {
                p.treeViewSkill = -1;
                return;
            }
            for (int t = 0; t < SKILL_TREE_NODES; ++t) {
                if (!treeTierPlate(b, t).contains(mx, my)) continue;
                if (tierState(p, s, t) == TierState::Available) {
                    p.nodes[SKILL_TREE_NODES * s + t] = 1;
                    p.recomputeStats();
                }
                return;
            }
            return;
        }
        case 2:
            for (size_t i = 0; i < p.abilities.size(); ++i) {
                if (b.ty - 48 - 32.0f * static_cast<float>(i) < b.y0) break;  // rows the tab does not draw
                if (!abilitySwitch(b, static_cast<int>(i)).contains(mx, my)) continue;
                Ability& a = p.abilities[i];
                const bool unlocked = a.skill >= 0 && a.skill < SKILL_COUNT && p.level[a.skill] >= a.unlockLevel;
                if (a.activatable && unlocked) a.flag = a.flag ? 0 : 1;
                return;
            }
            return;
        default: return;
    }
}

HudRect abilitySwitch(const CharacterScreenBox& b, int row) {
    return {b.px + 536, b.ty - 42 - 32.0f * row, 50, 18};
}
