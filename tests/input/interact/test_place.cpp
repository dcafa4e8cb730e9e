#include <cmath>

#include "app/claims_wiring.h"
#include "input/use/use_hooks.h"
#include "world/save_all.h"
#include "guilds/home_rules.h"
#include "input/console/console_commands.h"
#include "input/riding/mine_cart.h"
#include "input/riding/riding_input.h"
#include "edit/world_edit.h"
#include "interact_fixture.h"
#include "net/block_packets.h"

namespace {

using Place = InteractGame;
constexpr int PLACE_Y = InteractGame::FLOOR_Y;

uint8_t metaAt(World& w, glm::ivec3 p) {
    int cx, cz, lx, lz;
    worldToChunk(p.x, p.z, cx, cz, lx, lz);
    Chunk* c = addChunk(w, cx, cz);
    auto it = c->meta.find(cellIndex(lx, p.y, lz));
    return it == c->meta.end() ? 255 : it->second;
}

TEST_F(Place, StoneAgainstATopFaceFillsTheCellInFrontAndUsesOne) {
    hold(B_STONE, 5);
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});  // the top face
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 1, 3), B_STONE);
    EXPECT_EQ(held().count, 4);
    EXPECT_EQ(g_stats.blocksPlaced, 1);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], bytes(encodeBlockPlace({0, PLACE_Y + 1, 3}, B_STONE)));
    EXPECT_EQ(modEvents, std::vector<std::string>{"placed 0,61,3 1"});

    hold(B_DIRT, 1);  // the last one empties the slot
    lookAtCell({0, PLACE_Y + 1, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 2, 3), B_DIRT);
    EXPECT_TRUE(held().empty());
}

TEST_F(Place, ProtectedTargetIsRefusedForBlocksAndBucketsAlike) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    gp.addRegion("home_Ann", {-5, PLACE_Y + 1, -5}, {5, PLACE_Y + 5, 5}, "");
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    for (ItemType bucket : {IT_NONE, IT_WATER_BUCKET}) {
        g_questNotifs.clear();
        if (bucket == IT_NONE) hold(B_STONE, 3);
        else holdItem(bucket);
        rightClick();
        EXPECT_EQ(at(0, PLACE_Y + 1, 3), B_AIR);
        EXPECT_EQ(firstNotice(), "This area is protected. Ask the owner to /home invite you.");
    }
    EXPECT_EQ(held().item, IT_WATER_BUCKET);
    EXPECT_TRUE(packets.empty());
}

TEST_F(Place, NoBlockClosesInOnThePlayersBody) {
    hold(B_STONE, 3);
    // The floor under the feet: the target is the cell the body stands in.
    lookAtCell({0, PLACE_Y, 0}, {0.5f, 0.999f, 0.5f});
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 1, 0), B_AIR);
    // A ladder does not collide, so it may go there.
    hold(B_LADDER, 1);
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 1, 0), B_LADDER);

    // With the eye inside water the hit is the eye's own cell (no face).
    hold(B_STONE, 3);
    poke(world, 0, PLACE_Y + 2, 0, B_WATER);
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 2, 0), B_WATER);
    EXPECT_EQ(held().count, 3);
}

