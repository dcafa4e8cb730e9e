// Colony spawns: the cap and the clock, the site grid, crowding, the
// colonist rows, the dock pass, frontier camps and the workshop plans.
#include <cmath>
#include <set>
#include <tuple>

#include "npc/society/society.h"
#include "npc/jobs/villager_life.h"
#include "spawn_fixture.h"

namespace {

// SpawnWorld's loaded square in world coordinates (the scene is not
// mirrored: the site grid is tied to the player's truncated cell), with a
// Grass surface at y = 60 and the player standing on it at the origin.
struct Colony : SpawnWorld {
    // attempt() passes this to the manager on each call, so a test that moves it also moves the
    // site grid and the too-close circle.
    glm::vec3 player{0.5f, 61.0f, 0.5f};

    // The base set-up has to come first. The rate and the grass are then put on top of whatever it
    // prepared, and single tests may still override the rate.
    void SetUp() override {
        SpawnWorld::SetUp();
        // The interval is 4 / rate: 4 / 0.05 = 80 s.
        world.config.villageFrequency = 0.05f;  // cap 8, one attempt every 80 s
        surface(B_GRASS);
    }
    // One attempt: the clock has run out.
    void attempt() {
        // The timer is set to zero before every attempt because the call winds it up again, here
        // to 80 s. With a step of 0 s the attempt is due at once and no time passes.
        m.colonySpawnTimer = 0.0f;
        m.tickColonySpawns(0.0f, world, player);
    }
    // Only flagged humans are listed, so flagged wolves or sheep with a colonist role can fill the
    // cap and still leave this empty. The pointers lead into m.npcs: fetch a new list after
    // anything that may add or remove NPCs.
    std::vector<const NPC*> colonists() const {
        std::vector<const NPC*> out;
        for (const NPC& n : m.npcs)
            if (n.colonist && n.kind == MobKind::Human) out.push_back(&n);
        return out;
    }
    // The result of find is dereferenced unchecked, so the id must belong to an NPC that is still
    // in the manager.
    NPC& at(NpcId id) { return *m.find(id); }
    // Role and flag are written straight onto the added NPC, past the colony code, so a test can
    // combine them in ways a spawn would not, such as role 13 without the flag.
    NpcId addWith(MobKind kind, glm::vec3 pos, NPCRole role, bool colonist = false) {
        const NpcId id = add(kind, pos);
        at(id).role = role;
        at(id).colonist = colonist;
        return id;
    }
    // A settlement floor block in the Grass layer.
    void settlement(int x, int z, BlockType b = B_STONE_BRICKS) { poke(world, x, TOP, z, b); }
};

TEST_P(Colony, TheCapCountsLivingColonistsOfAnyKindAndTheFlaglessRoles) {
    settlement(0, 20);
    // Eight living colonists far from the site: five flagged, three by role.
    std::vector<NpcId> ids;
    // These count through the flag alone: their role is 0 and their kind is not human.
    for (int i = 0; i < 5; ++i) ids.push_back(addWith(MobKind::Wolf, {50.0f, 61.0f, -50.0f + i}, 0, true));
    // These count through the role alone, as the flag stays false. The role also spreads them out:
    // z = -50 + 13 = -37, then -36 and -35.
    for (NPCRole r : {13, 14, 15}) ids.push_back(addWith(MobKind::Sheep, {-50.0f, 61.0f, -50.0f + r}, r));
    attempt();
    EXPECT_TRUE(colonists().empty());
    EXPECT_FLOAT_EQ(m.colonySpawnTimer, 80.0f);  // reset even when nothing came of it
    // A dead one no longer counts.
    at(ids[0]).dead = true;
    // Seven living ones are left under the cap of eight, so exactly one place is free.
    attempt();
    ASSERT_EQ(colonists().size(), 1u);
    // The newcomer stands in the middle of block column (0, 20), one above the floor block at y =
    // 60.
    EXPECT_EQ(colonists()[0]->pos, glm::vec3(0.5f, 61.0f, 20.5f));
    // Now eight again.
    attempt();
    // Seven plus the newcomer make eight, so the count stays at one although the clock ran out
    // again.
    EXPECT_EQ(colonists().size(), 1u);
}

TEST_P(Colony, ARateBelowOneColonistCapsAtNone) {
    settlement(0, 20);
    world.config.villageFrequency = 0.006f;
    for (int i = 0; i < 5; ++i) {
        attempt();
        // 1000 s is longer than 4 / 0.006, about 667 s, so this call lets the clock run out by
        // itself, besides the forced attempt above it.
        m.tickColonySpawns(1000.0f, world, player);
    }
    // The whole list is checked and not just colonists(), so a spawn of another kind would fail
    // the test too.
    EXPECT_TRUE(m.npcs.empty());
}

TEST_P(Colony, TheClockTriesOnceEveryFourOverRateSeconds) {
    settlement(0, 20);
    world.config.villageFrequency = 0.5f;  // 8 s
    // 2.5 and 0.5 are exact in binary, so the two calls add up to 3 s without a rounding error
    // that could delay the try.
    m.tickColonySpawns(2.5f, world, player);  // the first try comes at 3 s
    EXPECT_TRUE(colonists().empty());
    m.tickColonySpawns(0.5f, world, player);
    EXPECT_EQ(colonists().size(), 1u);
    EXPECT_FLOAT_EQ(m.colonySpawnTimer, 8.0f);
    // 7.9 of the 8 s have passed, so a second try is not due yet and the count must not move.
    m.tickColonySpawns(7.9f, world, player);
    EXPECT_EQ(colonists().size(), 1u);
}

TEST_P(Colony, TheSiteGridAndThePlayersDoorstep) {
    struct Case {
        glm::vec3 player;
        glm::ivec2 block;
        bool site;
    };
    // The first two blocks both lie on the grid of cell (0, 0), as 8 and -12 are multiples of 4,
    // so only the distance separates them. In the others -5.2 truncates to -5, giving -45..35;
    // rounding down to -6 would give -46..34 and miss both corner sites.
    const Case cases[] = {
        // 8.5 blocks from the player's feet: too close; 11.5: a site.
        {{0.5f, 61.0f, 0.0f}, {0, 8}, false},
        {{0.5f, 61.0f, 0.0f}, {0, -12}, true},
        // From (3.7, -5.2) the grid runs x -37..43 and z -45..35 by fours.
        {{3.7f, 61.0f, -5.2f}, {-37, -45}, true},
        {{3.7f, 61.0f, -5.2f}, {43, 35}, true},
        {{3.7f, 61.0f, -5.2f}, {-41, -45}, false},
        {{3.7f, 61.0f, -5.2f}, {47, 35}, false},
        {{3.7f, 61.0f, -5.2f}, {-37, -49}, false},
        {{3.7f, 61.0f, -5.2f}, {43, 39}, false},
        {{3.7f, 61.0f, -5.2f}, {-36, -45}, false},  // between two grid columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block.x << "," << c.block.y);
        clear();
        // Lays grass over the whole layer again, so that this case's block is the only possible
        // site.
        surface(B_GRASS);
        settlement(c.block.x, c.block.y);
        player = c.player;
        attempt();
        const auto made = colonists();
        // This is an ASSERT because made[0] is read next and must exist.
        ASSERT_EQ(made.size(), c.site ? 1u : 0u);
        if (c.site) { EXPECT_EQ(made[0]->pos, glm::vec3(c.block.x + 0.5f, 61.0f, c.block.y + 0.5f)); }
    }
}

TEST_P(Colony, OnlySettlementAndDungeonFloorsAreSites) {
    // The second value is the expected outcome: 0 a settlement floor, 1 a floor that yields a
    // Dungeon Survivor, -1 no site at all.
    const std::pair<BlockType, int> floors[] = {
        {B_STONE_BRICKS, 0}, {B_OAK_PLANKS, 0}, {B_PLANKS, 0},  {B_BIRCH_PLANKS, 0},  {B_MAGIC_PLANKS, 0},
        {B_WOOD_TOP, 0},     {B_COBBLESTONE, 1}, {B_DUNGEON_BRICK, 1}, {B_STONE, -1}, {B_DARK_OAK_PLANKS, -1}};
    for (const auto& [block, kind] : floors) {
        SCOPED_TRACE(static_cast<int>(block));
        clear();
        settlement(0, 20, block);
        attempt();
        const auto made = colonists();
        ASSERT_EQ(made.size(), kind < 0 ? 0u : 1u);
        if (kind == 1) { EXPECT_EQ(made[0]->role, 15); }
        // The name is compared and not the role, because a settlement roll can give role 15 as
        // well (d = 75 in TheColonistRows).
        if (kind == 0) { EXPECT_NE(made[0]->name, "Dungeon Survivor"); }
    }
}

TEST_P(Colony, CrowdingCountsLivingHumansStrictlyWithinTwenty) {
    const glm::vec3 site(0.5f, 61.0f, 20.5f);
    struct Case {
        int humans, wolves, pirates, deadHumans;
        bool atTwenty;
        bool spawns;
    };
    // Five humans leave room and a sixth closes the site. Wolves, pirates, the dead and a human at
    // exactly 20 blocks do not count as that sixth.
    const Case cases[] = {
        {5, 0, 0, 0, false, true}, {6, 0, 0, 0, false, false}, {0, 6, 0, 0, false, true},
        {0, 0, 6, 0, false, true}, {5, 0, 0, 0, true, true},   {5, 0, 0, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.humans << " " << c.wolves << " " << c.pirates << " " << c.atTwenty);
        clear();
        settlement(0, 20);
        // Six humans stand at x offsets -3..2 and z offset 2, all far inside the radius of 20.
        for (int i = 0; i < c.humans; ++i) add(MobKind::Human, site + glm::vec3(-3.0f + i, 0.0f, 2.0f));
        for (int i = 0; i < c.deadHumans; ++i) at(add(MobKind::Human, site + glm::vec3(i, 0.0f, -2.0f))).dead = true;
        for (int i = 0; i < c.wolves; ++i) add(MobKind::Wolf, site + glm::vec3(i, 0.0f, 1.0f));
        // Six pirates stay under the cap of eight even if they count as coastal guards, so the cap
        // cannot hide the crowding result.
        for (int i = 0; i < c.pirates; ++i) add(MobKind::Pirate, site + glm::vec3(i, 0.0f, 1.0f));
        // With five others near, this one would be the sixth if the limit included 20 itself.
        if (c.atTwenty) add(MobKind::Human, site + glm::vec3(20.0f, 0.0f, 0.0f));
        const size_t before = m.npcs.size();
        attempt();
        bool spawned = false;
        // Only entries past the old end of the list are looked at, so the humans placed by the
        // case are not taken for a spawn. This relies on new NPCs being appended.
        for (size_t i = before; i < m.npcs.size(); ++i) spawned |= m.npcs[i].kind == MobKind::Human;
        EXPECT_EQ(spawned, c.spawns);
    }
}

TEST_P(Colony, ADungeonSurvivorWithUSevenHas37AndStartsHurt) {
    settlement(0, 20, B_DUNGEON_BRICK);
    // Every roll gives 7, so the numbers below can be worked out by hand.
    rollsGive(7);
    attempt();
    ASSERT_EQ(colonists().size(), 1u);
    const NPC& n = *colonists()[0];
    EXPECT_EQ(n.role, 15);
    EXPECT_EQ(n.name, "Dungeon Survivor");
    EXPECT_FLOAT_EQ(n.maxHp, 37.0f);
    // 60 percent of the maximum: 37 * 0.6 = 22.2.
    EXPECT_FLOAT_EQ(n.hp, 22.2f);
    EXPECT_FLOAT_EQ(n.damage, 5.0f);
    EXPECT_EQ(n.dialogueLines, roleDialogue(15));
    // It makes for the player: (w % 20 - 10, v % 20 - 10) = (-3, -3) off.
    EXPECT_EQ(n.state, Wander);
    EXPECT_FLOAT_EQ(n.stateTimer, 30.0f);
    // The offset is taken from the player and not from the site: 7 % 20 - 10 = -3 on both axes,
    // which gives (-2.5, 61, -2.5).
    EXPECT_EQ(n.target, player + glm::vec3(-3.0f, 0.0f, -3.0f));
    EXPECT_TRUE(n.persistent);
    EXPECT_EQ(n.home, glm::vec3(0.5f, 61.0f, 20.5f));
}

// d of each row, and what the row gives.
TEST_P(Colony, TheColonistRows) {
    struct Row {
        int d;
        NPCRole role;  // the trade role (a tradesperson holds 9 while it builds)
        const char* title;
        float hp, damage;  // damage below 0: as spawned
        int shop;          // 0 unchanged, 1 opened, 2 closed
    };
    // 0 and 24 give the same row and 25 the next, which fixes that edge; 98 and 99 share the last
    // row. Titles do not identify roles: 0, 5 and 15 are all called Villager here.
    const Row rows[] = {
        {0, 0, "Villager", 25, 3, 0},        {24, 0, "Villager", 25, 3, 0},
        {25, 6, "Colony Farmer", 25, 3, 0},  {40, 3, "Settlement Guard", 60, 8, 0},
        {52, 13, "Pioneer", 50, 6, 0},       {62, 7, "Traveller", 35, 7, 0},
        {68, 5, "Villager", 25, 3, 0},       {72, 11, "House Merchant", 30, -1, 1},
        {75, 15, "Villager", 25, 3, 0},      {79, 17, "Blacksmith", 40, 6, 1},
        {83, 18, "Innkeeper", 30, 4, 1},     {87, 19, "Alchemist", 30, 4, 1},
        {91, 20, "Carpenter", 35, 5, 1},     {95, 21, "Librarian", 25, 3, 2},
        {98, 22, "Miller", 35, 4, 1},        {99, 22, "Miller", 35, 4, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d);
        clear();
        settlement(0, 20);
        // Every roll gives 1000 + d: one site, d % 100 picks the row.
        rollsGive(1000 + r.d);
        attempt();
        ASSERT_EQ(colonists().size(), 1u);
        const NPC& n = *colonists()[0];
        const bool trade = r.role >= 17 && r.role <= 22;
        // For d = 79 the Blacksmith's 17 is found in pendingRole, since role itself does not hold
        // the trade until the workshop is done.
        EXPECT_EQ(trade ? n.pendingRole : n.role, r.role);
        EXPECT_EQ(n.name, r.title);
        // These colonists start with full health, unlike the Dungeon Survivor.
        EXPECT_FLOAT_EQ(n.hp, r.hp);
        EXPECT_FLOAT_EQ(n.maxHp, r.hp);
        // A row with -1 leaves the damage unchecked.
        if (r.damage >= 0) { EXPECT_FLOAT_EQ(n.damage, r.damage); }
        if (r.shop == 1) { EXPECT_TRUE(n.hasShop && n.shopOpen); }
        if (r.shop == 2) {
            EXPECT_FALSE(n.hasShop);
            EXPECT_EQ(n.trait, 6);
        }
        // The lines already follow the trade, even while role still says 9.
        EXPECT_EQ(n.dialogueLines, roleDialogue(r.role));
        // Value 4 covers the eight hours from 22 to 5, value 0 the sixteen from 6 to 21.
        for (int h = 0; h < 24; ++h) EXPECT_EQ(n.schedule[h], (h < 6 || h >= 22) ? 4 : 0) << h;
        EXPECT_TRUE(n.colonist && n.persistent);
        if (r.role == 11) {
            // The caravan stock: the same slots fillCaravanShop gives.
            NPC stocked = n;
            // A copy is filled, so the colonist's own slots stay as spawned for the comparison
            // below.
            m.fillCaravanShop(stocked);
            for (int s = 0; s < 27; ++s) EXPECT_EQ(n.shop[s].block, stocked.shop[s].block) << s;
        }
    }
}

TEST_P(Colony, APioneerHeadsTwoHundredTwentyOut) {
    settlement(0, 20);
    rollsGive(1052);  // d 52, theta (1052 % 628) * 0.01 = 4.24
    attempt();
    ASSERT_EQ(colonists().size(), 1u);
    const NPC& n = *colonists()[0];
    ASSERT_EQ(n.role, 13);
    const float theta = 4.24f;
    // The heading starts at the site (0.5, 20.5) and not at the player. cos 4.24 is about -0.455
    // and sin 4.24 about -0.890, so the target is near (-99.6, -175.4).
    EXPECT_NEAR(n.target.x, 0.5f + 220.0f * std::cos(theta), 1e-3f);
    EXPECT_NEAR(n.target.z, 20.5f + 220.0f * std::sin(theta), 1e-3f);
    EXPECT_FLOAT_EQ(n.target.y, 61.0f);  // no ground out there: the site's height
    EXPECT_EQ(n.state, Wander);
    EXPECT_FLOAT_EQ(n.stateTimer, 60.0f);
}

TEST_P(Colony, APioneerFarFromHomeMakesCampOnlyInASpawningCall) {
    const glm::vec3 home(5.0f, 61.0f, 5.0f);
    // The three differ in one condition each: 187.0 from home is not far enough, 187.1 is, and 190
    // does not help without the colonist flag.
    const NpcId near = addWith(MobKind::Human, home + glm::vec3(187.0f, 0.0f, 0.0f), 13, true);
    const NpcId far = addWith(MobKind::Human, home + glm::vec3(0.0f, 0.0f, -187.1f), 13, true);
    const NpcId flagless = addWith(MobKind::Human, home + glm::vec3(0.0f, 0.0f, 190.0f), 13, false);
    // Homes are set by hand, so that the distances above are the ones the camp check sees.
    for (NpcId id : {near, far, flagless}) at(id).home = home;
    attempt();  // no site: nothing spawns, nobody camps
    EXPECT_EQ(at(far).home, home);
    settlement(0, 20);
    attempt();
    EXPECT_EQ(at(near).home, home);
    EXPECT_EQ(at(flagless).home, home);
    const NPC& p = at(far);
    // The camp becomes the new home, so the pioneer's distance from home drops to zero.
    EXPECT_EQ(p.home, p.pos);
    EXPECT_EQ(p.state, Idle);
    EXPECT_FLOAT_EQ(p.stateTimer, 30.0f);
    EXPECT_EQ(p.emote, 2);
    EXPECT_FLOAT_EQ(p.emoteTimer, 3.0f);
    // back() on an empty list is undefined, so the test has to stop here if no memory was written.
    ASSERT_FALSE(p.memories.empty());
    EXPECT_EQ(p.memories.back(), "Established frontier camp at this location");
}

TEST_P(Colony, PiratesTurnCoastalGuardsUnlessTheyHoldARole) {
    const std::vector<std::string> pirateLines = {"Arr, these be our waters.",
                                                  "You won't find treasure here \u2014 I've already taken it.",
                                                  "Walk the plank, landlubber."};
    const NpcId plain = addWith(MobKind::Pirate, {30.5f, 61.0f, 30.5f}, 0);
    std::vector<NpcId> kept;
    // Role 14 is among them on purpose: a pirate that already holds it is left alone too, without
    // flag or lines. The role spaces them along z at 16.5, 18 and 21.
    for (NPCRole r : {11, 12, 14}) kept.push_back(addWith(MobKind::Pirate, {-30.5f, 61.0f, 1.5f * r}, r));
    attempt();  // no site needed
    const NPC& p = at(plain);
    EXPECT_EQ(p.role, 14);
    EXPECT_TRUE(p.colonist);
    EXPECT_EQ(p.home, p.pos);
    // A converted pirate gets these lines of its own, whereas a human turned by a dock gets
    // roleDialogue(14).
    EXPECT_EQ(p.dialogueLines, pirateLines);
    const NPCRole roles[] = {11, 12, 14};
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(at(kept[i]).role, roles[i]);
        EXPECT_FALSE(at(kept[i]).colonist);
        EXPECT_TRUE(at(kept[i]).dialogueLines.empty());
    }
}

