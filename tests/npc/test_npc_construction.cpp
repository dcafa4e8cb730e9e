/*
 * Hands a villager a BuildTask and runs the NPC brain until the job's phase returns to 0, then
 * checks the blocks in the world. Trees are felled first and placements follow, both lists being
 * taken from the back. Protected cells are left alone unless the player named as giver has rights
 * there. Coordinates pass through the fixture's s, so each job runs on both sides of zero.
 */
#include "brain_fixture.h"
#include "guilds/group_perms.h"
#include "npc/jobs/felling.h"
#include "npc/jobs/villager_life.h"

// Construction jobs run by the brain on the stone field, both sides of zero.
struct Construction : BrainWorld {
    NPC* builder = nullptr;
    NpcId id = NO_NPC;

    void SetUp() override {
        BrainWorld::SetUp();
        NPC& n = put(MobKind::Human, 5.5f, 5.5f);
        id = n.id;
    }
    // Looked up by id on each call, so the fixture keeps no pointer to the NPC between updates.
    NPC& npc() { return *m.find(id); }
    NPC::BuildTask::Column column(int x, int z) const {
        const glm::ivec3 c = s.at(x, 0, z);
        return {c.x, c.z};
    }
    NPC::BuildTask::PlaceOp place(int x, int y, int z, BlockType b) const {
        const glm::ivec3 c = s.at(x, y, z);
        return {c.x, c.y, c.z, b};
    }
    // Runs the brain until the job ends; false when it never did.
    bool runJob(int frames = 4000) {
        // The frame limit turns a job that gets stuck into a failed test instead of an endless
        // loop. A job already at phase 0 returns true at once.
        for (int i = 0; i < frames && npc().buildTask.phase != 0; ++i) m.updateNPC(npc(), DT, world, eye(0, 0));
        return npc().buildTask.phase == 0;
    }
};

TEST_P(Construction, FellsTwoTreesSparesGoldAndBuildsTheFloor) {
    s.tree(12, TOP, 5);
    s.tree(5, TOP, 14);
    s.set(13, FEET, 6, B_GOLD_BLOCK);  // a player's block in the crown's reach
    s.set(4, FEET + 3, 13, B_MITHRIL_BLOCK);
    s.set(20, FEET, 10, B_STONE);      // already filled: skipped
    ProtectedCells keep;
    keep.region(s.at(21, FEET, 11), s.at(21, FEET, 11));  // one floor cell
    keep.region(s.at(6, FEET + 3, 15), s.at(6, FEET + 3, 15));  // one leaf of the second tree
    NPC::BuildTask& job = npc().buildTask;
    job.phase = 1;
    job.site = s.pt(20.5f, FEET, 6.5f);
    job.woodNeeded = 20;
    job.trees = {column(5, 14), column(12, 5)};  // visited from the back
    // The order matters: with z in the inner loop the last entry is (21, 11), the protected cell,
    // and since the list is taken from the back it is tried first.
    for (int x = 19; x <= 21; ++x)
        for (int z = 9; z <= 11; ++z) job.placements.push_back(place(x, FEET, z, B_PLANKS));

    // The first placement is the last of the list.
    for (int i = 0; i < 4000 && npc().buildTask.placements.size() == 9; ++i) m.updateNPC(npc(), DT, world, eye(0, 0));
    // A refused placement is dropped from the list and not tried again; otherwise the job would
    // hang on this cell.
    ASSERT_EQ(npc().buildTask.placements.size(), 8u);
    EXPECT_EQ(s.get(21, FEET, 11), B_AIR);  // the protected cell, the list's last
    ASSERT_TRUE(runJob());

    const NPC& n = npc();
    // Seven logs from each of the two trees. That is short of the 20 asked for, yet the job goes
    // on to build once the trees run out.
    EXPECT_EQ(n.buildTask.woodGathered, 14);
    EXPECT_EQ(n.state, Wander);
    ASSERT_FALSE(n.dialogueLines.empty());
    EXPECT_EQ(n.dialogueLines.front(), "[Construction complete!]");
    for (auto [x, z] : {std::pair{12, 5}, {5, 14}}) {
        for (int y = FEET; y < FEET + 15; ++y) EXPECT_EQ(s.get(x, y, z), B_AIR) << x << "," << y << "," << z;
        EXPECT_EQ(s.get(x + 1, FEET + 3, z), B_AIR);  // crown leaves
    }
    EXPECT_EQ(s.get(13, FEET, 6), B_GOLD_BLOCK);
    EXPECT_EQ(s.get(4, FEET + 3, 13), B_MITHRIL_BLOCK);
    EXPECT_EQ(s.get(6, FEET + 3, 15), B_LEAVES);  // protected
    for (int x = 19; x <= 21; ++x)
        for (int z = 9; z <= 11; ++z) {
            // The stone that was there before is kept, the protected cell stays empty, and the
            // other seven cells become planks.
            const BlockType want = (x == 20 && z == 10) ? B_STONE : (x == 21 && z == 11) ? B_AIR : B_PLANKS;
            EXPECT_EQ(s.get(x, FEET, z), want) << x << "," << z;
        }
    EXPECT_FALSE(sent.empty());  // the edits went out to the other players
}

