// What shopkeepers stock: the tier lists with the herders' and raptor
// hunters' extras, and the caravan sets of travelling merchants.
#include <algorithm>
#include <vector>

#include "npc/society/society.h"
#include "npc_fixture.h"
#include "world/block_type.h"
#include "world/item_type.h"

namespace {

// One stocked slot as the shop screen shows it.
struct StockRow {
    // Either block or item names the goods and the other is 0; blockRow and itemRow below build
    // the two forms.
    uint16_t block;
    uint8_t item;
    int32_t count;
    int32_t price;
    bool operator==(const StockRow&) const = default;
};
// The default count of 999 is what refillShop gives a keeper's slot. Caravan rows pass 99 instead.
StockRow blockRow(BlockType b, int32_t price, int32_t count = 999) { return {static_cast<uint16_t>(b), 0, count, price}; }
StockRow itemRow(ItemType i, int32_t price, int32_t count = 999) { return {0, static_cast<uint8_t>(i), count, price}; }

// Joins the parallel arrays shop and shopPrices and skips empty or sold-out slots. A gap therefore
// shifts later rows forward: a row's index is its slot number only while the stocked slots have no
// gap before it.
std::vector<StockRow> rows(const NPC& n) {
    std::vector<StockRow> out;
    for (int i = 0; i < 27; ++i)
        if (n.shop[i].count > 0 && !n.shop[i].empty())
            out.push_back({n.shop[i].block, n.shop[i].item, n.shop[i].count, n.shopPrices[i]});
    return out;
}

// Looks at the item id alone and ignores the count, so a sold-out slot that still carries the item
// counts as sold here.
bool sells(const NPC& n, ItemType item) {
    return std::any_of(std::begin(n.shop), std::end(n.shop), [item](const ShopSlot& s) { return s.item == item; });
}

struct ShopStock : NpcGame {
    // Returns a keeper with nothing in its slots yet. Both the Human kind and hasShop are needed,
    // since refillShop stocks nothing when either is missing.
    NPC keeper(int tier, NPCRole role) {
        NPC n;
        n.kind = MobKind::Human;
        n.hasShop = true;
        n.tier = tier;
        n.role = role;
        return n;
    }
    NPC stocked(int tier, NPCRole role) {
        NPC n = keeper(tier, role);
        m.refillShop(n);
        return n;
    }
};

// The tier list comes first and the role's extras follow it. The hunter's extras start at slot 9
// after the 9 slots of tier 4, which makes 18. After the 20 slots of tier 1 the same 9 extras
// would need 29, so the last two, ruby and emerald, fall off the end.
TEST_F(ShopStock, TiersAndRoleListsFillTheSlotsInOrderAndStopAt27) {
    struct Case {
        const char* what;
        int tier;
        NPCRole role;
        size_t slots;
        std::vector<std::pair<int, StockRow>> at;  // slot -> what it holds
    };
    const Case cases[] = {
        {"tier-1 herder", 1, 1, 27,
         {{0, blockRow(B_TORCH, 2)},
          {19, itemRow(IT_COOKED_FISH, 14)},
          {20, blockRow(B_MUSHROOM_BROWN, 5)},
          {25, blockRow(B_PUMPKIN, 10)},
          {26, itemRow(IT_REGEN_POTION, 50)}}},
        {"tier-1 raptor hunter", 1, 2, 27,
         {{20, blockRow(B_IRON_ORE, 20)}, {21, itemRow(IT_IRON_SWORD, 55)}, {26, itemRow(IT_SPEED_POTION, 35)}}},
        {"tier-4 raptor hunter", 4, 2, 18,
         {{0, blockRow(B_DIAMOND_ORE, 1000)},
          {3, blockRow(B_SATELLITE_RECEIVER, 10000)},
          {8, itemRow(IT_DRAGON_HIDE, 800)},
          {9, blockRow(B_IRON_ORE, 20)},
          {17, itemRow(IT_EMERALD, 100)}}},
        {"tier-2 villager", 2, 0, 14, {{2, blockRow(B_IRON_ORE, 15)}, {13, itemRow(IT_GOLD_INGOT, 40)}}},
        {"tier-3 guard: the bare list", 3, 3, 13,
         {{0, blockRow(B_GOLD_ORE, 40)}, {6, itemRow(IT_GOLD_SWORD, 250)}, {12, itemRow(IT_EMERALD, 150)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NPC n = stocked(c.tier, c.role);
        const std::vector<StockRow> r = rows(n);
        // Fatal on a mismatch, because the checks below index r by slot number and would read past
        // its end.
        ASSERT_EQ(r.size(), c.slots);
        // The stocked slots come first, with nothing between them.
        for (size_t i = 0; i < c.slots; ++i) EXPECT_FALSE(n.shop[i].empty()) << "slot " << i;
        // Using the slot number as an index into r relies on the stocked slots having no gaps,
        // which the loop above checks.
        for (const auto& [slot, row] : c.at) EXPECT_EQ(r[static_cast<size_t>(slot)], row) << "slot " << slot;
        EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](const StockRow& x) { return x.count == 999; }));
        EXPECT_TRUE(n.hasShop);
    }
    // What does not fit is dropped: the herbs past the herder's potion, the
    // gems past the hunter's speed potion.
    EXPECT_FALSE(sells(stocked(1, 1), IT_SNAKEWEED_HERB));
    EXPECT_FALSE(sells(stocked(1, 1), IT_SUNBLOOM_HERB));
    EXPECT_FALSE(sells(stocked(1, 2), IT_RUBY));
    EXPECT_FALSE(sells(stocked(1, 2), IT_EMERALD));
}

// The corrected tier is written back to the NPC, so 0, 5 and -1 all read 1 afterwards, and the
// stock is the plain tier-1 list without role extras.
TEST_F(ShopStock, ATierOutOfRangeIsStoredAsOneAndSellsTheCommonList) {
    const std::vector<StockRow> common = rows(stocked(1, 0));
    ASSERT_EQ(common.size(), 20u);
    for (int tier : {0, 5, -1}) {
        NPC n = keeper(tier, 0);
        m.refillShop(n);
        EXPECT_EQ(n.tier, 1) << tier;
        EXPECT_EQ(rows(n), common) << tier;
    }
}

TEST_F(ShopStock, AShorterRestockFreesSlotsButLeavesTheirPrices) {
    NPC n = stocked(1, 0);  // 20 slots
    // A slot with count 0 would be missing from rows, so the 9 rows expected below also show that
    // the restock filled this one again.
    n.shop[3].count = 0;     // bought out meanwhile
    n.tier = 4;
    m.refillShop(n);
    ASSERT_EQ(rows(n).size(), 9u);
    const NPC common = stocked(1, 0);
    // Slots 9 to 19 were filled by tier 1 and have no entry in tier 4. The old prices left there
    // never show in rows, which skips empty slots.
    for (int i = 9; i < 20; ++i) {
        EXPECT_TRUE(n.shop[i].empty()) << i;
        EXPECT_EQ(n.shop[i].count, 0) << i;
        EXPECT_EQ(n.shopPrices[i], common.shopPrices[i]) << i;
    }
}

// When refillShop turns a keeper away it clears hasShop and returns with tier, slots and prices as
// they were.
TEST_F(ShopStock, AKeeperThatIsNoHumanOrKeepsNoShopOnlyLosesTheFlag) {
    struct Case {
        MobKind kind;
        bool hasShop;
    };
    for (const Case c : {Case{MobKind::Goblin, true}, Case{MobKind::Human, false}, Case{MobKind::Horse, true}}) {
        NPC n = keeper(2, 1);
        n.kind = c.kind;
        n.hasShop = c.hasShop;
        // A tier of 7 would become 1 if the refill went any further, so it shows where the refill
        // stopped.
        n.tier = 7;
        // A marker in an otherwise empty shop: three TNT at price 42 must be the only row left
        // afterwards.
        n.shop[5] = ShopSlot{B_TNT, 0, 3};
        n.shopPrices[5] = 42;
        m.refillShop(n);
        EXPECT_FALSE(n.hasShop);
        EXPECT_EQ(n.tier, 7);
        EXPECT_EQ(rows(n), (std::vector<StockRow>{blockRow(B_TNT, 42, 3)}));
    }
}

// Runs all 16 pairs of tier and role with two keepers far apart, so stock or prices that hung on
// position would differ.
TEST_F(ShopStock, EqualKeepersSellTheSameWhereverTheyStand) {
    for (int tier = 1; tier <= 4; ++tier)
        for (NPCRole role : {0, 1, 2, 3}) {
            NPC a = keeper(tier, role), b = keeper(tier, role);
            a.pos = glm::vec3(-5000.5f, 30.0f, 812.25f);
            b.pos = glm::vec3(77.0f, 120.0f, -3.0f);
            m.refillShop(a);
            m.refillShop(b);
            EXPECT_EQ(rows(a), rows(b)) << tier << " " << int(role);
            // Compares the whole price array, including the slots that rows leaves out.
            EXPECT_TRUE(std::equal(std::begin(a.shopPrices), std::end(a.shopPrices), std::begin(b.shopPrices)));
        }
}

// The set changes every 300 units of caravanTime and starts over after four: 299 is still set 0,
// 300 is set 1, 650 lies between 600 and 900 and gives set 2, and 1200 is back at set 0.
TEST_F(ShopStock, CaravanSetsFollowTheClock) {
    struct Case {
        float clock;
        int set;
        StockRow first, last;  // slots 0 and 9
    };
    const Case cases[] = {
        {0.0f, 0, blockRow(B_TORCH, 5, 99), itemRow(IT_ENCHANT_SCROLL, 120, 99)},
        {299.0f, 0, blockRow(B_TORCH, 5, 99), itemRow(IT_ENCHANT_SCROLL, 120, 99)},
        {300.0f, 1, blockRow(B_BOOKSHELF, 25, 99), itemRow(IT_RUNITE_INGOT, 150, 99)},
        {650.0f, 2, blockRow(B_SPELL_FORGE, 150, 99), itemRow(IT_CHISEL, 55, 99)},
        {900.0f, 3, blockRow(B_FIREPLACE, 80, 99), itemRow(IT_REFLECT_POTION, 90, 99)},
        {1200.0f, 0, blockRow(B_TORCH, 5, 99), itemRow(IT_ENCHANT_SCROLL, 120, 99)},
    };
    for (const Case& c : cases) {
        m.caravanTime = c.clock;
        EXPECT_EQ(m.caravanStockSet(), c.set) << c.clock;
        NPC n = stocked(3, 2);  // a full shop first: every slot is cleared
        // Every price gets a marker of 7, so the zeros checked from slot 10 on can only come from
        // fillCaravanShop. Unlike refillShop, it clears the prices of unused slots too.
        std::fill(std::begin(n.shopPrices), std::end(n.shopPrices), 7);
        m.fillCaravanShop(n);
        const std::vector<StockRow> r = rows(n);
        ASSERT_EQ(r.size(), 10u) << c.clock;
        EXPECT_EQ(r[0], c.first) << c.clock;
        EXPECT_EQ(r[9], c.last) << c.clock;
        // Each set holds four blocks in slots 0 to 3, then six items in slots 4 to 9.
        for (int i = 0; i < 4; ++i) EXPECT_NE(n.shop[i].block, 0) << i;
        for (int i = 4; i < 10; ++i) EXPECT_NE(n.shop[i].item, 0) << i;
        for (int i = 10; i < 27; ++i) EXPECT_EQ(n.shopPrices[i], 0) << i;
    }
}

// Either role 11 or the group tag "caravan" is enough to make refillShop take the caravan set of
// the current clock.
TEST_F(ShopStock, TravellingAndHouseMerchantsRestockFromTheCaravanSet) {
    m.caravanTime = 650.0f;  // set 2
    NPC set2 = keeper(1, 0);
    m.fillCaravanShop(set2);
    struct Case {
        const char* what;
        NPCRole role;
        const char* tag;
    };
    // These keepers are tier 4 while set2 was filled for a tier-1 keeper, so equal rows also show
    // that the tier plays no part.
    for (const Case c : {Case{"travelling or house merchant", 11, ""}, Case{"a caravan's keeper", 0, "caravan"}}) {
        NPC n = keeper(4, c.role);
        n.groupTag = c.tag;
        m.refillShop(n);
        EXPECT_EQ(rows(n), rows(set2)) << c.what;
        EXPECT_TRUE(n.hasShop) << c.what;
    }
}

TEST_F(ShopStock, ASpawnedHumanHoldsItsTierList) {
    int seen = 0;
    for (int i = 0; i < 40; ++i) {
        const NPC* n = m.find(m.spawnMob(glm::vec3(i * 4.0f, 64.0f, 0.0f), MobKind::Human, 1, 1, 1));
        ASSERT_NE(n, nullptr);
        // The expected stock is built from the tier and role the spawn happened to get, so the
        // check holds whatever was rolled.
        const NPC expected = stocked(n->tier, n->role);
        EXPECT_EQ(rows(*n), rows(expected)) << "tier " << n->tier << " role " << int(n->role);
        // One bit per role: role 0 sets bit 0 and role 1 sets bit 1, so the mask 0b11 below asks
        // that both turned up.
        seen |= 1 << n->role;
    }
    EXPECT_EQ(seen & 0b11, 0b11) << "40 spawns without a plain villager and a herder";
    // A goblin keeps no shop at all.
    EXPECT_TRUE(rows(*m.find(m.spawnMob(glm::vec3(0.0f), MobKind::Goblin, 1, 1, 1))).empty());
}

}  // namespace
