// A joined player's placements waiting for the host's judgement: a refusal
// gives back one the game sent and paid for, once, and nothing else.
#include <gtest/gtest.h>

#include "items/inventory.h"
#include "items/paid_placements.h"
#include "items/player_inventory.h"
#include "items_helpers.h"

namespace {

PaidPlacement stoneAt(glm::ivec3 cell, int slot = 0) { return {cell, B_STONE, B_AIR, slot, blocks(B_STONE, 7)}; }

}  // namespace

// Each refusal names one placement: the cell and the block as the game sent
// them. What it did not send, what was judged already and what was given
// back already gives nothing.
TEST(PaidPlacements, OnlyARefusalOfAPlacementStillWaitingGivesItBack) {
    const glm::ivec3 a{1, 100, 1}, b{2, 100, 1}, c{3, 100, 1};
    struct Refusal {
        glm::ivec3 cell;
        BlockType block;
        bool givesBack;
    };
    const struct {
        const char* name;
        std::vector<Refusal> refusals;
    } rows[] = {
        {"a placement the game never sent", {{{9, 100, 9}, B_STONE, false}}},
        {"another block at a paid cell", {{a, B_DIRT, false}}},
        {"the same refusal twice", {{b, B_STONE, true}, {b, B_STONE, false}}},
        // The host judges in order: once b is refused, a was judged already.
        {"one sent before a refused one", {{b, B_STONE, true}, {a, B_STONE, false}}},
        {"each of three in order", {{a, B_STONE, true}, {b, B_STONE, true}, {c, B_STONE, true}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PaidPlacements paid;
        for (glm::ivec3 cell : {a, b, c}) paid.paid(stoneAt(cell));
        for (const Refusal& f : r.refusals) {
            const auto got = paid.refused(f.cell, f.block);
            ASSERT_EQ(got.has_value(), f.givesBack);
            if (got) {
                EXPECT_EQ(got->cell, f.cell);
                EXPECT_EQ(got->paid.count, 1);  // one block paid, one given back
            }
        }
    }
}

TEST(PaidPlacements, OnlyTheLastOnesAreKept) {
    PaidPlacements paid;
    for (int i = 0; i < static_cast<int>(PaidPlacements::MAX) + 10; ++i) paid.paid(stoneAt({i, 100, 0}));
    EXPECT_EQ(paid.size(), PaidPlacements::MAX);
    EXPECT_FALSE(paid.refused({0, 100, 0}, B_STONE));
    EXPECT_FALSE(paid.refused({9, 100, 0}, B_STONE));
    EXPECT_TRUE(paid.refused({10, 100, 0}, B_STONE));
    paid.paid({{1, 1, 1}, B_STONE, B_AIR, 0, HotbarSlot{}});  // nothing paid: nothing to give back
    EXPECT_FALSE(paid.refused({1, 1, 1}, B_STONE));
    paid.clear();
    EXPECT_FALSE(paid.refused({static_cast<int>(PaidPlacements::MAX) + 9, 100, 0}, B_STONE));
}

// The block goes back to the slot it came from when that slot can take it,
// else wherever the hotbar, then the bag, has room.
TEST(PaidPlacements, TheBlockGoesBackToItsSlotOrWhereThereIsRoom) {
    const struct {
        const char* name;
        HotbarSlot inSlot;   // slot 3 at the refusal
        bool hotbarFull;     // every other slot holds a full stack of Dirt
        bool bagRoom;
        int slot3After;      // Stone in slot 3
        bool inOtherSlot;    // Stone in some other hotbar slot
        bool inBag;
        bool fitted;
    } rows[] = {
        {"its slot emptied by the placement", {}, false, false, 1, false, false, true},
        {"its slot still holds the kind", blocks(B_STONE, 4), false, false, 5, false, false, true},
        {"its slot refilled with another kind", blocks(B_DIRT, 4), false, false, 0, true, false, true},
        {"its slot full of the kind", blocks(B_STONE, 64), false, false, 64, true, false, true},
        {"the hotbar full", blocks(B_DIRT, 64), true, true, 0, false, true, true},
        {"nowhere", blocks(B_DIRT, 64), true, false, 0, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Inventory hotbar;
        PlayerInventory bag;
        for (int i = 0; i < Inventory::SLOTS; ++i)
            if (r.hotbarFull) hotbar.slots[i] = blocks(B_DIRT, 64);
        hotbar.slots[3] = r.inSlot;
        if (!r.bagRoom)
            for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) bag.bag[i] = blocks(B_DIRT, 64);
        EXPECT_EQ(refundPlacement(hotbar, &bag, stoneAt({0, 100, 0}, 3)), r.fitted);
        const HotbarSlot& s3 = hotbar.slots[3];
        EXPECT_EQ(s3.block == B_STONE ? s3.count : 0, r.slot3After);
        int elsewhere = 0, inBag = 0;
        for (int i = 0; i < Inventory::SLOTS; ++i)
            if (i != 3 && hotbar.slots[i].block == B_STONE) elsewhere += hotbar.slots[i].count;
        for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i)
            if (bag.bag[i].block == B_STONE) inBag += bag.bag[i].count;
        EXPECT_EQ(elsewhere, r.inOtherSlot ? 1 : 0);
        EXPECT_EQ(inBag, r.inBag ? 1 : 0);
    }
}