// Every placeable that changes the world asks the build groups first; refused,
// it changes nothing, uses nothing up and sends nothing.
TEST_F(Place, EveryPlaceableTestsProtectionOnItsTargetCell) {
    struct Case {
        const char* what;
        BlockType block;  // held block, or
        ItemType item;    // held item
        BlockType under;  // the block looked at, at (0, PLACE_Y, 3)
    };
    const Case cases[] = {
        {"block", B_STONE, IT_NONE, B_STONE},
        {"rail", B_RAIL, IT_NONE, B_STONE},
        {"surf ramp", B_SURF_RAMP, IT_NONE, B_STONE},
        {"home deed", B_HOME_DEED, IT_NONE, B_STONE},
        {"water bucket", B_AIR, IT_WATER_BUCKET, B_STONE},
        {"seeds", B_AIR, IT_WHEAT_SEEDS, B_FARM_LAND},
        {"territory gate", B_AIR, IT_TERRITORY_GATE, B_STONE},
    };
    g_interactHooks.guildOf = [](const std::string&) { return std::optional<GuildRef>(GuildRef{"g1", "Wolves"}); };
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    gp.addRegion("home_Ann", {-5, PLACE_Y + 1, -5}, {5, PLACE_Y + 5, 5}, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_questNotifs.clear();
        packets.clear();
        modEvents.clear();
        poke(world, 0, PLACE_Y, 3, c.under);
        if (c.item == IT_NONE) hold(c.block, 2);
        else holdItem(c.item, 2);
        lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
        rightClick();
        EXPECT_EQ(at(0, PLACE_Y + 1, 3), B_AIR);
        EXPECT_EQ(held().count, 2);
        EXPECT_EQ(held().item, c.item);
        EXPECT_EQ(firstNotice(), "This area is protected. Ask the owner to /home invite you.");
        EXPECT_TRUE(packets.empty());
        EXPECT_TRUE(modEvents.empty());
        EXPECT_TRUE(g_homes.empty());
    }
}

// Allowed, the same placeables change the cell, tell the mods and the other
// players, and use up what they took.
TEST_F(Place, EveryPlaceableEditIsToldToModsAndPeers) {
    struct Case {
        const char* what;
        BlockType block;
        ItemType item;
        BlockType under;
        BlockType placed;     // at (0, PLACE_Y + 1, 3)
        ItemType itemAfter;   // the held slot's item afterwards
        int countAfter;
    };
    const Case cases[] = {
        {"rail", B_RAIL, IT_NONE, B_STONE, B_RAIL, IT_NONE, 1},
        {"surf ramp", B_SURF_RAMP, IT_NONE, B_STONE, B_SURF_RAMP, IT_NONE, 1},
        {"water bucket", B_AIR, IT_WATER_BUCKET, B_STONE, B_WATER, IT_BUCKET, 2},
        {"seeds", B_AIR, IT_POTATO_SEEDS, B_FARM_LAND, B_POTATO_S0, IT_POTATO_SEEDS, 1},
        {"territory gate", B_AIR, IT_TERRITORY_GATE, B_STONE, B_TERRITORY_GATE, IT_TERRITORY_GATE, 1},
    };
    g_interactHooks.guildOf = [](const std::string&) { return std::optional<GuildRef>(GuildRef{"g1", "Wolves"}); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        packets.clear();
        modEvents.clear();
        poke(world, 0, PLACE_Y, 3, c.under);
        poke(world, 0, PLACE_Y + 1, 3, B_AIR);
        if (c.item == IT_NONE) hold(c.block, 2);
        else holdItem(c.item, 2);
        lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
        rightClick();
        EXPECT_EQ(at(0, PLACE_Y + 1, 3), c.placed);
        EXPECT_EQ(held().item, c.itemAfter);
        EXPECT_EQ(held().count, c.countAfter);
        EXPECT_EQ(modEvents, std::vector<std::string>{"placed 0,61,3 " + std::to_string(c.placed)});
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0], bytes(encodeBlockPlace({0, PLACE_Y + 1, 3}, c.placed)));
    }
}

TEST_F(Place, NothingIsUsedUpAboveTheTopOfTheWorld) {
    poke(world, 0, 255, 3, B_STONE);
    camera.walking = false;
    camera.position = glm::vec3(0.5f, 258.0f, 0.5f);
    lookAtCell({0, 255, 3}, {0.5f, 0.999f, 0.5f});
    hold(B_STONE, 2);
    rightClick();
    EXPECT_EQ(held().count, 2);
    holdItem(IT_WATER_BUCKET);
    rightClick();
    EXPECT_EQ(held().item, IT_WATER_BUCKET);
    EXPECT_EQ(g_stats.blocksPlaced, 0);
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(modEvents.empty());
}