TEST_P(Colony, DocksAreReadUnderTheFeetWithFloor) {
    struct Case {
        glm::vec3 feet;
        glm::ivec2 cell;  // the dock block's column
        BlockType dock;
        NPCRole role;
        NPCRole after;
    };
    // The negative rows tell floor from truncation: -0.5 floors to -1 but truncates to 0, so a
    // dock at x = -1 works and one at x = 0 does not. Likewise -0.3 reads z = -1.
    const Case cases[] = {
        {{10.5f, 61.0f, 10.5f}, {10, 10}, B_COBBLESTONE, 15, 14},
        {{10.5f, 61.0f, 10.5f}, {11, 10}, B_COBBLESTONE, 15, 15},  // grass underfoot
        {{-0.5f, 61.0f, 12.5f}, {-1, 12}, B_DARK_OAK_PLANKS, 0, 14},
        {{-0.5f, 61.0f, 12.5f}, {0, 12}, B_DARK_OAK_PLANKS, 0, 0},  // the dock beside it
        {{14.5f, 61.0f, -0.3f}, {14, -1}, B_DARK_OAK_PLANKS, 3, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.feet.x << "," << c.feet.z << " dock " << c.cell.x << "," << c.cell.y);
        clear();
        surface(B_GRASS);
        // None of these blocks spawns a colonist as well: cobblestone at 10 or 11 is off the grid
        // of fours, and dark oak planks are no site floor.
        poke(world, c.cell.x, TOP, c.cell.y, c.dock);
        const NpcId id = addWith(MobKind::Human, c.feet, c.role);
        attempt();
        EXPECT_EQ(at(id).role, c.after);
        // The flag is set together with the role, so a human who keeps the old role stays
        // unflagged.
        EXPECT_EQ(at(id).colonist, c.after == 14);
        if (c.after == 14) { EXPECT_EQ(at(id).dialogueLines, roleDialogue(14)); }
    }
}

