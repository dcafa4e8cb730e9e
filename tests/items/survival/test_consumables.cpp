/*
 * Covers eating and drinking, both through a full right click and by calling useHeldConsumable
 * directly. In a click the consumable gets the first chance. If the player has no use for it, the
 * press passes on to the creature under the crosshair and then to the block step. The fixture
 * counts calls of the creature hook, so the tests can tell how far a press travelled.
 */
#include "app/survival_wiring.h"
#include "input/interact/interact_fixture.h"
#include "items/upkeep/consumables.h"

namespace {

struct Consume : InteractGame {
    int eats = 0;
    int creature = 0;
    void SetUp() override {
        // The base fixture goes first and the counting hook last, so neither earlier call can
        // replace it.
        InteractGame::SetUp();
        installSurvivalRules();
        g_interactHooks.creatureUnderCrosshair = [this](glm::vec3, glm::vec3) {
            ++creature;
            // Claims every press that gets this far, so a count of 0 means the press had already
            // ended at the consumable.
            return true;
        };
    }
};

TEST_F(Consume, AFullPlayerKeepsThePotionAndThePressGoesOn) {
    player.hp = player.maxHp;
    holdItem(IT_HEALTH_POTION, 2);
    rightClick();
    EXPECT_EQ(held().item, IT_HEALTH_POTION);
    EXPECT_EQ(held().count, 2);
    EXPECT_EQ(creature, 1);
}

TEST_F(Consume, AFullPlayersPotionLetsTheBlockRoadPlace) {
    player.hp = player.maxHp;
    holdItem(IT_HEALTH_POTION, 1);
    // Declines the press, which would otherwise stop at the creature and never reach the block
    // step.
    g_interactHooks.creatureUnderCrosshair = aimNotTaken;
    int blockRoad = 0;
    g_interactSteps.rightPressBlock = [&](const RaycastHit&, BlockType b) {
        ++blockRoad;
        return b == B_STONE;
    };
    rightClick();
    EXPECT_EQ(blockRoad, 1);
    EXPECT_EQ(held().count, 1);
}

TEST(CookingXp, ThreeFoodsGiveCookingExperience) {
    const struct {
        ItemType item;
        float xp;
    } cases[] = {{IT_COOKED_FISH, 25.0f}, {IT_COOKED_MEAT, 20.0f}, {IT_POTATO, 15.0f}, {IT_HEALTH_POTION, 0.0f}};
    for (auto& c : cases) EXPECT_EQ(cookingXpOf(c.item), c.xp) << c.item;
}

TEST(HeldConsumable, EatingWhileHurtHealsTakesOnePlaysTheSoundAndTeaches) {
    const struct {
        ItemType food;
        float xp;
    } cases[] = {{IT_COOKED_MEAT, 20.0f}, {IT_COOKED_FISH, 25.0f}, {IT_POTATO, 15.0f}};
    for (auto [food, xp] : cases) {
        // A new player for each food, so the Cooking experience afterwards is exactly that one
        // meal's gain.
        Player p;
        p.hp = 5.0f;
        Inventory hotbar;
        hotbar.slots[0].item = food;
        hotbar.slots[0].count = 3;
        int eats = 0;
        std::vector<uint16_t> used;
        ConsumeHooks hooks;
        hooks.playEat = [&] { ++eats; };
        hooks.itemUsed = [&](uint16_t item, int x, int y, int z) {
            used.push_back(item);
            // The OR is zero only when all three coordinates are zero: eating reports no place in
            // the world.
            EXPECT_EQ(x | y | z, 0);
        };
        EXPECT_TRUE(useHeldConsumable(p, hotbar, food, hooks));
        EXPECT_GT(p.hp, 5.0f) << food;
        EXPECT_EQ(hotbar.slots[0].count, 2);
        EXPECT_EQ(eats, 1);
        EXPECT_EQ(used, std::vector<uint16_t>{food});
        EXPECT_FLOAT_EQ(p.xp[COOKING], xp) << food;
    }
}

TEST_F(Consume, TheLastItemEmptiesTheSlot) {
    player.hp = 2.0f;
    holdItem(IT_COOKED_MEAT, 1);
    rightClick();
    EXPECT_TRUE(held().empty());
    EXPECT_GT(player.hp, 2.0f);
    // The hook would have taken the press, so 0 shows that a successful meal ends it.
    EXPECT_EQ(creature, 0);
}

}  // namespace