struct RailCase {
    float yaw;
    int railDx, railDz;  // where a neighbouring rail lies (0, 0: none)
    BlockType held;
    BlockType placed;
    uint8_t meta;
};

TEST_F(Place, RailsTakeTheirShapeFromNeighboursAndYawAndAreUsedUp) {
    const RailCase cases[] = {
        {90.0f, 1, 0, B_RAIL, B_RAIL_BEND_NE, 0},   {90.0f, -1, 0, B_RAIL, B_RAIL_BEND_NW, 0},
        {270.0f, 1, 0, B_RAIL, B_RAIL_BEND_SE, 0},  {-90.0f, -1, 0, B_RAIL, B_RAIL_BEND_SW, 0},
        {0.0f, 0, 1, B_RAIL, B_RAIL_BEND_NE, 1},    {0.0f, 0, -1, B_RAIL, B_RAIL_BEND_SE, 1},
        {180.0f, 0, 1, B_RAIL, B_RAIL_BEND_NW, 1},  {180.0f, 0, -1, B_RAIL, B_RAIL_BEND_SW, 1},
        {0.0f, 1, 0, B_RAIL, B_RAIL, 1},            {90.0f, 0, 0, B_POWERED_RAIL, B_POWERED_RAIL, 0},
    };
    const glm::ivec3 t(0, PLACE_Y + 1, 3);
    for (const RailCase& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " rail at " + std::to_string(c.railDx) + "," +
                     std::to_string(c.railDz));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) poke(world, t.x + dx, t.y, t.z + dz, B_AIR);
        if (c.railDx || c.railDz) poke(world, t.x + c.railDx, t.y, t.z + c.railDz, B_RAIL);
        lookDownOn({0, PLACE_Y, 3});
        camera.yaw = c.yaw;
        hold(c.held, 2);
        packets.clear();
        rightClick();
        EXPECT_EQ(at(t.x, t.y, t.z), c.placed);
        EXPECT_EQ(metaAt(world, t), c.meta);
        EXPECT_EQ(held().count, 1);
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0][0], PKT_BLOCK_PLACE);
    }
}

TEST_F(Place, PlaceableItemsAndEggs) {
    g_interactSteps.spawnMob = [this](glm::vec3 p, int kind, float, float, float) {
        spawns.push_back({p, kind});
        return static_cast<uint32_t>(spawns.size());
    };
    const glm::ivec3 h(0, PLACE_Y, 3), up(0, PLACE_Y + 1, 3);
    const glm::vec3 onTop(0.5f, 0.999f, 0.5f);

    // A Sheep Egg releases a sheep and is used; a Horse Egg is placed as a block.
    hold(B_SHEEP_EGG, 2);
    lookAtCell(h, onTop);
    rightClick();
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].kind, 1);
    EXPECT_EQ(at(up.x, up.y, up.z), B_AIR);
    EXPECT_EQ(held().count, 1);
    hold(B_HORSE_EGG, 1);
    rightClick();
    EXPECT_EQ(at(up.x, up.y, up.z), B_HORSE_EGG);
    poke(world, up.x, up.y, up.z, B_AIR);

    // Seeds go into tilled soil only, and start growing.
    poke(world, h.x, h.y, h.z, B_FARM_LAND);
    holdItem(IT_CARROT_SEEDS, 2);
    rightClick();
    EXPECT_EQ(at(up.x, up.y, up.z), B_CARROT_S0);
    EXPECT_EQ(g_cropTimers.count(up), 1u);
    EXPECT_EQ(held().count, 1);
    poke(world, up.x, up.y, up.z, B_AIR);
    poke(world, h.x, h.y, h.z, B_STONE);
    rightClick();
    EXPECT_EQ(at(up.x, up.y, up.z), B_AIR);

    // A bucket fills from water and pours a source in front of the face.
    poke(world, h.x, h.y, h.z, B_WATER);
    holdItem(IT_BUCKET);
    rightClick();
    EXPECT_EQ(held().item, IT_WATER_BUCKET);
    EXPECT_EQ(at(h.x, h.y, h.z), B_WATER);
    packets.clear();
    poke(world, h.x, h.y, h.z, B_STONE);
    rightClick();
    EXPECT_EQ(at(up.x, up.y, up.z), B_WATER);
    EXPECT_EQ(held().item, IT_BUCKET);
    ASSERT_EQ(packets.size(), 1u);

    // A rowboat is set down on water only, once.
    poke(world, up.x, up.y, up.z, B_AIR);
    holdItem(IT_ROWBOAT, 2);
    rightClick();
    EXPECT_FALSE(g_rowboat.placed);
    poke(world, h.x, h.y, h.z, B_WATER);
    rightClick();
    rightClick();
    EXPECT_TRUE(g_rowboat.placed);
    EXPECT_EQ(held().count, 1);
}