// ---- workshops

TEST(WorkshopBlueprints, EachCellOnceNoAirAndAnOpenDoorway) {
    const std::pair<NPCRole, size_t> counts[] = {{17, 199}, {18, 202}, {19, 203}, {20, 200}, {21, 202}, {22, 200}};
    // An origin that is not zero, with a negative x, shows that the plan is shifted to it on each
    // axis.
    const glm::ivec3 o(-7, 64, 12);
    for (const auto& [role, count] : counts) {
        SCOPED_TRACE(static_cast<int>(role));
        const auto plan = workshopBlueprint(role, o);
        EXPECT_EQ(plan.size(), count);
        std::set<std::tuple<int, int, int>> cells;
        for (const auto& p : plan) {
            EXPECT_NE(p.block, B_AIR);
            // insert reports false for a cell that is already in the set, which is how a block
            // planned twice is caught.
            EXPECT_TRUE(cells.insert({p.x - o.x, p.y - o.y, p.z - o.z}).second) << "twice: " << p.x << "," << p.y << "," << p.z;
            EXPECT_TRUE(p.x - o.x >= 0 && p.x - o.x <= 6 && p.y - o.y >= 0 && p.y - o.y <= 5 && p.z - o.z >= 0 &&
                        p.z - o.z <= 6);
        }
        // The doorway's two cells are missing from the plan altogether, not listed as air.
        EXPECT_FALSE(cells.count({3, 1, 0}));
        EXPECT_FALSE(cells.count({3, 2, 0}));
        EXPECT_TRUE(cells.count({3, 3, 0}));  // the lintel
        // Building order: floor first, roof before the furnishings, which come last.
        EXPECT_EQ(plan.front().y, o.y);
        // The floor is 7 by 7, so it fills entries 0..48 and entry 49 is the first one above it.
        EXPECT_EQ(plan[49].y, o.y + 1);
    }
    // 9 is the role held while building and 16 lies just below the trades 17..22; neither has a
    // workshop.
    EXPECT_TRUE(workshopBlueprint(9, o).empty());
    EXPECT_TRUE(workshopBlueprint(16, o).empty());
}

TEST(WorkshopBlueprints, MaterialsAndFurnishings) {
    // Returns the first match, which is enough as each cell occurs once in a plan. The result is
    // an int so that -1 can mean that nothing is planned there.
    auto blockAt = [](const std::vector<NPC::GuildBlueprintTask::PlaceOp>& plan, int x, int y, int z) {
        for (const auto& p : plan)
            if (p.x == x && p.y == y && p.z == z) return static_cast<int>(p.block);
        return -1;
    };
    const auto smithy = workshopBlueprint(17, {0, 0, 0});
    EXPECT_EQ(blockAt(smithy, 0, 0, 0), B_STONE_BRICKS);
    EXPECT_EQ(blockAt(smithy, 6, 4, 3), B_STONE_BRICKS);
    EXPECT_EQ(blockAt(smithy, 2, 5, 2), B_WOOD_TOP);
    EXPECT_EQ(blockAt(smithy, 3, 1, 3), B_ANVIL);
    EXPECT_EQ(blockAt(smithy, 5, 1, 2), B_FURNACE);
    EXPECT_EQ(blockAt(smithy, 3, 2, 3), -1);  // inside stays open
    const auto inn = workshopBlueprint(18, {0, 0, 0});
    EXPECT_EQ(blockAt(inn, 0, 2, 0), B_OAK_PLANKS);
    EXPECT_EQ(blockAt(inn, 3, 1, 5), B_FIREPLACE);
    // The librarian's back-wall shelves take the wall's place.
    const auto library = workshopBlueprint(21, {0, 0, 0});
    EXPECT_EQ(blockAt(library, 1, 1, 6), B_BOOKSHELF);
    EXPECT_EQ(blockAt(library, 5, 2, 6), B_BOOKSHELF);
    // The shelves replace only the lower back wall; at height 3 it is wall material again.
    EXPECT_EQ(blockAt(library, 5, 3, 6), B_STONE_BRICKS);
    EXPECT_EQ(library.back().block, B_LAMP);
    EXPECT_EQ(blockAt(workshopBlueprint(19, {0, 0, 0}), 3, 3, 3), B_LAMP);
    EXPECT_EQ(blockAt(workshopBlueprint(20, {0, 0, 0}), 2, 1, 3), B_CRAFTING_TABLE);
    EXPECT_EQ(blockAt(workshopBlueprint(22, {0, 0, 0}), 4, 1, 4), B_FURNACE);
}

