/*
 * Turns the equipment slots into per-frame effects: flags and a gem for the worn items, stat
 * changes, the shield guard and armour colours. wornOf gates the reads that depend on a category,
 * checking that a slot is filled before looking its item up. readWornItems yields the WornItems
 * that applyPowerHatGem later applies to the stats, while the guard keeps its state in the player
 * between frames.
 */
#include "items/upkeep/worn_items.h"

#include <cstring>

#include "items/equipment.h"
#include "items/item_defs.h"
#include "items/player.h"

namespace {
bool wornOf(const EquipmentManager& eq, int slot, ItemCategory cat) {
    return eq.filled(slot) && itemDef(eq.slots[slot].item).category == cat;
}
}  // namespace

WornItems readWornItems(const EquipmentManager& eq) {
    WornItems w;
    w.wings = wornOf(eq, SLOT_BACK, CAT_BACK);
    if (wornOf(eq, SLOT_HEAD, CAT_HAT)) {
        const ItemType hat = eq.slots[SLOT_HEAD].item;
        w.runnerHat = hat == IT_RUNNER_HAT;
        w.powerHat = hat == IT_POWER_HAT;
        if (w.powerHat && eq.filled(SLOT_WEAPON)) {
            const ItemType gem = eq.slots[SLOT_WEAPON].item;
            // A range test, so it relies on the gems standing together in ItemType from IT_RUBY to
            // IT_COMET_GEM; other items leave powerHatGem at IT_NONE.
            if (gem >= IT_RUBY && gem <= IT_COMET_GEM) w.powerHatGem = gem;
        }
    }
    return w;
}

void applyPowerHatGem(const WornItems& worn, PlayerStats& stats) {
    if (!worn.powerHat) return;
    if (worn.powerHatGem == IT_RUBY) stats.meleeDamage *= 2.0f;
    else if (worn.powerHatGem == IT_EMERALD) stats.armor += 15.0f;
}

float guardCapacityOf(ItemType shield) {
    switch (shield) {
        case IT_WOOD_SHIELD: return 30.0f;
        case IT_IRON_SHIELD: return 80.0f;
        case IT_GOLD_SHIELD: return 60.0f;
        default: return 150.0f;
    }
}

void upkeepGuard(Player& p, const EquipmentManager& eq, bool raiseHeld, float dt) {
    if (wornOf(eq, SLOT_OFF_HAND, CAT_SHIELD)) {
        const float cap = guardCapacityOf(eq.slots[SLOT_OFF_HAND].item);
        // Capacity stands for the kind of shield: iron worn down to 20 of 80 stays at 20, while a
        // change to gold sets both to 60.
        if (cap != p.guardCapacity) p.guardPoints = p.guardCapacity = cap;
        p.shieldRaised = raiseHeld && p.guardPoints > 0.0f;
    } else {
        // Zero differs from every capacity in guardCapacityOf, so the next shield put on starts
        // full.
        if (p.guardCapacity > 0.0f) p.guardPoints = p.guardCapacity = 0.0f;
        p.shieldRaised = 0;
    }
    if (p.guardBrokenTimer > 0.0f) p.guardBrokenTimer -= dt;
}

void armorColor(ItemType item, uint8_t rgb[3]) {
    static const uint8_t gold[3] = {229, 191, 25}, mithril[3] = {76, 229, 242}, grey[3] = {140, 147, 158};
    const uint8_t* c = grey;
    switch (item) {
        case IT_GOLD_HELMET: case IT_GOLD_CHESTPLATE: case IT_GOLD_LEGGINGS: case IT_GOLD_BOOTS: c = gold; break;
        case IT_MITHRIL_HELMET: case IT_MITHRIL_CHEST: case IT_MITHRIL_LEGS: case IT_MITHRIL_BOOTS:
            c = mithril;
            break;
        default: break;
    }
    std::memcpy(rgb, c, 3);
}

ArmorLook readArmorLook(const EquipmentManager& eq) {
    // Row i belongs to slots[i], so both tables must keep the same order.
    static const uint8_t bare[5][3] = {{128, 128, 128}, {100, 100, 115}, {90, 90, 102}, {77, 77, 90}, {115, 115, 128}};
    static const int slots[5] = {SLOT_HEAD, SLOT_CHEST, SLOT_LEGS, SLOT_FEET, SLOT_HANDS};
    ArmorLook look;
    for (int i = 0; i < 5; ++i) {
        if (eq.filled(slots[i])) {
            look.worn[i] = 1;
            armorColor(eq.slots[slots[i]].item, look.rgb[i]);
        } else {
            std::memcpy(look.rgb[i], bare[i], 3);
        }
    }
    look.wings = wornOf(eq, SLOT_BACK, CAT_BACK) ? 1 : 0;
    return look;
}