// A rail laid facing one way runs that way, and a cart set down on it rolls
// on the way the player faces, never back behind them.
TEST_F(Place, AMinecartRollsOnTheWayThePlayerFaces) {
    const struct {
        float yaw;
        glm::vec2 way;  // x, z
    } cases[] = {{0.0f, {1, 0}}, {90.0f, {0, 1}}, {180.0f, {-1, 0}}, {-90.0f, {0, -1}}, {450.0f, {0, 1}}};
    const glm::ivec3 rail(0, PLACE_Y + 1, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        g_cart = MinecartState{};
        poke(world, rail.x, rail.y, rail.z, B_AIR);
        lookDownOn({0, PLACE_Y, 3});
        camera.yaw = c.yaw;
        hold(B_RAIL, 1);
        rightClick();
        ASSERT_EQ(at(rail.x, rail.y, rail.z), B_RAIL);
        lookDownOn(rail);
        holdItem(IT_MINECART);
        rightClick();
        ASSERT_TRUE(g_cart.placed);
        EXPECT_NEAR(std::sin(g_cart.heading), c.way.x, 1e-5f);
        EXPECT_NEAR(std::cos(g_cart.heading), c.way.y, 1e-5f);

        const glm::vec3 start = g_cart.position;
        g_cart.speed = 1.0f;
        stepMineCart(0.1f, world, RideKeys{});
        const glm::vec2 moved(g_cart.position.x - start.x, g_cart.position.z - start.z);
        EXPECT_GT(glm::dot(moved, c.way), 0.05f);
        EXPECT_NEAR(glm::dot(moved, glm::vec2(c.way.y, c.way.x)), 0.0f, 1e-5f);
    }
}

TEST_F(Place, TerritoryGateNeedsAGuildAndRaisesAGuildBlock) {
    holdItem(IT_TERRITORY_GATE);
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    EXPECT_EQ(firstNotice(), "You need a guild to place a territory gate!");
    g_interactHooks.guildOf = [](const std::string&) { return std::optional<GuildRef>(GuildRef{"g1", "Wolves"}); };
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 1, 3), B_TERRITORY_GATE);
    const GuildBlockData* gb = world.getGuildBlock({0, PLACE_Y + 1, 3});
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(gb->guildName, "Wolves");
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(packets.size(), 1u);
}