// A Stone Bricks pillar at (20, 61..70, 20) over Grass at 64: the colonist
// stands at (20.5, 71, 20.5).
struct Workshop : Colony {
    void SetUp() override {
        Colony::SetUp();
        // Removes the grass that Colony::SetUp laid at y = 60, leaving the layer at 64 as the
        // ground.
        surface(B_AIR);
        surface(B_GRASS, 64);
        // Column (20, 20) is on the grid of cell (0, 0), and its top block at 70 puts the colonist
        // at y = 71, well above the ground the workshop must find.
        for (int y = 65; y <= 70; ++y) poke(world, 20, y, 20, B_STONE_BRICKS);
        player = {0.5f, 65.0f, 0.5f};
    }
    // A Blacksmith with theta 0: d = 6280 % 100 = 80 and 6280 % 628 = 0.
    NpcId blacksmith() {
        rollsGive(6280);
        attempt();
        scriptNpcRand(nullptr);
        EXPECT_EQ(colonists().size(), 1u);
        // EXPECT_EQ does not stop the function, so an empty list is handled here; callers check
        // for NO_NPC before they use the id.
        return colonists().empty() ? NO_NPC : colonists()[0]->id;
    }
};

TEST_P(Workshop, ABlacksmithPlansItsWorkshopTenBlocksOut) {
    const NpcId id = blacksmith();
    ASSERT_NE(id, NO_NPC);
    const NPC& n = at(id);
    EXPECT_EQ(n.pos, glm::vec3(20.5f, 71.0f, 20.5f));
    EXPECT_EQ(n.role, 9);
    EXPECT_EQ(n.pendingRole, 17);
    EXPECT_TRUE(n.pendingRoleSet);
    // Ten blocks out at theta 0 is 20 + 10 = 30 in x with z still 20. The height is that of the
    // ground at 64, not of the pillar.
    const auto plan = workshopBlueprint(17, {30, 64, 20});
    ASSERT_EQ(n.blueprintTask.blueprint.size(), plan.size());
    ASSERT_EQ(n.blueprintTask.work.size(), plan.size());
    for (size_t i = 0; i < plan.size(); ++i) {
        // Equal indices are compared, so the building order has to match as well as the set of
        // blocks.
        const auto &a = n.blueprintTask.work[i], &b = plan[i];
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.block == b.block) << i;
    }
    EXPECT_TRUE(n.blueprintTask.repairing);
    // The middle of the 7 by 7 plan, one above its floor: origin + (3, 1, 3), plus half a block in
    // x and z.
    EXPECT_EQ(n.blueprintTask.post, glm::vec3(33.5f, 65.0f, 23.5f));
    EXPECT_EQ(n.name, "Blacksmith");
    EXPECT_EQ(n.dialogueLines, roleDialogue(17));
}

