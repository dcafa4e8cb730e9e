// Regional events: the region under the player, the events' world changes,
// villager effects and notices, the clock, and what the events must leave
// alone (the player's blocks, protected and claimed cells, a joined game).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "net/network.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "support/npc_start.h"
#include "support/npc_steps.h"
#include "support/world_fixture.h"

namespace {

// A real World with generation off. standOn finds a column whose generated
// surface (the fast sampler's) is the given block, loads the chunks around it
// and lays Grass at the generated surface height of every column within 12,
// then puts the player on it.
struct Regions : ::testing::Test {
    // Wide enough for the largest scan tested, radius 10, and for the column just beyond it that
    // must stay unchanged.
    static constexpr int AREA = 12;
    World world{WorldThreads::None};
    NPCManager m;
    std::vector<NPCManager::MutationEvent> events;
    std::vector<std::vector<uint8_t>> sent;
    glm::vec3 player{0.0f};
    glm::ivec2 column{0};

    void SetUp() override {
        startNpcsRepeatably(m);
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        // Copies the bytes of each message into its own entry, so the size of sent is the number
        // of messages.
        g_interactHooks.sendToPeers = [this](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
        m.onMutation = [this](const NPCManager::MutationEvent& e) { events.push_back(e); };
    }
    // The hooks capture this fixture and some tests point the network at local variables, so all
    // of it is cleared before either goes away.
    void TearDown() override {
        restoreNpcSteps();
        g_npcHooks = NpcHooks{};
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        scriptNpcRand(nullptr);
        Network::get().serverPeer = nullptr;
        Network::get().serverHost = nullptr;
    }
    // Asks the generator's sampler and not the loaded blocks, so the height stays the same after a
    // test or an event has changed the column.
    int height(int x, int z) const {
        int h = 0;
        world.sampleSurfaceFast(x, z, &h);
        return h;
    }
    // Tries a coarse grid, 331 by 317 blocks apart, and takes the first match. Only positive
    // coordinates are searched, so truncating the player's position later names the same column as
    // its floor. The grass laid on top does not hide the region: the sampler still reports the
    // generated surface.
    void standOn(BlockType surface) {
        bool found = false;
        for (int x = 16; x < 400000 && !found; x += 331)
            for (int z = 16; z < 400000 && !found; z += 317)
                if (world.sampleSurfaceFast(x, z) == surface) {
                    column = {x, z};
                    found = true;
                }
        ASSERT_TRUE(found) << "no column of block " << int(surface);
        for (int x = column.x - AREA; x <= column.x + AREA; ++x)
            for (int z = column.y - AREA; z <= column.y + AREA; ++z) poke(world, x, height(x, z), z, B_GRASS);
        player = glm::vec3(column.x + 0.5f, height(column.x, column.y) + 1.0f, column.y + 0.5f);
    }
    // Tests that admit or remove others, or tick, keep the id and look the villager up again
    // instead of holding on to this reference.
    NPC& villager(glm::vec3 offset, const std::string& title = "") {
        NPC n;
        n.kind = MobKind::Human;
        n.pos = player + offset;
        n.name = title;
        return *m.find(m.admit(n));
    }
    // One tick now.
    void tick() {
        // A timer at zero with a step of zero already counts as expired, so exactly one event tick
        // runs without any time passing.
        m.mutationTimer = 0.0f;
        m.tickMutations(0.0f, world, player);
    }
    BlockType at(int x, int z) { return world.getBlock(x, height(x, z), z); }
    // The columns of the scan of radius r in its order.
    std::vector<glm::ivec2> scanOrder(int r) const {
        // x is the outer loop and z the inner one. For radius 8 that gives 17 * 17 = 289 columns,
        // and the first 17 all share x = px - 8 while z rises from pz - 8 to pz + 8.
        std::vector<glm::ivec2> out;
        const int px = static_cast<int>(player.x), pz = static_cast<int>(player.z);
        for (int dx = -r; dx <= r; ++dx)
            for (int dz = -r; dz <= r; ++dz) out.push_back({px + dx, pz + dz});
        return out;
    }
};

TEST(RegionOfSurface, TheRegionTable) {
    const std::pair<BlockType, int> rows[] = {
        {B_GRASS, 0},       {B_STONE, 0},         {B_AIR, 0},        {B_SAND, 1},          {B_SANDSTONE, 1},
        {B_SNOW, 2},        {B_TUNDRA_GRASS, 2},  {B_ICE, 2},        {B_SWAMP_MUD, 3},     {B_SWAMP_WATER, 0},
        {B_JUNGLE_GRASS, 4}, {B_VOLCANIC_ROCK, 5}, {B_RED_SAND, 6},   {B_RED_SANDSTONE, 6}, {B_MARBLE_RED, 6},
        {B_ALABASTER, 6},   {B_TROPICAL_SAND, 7}, {B_TROPICAL_GRASS, 0}, {B_LAVA, 0},      {B_CHEST, 0},
    };
    // Blocks without a region of their own give 0, the same as grass. Related blocks can differ:
    // tropical sand is 7 but tropical grass is 0, and swamp mud is 3 but swamp water is 0.
    for (const auto& [block, region] : rows) EXPECT_EQ(regionOfSurface(block), region) << int(block);
}

TEST_F(Regions, EachRegionsEventNoticeAndColour) {
    struct Row {
        BlockType surface;
        int region;
        const char* message;
        float r, g, b;
    };
    const Row rows[] = {
        {B_SAND, 1, "A desert wind sweeps through, burying the earth in sand...", 0.95f, 0.8f, 0.35f},
        {B_ICE, 2, "A cold front descends \u2014 frost creeps across the land...", 0.6f, 0.85f, 1.0f},
        {B_SWAMP_MUD, 3, "A miasma rolls through the swamp. The locals speak in hushed tones...", 0.5f, 0.85f, 0.55f},
        {B_JUNGLE_GRASS, 4, "The jungle stirs with ancient wisdom. Scholars emerge from the canopy...", 0.2f, 1.0f,
         0.45f},
        {B_VOLCANIC_ROCK, 5, "The ground trembles! Molten rock seeps to the surface...", 1.0f, 0.45f, 0.1f},
        {B_RED_SANDSTONE, 6, "A creature migration sweeps across the mesa plateaus...", 0.9f, 0.6f, 0.25f},
        {B_TROPICAL_SAND, 7, "The tide brings good fortune! Coastal folk celebrate with song...", 0.95f, 0.9f, 0.3f},
        {B_GRASS, 0, "A golden age descends upon the plains \u2014 spirits are high!", 1.0f, 0.85f, 0.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.region);
        // No region has the number -1, so each row starts as if the player had just arrived. That
        // matters most for grass, where a previous region of 0 would bring the culture shift
        // instead of the golden age.
        m.region = -1;
        events.clear();
        m.removeIf([](const NPC&) { return true; });
        standOn(row.surface);
        NPC& v = villager({3.0f, 0.0f, 0.0f}, "Smith");
        const NpcId id = v.id;
        villager({90.0f, 0.0f, 0.0f});  // out of range
        tick();
        EXPECT_EQ(m.region, row.region);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].message, row.message);
        EXPECT_FLOAT_EQ(events[0].r, row.r);
        EXPECT_FLOAT_EQ(events[0].g, row.g);
        EXPECT_FLOAT_EQ(events[0].b, row.b);
        EXPECT_EQ(events[0].position, player);
        const NPC& n = *m.find(id);
        // Looks at the newest memory only, so the event's line must be the last one added in the
        // tick.
        const auto remembers = [&n](const std::string& line) {
            return !n.memories.empty() && n.memories.back() == line;
        };
        // Regions 4 and 6 have no case here: their results depend on random draws, which the
        // jungle and mesa tests below control.
        switch (row.region) {
            case 1: EXPECT_TRUE(n.mood == 2 && n.moodTimer == 45.0f && n.emote == 6); break;
            case 2: EXPECT_TRUE(n.mood == 2 && n.moodTimer == 30.0f && n.lanternLit); break;
            case 3: EXPECT_TRUE(remembers("Witnessed a miasma sweep through the swamp")); break;
            case 5:
                EXPECT_GE(n.stagger, 1.2f);
                EXPECT_TRUE(remembers("Survived a volcanic tremor"));
                break;
            case 7: EXPECT_TRUE(n.mood == 1 && n.moodTimer == 120.0f && remembers("Celebrated the great tide festival")); break;
            case 0: EXPECT_TRUE(remembers("Experienced a period of great prosperity")); break;
            default: break;
        }
    }
}

// Below zero the player's column is the floor of its position: the column
// truncation would name lies one further toward zero.
TEST_F(Regions, TheRegionIsReadUnderThePlayersFeetBelowZero) {
    glm::ivec2 c{0};
    bool found = false;
    for (int x = -2; x > -400000 && !found; x -= 97)
        for (int z = -3; z > -400000 && !found; z -= 89) {
            const int here = regionOfSurface(world.sampleSurfaceFast(x, z));
            // Requires a region other than 0 that also differs from the one at (x + 1, z + 1).
            // With x = -2 the player stands at -1.5, whose floor is -2 but which truncates to -1,
            // so reading the wrong column would give a different region and fail the test.
            if (here != 0 && here != regionOfSurface(world.sampleSurfaceFast(x + 1, z + 1))) {
                c = {x, z};
                found = true;
            }
        }
    ASSERT_TRUE(found);
    int h = 0;
    world.sampleSurfaceFast(c.x, c.y, &h);
    player = glm::vec3(c.x + 0.5f, h + 1.0f, c.y + 0.5f);
    // An empty list would only restart the clock, so someone has to be there for the region to be
    // read.
    villager({1.0f, 0.0f, 0.0f});
    tick();
    EXPECT_EQ(m.region, regionOfSurface(world.sampleSurfaceFast(c.x, c.y)));
}