TEST_F(Place, EmptyHandInspectsTimberSupport) {
    poke(world, 0, PLACE_Y + 3, 3, B_OAK_PLANKS);  // floating in the air
    lookAtCell({0, PLACE_Y + 3, 3}, glm::vec3(0.5f));
    rightClick();
    EXPECT_EQ(firstNotice(), "Pressure Point \xE2\x80\x94 Collapsing  [Support: 0/6  Span: 1 blocks]");
    // Blocks on all six sides give 2 + 4 + 1 = 7, although the notice says "/6".
    for (glm::ivec3 d : {glm::ivec3(1, 0, 0), glm::ivec3(-1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, -1, 0),
                         glm::ivec3(0, 0, 1), glm::ivec3(0, 0, -1)})
        poke(world, d.x, PLACE_Y + 3 + d.y, 3 + d.z, B_OAK_PLANKS);
    const SupportReport r = inspectSupport({0, PLACE_Y + 3, 3});
    EXPECT_EQ(r.support, 7);
    EXPECT_EQ(r.span, 5);
    EXPECT_STREQ(r.label, "Stable");
}

// A closed 3 x 3 x 3 room of stone around (20, PLACE_Y + 1 .. PLACE_Y + 3, 20).
void buildRoom(World& w) {
    for (int x = 18; x <= 22; ++x)
        for (int y = PLACE_Y; y <= PLACE_Y + 4; ++y)
            for (int z = 18; z <= 22; ++z) {
                const bool inside = x >= 19 && x <= 21 && y >= PLACE_Y + 1 && y <= PLACE_Y + 3 && z >= 19 && z <= 21;
                poke(w, x, y, z, inside ? B_AIR : B_STONE);
            }
}

TEST_F(Place, HomeDeedClaimsTheClosedRoomOrTheOpenFieldBox) {
    buildRoom(world);
    camera.position = glm::vec3(20.5f, PLACE_Y + 1.0f, 19.2f);
    hold(B_HOME_DEED, 2);
    lookAtCell({21, PLACE_Y, 21}, {0.5f, 0.999f, 0.5f});
    rightClick();
    ASSERT_EQ(g_homes.count("Player"), 1u);
    const HomeData& room = g_homes["Player"];
    EXPECT_EQ(room.regionMin, glm::ivec3(19, PLACE_Y + 1, 19));
    EXPECT_EQ(room.regionMax, glm::ivec3(21, PLACE_Y + 3, 21));
    EXPECT_EQ(g_questNotifs.at(1).text, "Home claimed! Enclosed volume detected.");
    EXPECT_FALSE(GroupPerms::get().canBuildAt({20, PLACE_Y + 2, 20}, "Ann"));
    EXPECT_TRUE(GroupPerms::get().canBuildAt({20, PLACE_Y + 2, 20}, "Player"));

    // A second deed in the open field moves the home: one region, the new box.
    camera.position = glm::vec3(0.5f, PLACE_Y + 1.0f, 0.5f);
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    const HomeData& field = g_homes["Player"];
    EXPECT_EQ(field.regionMin, glm::ivec3(-10, PLACE_Y + 1, -7));
    EXPECT_EQ(field.regionMax, glm::ivec3(10, PLACE_Y + 11, 13));
    ASSERT_EQ(GroupPerms::get().regions.size(), 1u);
    EXPECT_EQ(GroupPerms::get().regions[0].name, "Player's Home");
    EXPECT_EQ(at(21, PLACE_Y + 1, 21), B_HOME_DEED);  // the old deed stays
    EXPECT_TRUE(held().empty());
}

// A home may not reach into another player's region; the deed stays in hand.
TEST_F(Place, AHomeOverAnotherPlayersRegionIsRefused) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("home_Ann");
    gp.addPlayerToGroup("Ann", "home_Ann");
    gp.addRegion("home_Ann", {8, PLACE_Y + 1, 8}, {12, PLACE_Y + 3, 12}, "Ann's Home");
    hold(B_HOME_DEED, 2);
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});  // the open box would reach x 10, z 13
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 1, 3), B_AIR);
    EXPECT_EQ(held().count, 2);
    EXPECT_EQ(firstNotice(), "This area overlaps another player's claim.");
    EXPECT_TRUE(g_homes.empty());
    EXPECT_TRUE(packets.empty());
    // Moved out of reach of Ann's region, the same deed claims.
    gp.regions[0].min = {11, PLACE_Y + 1, 14};
    rightClick();
    EXPECT_EQ(at(0, PLACE_Y + 1, 3), B_HOME_DEED);
    EXPECT_EQ(g_homes.count("Player"), 1u);
}

