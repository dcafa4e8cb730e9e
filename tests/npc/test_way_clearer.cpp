/*
 * Places a body in front of a column of blocks, calls clearWay or walkToward, and checks the
 * return value, the jump speed, the blocks left and the packets in sent. Animals break what is at
 * feet and head height, while villagers dig soft blocks, jump, or lay a brick to climb.
 * Coordinates go through s and directions through s.sx(), so that each test holds in both the
 * plain and the mirrored world. The list sent keeps growing during a test and has to be cleared
 * before a check that is only about later changes.
 */
#include <algorithm>

#include "body_fixture.h"
#include "net/block_packets.h"

namespace {

using Clearer = BodyWorld;
// Feet height of a body standing on row TOP. The feet cell is then TOP + 1 and the head cell TOP +
// 2.
constexpr float WAY_CLEARER_FEET = BodyWorld::TOP + 1.0f;

// Copies the encoder's bytes into a vector so that they compare directly with an entry of sent.
// The cell must be a world position, which is why callers pass s.at().
std::vector<uint8_t> breakPacket(glm::ivec3 c) {
    const auto p = encodeBlockBreak(c);
    return {p.begin(), p.end()};
}
std::vector<uint8_t> placePacket(glm::ivec3 c, BlockType b) {
    const auto p = encodeBlockPlace(c, static_cast<uint16_t>(b));
    return {p.begin(), p.end()};
}

TEST_P(Clearer, AnAnimalBreaksStoneAndAVillagerDoesNot) {
    s.wall(4, 0, 4, 5, TOP, 2);
    NPC wolf = body(MobKind::Wolf, 3.5f, WAY_CLEARER_FEET, 2.5f);
    EXPECT_TRUE(NPCManager::clearWay(wolf, s.sx() * 1.0f, 0.0f, world));
    EXPECT_EQ(s.get(4, TOP + 1, 2), B_AIR);
    EXPECT_EQ(s.get(4, TOP + 2, 2), B_AIR);
    const std::vector<std::vector<uint8_t>> sentByWolf = {breakPacket(s.at(4, TOP + 1, 2)),
                                                          breakPacket(s.at(4, TOP + 2, 2))};
    // Vector equality also fixes the order: the feet cell is sent before the head cell.
    EXPECT_EQ(sent, sentByWolf);

    sent.clear();
    // Stands one row further along z than the wolf, where the wall is still whole.
    NPC villager = body(MobKind::Human, 3.5f, WAY_CLEARER_FEET, 3.5f);
    EXPECT_TRUE(NPCManager::clearWay(villager, s.sx() * 1.0f, 0.0f, world)) << "free above: it jumps";
    EXPECT_EQ(villager.velY, 8.5f);
    EXPECT_EQ(s.get(4, TOP + 1, 3), B_STONE);
    EXPECT_EQ(s.get(4, TOP + 2, 3), B_STONE);
    EXPECT_TRUE(sent.empty());
}

TEST_P(Clearer, VillagerRules) {
    struct Row {
        const char* what;
        // The cells of column 4 from TOP + 1 up to TOP + 4, then the ground cell at TOP.
        BlockType feet, head, two, three, below;
        bool result;
        float velY;
        BlockType feetAfter, headAfter, belowAfter;
    };
    const BlockType A = B_AIR, S = B_STONE, D = B_DIRT, L = B_LEAVES, K = B_STONE_BRICKS;
    // The cell called three decides between two rows: with stone at feet and at two, air in three
    // lets the villager jump, while stone there leaves it stuck with a false result. In the hole
    // row the ground cell is air under a stone at head height, so a brick goes into it and the
    // villager jumps.
    const Row rows[] = {
        {"soft feet and head dug out", D, L, A, A, S, true, 0.0f, A, A, S},
        {"nothing in the way", A, A, A, A, S, false, 0.0f, A, A, S},
        {"walled in above", S, A, S, S, S, false, 0.0f, S, A, S},
        {"low roof: jumps", S, A, S, A, S, true, 8.5f, S, A, S},
        {"low roof, feet free: no jump", A, S, S, A, S, true, 0.0f, A, S, S},
        {"hole ahead under a wall: a brick to climb", A, S, A, A, A, true, 8.5f, A, S, K},
        {"wall with room above: jumps", S, S, A, A, S, true, 8.5f, S, S, S},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // All five cells are written for every row, so nothing dug or laid by the row before
        // carries over.
        s.set(4, TOP, 2, r.below);
        s.set(4, TOP + 1, 2, r.feet);
        s.set(4, TOP + 2, 2, r.head);
        s.set(4, TOP + 3, 2, r.two);
        s.set(4, TOP + 4, 2, r.three);
        NPC v = body(MobKind::Human, 3.5f, WAY_CLEARER_FEET, 2.5f);
        EXPECT_EQ(NPCManager::clearWay(v, s.sx() * 1.0f, 0.0f, world), r.result);
        EXPECT_EQ(v.velY, r.velY);
        EXPECT_EQ(s.get(4, TOP + 1, 2), r.feetAfter);
        EXPECT_EQ(s.get(4, TOP + 2, 2), r.headAfter);
        EXPECT_EQ(s.get(4, TOP, 2), r.belowAfter);
    }
    // The brick reached the other players.
    EXPECT_NE(std::find(sent.begin(), sent.end(), placePacket(s.at(4, TOP, 2), B_STONE_BRICKS)), sent.end());
}

TEST_P(Clearer, ProtectedAndClaimedCellsAreNeverChangedAndEveryChangeIsSent) {
    ProtectedCells guard;
    // Column 4 lies in a region; in column 6 the feet cell is claimed.
    guard.region(s.at(4, TOP - 2, 0), s.at(4, TOP + 4, 5));
    guard.claim(s.at(6, TOP + 1, 2));
    s.wall(4, 0, 4, 5, TOP, 2);
    s.wall(6, 0, 6, 5, TOP, 2, B_DIRT);

    NPC wolf = body(MobKind::Wolf, 3.5f, WAY_CLEARER_FEET, 2.5f);
    // Both cells are refused, so nothing changes and the result is false.
    EXPECT_FALSE(NPCManager::clearWay(wolf, s.sx() * 1.0f, 0.0f, world));
    EXPECT_EQ(s.get(4, TOP + 1, 2), B_STONE);
    EXPECT_EQ(s.get(4, TOP + 2, 2), B_STONE);
    EXPECT_TRUE(sent.empty());

    NPC other = body(MobKind::Bear, 5.5f, WAY_CLEARER_FEET, 2.5f);
    // One cell opened is enough for true: the claimed feet cell stays, the head cell goes, and
    // only that one change is sent.
    EXPECT_TRUE(NPCManager::clearWay(other, s.sx() * 1.0f, 0.0f, world));
    EXPECT_EQ(s.get(6, TOP + 1, 2), B_DIRT) << "claimed";
    EXPECT_EQ(s.get(6, TOP + 2, 2), B_AIR);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], breakPacket(s.at(6, TOP + 2, 2)));

    // A villager's brick is refused in the region too, though it still jumps.
    sent.clear();
    // Rebuilds the hole under a wall from the villager rules, this time inside the region.
    s.set(4, TOP + 1, 3, B_AIR);
    s.set(4, TOP + 2, 3, B_STONE);
    s.set(4, TOP, 3, B_AIR);
    NPC villager = body(MobKind::Human, 3.5f, WAY_CLEARER_FEET, 3.5f);
    EXPECT_TRUE(NPCManager::clearWay(villager, s.sx() * 1.0f, 0.0f, world));
    EXPECT_EQ(s.get(4, TOP, 3), B_AIR);
    EXPECT_TRUE(sent.empty());
}