TEST_F(Regions, OnGrassTheGoldenAgeAlternatesWithCultureShifts) {
    standOn(B_GRASS);
    const NpcId id = villager({2.0f, 0.0f, 1.0f}, "Weaver").id;
    scriptNpcRand([] { return 1; });  // villager 0, trait 1 (grumpy), drift line 1, 11 coins
    tick();
    EXPECT_EQ(m.region, 0);
    NPC& v = *m.find(id);
    // A draw of 1 adds 10 + 1 % 20 = 11 coins to the 200 the villager starts with.
    EXPECT_EQ(v.coins, 211);
    EXPECT_EQ(v.trait, 2);
    EXPECT_EQ(v.speechLine, "I see the world anew today.");
    EXPECT_FLOAT_EQ(v.speechTimer, 5.5f);
    EXPECT_EQ(v.mood, 1);
    EXPECT_FLOAT_EQ(v.moodTimer, 90.0f);
    ASSERT_GE(v.memories.size(), 2u);
    // The awakening is second to last because the golden age adds its own memory after it in the
    // same tick: the villager's change comes first, then the region's event.
    EXPECT_EQ(v.memories[v.memories.size() - 2], "Experienced a sudden cultural awakening");
    tick();
    // 8 is stored in place of 0 after a culture shift, and this is how the next tick on grass
    // knows that it is the golden age's turn again.
    EXPECT_EQ(m.region, 8);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].message, "Weaver has become grumpy \u2014 the culture shifts...");
    EXPECT_FLOAT_EQ(events[1].r, 0.8f);
    EXPECT_FLOAT_EQ(events[1].g, 0.7f);
    EXPECT_FLOAT_EQ(events[1].b, 1.0f);
    EXPECT_EQ(m.find(id)->coins, 211);  // no golden age on a repeat
    tick();
    EXPECT_EQ(m.region, 0);
    EXPECT_EQ(events[2].message, "A golden age descends upon the plains \u2014 spirits are high!");
    // Untitled: "A local"; nobody in range: the quiet shift.
    m.find(id)->name.clear();
    tick();
    EXPECT_EQ(events[3].message, "A local has become grumpy \u2014 the culture shifts...");
    // The tick before left 8 here. Setting 0 makes the next one a culture shift again, now with
    // the only villager 80.5 blocks away and out of range.
    m.region = 0;
    m.find(id)->pos = player + glm::vec3(0.0f, 0.0f, 80.5f);
    tick();
    EXPECT_EQ(events[4].message, "The culture of this land quietly shifts with the wind...");
}

TEST_F(Regions, TheGoldenAgeAddsTenToTwentyNineCoins) {
    standOn(B_GRASS);
    // The rolls sit on both edges of the remainder by 20: 0 and 20 give 10 coins, 19 and 39 give
    // 29.
    for (const int roll : {0, 19, 20, 39}) {
        m.region = -1;
        NPC& v = villager({1.0f, 0.0f, 0.0f});
        v.coins = 100;
        const NpcId id = v.id;
        scriptNpcRand([roll] { return roll; });
        tick();
        EXPECT_EQ(m.find(id)->coins, 100 + 10 + roll % 20) << roll;
        m.removeIf([](const NPC&) { return true; });
    }
}