TEST_P(Construction, NoTreesNoPlacementsWalksToTheSiteAndFinishes) {
    NPC::BuildTask& job = npc().buildTask;
    job.phase = 1;
    job.site = s.pt(15.5f, FEET, 12.5f);
    ASSERT_TRUE(runJob());
    // Arrival is measured on the ground plane, so a difference in height doesn't count.
    EXPECT_LT(glm::distance(glm::vec2(npc().pos.x, npc().pos.z), glm::vec2(job.site.x, job.site.z)), 1.2f);
    EXPECT_EQ(npc().dialogueLines.front(), "[Construction complete!]");
}

TEST_P(Construction, WoodNeededSevenStopsAfterOneTree) {
    s.tree(9, TOP, 5);
    s.tree(5, TOP, 12);
    NPC::BuildTask& job = npc().buildTask;
    job.phase = 1;
    job.site = s.pt(7.5f, FEET, 8.5f);
    job.woodNeeded = 7;
    // The tree at (9, 5) is last in the list and so comes first. Its seven logs meet the need, and
    // the one at (5, 12) has to stay standing.
    job.trees = {column(5, 12), column(9, 5)};
    ASSERT_TRUE(runJob());
    EXPECT_EQ(npc().buildTask.woodGathered, 7);
    EXPECT_EQ(s.get(9, FEET, 5), B_AIR);
    EXPECT_EQ(s.get(5, FEET, 12), B_WOOD);
}

TEST_P(Construction, TheOrderingPlayersRightsReachIntoTheirRegion) {
    s.tree(12, TOP, 5);
    ProtectedCells keep;
    keep.region(s.at(19, FEET, 9), s.at(21, FEET, 9));
    keep.region(s.at(11, FEET, 4), s.at(13, FEET + 14, 6));  // the whole tree
    // Membership in the group of the protected region is what gives Alice's order its reach; the
    // builder itself gets no rights here.
    GroupPerms::get().groups["fixture-keep"].members.push_back("Alice");
    NPC::BuildTask& job = npc().buildTask;
    job.phase = 1;
    job.giver = "Alice";
    job.site = s.pt(20.5f, FEET, 6.5f);
    job.woodNeeded = 1;
    job.trees = {column(12, 5)};
    for (int x = 19; x <= 21; ++x) job.placements.push_back(place(x, FEET, 9, B_PLANKS));
    ASSERT_TRUE(runJob());
    for (int x = 19; x <= 21; ++x) EXPECT_EQ(s.get(x, FEET, 9), B_PLANKS) << x;
    // The whole tree lies in a protected region too, so the giver's rights must count for felling
    // as well as for placing.
    EXPECT_EQ(s.get(12, FEET, 5), B_AIR);
    // Someone else's order changes nothing there.
    s.fill(19, FEET, 9, 21, FEET, 9, B_AIR);
    // The same task is used again after its first job has ended. Its placements are refused one by
    // one, and the job still has to finish.
    NPC::BuildTask& other = npc().buildTask;
    other.phase = 1;
    other.giver = "Mallory";
    other.site = s.pt(20.5f, FEET, 6.5f);
    for (int x = 19; x <= 21; ++x) other.placements.push_back(place(x, FEET, 9, B_PLANKS));
    ASSERT_TRUE(runJob());
    for (int x = 19; x <= 21; ++x) EXPECT_EQ(s.get(x, FEET, 9), B_AIR) << x;
}

TEST(Felling, LeafSetIsFifteenLeavesAndNoPlayerBlock) {
    int leaves = 0;
    // Runs through the first 1024 block values, so a leaf type added to or lost from the set
    // changes the count. The count alone can't tell which blocks are in it, hence the separate
    // check of the player's blocks.
    for (int b = 0; b < 1024; ++b) leaves += isFellingLeaf(static_cast<BlockType>(b));
    EXPECT_EQ(leaves, 15);
    for (BlockType b : {B_GOLD_BLOCK, B_GOLD_BRICKS, B_MITHRIL_BLOCK}) EXPECT_FALSE(isFellingLeaf(b));
}

// False and true choose the side of zero, where rounding a position down to its cell behaves
// differently from plain truncation.
INSTANTIATE_TEST_SUITE_P(BothSides, Construction, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });
