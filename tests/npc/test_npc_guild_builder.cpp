/*
 * Drives the Guild Builder's job step by step on a small stone field and checks what it places,
 * what it takes from its supply chest and what it says. The fixture puts a builder at its post
 * with a three-plank blueprint; run() then alternates the job's step with physics, so walking
 * takes simulated time. Tests change the chest, the blueprint task or the guild tables between
 * runs and read the world back. The last test works without the field and calls the role step
 * through the global step table, which it restores before and after.
 */
#include "brain_fixture.h"
#include "guilds/group_perms.h"
#include "guilds/guild_registry.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_hooks.h"
#include "npc/society/society.h"

// The Guild Builder on the stone field, both sides of zero.
struct GuildBuilder : BrainWorld {
    NpcId id = NO_NPC;
    glm::ivec3 chestAt{0};

    void SetUp() override {
        BrainWorld::SetUp();
        NPC& n = put(MobKind::Human, 5.5f, 5.5f);
        n.role = 9;
        id = n.id;
        chestAt = s.at(3, FEET, 3);
        NPC::GuildBlueprintTask& t = n.blueprintTask;
        for (int x = 8; x <= 10; ++x) {
            const glm::ivec3 c = s.at(x, FEET, 8);
            t.blueprint.push_back({c.x, c.y, c.z, B_PLANKS});
        }
        // work starts as a full copy of the blueprint, and repairing sets the job going. A test
        // that wants a second round has to set both again.
        t.work = t.blueprint;
        t.repairing = true;
        t.post = s.pt(5.5f, FEET, 5.5f);
    }
    // Looked up by id on each call, so no reference into the manager's list is kept between steps.
    NPC& npc() { return *m.find(id); }
    // Tests that leave this out still get their planks placed, with no chest paying for them.
    void supplyFrom(glm::ivec3 c) {
        auto& t = npc().blueprintTask;
        t.supplyChest[0] = c.x;
        t.supplyChest[1] = c.y;
        t.supplyChest[2] = c.z;
    }
    // The job decides where to go and physics moves the body, so both are needed for the builder
    // to arrive. run(DT) makes exactly one step.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += DT) {
            runGuildBuilder(npc(), DT, world);
            NPCManager::applyPhysics(npc(), DT, world);
        }
    }
    int placed() const {
        int n = 0;
        for (int x = 8; x <= 10; ++x) n += s.get(x, FEET, 8) == B_PLANKS;
        return n;
    }
};

TEST_P(GuildBuilder, ChestPaysOneBlockPerPlacement) {
    supplyFrom(chestAt);
    // Five planks less three placements leaves two. The planks lie in slot 4, so looking at the
    // first slot alone would not find them.
    world.getChest(chestAt)[4] = ChestSlot{B_PLANKS, 5, IT_NONE};
    run(20.0f);
    EXPECT_EQ(placed(), 3);
    EXPECT_EQ(world.getChest(chestAt)[4].count, 2);
    EXPECT_TRUE(npc().blueprintTask.complete);
    EXPECT_EQ(npc().dialogueLines.front(), "[Blueprint complete! I'll keep it repaired.]");
}

TEST_P(GuildBuilder, WaitsAtTheChestComplainingEveryFiveSeconds) {
    supplyFrom(chestAt);
    world.getChest(chestAt)[0] = ChestSlot{B_STONE, 9, IT_NONE};
    run(6.0f);  // walks over
    // The builder's own height is used for the chest, which makes this a horizontal distance to
    // the middle of the chest's cell.
    const glm::vec3 d = npc().pos - glm::vec3(chestAt.x + 0.5f, npc().pos.y, chestAt.z + 0.5f);
    EXPECT_LE(glm::length(d), 2.0f);
    int complaints = 0;
    // The timer falls between complaints and jumps up when one is made, so a rise across a single
    // step counts as one. At five-second intervals, 10.5 seconds hold two.
    for (float t = 0.0f; t < 10.5f; t += DT) {
        const float before = npc().blueprintTask.actionTimer;
        run(DT);
        if (npc().blueprintTask.actionTimer > before) {
            ++complaints;
            EXPECT_EQ(npc().emote, 7);
        }
    }
    EXPECT_EQ(complaints, 2);
    EXPECT_EQ(placed(), 0);
    // The block arrives: building goes on.
    world.getChest(chestAt)[1] = ChestSlot{B_PLANKS, 3, IT_NONE};
    run(20.0f);
    EXPECT_EQ(placed(), 3);
}

TEST_P(GuildBuilder, SupplyWithoutAChestMakesNoChestRecord) {
    supplyFrom(chestAt);
    run(10.0f);
    // findChest only looks. A builder that searched through getChest could leave an empty chest
    // record where no chest stands.
    EXPECT_EQ(world.findChest(chestAt), nullptr);
    EXPECT_EQ(placed(), 0);
}

TEST_P(GuildBuilder, BrokenBlockIsRebuiltAtTheNextScan) {
    run(20.0f);
    ASSERT_EQ(placed(), 3);
    s.set(9, FEET, 8, B_AIR);  // the player breaks one
    // With 15 seconds to the next scan, 14.5 must change nothing. The further 8 pass the scan and
    // leave about 7.5 for the walk and the placement.
    npc().blueprintTask.rescanTimer = 15.0f;
    run(14.5f);
    EXPECT_EQ(s.get(9, FEET, 8), B_AIR);  // not before the scan
    run(8.0f);
    EXPECT_EQ(s.get(9, FEET, 8), B_PLANKS);
    EXPECT_EQ(npc().dialogueLines.front(), "[Repairs done!]");
    // New lines go to the front, so the older message about starting the repair is second.
    EXPECT_EQ(npc().dialogueLines[1], "[Repairing structure...]");
}

TEST_P(GuildBuilder, PendingRoleIsTakenAfterCompletion) {
    npc().pendingRoleSet = true;
    npc().pendingRole = 4;
    run(20.0f);
    EXPECT_EQ(npc().role, 4);
    EXPECT_EQ(npc().pendingRole, 0);
    EXPECT_EQ(npc().dialogueLines, roleDialogue(4));
}

TEST_P(GuildBuilder, BuildsInsideARegionOnlyInItsGuildLeadersName) {
    ProtectedCells keep;
    keep.region(s.at(8, FEET, 8), s.at(10, FEET, 8));
    GroupPerms::get().groups["fixture-keep"].members.push_back("Alice");
    run(20.0f);
    EXPECT_EQ(placed(), 0);  // no guild: no one to build for
    GuildManager::get().guilds.clear();
    Guild g;
    g.id = "Makers";
    g.leader = "Alice";
    // The builder is tied to the guild by its customName, Bo, while the right to build comes from
    // the leader, Alice, who is in the region's group.
    g.members = {{"Alice", false, 3}, {"Bo", true, 0}};
    GuildManager::get().guilds.push_back(g);
    npc().customName = "Bo";
    npc().blueprintTask.work = npc().blueprintTask.blueprint;
    npc().blueprintTask.repairing = true;
    run(20.0f);
    EXPECT_EQ(placed(), 3);
    GuildManager::get().guilds.clear();
}

INSTANTIATE_TEST_SUITE_P(BothSides, GuildBuilder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });

// The villager steps are the game's own in the brain's table; the role step
// runs the Guild Builder's own step and every other role's.
TEST(VillagerWork, TheGamesStepsKeepOtherRoles) {
    restoreNpcSteps();
    g_npcHooks = NpcHooks{};
    EXPECT_TRUE(g_npcTickSteps.incomeAndHunting && g_npcTickSteps.schedule && g_npcTickSteps.skillPractice &&
                g_npcTickSteps.animalCare);
    World world{WorldThreads::None};
    NPCManager m;
    NPC spy;
    spy.kind = MobKind::Human;
    spy.role = 7;
    NPC builder;
    builder.kind = MobKind::Human;
    builder.role = 9;
    // Standing at its post already, the builder has nowhere to walk in this single step.
    builder.blueprintTask.post = builder.pos;
    g_npcTickSteps.roles(m, spy, 0.1f, world, glm::vec3(0.0f));
    g_npcTickSteps.roles(m, builder, 0.1f, world, glm::vec3(0.0f));
    EXPECT_EQ(spy.dialogueLines.size(), 10u);                 // the other roles' step ran
    EXPECT_FLOAT_EQ(spy.blueprintTask.actionTimer, 0.0f);     // and not the builder's
    // One step of 0.1 takes the timer from 0 to -0.1; the spy's timer staying at 0 shows the
    // builder's step passed it by.
    EXPECT_FLOAT_EQ(builder.blueprintTask.actionTimer, -0.1f);  // the builder's own step ran
    restoreNpcSteps();
    g_npcHooks = NpcHooks{};
}