TEST_F(Regions, TheColumnScansChangeTheFirstGrassColumnsAlongZ) {
    struct Row {
        BlockType surface;
        int r, limit;
        BlockType to;
    };
    // The desert may change 12 of 289 columns and the frost 15 of 441. Both limits are shorter
    // than one run along z, 17 and 21 columns, so all changes lie on the scan's lowest x.
    for (const Row& row : {Row{B_SAND, 8, 12, B_SAND}, Row{B_ICE, 10, 15, B_TUNDRA_GRASS}}) {
        SCOPED_TRACE(row.r);
        m.region = -1;
        standOn(row.surface);
        villager({1.0f, 0.0f, 0.0f});
        tick();
        const auto order = scanOrder(row.r);
        int changed = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const BlockType b = at(order[i].x, order[i].y);
            if (i < static_cast<size_t>(row.limit)) EXPECT_EQ(b, row.to) << i;
            else EXPECT_EQ(b, B_GRASS) << i;
            changed += b == row.to;
        }
        // The total is checked as well as the places, so a scan that stops early or runs past its
        // limit fails here.
        EXPECT_EQ(changed, row.limit);
        // Beyond the radius nothing changed.
        EXPECT_EQ(at(static_cast<int>(player.x) + row.r + 1, static_cast<int>(player.z)), B_GRASS);
    }
}

TEST_F(Regions, TheDesertLeavesChestsProtectedAndClaimedCellsAlone) {
    standOn(B_SAND);
    villager({1.0f, 0.0f, 0.0f});
    // The first three cells of the scan are the ones blocked below, so the event meets each of
    // them before it has used up its limit of 12. A skipped cell does not count toward that limit,
    // which is why the sand ends at index 14.
    const auto order = scanOrder(8);
    auto cell = [&](size_t i) { return glm::ivec3(order[i].x, height(order[i].x, order[i].y), order[i].y); };
    // A chest the player put in place of the grass, with its contents.
    const glm::ivec3 chest = cell(0);
    poke(world, chest.x, chest.y, chest.z, B_CHEST);
    world.getChest(chest)[3] = ChestSlot{B_GOLD_BLOCK, 7, IT_NONE};
    ProtectedCells keep;
    keep.region(cell(1), cell(1));
    keep.claim(cell(2));
    tick();
    EXPECT_EQ(world.getBlock(chest.x, chest.y, chest.z), B_CHEST);
    // The contents are checked apart from the block, since a chest could keep its block and still
    // lose what it holds.
    ASSERT_NE(world.findChest(chest), nullptr);
    EXPECT_EQ((*world.findChest(chest))[3].block, B_GOLD_BLOCK);
    EXPECT_EQ((*world.findChest(chest))[3].count, 7);
    EXPECT_EQ(world.getBlock(cell(1).x, cell(1).y, cell(1).z), B_GRASS);
    EXPECT_EQ(world.getBlock(cell(2).x, cell(2).y, cell(2).z), B_GRASS);
    // Twelve others changed instead: the next ones in the scan's order.
    for (size_t i = 3; i < order.size(); ++i) EXPECT_EQ(at(order[i].x, order[i].y), i < 15 ? B_SAND : B_GRASS) << i;
}

TEST_F(Regions, AsHostEachChangedCellGoesToThePlayersOnce) {
    standOn(B_SAND);
    villager({1.0f, 0.0f, 0.0f});
    int fakeHost = 0;
    // A non-null host is what makes the game act as host. This one points at a plain int, so it is
    // set for the single tick and cleared right after.
    Network::get().serverHost = reinterpret_cast<ENetHost*>(&fakeHost);
    tick();
    Network::get().serverHost = nullptr;
    // Twelve is the desert's limit of changed cells: one message for each, and none added by the
    // notice.
    EXPECT_EQ(sent.size(), 12u);
}

// The seep's cell: the draws after the timer's are the two offsets.
struct Seep : Regions {
    glm::ivec3 cell{0};
    void SetUp() override {
        Regions::SetUp();
        standOn(B_VOLCANIC_ROCK);
        villager({1.0f, 0.0f, 0.0f});
        // Seeding comes after the column and the villager are set up, so nothing drawn there can
        // shift the sequence. The draws are then replayed in the event's own order: the interval,
        // the x offset, the z offset.
        reseedRng(42);
        frand01();  // the next interval
        const float ox = frand01(), oz = frand01();
        // The cast drops the fraction toward zero: a draw of 0.9 gives 4, and 0.05 gives -4.5 and
        // so -4. The cell therefore stays within 5 blocks of the player, on the grass that was
        // laid.
        const int x = static_cast<int>(player.x) + static_cast<int>((ox - 0.5f) * 10.0f);
        const int z = static_cast<int>(player.z) + static_cast<int>((oz - 0.5f) * 10.0f);
        cell = {x, height(x, z) + 1, z};
        // Rewinds the generator so that the tick draws the same three values and picks the
        // predicted cell.
        reseedRng(42);
    }
    const Chunk* chunkOf(glm::ivec3 c) {
        int cx, cz, lx, lz;
        worldToChunk(c.x, c.z, cx, cz, lx, lz);
        return world.chunks.lookup(cx, cz);
    }
};

TEST_F(Seep, LavaWellsUpOverTheSurfaceAndIsKeptWhenItsChunkStreamsOut) {
    tick();
    ASSERT_EQ(world.getBlock(cell.x, cell.y, cell.z), B_LAVA);
    int cx, cz, lx, lz;
    worldToChunk(cell.x, cell.z, cx, cz, lx, lz);
    const Chunk* c = chunkOf(cell);
    ASSERT_NE(c, nullptr);
    // The lava level is stored beside the block, so both are checked here and once more on the
    // copy taken back from the store.
    EXPECT_EQ(c->lava(cellIndex(lx, cell.y, lz)), 7);
    EXPECT_TRUE(c->modified.load());
    // Out of range and back: the stored copy holds the lava.
    world.streamOut(cx + 1000, cz + 1000);
    // The centre passed above is 1000 chunks away on both axes, which leaves this chunk out of
    // range. It must be gone from the world before the stored copy proves anything.
    ASSERT_FALSE(world.isColumnLoaded(cell.x, cell.z));
    ASSERT_TRUE(world.hasStoredChunk({cx, cz}));
    Chunk back({cx, cz});
    ASSERT_TRUE(world.takeStoredChunk(back));
    EXPECT_EQ(back.get(cellIndex(lx, cell.y, lz)), B_LAVA);
    EXPECT_EQ(back.lava(cellIndex(lx, cell.y, lz)), 7);
}

TEST_F(Seep, APlayersBlockOverTheSeepStays) {
    // Occupies the exact cell the seep will draw, one above the surface, so the event has to
    // refuse it.
    poke(world, cell.x, cell.y, cell.z, B_STONE_BRICKS);
    tick();
    EXPECT_EQ(world.getBlock(cell.x, cell.y, cell.z), B_STONE_BRICKS);
    ASSERT_EQ(events.size(), 1u);  // the notice still comes
}

TEST_F(Regions, TheJungleMakesAtMostThreeScholarsButDrawsForEveryone) {
    standOn(B_JUNGLE_GRASS);
    std::vector<NpcId> ids;
    for (int i = 0; i < 10; ++i) {
        NPC& v = villager({static_cast<float>(i), 0.0f, 2.0f});
        // Starting from a trait other than 6 means that a 6 afterwards can only come from the
        // event.
        v.trait = 0;
        ids.push_back(v.id);
    }
    // A seed under which at least five of the ten draw below 0.35.
    uint32_t seed = 1;
    std::vector<float> draws;
    // Tries seeds in order until at least five draws are low. With a limit of three, two or more
    // villagers then qualify and must still be passed over. The first draw is thrown away because
    // the tick spends it on the next interval.
    for (;; ++seed) {
        reseedRng(seed);
        frand01();
        draws.clear();
        for (int i = 0; i < 11; ++i) draws.push_back(frand01());
        int low = 0;
        for (int i = 0; i < 10; ++i) low += draws[i] < 0.35f;
        if (low >= 5) break;
    }
    reseedRng(seed);
    tick();
    int scholars = 0;
    for (int i = 0; i < 10; ++i) {
        // Villagers are taken in the order they were admitted, so the first three with a low draw
        // become scholars and later ones keep their trait.
        const bool expected = draws[i] < 0.35f && scholars < 3;
        const NPC& v = *m.find(ids[i]);
        EXPECT_EQ(v.trait == 6, expected) << i;
        if (expected) {
            ++scholars;
            EXPECT_EQ(v.memories.back(), "Inspired by the jungle's ancient knowledge");
            EXPECT_EQ(v.mood, 1);
        }
    }
    EXPECT_EQ(scholars, 3);
    // The eleventh value must be the next one out. Stopping the draws at the third scholar would
    // leave the generator further back and change everything random that follows.
    EXPECT_FLOAT_EQ(frand01(), draws[10]);  // ten draws, no more
}

