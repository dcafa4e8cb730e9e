// What a press on the furnace's slots does: the skill gate on INPUT, the slot
// rule on INPUT and FUEL, and taking the OUTPUT with its Forging experience.
#include "items/stations/furnace.h"

#include <cstdio>

#include "core/game_globals.h"
#include "core/notices.h"
#include "items/cook_count.h"
#include "items/item_notice.h"
#include "items/left_click.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/stations/station_recipes.h"

namespace {

bool furnaceSlotEmpty(const ChestSlot& s) { return s.count < 1 || (s.block == B_AIR && s.item == IT_NONE); }

ChestSlot toChest(const ItemStack& s) {
    if (s.empty()) return {};
    return ChestSlot{s.block, s.count, s.block != B_AIR ? IT_NONE : s.item};
}

ItemStack toStack(const ChestSlot& c) {
    ItemStack s;
    if (furnaceSlotEmpty(c)) return s;
    s.block = c.block;
    s.item = c.block != B_AIR ? IT_NONE : c.item;
    s.count = c.count;
    return s;
}

int levelOf(SkillID skill) { return g_player ? g_player->level[skill] : 0; }

}  // namespace

// Whether the player may put the cursor's stack into INPUT; tells why not.
bool furnacePassesGate(const ItemStack& cur) {
    char buf[96];
    if (cur.item != IT_NONE && cur.block == B_AIR) {
        const int need = cookingReq(cur.item);
        const int have = levelOf(COOKING);
        if (need == 0 || have >= need) return true;
        std::snprintf(buf, sizeof buf, "Requires Cooking level %d  (you: %d)", need, have);
        notifyFront(buf, 3.0f, 1.0f, 0.75f, 0.1f);
        return false;
    }
    const SmeltReq* r = smeltReq(cur.block);
    if (!r) return true;
    const SkillID skill = r->forging ? FORGING : COOKING;
    const int have = levelOf(skill);
    if (have >= r->level) return true;
    std::snprintf(buf, sizeof buf, "Requires %s level %d  (you: %d)", r->forging ? "Forging" : "Cooking", r->level,
                  have);
    notifyFront(buf, 3.0f, 1.0f, 0.55f, 0.1f);
    return false;
}

// INPUT and FUEL: exchange, pick up, put one, take one. A furnace slot keeps
// only kind and count, so an upgraded stack stays on the cursor.
void furnaceSlotClick(PlayerInventory& inv, ChestSlot& s, int button) {
    ItemStack& cur = inv.cursor;
    if (!cur.empty() && cur.hasExtras()) {
        inv.bagMessage = "Furnaces cannot hold upgraded items.";
        itemNotice(inv.bagMessage);
        return;
    }
    if (button == LEFT_CLICK) {
        const ChestSlot was = s;
        s = toChest(cur);
        cur = toStack(was);
        return;
    }
    if (!cur.empty()) {
        const ChestSlot one = toChest(cur);
        if (furnaceSlotEmpty(s)) {
            s = one;
            s.count = 1;
        } else if (s.block == one.block && s.item == one.item && s.count < stackCap(s.block, s.item)) {
            ++s.count;
        } else {
            return;
        }
        if (--cur.count < 1) cur.clear();
        return;
    }
    if (furnaceSlotEmpty(s)) return;
    cur = toStack(s);
    cur.count = 1;
    if (--s.count < 1) s = ChestSlot{};
}

namespace {

// What taking the output earns: the Forging experience of its blocks, and a
// cooked food counted for each one.
void creditTake(const ChestSlot& out) {
    const float xp = forgingXpPerBlock(out.block) * static_cast<float>(out.count);
    if (g_player && xp > 0.0f) g_player->addXP(FORGING, xp);
    if (out.block == B_AIR) countCookedTake(out.item, out.count);
}

}  // namespace

void furnaceTakeOutput(PlayerInventory& inv, ChestSlot& out) {
    ItemStack& cur = inv.cursor;
    if (furnaceSlotEmpty(out)) return;
    if (cur.empty()) {
        creditTake(out);
        cur = toStack(out);
        out = ChestSlot{};
        return;
    }
    if (cur.block == B_AIR || out.block != cur.block || out.item != IT_NONE) return;
    if (static_cast<int64_t>(cur.count) + out.count > cur.cap()) return;
    creditTake(out);
    cur.count += out.count;
    out = ChestSlot{};
}
