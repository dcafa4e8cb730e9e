// No block is set inside a creature or a villager: the bodies come from the
// NPC services that start-up installs, and every road of a block edit asks them.
#include <map>

#include "environment/weather/block_access.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"
#include "input/interact/interact_fixture.h"
#include "edit/world_edit.h"
#include "npc/body/edit_bodies.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/npc_services.h"

namespace {

constexpr int NPC_BODIES_Y = InteractGame::FLOOR_Y;

// The cells the weather tried, with the answer of the edit road.
struct RecordingAccess : WorldBlockAccess {
    using WorldBlockAccess::WorldBlockAccess;
    std::map<std::tuple<int, int, int>, std::vector<EditVerdict>> tried;
    std::vector<EditVerdict> edit(const EditRequest& req, const std::vector<CellEdit>& edits) override {
        std::vector<EditVerdict> v = WorldBlockAccess::edit(req, edits);
        for (size_t i = 0; i < edits.size(); ++i) tried[{edits[i].cell.x, edits[i].cell.y, edits[i].cell.z}].push_back(v[i]);
        return v;
    }
    std::vector<EditVerdict> at(glm::ivec3 c) const {
        auto it = tried.find({c.x, c.y, c.z});
        return it == tried.end() ? std::vector<EditVerdict>{} : it->second;
    }
};

void expectBox(const BodyBox& b, glm::vec3 lo, glm::vec3 hi) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.lo[i], lo[i], 1e-4f) << "lo " << i;
        EXPECT_NEAR(b.hi[i], hi[i], 1e-4f) << "hi " << i;
    }
}

// A villager standing in the cell two blocks ahead of the player, with the
// NPC manager wired in as start-up wires it.
struct NpcBodies : InteractGame {
    NPCManager npcs;
    const glm::ivec3 villagerCell{0, NPC_BODIES_Y + 1, 3};
    const glm::ivec3 besideCell{1, NPC_BODIES_Y + 1, 3};
    NpcId villager = NO_NPC;

    void SetUp() override {
        InteractGame::SetUp();
        g_blockEditHooks = BlockEditHooks{};
        npcs.clock = [] { return 0.0; };
        seedNpcRand(5);
        installNpcServices(npcs);
        g_npcs = &npcs;
        NPC n;
        n.kind = MobKind::Human;
        n.pos = glm::vec3(villagerCell.x + 0.5f, villagerCell.y, villagerCell.z + 0.5f);
        villager = npcs.admit(n);
        ASSERT_NE(villager, NO_NPC);
    }
    void TearDown() override {
        g_blockEditHooks = BlockEditHooks{};
        g_npcs = nullptr;
        InteractGame::TearDown();
    }
    // Right-clicks the top of the floor under the cell with a stone in hand.
    void placeStoneAbove(glm::ivec3 floor) {
        lookAtCell(floor);
        rightClick();
    }
};

TEST_F(NpcBodies, TheInstalledSlotGivesEveryLivingNpcsKindBoxAtItsFeet) {
    NPC horse;
    horse.kind = MobKind::Horse;
    horse.pos = glm::vec3(10.0f, 64.0f, -2.0f);
    ASSERT_NE(npcs.admit(horse), NO_NPC);
    NPC dead = horse;
    dead.pos.x = 20.0f;
    dead.dead = true;
    ASSERT_NE(npcs.admit(dead), NO_NPC);
    NPC stored = horse;
    stored.pos.x = 30.0f;
    stored.isCompanion = true;
    stored.onDisk = true;
    ASSERT_NE(npcs.admit(stored), NO_NPC);

    ASSERT_TRUE(g_blockEditHooks.npcBodies);
    std::vector<BodyBox> bodies;
    g_blockEditHooks.npcBodies(bodies);
    ASSERT_EQ(bodies.size(), 2u);  // the villager and the horse; the dead and the stored are not in the world
    // Human: 0.6 wide, 1.8 tall; Horse: 0.75 wide, 1.8 tall.
    expectBox(bodies[0], {0.2f, NPC_BODIES_Y + 1.0f, 3.2f}, {0.8f, NPC_BODIES_Y + 2.8f, 3.8f});
    expectBox(bodies[1], {9.625f, 64.0f, -2.375f}, {10.375f, 65.8f, -1.625f});
    // The slot follows the NPC as it walks.
    npcs.find(villager)->pos.x += 2.0f;
    bodies.clear();
    g_blockEditHooks.npcBodies(bodies);
    expectBox(bodies[0], {2.2f, NPC_BODIES_Y + 1.0f, 3.2f}, {2.8f, NPC_BODIES_Y + 2.8f, 3.8f});
}

TEST_F(NpcBodies, ThePlayersPlacementIntoTheVillagerIsRefusedAndBesideItStands) {
    hold(B_STONE, 2);
    placeStoneAbove(villagerCell - glm::ivec3(0, 1, 0));
    EXPECT_EQ(at(villagerCell.x, villagerCell.y, villagerCell.z), B_AIR);
    EXPECT_EQ(held().count, 2) << "the stone stays in the hand";
    EXPECT_EQ(g_stats.blocksPlaced, 0);
    EXPECT_TRUE(packets.empty()) << "nothing is told to the other players";

    placeStoneAbove(besideCell - glm::ivec3(0, 1, 0));
    EXPECT_EQ(at(besideCell.x, besideCell.y, besideCell.z), B_STONE);
    EXPECT_EQ(held().count, 1);
    EXPECT_EQ(g_stats.blocksPlaced, 1);

    // The villager's head cell is refused too; once it has died, its cell takes the block.
    EXPECT_EQ(applyEdits(world, EditRequest{}, {CellEdit{villagerCell + glm::ivec3(0, 1, 0), B_STONE}})[0],
              EditVerdict::Body);
    npcs.find(villager)->dead = true;
    placeStoneAbove(villagerCell - glm::ivec3(0, 1, 0));
    EXPECT_EQ(at(villagerCell.x, villagerCell.y, villagerCell.z), B_STONE);
    EXPECT_EQ(held().count, 0);
}

TEST_F(NpcBodies, SnowNeverSettlesInTheVillagerButBesideIt) {
    // Grass takes no snow: only the villager's column and the one beside it
    // are bare stone, so the snow tries them again and again.
    for (int x = -16; x < 32; ++x)
        for (int z = -16; z < 32; ++z) poke(world, x, NPC_BODIES_Y, z, B_GRASS);
    poke(world, villagerCell.x, NPC_BODIES_Y, villagerCell.z, B_STONE);
    poke(world, besideCell.x, NPC_BODIES_Y, besideCell.z, B_STONE);
    g_camera = nullptr;  // the player's own body is another rule
    RecordingAccess access(world);
    SeasonSystem cal;
    cal.playerX = 0.5f;
    cal.playerY = NPC_BODIES_Y + 1.0f;
    cal.playerZ = 0.5f;
    std::srand(11);
    for (int i = 0; i < 4000 && access.at(villagerCell).size() < 3; ++i) cal.doSnowAccum(0.25f, access);

    const std::vector<EditVerdict> inVillager = access.at(villagerCell);
    ASSERT_GE(inVillager.size(), 3u) << "the snow never tried the villager's cell";
    for (EditVerdict v : inVillager) EXPECT_EQ(v, EditVerdict::Body);
    EXPECT_EQ(at(villagerCell.x, villagerCell.y, villagerCell.z), B_AIR);
    ASSERT_FALSE(access.at(besideCell).empty());
    EXPECT_EQ(access.at(besideCell).front(), EditVerdict::Accepted);
    EXPECT_EQ(at(besideCell.x, besideCell.y, besideCell.z), B_SNOW);
}

TEST_F(NpcBodies, SandNeverFallsIntoTheVillagerButBesideIt) {
    // Stone takes no sand: only the villager's column and the one beside it are dirt.
    poke(world, villagerCell.x, NPC_BODIES_Y, villagerCell.z, B_DIRT);
    poke(world, besideCell.x, NPC_BODIES_Y, besideCell.z, B_DIRT);
    g_camera = nullptr;
    RecordingAccess access(world);
    WeatherSystem ws;
    reseedWeatherRng(42);
    ws.sandFactor = 1.0f;
    ws.playerPos = glm::vec3(0.5f, NPC_BODIES_Y + 1.0f, 0.5f);
    for (int i = 0; i < 20000 && access.at(villagerCell).size() < 3; ++i) ws.stepSand(1.0f, &access);

    const std::vector<EditVerdict> inVillager = access.at(villagerCell);
    ASSERT_GE(inVillager.size(), 3u) << "no sand fell toward the villager";
    for (EditVerdict v : inVillager) EXPECT_EQ(v, EditVerdict::Body);
    EXPECT_EQ(at(villagerCell.x, villagerCell.y, villagerCell.z), B_AIR);
    ASSERT_FALSE(access.at(besideCell).empty());
    EXPECT_EQ(access.at(besideCell).front(), EditVerdict::Accepted);
    EXPECT_EQ(at(besideCell.x, besideCell.y, besideCell.z), B_SAND);
}

}  // namespace