TEST_F(Regions, TheMesaBringsOneOrTwoCreaturesAtThePlayersHeight) {
    standOn(B_RED_SANDSTONE);
    for (const int roll : {0, 1, 2, 5}) {
        SCOPED_TRACE(roll);
        m.removeIf([](const NPC&) { return true; });
        m.region = -1;
        villager({1.0f, 0.0f, 0.0f});
        scriptNpcRand([roll] { return roll; });
        tick();
        std::vector<const NPC*> came;
        for (const NPC& n : m.npcs)
            if (n.kind != MobKind::Human) came.push_back(&n);
        // The same roll answers both questions, the count by its remainder by 2 and the kind by
        // its remainder by 3. Roll 1 brings two dingoes, roll 2 one goat and roll 5 two goats.
        ASSERT_EQ(came.size(), static_cast<size_t>(roll % 2 + 1));
        const MobKind kinds[] = {MobKind::Scorpion, MobKind::Dingo, MobKind::Goat};
        for (const NPC* n : came) {
            EXPECT_EQ(n->kind, kinds[roll % 3]);
            // Distance is measured on the ground plane, 20 to 35 blocks, with 0.001 of slack for
            // rounding.
            const float d = std::hypot(n->pos.x - player.x, n->pos.z - player.z);
            EXPECT_GE(d, 19.999f);
            EXPECT_LE(d, 35.001f);
            EXPECT_FLOAT_EQ(n->pos.y, player.y);
        }
    }
}

TEST_F(Regions, TheClockRunsOneTickPerExpiryAndNoneForAnEmptyList) {
    standOn(B_GRASS);
    // The clock starts at 90, so 89 seconds leave exactly one and nothing happens yet.
    m.tickMutations(89.0f, world, player);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(m.mutationTimer, 1.0f);
    // Empty list: the clock restarts, nothing else.
    m.tickMutations(500.0f, world, player);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(m.region, -1);
    EXPECT_GE(m.mutationTimer, 60.0f);
    EXPECT_LT(m.mutationTimer, 90.0f);
    villager({1.0f, 0.0f, 0.0f});
    m.mutationTimer = 2.0f;
    m.tickMutations(500.0f, world, player);  // far past: still one tick
    EXPECT_EQ(events.size(), 1u);
    // The 498 seconds of overshoot are dropped, not carried over: the clock starts again from a
    // fresh interval between 60 and 90.
    const float next = m.mutationTimer;
    EXPECT_GE(next, 60.0f);
    EXPECT_LT(next, 90.0f);
    m.tickMutations(next - 0.5f, world, player);
    EXPECT_EQ(events.size(), 1u);
    // Half a second was left, so this brings the clock to zero, and reaching zero is enough for
    // the event to run.
    m.tickMutations(0.5f, world, player);
    EXPECT_EQ(events.size(), 2u);
}

// The game's own step of the tick's step 10.
TEST_F(Regions, TheGamesStepChangesNothingWhileJoinedToAHost) {
    // Installs the game's own mutations step, so that the test goes through update and not
    // straight to tickMutations as the others do.
    societyStepsOn();
    ASSERT_TRUE(g_npcTickSteps.mutations);
    standOn(B_SAND);
    villager({1.0f, 0.0f, 0.0f});
    const glm::vec3 view(1.0f, 0.0f, 0.0f);
    // Less than the 0.1 the update advances, so the event would be due at once if the step ran.
    m.mutationTimer = 0.05f;
    int fakePeer = 0;
    Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fakePeer);
    m.update(0.1f, world, player, view);
    EXPECT_TRUE(events.empty());
    // While joined, even the clock stands still, so the same update after leaving finds it still
    // due.
    EXPECT_FLOAT_EQ(m.mutationTimer, 0.05f);
    for (const auto& c : scanOrder(8)) EXPECT_EQ(at(c.x, c.y), B_GRASS);
    Network::get().serverPeer = nullptr;
    // Not joined: the tick's step 10 runs it.
    m.update(0.1f, world, player, view);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(m.region, 1);
    EXPECT_EQ(at(scanOrder(8)[0].x, scanOrder(8)[0].y), B_SAND);
}

}  // namespace
