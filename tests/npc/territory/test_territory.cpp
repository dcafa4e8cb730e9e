/*
 * Checks the obelisk and gate rules through the globals they work on: the world, the camera, the
 * PvP flag, the capture state, the notices and the hooks. The fixture points those globals at its
 * own world and camera before each test and lets go of them afterwards. Capture tests run a short
 * frame first, because that frame records where the player stands, and then set the seconds just
 * short of a threshold so that one more frame crosses it. Guild membership comes from a hook,
 * while the guild's own data sits in the registry, so both are filled together.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "body/camera.h"
#include "npc/combat/combat_state.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "npc/villages/territory.h"
#include "input/use/use_state.h"
#include "support/world_fixture.h"
#include "world/world.h"

// A stone floor at y = 60 over nine chunks, a walking player standing on it
// at the origin, no guild, and the shouts recorded.
struct Territory : ::testing::Test {
    static constexpr int FLOOR_Y = 60;
    World world{WorldThreads::None};
    Camera camera;
    std::vector<std::pair<int, std::string>> shouts;

    void SetUp() override {
        // The floor reaches into negative x and z, so the chunks at -1 are added before the stone
        // is poked in.
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) addChunk(world, cx, cz);
        for (int x = -4; x <= 4; ++x)
            for (int z = -4; z <= 4; ++z) poke(world, x, FLOOR_Y, z, B_STONE);
        camera.walking = true;
        camera.position = glm::vec3(0.0f, FLOOR_Y + 1.0f, 0.0f);
        g_world = &world;
        g_camera = &camera;
        g_localUsername = "Player";
        g_questNotifs.clear();
        g_pvpTerritory = false;
        g_obeliskCapture = ObeliskCapture{};
        g_interactHooks = InteractHooks{};
        g_inputHooks = InputHooks{};
        // The hook captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        g_inputHooks.sendChat = [this](int mode, const std::string& text, const std::string& target) {
            EXPECT_EQ(target, "");
            shouts.emplace_back(mode, text);
        };
        // The guild registry is a singleton that outlives the fixture, so it is emptied before and
        // after each test.
        GuildManager::get().guilds.clear();
    }
    void TearDown() override {
        g_world = nullptr;
        g_camera = nullptr;
        g_interactHooks = InteractHooks{};
        g_inputHooks = InputHooks{};
        GuildManager::get().guilds.clear();
    }

    // Enters the guild in the registry, which holds its colour and influence, and makes the hook
    // name it as the guild of "Player" and of nobody else. The registry entry is appended while
    // the hook is replaced, so after a second call the hook knows only the newer guild.
    void joinGuild(const std::string& id, const std::string& name) {
        Guild g;
        g.id = id;
        g.name = name;
        g.color = glm::vec3(0.1f, 0.2f, 0.9f);
        g.members.push_back({"Player", false, 3});
        GuildManager::get().guilds.push_back(g);
        g_interactHooks.guildOf = [id, name](const std::string& who) {
            return who == "Player" ? std::optional<GuildRef>(GuildRef{id, name}) : std::nullopt;
        };
    }
    // An empty guildId makes a neutral obelisk, and its guild name is then left empty too.
    void ownedObelisk(glm::ivec3 cell, const std::string& guildId) {
        World::ObeliskData d;
        d.ownerGuildId = guildId;
        d.guildName = guildId.empty() ? "" : "Reds";
        world.setObelisk(cell, d);
    }
    int noticesSaying(const std::string& text) const {
        int n = 0;
        for (const QuestNotif& q : g_questNotifs) n += q.text == text;
        return n;
    }
};

// The limit is inclusive and measured in x and z only: (80, 0) gives 6400 = 80 * 80 and counts,
// while (57, 57) gives 6498 and does not. The player's own guild has its obelisk at (-40, 30), 50
// blocks away.
TEST_F(Territory, APvpZoneLiesWithin80BlocksOfAnOwnedObelisk) {
    const struct {
        glm::ivec3 obelisk;
        const char* owner;
        bool zone;
    } cases[] = {
        {{80, 61, 0}, "g2", true},     // exactly 80 away
        {{0, 200, -80}, "g2", true},   // height does not count
        {{57, 61, 57}, "g2", false},   // 80.6 away
        {{81, 61, 0}, "g2", false},
        {{3, 61, 0}, "", false},       // neutral, however near
        {{-40, 61, 30}, "g1", true},   // the player's own guild's counts too
    };
    joinGuild("g1", "Wolves");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obelisk.x * 1000 + c.obelisk.z);
        // Obelisks add up in the world, so an owned one from an earlier case would keep the zone
        // on in a later one.
        world.obelisks.clear();
        ownedObelisk(c.obelisk, c.owner);
        // Starts from the opposite of the expected value, so an update that leaves the flag alone
        // fails the case.
        g_pvpTerritory = !c.zone;
        updatePvpTerritory();
        EXPECT_EQ(g_pvpTerritory, c.zone);
    }
    // Without a world the rule is skipped and the flag keeps its value.
    g_world = nullptr;
    g_pvpTerritory = true;
    updatePvpTerritory();
    EXPECT_TRUE(g_pvpTerritory);
}

TEST_F(Territory, AStepOfMoreThanABlockCancelsTheCaptureAndTurningDoesNot) {
    joinGuild("g1", "Wolves");
    g_obeliskCapture = ObeliskCapture{true, {2, 62, 0}, 0.0f};
    updateObeliskCapture(0.1f);  // the first frame takes the start
    camera.yaw += 170.0f;
    camera.pitch = 40.0f;
    // Still under one block from the start at x = 0, so the capture goes on.
    camera.position.x += 0.9f;
    updateObeliskCapture(0.1f);
    EXPECT_TRUE(g_obeliskCapture.active);
    EXPECT_FLOAT_EQ(g_obeliskCapture.seconds, 0.2f);

    // Only 0.3 from the last frame's 0.9 but 1.2 from the start, which shows that the distance is
    // taken from where the capture began and not from frame to frame.
    camera.position.x = 1.2f;
    updateObeliskCapture(0.1f);
    EXPECT_FALSE(g_obeliskCapture.active);
    EXPECT_EQ(g_obeliskCapture.seconds, 0.0f);
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Capture interrupted! You moved.");
}

TEST_F(Territory, EachMilestoneIsToldOnceWithTheSecondsReached) {
    g_obeliskCapture = ObeliskCapture{true, {2, 62, 0}, 0.0f};
    updateObeliskCapture(0.0001f);
    // The next frame goes from 9.98 to 10.01 and crosses the milestone; the one after reaches
    // 10.04 and must not tell it again.
    g_obeliskCapture.seconds = 9.98f;
    updateObeliskCapture(0.03f);
    updateObeliskCapture(0.03f);
    EXPECT_EQ(noticesSaying("Channeling... 10/30s"), 1);
    ASSERT_EQ(g_questNotifs.size(), 1u);

    // One long frame over both milestones tells both.
    g_obeliskCapture.seconds = 9.0f;
    // From 9 to 20.5 seconds the frame passes 10 and 20. Both notices give the later figure, and
    // they stand at the front of the list, ahead of the one told before.
    updateObeliskCapture(11.5f);
    ASSERT_EQ(g_questNotifs.size(), 3u);
    EXPECT_EQ(g_questNotifs[0].text, "Channeling... 20/30s");
    EXPECT_EQ(g_questNotifs[1].text, "Channeling... 20/30s");
}

TEST_F(Territory, ACaptureFinishedAt30ClaimsTheObeliskForThePlayersGuild) {
    const glm::ivec3 cell(2, 62, 0);
    const struct {
        const char* name;
        bool guild;
        bool obeliskStands;
    } cases[] = {{"member", true, true}, {"guildless", false, true}, {"obelisk broken meanwhile", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_questNotifs.clear();
        shouts.clear();
        // Puts back the default hook; otherwise the guildless case would still be answered with
        // the guild of the member case before it.
        g_interactHooks.guildOf = InteractHooks{}.guildOf;
        GuildManager::get().guilds.clear();
        if (c.guild) joinGuild("g1", "Wolves");
        // The block and the obelisk's record are separate: in the broken case the cell holds air
        // while the record set below is still there, so only the block can stop the claim.
        poke(world, cell.x, cell.y, cell.z, c.obeliskStands ? B_TERRITORY_OBELISK : B_AIR);
        ownedObelisk(cell, "");
        g_obeliskCapture = ObeliskCapture{true, cell, 0.0f};
        updateObeliskCapture(0.01f);
        // The next frame brings 29.99 to 30.01, just past the end of the capture.
        g_obeliskCapture.seconds = 29.99f;
        updateObeliskCapture(0.02f);

        EXPECT_FALSE(g_obeliskCapture.active);
        EXPECT_EQ(g_obeliskCapture.seconds, 0.0f);
        const World::ObeliskData& ob = world.obelisks.at(cell);
        if (!(c.guild && c.obeliskStands)) {
            // Ends silently, and the obelisk stays neutral.
            EXPECT_TRUE(g_questNotifs.empty());
            EXPECT_TRUE(shouts.empty());
            EXPECT_TRUE(ob.ownerGuildId.empty());
            continue;
        }
        EXPECT_EQ(ob.ownerGuildId, "g1");
        EXPECT_EQ(ob.guildName, "Wolves");
        EXPECT_EQ(ob.color, glm::vec3(0.1f, 0.2f, 0.9f));
        EXPECT_FLOAT_EQ(GuildManager::get().findById("g1")->influence, 10.0f);
        const std::string claim = "[Wolves] has captured an obelisk! Territory claimed.";
        ASSERT_EQ(g_questNotifs.size(), 1u);
        EXPECT_EQ(g_questNotifs[0].text, claim);
        ASSERT_EQ(shouts.size(), 1u);
        EXPECT_EQ(shouts[0], std::make_pair(1, claim));
        // The obelisk is two blocks from the player and has an owner now, so the same spot has
        // become a PvP zone.
        updatePvpTerritory();
        EXPECT_TRUE(g_pvpTerritory);
    }
}

TEST_F(Territory, AGatePushesBackEveryoneNotOfItsGuildForAsLongAsTheyWalkIntoIt) {
    const struct {
        const char* name;
        const char* guild;      // the player's; "" for none
        glm::vec3 feet;
        glm::ivec3 gate;        // the gate's cell
        bool record;            // the gate has a guild record
        bool pushed;
    } cases[] = {
        {"member on it", "g1", {0.5f, 61.0f, 0.5f}, {0, 60, 0}, true, false},
        {"other guild on it", "g2", {0.5f, 61.0f, 0.5f}, {0, 60, 0}, true, true},
        {"guildless on it", "", {0.5f, 61.0f, 0.5f}, {0, 60, 0}, true, true},
        {"guildless in it", "", {0.5f, 61.0f, 0.5f}, {0, 61, 0}, true, true},
        {"feet left of zero: the cell is floored", "", {-0.3f, 61.0f, -0.3f}, {-1, 60, -1}, true, true},
        {"a gate of no guild", "", {0.5f, 61.0f, 0.5f}, {0, 60, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores all four columns that a gate may stand in, both blocks and guild records, so
        // that no gate or owner is left from the case before.
        for (int x = -1; x <= 0; ++x)
            for (int z = -1; z <= 0; ++z) {
                poke(world, x, 60, z, B_STONE);
                poke(world, x, 61, z, B_AIR);
                world.removeGuildBlock({x, 60, z});
                world.removeGuildBlock({x, 61, z});
            }
        poke(world, c.gate.x, c.gate.y, c.gate.z, B_TERRITORY_GATE);
        // Only a recorded gate has a guild to keep others out for; without the record even a
        // guildless player passes.
        if (c.record) world.setGuildBlock(c.gate, GuildBlockData{"Ann", "g1", "Wolves"});
        g_interactHooks.guildOf = InteractHooks{}.guildOf;
        // Tests the first character, which is the terminating zero for "", so a guildless player
        // joins nothing.
        if (*c.guild) joinGuild(c.guild, "Some");
        g_questNotifs.clear();
        camera.position = c.feet;

        // Walking into it two frames running.
        for (int frame = 0; frame < 2; ++frame) {
            // A push sets the momentum to zero, so it is given anew each frame, as a player who
            // keeps walking would.
            camera.momentumX = 1.0f;
            camera.momentumZ = -0.5f;
            checkGuildGate(0.1f);
        }
        if (!c.pushed) {
            EXPECT_EQ(camera.position, c.feet);
            EXPECT_FLOAT_EQ(camera.momentumX, 1.0f);
            EXPECT_TRUE(g_questNotifs.empty());
            continue;
        }
        EXPECT_FLOAT_EQ(camera.position.x, c.feet.x - 0.6f);
        EXPECT_FLOAT_EQ(camera.position.z, c.feet.z + 0.3f);
        EXPECT_EQ(camera.momentumX, 0.0f);
        EXPECT_EQ(camera.momentumZ, 0.0f);
        // Told for as long as it pushes, as one line.
        ASSERT_EQ(g_questNotifs.size(), 1u);
        EXPECT_EQ(g_questNotifs[0].text, "Blocked by guild gate!");
        EXPECT_FLOAT_EQ(g_questNotifs[0].secondsLeft, 2.0f);
    }
}
