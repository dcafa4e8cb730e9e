// What the player figures are given: the armour colours of the figure, the
// diorama ghosts' fade and the vehicle clocks.
#include <gtest/gtest.h>

#include "app/player_figures.h"
#include "app/world_pass.h"
#include "world/item_type.h"

namespace {

TEST(PlayerFigureRules, FigureShowsAllFourMetalsAndSteelForTheRest) {
    const glm::vec3 gold(0.85f, 0.72f, 0.15f), mithril(0.45f, 0.65f, 0.9f), adamantite(0.15f, 0.55f, 0.25f),
        runite(0.2f, 0.35f, 0.75f), steel(0.55f, 0.58f, 0.62f);
    const int worn[5] = {IT_ADAMANTITE_HELM, IT_RUNITE_CHEST, IT_GOLD_LEGGINGS, IT_MITHRIL_BOOTS, IT_IRON_BOOTS};
    const ArmorVisuals a = wornArmorVisuals(worn, 5, true);
    EXPECT_TRUE(a.headWorn && a.chestWorn && a.legsWorn && a.feetWorn && a.handsWorn);
    EXPECT_EQ(a.headColor, adamantite);
    EXPECT_EQ(a.chestColor, runite);
    EXPECT_EQ(a.legsColor, gold);
    EXPECT_EQ(a.feetColor, mithril);
    EXPECT_EQ(a.handsColor, steel);
    EXPECT_FALSE(a.clothesOverride);
    // Empty slots keep their defaults; four slots never touch the hands.
    const int bare[5] = {IT_NONE, IT_NONE, IT_NONE, IT_NONE, IT_GOLD_HELMET};
    const ArmorVisuals b = wornArmorVisuals(bare, 4, true);
    EXPECT_FALSE(b.headWorn || b.handsWorn);
    EXPECT_EQ(b.handsColor, glm::vec3(0.45f, 0.45f, 0.5f));
}

TEST(PlayerFigureRules, GhostsFadeInAndOutOverTheirLoop) {
    const struct {
        float t, fade;
    } cases[] = {{0.0f, 0.0f}, {0.75f, 0.5f}, {1.5f, 1.0f}, {4.0f, 1.0f}, {6.5f, 1.0f}, {7.25f, 0.5f}, {8.75f, 0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(dioramaGhostFade(c.t), c.fade, 1e-5f) << "T " << c.t;
}

TEST(PlayerFigureRules, VehicleClocksAdvanceAtTheirRates) {
    VehicleClocks c;
    advanceVehicleClocks(c, 0.5f, -2.0f);
    EXPECT_FLOAT_EQ(c.surf, 0.7f);
    EXPECT_FLOAT_EQ(c.rowboat, 0.45f);
    EXPECT_FLOAT_EQ(c.balloon, 0.4f);
    EXPECT_FLOAT_EQ(c.wheel, 3.0f);  // 3 x |speed|, backwards too
}

}  // namespace