// Guests build in a home; others do not, and only the owner breaks its deed,
// in the protection test that every edit (the host's check too) runs.
TEST_F(Place, GuestsBuildAndOnlyTheOwnerBreaksTheDeed) {
    const BlockEditHooks saved = g_blockEditHooks;
    const UseHooks savedUse = g_useHooks;
    const SaveAllHooks savedSave = g_saveHooks;
    installBlockClaims();
    hold(B_HOME_DEED, 1);
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    ASSERT_EQ(g_homes.count("Player"), 1u);
    const glm::ivec3 inside(2, PLACE_Y + 2, 3), deed(0, PLACE_Y + 1, 3);
    const std::pair<const char*, bool> steps[] = {
        {nullptr, false}, {"/home invite Bob", true}, {"/home kick Bob", false}};
    for (auto [line, bobBuilds] : steps) {
        if (line) consoleExecute(line);
        SCOPED_TRACE(line ? line : "claimed");
        EXPECT_EQ(editPermitted("Bob", inside), bobBuilds);
        EXPECT_TRUE(editPermitted("Player", inside));
    }
    // Even a guest may not take the owner's deed; the owner may.
    consoleExecute("/home invite Bob");
    EXPECT_FALSE(editPermitted("Bob", deed));
    EXPECT_FALSE(editPermitted("", deed));
    EXPECT_TRUE(editPermitted("Player", deed));
    g_blockEditHooks = saved;
    g_useHooks = savedUse;
    g_saveHooks = savedSave;
}

TEST_F(Place, DecorationInsideTheHomeAnnouncesANewScoreOnce) {
    hold(B_HOME_DEED, 1);
    lookAtCell({0, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    g_questNotifs.clear();
    hold(B_CHEST, 2);
    lookAtCell({2, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    EXPECT_EQ(firstNotice(), "Home upgraded: Shack  (decor score 1/16)");
    g_questNotifs.clear();
    lookAtCell({-2, PLACE_Y, 3}, {0.5f, 0.999f, 0.5f});
    rightClick();
    EXPECT_TRUE(g_questNotifs.empty());
}

}  // namespace

namespace {

// A face on the edge of the loaded world: the cell past it lies in a chunk
// not loaded yet. Nothing is placed there and the block stays in hand.
TEST_F(Place, ABlockAimedIntoAChunkNotLoadedStaysInHand) {
    poke(world, 31, PLACE_Y + 1, 0, B_STONE);  // the last loaded column is x = 31
    camera.walking = false;
    camera.position = glm::vec3(34.5f, PLACE_Y + 1.0f, 0.5f);
    lookAt(glm::vec3(32.0f, PLACE_Y + 1.5f, 0.5f));  // the +x face of (31, PLACE_Y + 1, 0)
    for (BlockType b : {B_STONE, B_RAIL}) {
        SCOPED_TRACE(static_cast<int>(b));
        hold(b, 3);
        rightClick();
        EXPECT_EQ(held().count, 3);
        EXPECT_EQ(g_stats.blocksPlaced, 0);
        EXPECT_TRUE(packets.empty());
    }
    holdItem(IT_WATER_BUCKET);
    rightClick();
    EXPECT_EQ(held().item, IT_WATER_BUCKET);
    EXPECT_FALSE(world.isColumnLoaded(32, 0));
    // The same road refuses it for everyone else too.
    EditRequest builder;
    EXPECT_EQ(applyEdits(world, builder, {CellEdit{{32, PLACE_Y + 1, 0}, B_STONE}})[0], EditVerdict::Outside);
}

}  // namespace
