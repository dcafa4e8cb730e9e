/*
 * Keeps paid placements oldest first, so a refusal can be matched to its payment, and puts that
 * payment back into the hotbar or bag.
 */
#include "items/paid_placements.h"

#include <algorithm>

#include "items/inventory.h"
#include "items/player_inventory.h"

PaidPlacements g_paidPlacements;

void PaidPlacements::paid(const PaidPlacement& p) {
    if (p.paid.empty()) return;
    waiting_.push_back(p);
    // The entry is set to one item, however large the stack passed in was.
    waiting_.back().paid.count = 1;
    while (waiting_.size() > MAX) waiting_.pop_front();
}

std::optional<PaidPlacement> PaidPlacements::refused(glm::ivec3 cell, BlockType block) {
    const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const PaidPlacement& p) { return p.cell == cell && p.block == block; });
    if (it == waiting_.end()) return std::nullopt;
    PaidPlacement found = *it;
    // Drops the match and all older entries: with A, B, C waiting, refusing B leaves C. The copy
    // above is needed because erasing destroys the entry.
    waiting_.erase(waiting_.begin(), it + 1);
    return found;
}

bool refundPlacement(Inventory& hotbar, PlayerInventory* bag, const PaidPlacement& p) {
    HotbarSlot one = p.paid;
    one.count = 1;
    if (one.empty()) return false;
    if (p.slot >= 0 && p.slot < Inventory::SLOTS) {
        HotbarSlot& s = hotbar.slots[p.slot];
        if (s.empty()) {
            s = one;
            return true;
        }
        if (s.stacksWith(one) && s.count < s.cap()) {
            ++s.count;
            return true;
        }
    }
    // A result of 0 from addStack is taken as nothing left over.
    if (hotbar.addStack(one) == 0) return true;
    return bag && bag->addStack(one) == 0;
}