TEST_P(Clearer, AWalkingVillagerFillsTheHoleAheadAndAWalledWolfBreaksThrough) {
    // A stone lintel at head height over a gap in the ground.
    s.set(4, TOP + 2, 2, B_STONE);
    s.set(4, TOP, 2, B_AIR);
    // Bricks on both sides leave z = 2 as the only gap, and the villager stands right before it.
    s.fill(4, TOP + 1, -2, 4, TOP + 3, 1, B_BRICKS);
    s.fill(4, TOP + 1, 3, 4, TOP + 3, 8, B_BRICKS);
    NPC v = body(MobKind::Human, 3.5f, WAY_CLEARER_FEET, 2.5f);
    v.onGround = false;  // on the ground it would just jump the lintel
    v.state = Wander;
    v.target = s.pt(9.5f, WAY_CLEARER_FEET, 2.5f);
    NPCManager::walkToward(v, NPCManager::moveSpeed(v), DT, world);
    EXPECT_EQ(s.get(4, TOP, 2), B_STONE_BRICKS);

    // Three high, one more than the wolf clears, so the top row shows where the digging stops.
    s.wall(6, -2, 6, 8, TOP, 3);
    NPC wolf = body(MobKind::Wolf, 5.5f, WAY_CLEARER_FEET, 2.5f);
    wolf.state = Chase;
    wolf.target = s.pt(9.5f, WAY_CLEARER_FEET, 2.5f);
    const NPCManager::WalkStep r = NPCManager::walkToward(wolf, NPCManager::moveSpeed(wolf), DT, world);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(s.get(6, TOP + 1, 2), B_AIR);
    EXPECT_EQ(s.get(6, TOP + 3, 2), B_STONE) << "only feet and head";
}

TEST_P(Clearer, NothingOutsideTheWorldsHeightsIsChanged) {
    // A villager on the world's floor: the brick would go below height 0.
    s.fill(3, 0, 1, 5, 3, 4, B_AIR);
    s.set(4, 1, 2, B_STONE);
    // With feet at height 0, this is the hole under a wall again: air at the feet and stone at the
    // head. The villager jumps, but no brick is laid.
    NPC low = body(MobKind::Human, 3.5f, 0.0f, 2.5f);
    EXPECT_TRUE(NPCManager::clearWay(low, s.sx() * 1.0f, 0.0f, world));
    EXPECT_EQ(low.velY, 8.5f);
    // A creature at the top: its head cell lies above the world.
    s.set(4, 255, 2, B_STONE);
    NPC high = body(MobKind::Bear, 3.5f, 255.0f, 2.5f);
    EXPECT_TRUE(NPCManager::clearWay(high, s.sx() * 1.0f, 0.0f, world));
    EXPECT_EQ(s.get(4, 255, 2), B_AIR);
    // sent was not cleared after the villager, so a single packet also shows that its jump changed
    // no block.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], breakPacket(s.at(4, 255, 2)));
}

INSTANTIATE_TEST_SUITE_P(BothSides, Clearer, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "mirrored" : "positive"; });

}  // namespace