// The landed Guild Builder builds the plan in the running tick and gives the
// trade back; its repair scans never wall up the doorway.
TEST_P(Workshop, ABlacksmithBuildsItsWorkshopWithAnOpenDoorway) {
    societyStepsOn();
    villagerWorkStepsOn();
    // No regional event changes the ground meanwhile.
    g_npcTickSteps.mutations = [](NPCManager&, float, World&, const glm::vec3&) {};
    const NpcId id = blacksmith();
    ASSERT_NE(id, NO_NPC);
    const glm::ivec3 o(30, 64, 20);
    const glm::vec3 view(1.0f, 0.0f, 0.0f);
    constexpr float DT = NPCManager::TICK_SECONDS;
    float t = 0.0f;
    // Runs until the trade is given back, with 1200 simulated seconds as the limit so that a stuck
    // builder ends in a failure and not in an endless loop.
    for (; t < 1200.0f && at(id).role != 17; t += DT) m.update(DT, world, player, view);
    ASSERT_EQ(at(id).role, 17) << "still building after " << t << " s, " << at(id).blueprintTask.work.size() << " left";
    // pendingRole goes back to 0 when the trade is taken up, while pendingRoleSet stays true.
    EXPECT_EQ(at(id).pendingRole, 0);
    EXPECT_TRUE(at(id).pendingRoleSet);
    EXPECT_EQ(at(id).dialogueLines, roleDialogue(17));
    for (const auto& p : workshopBlueprint(17, o)) {
        if (p.y == o.y) {
            // Grass already fills the floor layer at y = 64, so the planned floor material is not
            // required there, only that no cell is empty.
            EXPECT_NE(world.getBlock(p.x, p.y, p.z), B_AIR);  // the floor: the ground already there
            continue;
        }
        EXPECT_EQ(world.getBlock(p.x, p.y, p.z), p.block) << p.x - o.x << "," << p.y - o.y << "," << p.z - o.z;
    }
    EXPECT_EQ(world.getBlock(o.x + 3, o.y + 1, o.z), B_AIR);
    EXPECT_EQ(world.getBlock(o.x + 3, o.y + 2, o.z), B_AIR);
    // The workshop's chests and furnaces stand with their records.
    EXPECT_NE(world.findChest({o.x + 2, o.y + 1, o.z + 5}), nullptr);
    EXPECT_TRUE(cellHoldsRecord(world, {o.x + 1, o.y + 1, o.z + 2}));

    // Kept as a guild building: a broken wall is mended, the doorway stays open.
    at(id).role = 9;
    poke(world, o.x, o.y + 2, o.z + 3, B_AIR);  // the west wall: mended from inside
    // Forty simulated seconds for the builder to notice the gap, get there and fill it.
    for (float s = 0.0f; s < 40.0f; s += DT) m.update(DT, world, player, view);
    EXPECT_EQ(world.getBlock(o.x, o.y + 2, o.z + 3), B_STONE_BRICKS);
    EXPECT_EQ(world.getBlock(o.x + 3, o.y + 1, o.z), B_AIR);
    EXPECT_EQ(world.getBlock(o.x + 3, o.y + 2, o.z), B_AIR);
    // Nothing is left to do, so the open doorway has not been queued as damage.
    EXPECT_TRUE(at(id).blueprintTask.work.empty());
}

INSTANTIATE_TEST_SUITE_P(Plain, Colony, ::testing::Values(false));
// Workshop inherits from Colony but is a suite of its own: without this line its tests would not
// run, and Colony's tests are not repeated on its ground.
INSTANTIATE_TEST_SUITE_P(Plain, Workshop, ::testing::Values(false));

}  // namespace
