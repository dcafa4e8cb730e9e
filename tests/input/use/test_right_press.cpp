// The right press's devices before placement.
#include "input/use/use_fixture.h"

namespace {

using RightPress = UseGame;
constexpr int RIGHT_PRESS_Y = InteractGame::FLOOR_Y;
// The player stands at x = z = 0.5, so this cell lies ahead along +z with its near face at z = 3.
// A block placed against that face lands at z = 2, the cell the placement checks read.
const glm::ivec3 RIGHT_PRESS_CELL{0, RIGHT_PRESS_Y + 1, 3};

TEST_F(RightPress, ARefusedComputerBlockLetsTheHeldBlockBePlaced) {
    int asked = 0;
    g_useHooks.isCircuitryBlock = [](BlockType b) { return b == B_COMPUTER_BLOCK; };
    // Counts the offers and answers false. A refusal has to let the same press go on to placing
    // the held dirt, while asked == 1 shows the device was still offered the press first.
    g_useHooks.tryInteract = [&](glm::ivec3, BlockType) {
        ++asked;
        return false;
    };
    put(RIGHT_PRESS_CELL, B_COMPUTER_BLOCK);
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    hold(B_DIRT, 2);
    rightClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(at(0, RIGHT_PRESS_Y + 1, 2), B_DIRT);
}

TEST_F(RightPress, APeripheralThatStartsAnArcadeMakesItTheOneBeingPlayedByE) {
    g_useHooks.isCircuitryBlock = [](BlockType b) { return b == B_ARCADE_CABINET; };
    g_useHooks.tryOpenPeriphUI = [](glm::ivec3, BlockType) { return true; };
    // Hands back a cell that differs from the cabinet's own, so the later g_arcadePos check passes
    // only if the position came from this hook and not from the block looked at.
    g_useHooks.takeArcadeStart = [](glm::ivec3& c) {
        c = glm::ivec3(4, 5, 6);
        return true;
    };
    // UseGame's own SetUp does not reset this global, so the test clears it here and again at the
    // end.
    g_arcadeActive = false;
    put(RIGHT_PRESS_CELL, B_ARCADE_CABINET);
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    rightClick();
    EXPECT_FALSE(g_arcadeActive);  // the right press opens the screen only
    pressE();
    EXPECT_TRUE(g_arcadeActive);
    EXPECT_EQ(g_arcadePos, glm::ivec3(4, 5, 6));
    g_arcadeActive = false;
}

TEST_F(RightPress, ASharedChestAloneSaysThereIsNoPartyAndStillOpens) {
    put(RIGHT_PRESS_CELL, B_SHARED_CHEST);
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    rightClick();
    EXPECT_TRUE(bag.chestOpen);
    EXPECT_EQ(firstNotice(), "Party Chest (no party — /party invite <name>)");
    g_useHooks.partySize = [] { return 3; };
    bag.open = false;  // an open bag takes the clicks
    rightClick();
    // The notice leaves one player out of the party size: a party of 3 reads as 2 members.
    EXPECT_EQ(firstNotice(), "Party Chest — shared with 2 member(s)");
}

TEST_F(RightPress, AnObeliskHeldByTheOwnGuildStartsNothing) {
    g_interactHooks.guildOf = [](const std::string&) { return std::optional<GuildRef>(GuildRef{"g1", "Reds"}); };
    put(RIGHT_PRESS_CELL, B_TERRITORY_OBELISK);
    world.setObelisk(RIGHT_PRESS_CELL, World::ObeliskData{"g1", "Reds"});
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    rightClick();
    EXPECT_FALSE(g_obeliskCapture.active);
    EXPECT_EQ(firstNotice(), "This obelisk is held by [Reds]!");

    // The same obelisk now belongs to another guild, so the press that was refused above starts a
    // capture, and a further press while it runs cancels it.
    world.setObelisk(RIGHT_PRESS_CELL, World::ObeliskData{"g2", "Blues"});
    rightClick();
    EXPECT_TRUE(g_obeliskCapture.active);
    EXPECT_EQ(firstNotice(), "Channeling obelisk for [Reds]... (30 seconds, don't move!)");
    rightClick();
    EXPECT_FALSE(g_obeliskCapture.active);
    EXPECT_EQ(firstNotice(), "Capture cancelled.");
}

TEST_F(RightPress, ACoffeeBushYieldsOneToThreeBeansEachPress) {
    put(RIGHT_PRESS_CELL, B_COFFEE_BUSH);
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    int64_t total = 0;
    // The stubbed random value r gives r + 1 beans: 0, 1, 2 yield 1, 2, 3, so the bag holds 1, 3
    // and then 6.
    for (int r = 0; r < 3; ++r) {
        randValue = r;
        rightClick();
        total += r + 1;
        EXPECT_EQ(bag.countItem(IT_COFFEE_BEANS), total);
        EXPECT_EQ(firstNotice(), "Harvested " + std::to_string(r + 1) + " Coffee Beans!");
    }
    EXPECT_EQ(at(RIGHT_PRESS_CELL.x, RIGHT_PRESS_CELL.y, RIGHT_PRESS_CELL.z), B_COFFEE_BUSH);
    EXPECT_FLOAT_EQ(player.xp[HORTICULTURE], 45.0f);
}

TEST_F(RightPress, TheFishContestStartsOnceAndTheLeaderboardClearsTheNotices) {
    put(RIGHT_PRESS_CELL, B_FISH_CONTEST_BOARD);
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    rightClick();
    EXPECT_TRUE(g_fishContest.active);
    rightClick();
    EXPECT_EQ(firstNotice(), "Contest in progress! 60s left — Fish: 0");

    put(RIGHT_PRESS_CELL, B_LEADERBOARD_DOCK);
    // 41.25 is exact in binary, so printing one decimal is a tie; it goes to the even digit and
    // the notice reads 41.2.
    g_useHooks.fishRecords = [] { return std::vector<UseHooks::FishRecord>{{"Ann", "Trout", 41.25f}}; };
    rightClick();
    // Exactly two entries means the contest notices were dropped before the leaderboard was
    // written. The assertion also stops the test before it indexes a shorter list.
    ASSERT_EQ(g_questNotifs.size(), 2u);
    EXPECT_EQ(g_questNotifs[0].text, "─── Fishing Leaderboard ───");
    EXPECT_EQ(g_questNotifs[1].text, "#1 Ann — 41.2 cm Trout");
}

}  // namespace

namespace {

TEST_F(RightPress, TheTrapLeverSwitchesOffTheFloorOfTheNearestTrap) {
    put(RIGHT_PRESS_CELL, B_TRAP_LEVER);
    lookAtCell(RIGHT_PRESS_CELL, {0.5f, 0.5f, 0.01f});
    hold(B_DIRT, 2);
    rightClick();  // no trap: nothing, and nothing placed
    EXPECT_EQ(firstNotice(), "");
    EXPECT_EQ(at(0, RIGHT_PRESS_Y + 1, 2), B_AIR);

    // The far trap is registered first, so taking the first entry would pick floor 1. From the
    // lever the near trap is 3 across and 9 down, the far one 40 and 37 across, so floor 2 is the
    // one to go off.
    World::TrapCell far, nearTrap;
    far.pos = {40, RIGHT_PRESS_Y, 40};
    far.floor = 1;
    nearTrap.pos = {3, RIGHT_PRESS_Y - 8, 3};
    nearTrap.floor = 2;
    world.registerTrap(far);
    world.registerTrap(nearTrap);
    rightClick();
    EXPECT_EQ(firstNotice(), "Traps disabled on this floor!");
    ASSERT_EQ(world.traps.size(), 2u);
    for (const World::TrapCell& t : world.traps) EXPECT_EQ(t.disabled, t.floor == 2) << "floor " << t.floor;
}

}  // namespace
