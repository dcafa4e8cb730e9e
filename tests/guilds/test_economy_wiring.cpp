// The game's start-up wiring of the guild registry, the market's block
// values, notoriety and the reputation file, reached through the slots that
// the rest of the game calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/economy_wiring.h"
#include "app/shutdown.h"
#include "support/quiet_shutdown.h"
#include "core/hud_pass_hooks.h"
#include "guilds/guild_registry.h"
#include "guilds/notoriety.h"
#include "guilds/reputation.h"
#include "npc/combat/combat_state.h"
#include "edit/interact_hooks.h"
#include "input/use/use_hooks.h"
#include "support/server_files_fixture.h"
#include "ui/readouts/activity_readouts.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {
// Each test finds the economy slots put back to their defaults and then filled by installEconomy,
// so what it calls through a slot is what the wiring put there. The managers behind the slots are
// singletons shared by the whole test process: a test acts through a slot and checks the manager,
// or the other way round. TearDown empties that state again, and the next test counts on it,
// because SetUp resets the slots but not the managers.
struct Wired : ::testing::Test {
    void SetUp() override {
        // Clearing comes before installing, so a slot that installEconomy fails to fill shows its
        // default and not a function left by an earlier test.
        clearSlots();
        installEconomy();
    }
    void TearDown() override {
        clearSlots();
        GuildManager& gm = GuildManager::get();
        gm.guilds.clear();
        gm.wars.clear();
        gm.tradePosts.clear();
        gm.playerSide.clear();
        Reputation::get().entries.clear();
        resetNotoriety();
        // The hosting tests take hold of the server files through loadServerFiles. Without this
        // release, a later single-player test in the same process would still count as the holder
        // and could write the host's files.
        releaseServerFiles();
        g_serverFilesLoaded = false;
    }
    // Zeroes the counters together with the value derived from them. With the counters alone, the
    // old notoriety would stand until the next recompute.
    static void resetNotoriety() {
        NotorietyManager& n = NotorietyManager::get();
        n.humanKills = n.pickpockets = n.thefts = 0;
        n.notoriety = 0.0f;
    }
    static void clearSlots() {
        // Copying one member from a freshly built hooks object restores that slot's own default
        // and leaves the other slots of the same struct alone.
        g_combatHooks.murder = CombatHooks{}.murder;
        g_combatHooks.guardKilled = CombatHooks{}.guardKilled;
        g_interactHooks.guildOf = InteractHooks{}.guildOf;
        g_interactHooks.registerTradePost = InteractHooks{}.registerTradePost;
        g_interactHooks.removeTradePost = InteractHooks{}.removeTradePost;
        g_useHooks.guildById = UseHooks{}.guildById;
        g_useHooks.tradePostGuild = noCellName;
        g_saveHooks = SaveAllHooks{};
    }
    static std::string fileText(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The shutdown as the game runs it, with only the reputation step.
    static void shutDown(bool held) {
        // The reputation step is set after quietShutdown, so that call cannot replace it. The held
        // argument goes straight to runShutdown and tells it whether this run holds the server
        // files.
        quietShutdown();
        g_shutdownSteps.writeReputation = writeReputation;
        runShutdown(held, "");
        // Puts the default steps back, so that writeReputation does not stay installed for a later
        // shutdown in this process.
        g_shutdownSteps = ShutdownSteps{};
    }
};
}  // namespace

TEST_F(Wired, NotorietyFromMurdersAndPickpockets) {
    NotorietyManager& n = NotorietyManager::get();
    EXPECT_FLOAT_EQ(n.notoriety, 0.0f);  // a fresh process starts clean
    ASSERT_TRUE(g_combatHooks.murder);
    g_combatHooks.murder();
    EXPECT_EQ(n.humanKills, 1);
    EXPECT_FLOAT_EQ(n.notoriety, 2.0f);
    // A pickpocket counts as pickpocket.cpp counts it.
    ++n.pickpockets;
    // Raising a counter does not move the notoriety by itself; recompute derives it. One kill
    // gives 2.0 and one pickpocket 0.5, hence 2.5. The murder slot above needed no such call.
    n.recompute();
    EXPECT_FLOAT_EQ(n.notoriety, 2.5f);
    resetNotoriety();
    for (int kills = 1; kills <= 13; ++kills) {
        g_combatHooks.murder();
        // Four kills make 8.0, the last total before the label changes; the fifth makes 10.0,
        // which is CRIMINAL already, so 10.0 itself belongs to the higher label.
        if (kills == 4) {
            EXPECT_STREQ(notorietyLabel(n.notoriety), "OFFENDER");
        }
        if (kills == 5) {
            EXPECT_FLOAT_EQ(n.notoriety, 10.0f);
            EXPECT_STREQ(notorietyLabel(n.notoriety), "CRIMINAL");
        }
        // Twelve kills make 24.0 and stay CRIMINAL; the thirteenth makes 26.0 and is INFAMOUS, so
        // that boundary lies above 24.0 and no higher than 26.0.
        if (kills == 12) {
            EXPECT_STREQ(notorietyLabel(n.notoriety), "CRIMINAL");
        }
    }
    EXPECT_FLOAT_EQ(n.notoriety, 26.0f);
    EXPECT_STREQ(notorietyLabel(n.notoriety), "INFAMOUS");
}

TEST_F(Wired, CoinValueOfTheHotbarTooltip) {
    EXPECT_EQ(goldValueOfBlockId(B_STONE), 1);
    EXPECT_EQ(goldValueOfBlockId(B_GOLD_BLOCK), 100);
    EXPECT_EQ(goldValueOfBlockId(B_APPLE), 4);
    EXPECT_EQ(goldValueOfBlockId(-1), 1);
    // Cut down to 16 bits, this id would turn into B_GOLD_BLOCK and be worth 100. The value 1
    // shows that the whole number is checked, and that an unknown id gets the same fallback as -1.
    EXPECT_EQ(goldValueOfBlockId(65536 + B_GOLD_BLOCK), 1);  // not a block kind
}

TEST_F(Wired, ThePlayersGuildAndGuildsById) {
    GuildManager& gm = GuildManager::get();
    gm.guilds.clear();
    ASSERT_TRUE(g_interactHooks.guildOf && g_useHooks.guildById);
    EXPECT_FALSE(g_interactHooks.guildOf("Ann"));
    EXPECT_FALSE(g_useHooks.guildById("Oak"));
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    // Founding uses one text for both id and name. Changing the name here lets the checks below
    // tell the two apart: lookups go by the id, and the result carries the changed name.
    gm.guilds[0].name = "Oak Wardens";
    const auto mine = g_interactHooks.guildOf("Ann");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->id, "Oak");
    EXPECT_EQ(mine->name, "Oak Wardens");
    EXPECT_FALSE(g_interactHooks.guildOf("Bob"));
    const auto byId = g_useHooks.guildById("Oak");
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->name, "Oak Wardens");
    EXPECT_FALSE(g_useHooks.guildById("oak"));
}

// A run that does not hold the server files leaves the host's file as it was.
TEST_F(Wired, ASinglePlayerRunLeavesTheFileByteIdentical) {
    TempHome home("dm_rep_single_");
    std::filesystem::create_directories("saves");
    const std::string hosts = "{\n  \"Host\":{\"score\":300,\"thief\":false,\"bounty\":false,\"bountyCoins\":0}\n}\n";
    { std::ofstream("saves/reputation.json", std::ios::binary) << hosts; }
    const auto before = folderBytes("saves");
    // Memory now holds Solo but not Host, so a write that slipped through would replace the host's
    // entry and show up in the comparison below.
    Reputation::get().addScore("Solo", 40);
    World world(WorldThreads::None);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveEverything("saves/solo.vxl", world, {0.0f, 80.0f, 0.0f}));
    testing::internal::GetCapturedStderr();
    shutDown(false);
    ASSERT_TRUE(g_saveHooks.saveReputation);
    EXPECT_FALSE(g_saveHooks.saveReputation("saves"));  // even when asked directly
    // Calls the shutdown step itself, past any check that runShutdown makes, so the step has to
    // refuse on its own.
    writeReputation();
    auto after = folderBytes("saves");
    // The world's own files are new; nothing else may be.
    std::erase_if(after, [](const auto& kv) { return kv.first.rfind("saves/solo.vxl", 0) == 0; });
    EXPECT_EQ(after, before);
    EXPECT_EQ(fileText("saves/reputation.json"), hosts);
}

// The holding process reads the file when it starts hosting, and writes it at
// every save and at shutdown.
TEST_F(Wired, TheHoldingProcessWritesAtSavesAndAtShutdown) {
    TempHome home("dm_rep_host_");
    std::filesystem::create_directories("saves");
    { std::ofstream("saves/reputation.json") << R"({"Host":{"score":300,"thief":true}})"; }
    // Emptied first, so that a Host entry found after loading can have come from nowhere but the
    // file.
    Reputation::get().entries.clear();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loadServerFiles("saves"));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(Reputation::get().entries.count("Host"), 1u);
    EXPECT_EQ(Reputation::get().entries.at("Host").score, 300);
    EXPECT_TRUE(Reputation::get().entries.at("Host").thief);

    Reputation::get().addScore("Guest", 20);
    World world(WorldThreads::None);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveEverything("saves/host.vxl", world, {0.0f, 80.0f, 0.0f}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Guest stands before Host although it was added later. The bounty fields, absent from the
    // file that was read, are written with their defaults.
    EXPECT_EQ(fileText("saves/reputation.json"),
              "{\n"
              "  \"Guest\":{\"score\":20,\"thief\":false,\"bounty\":false,\"bountyCoins\":0},\n"
              "  \"Host\":{\"score\":300,\"thief\":true,\"bounty\":false,\"bountyCoins\":0}\n"
              "}\n");

    // 20 - 70 gives -50, so a score may fall below zero. Nothing saves between here and the
    // shutdown, so finding -50 in the file proves that the shutdown wrote it.
    Reputation::get().addScore("Guest", -70);
    shutDown(true);
    EXPECT_NE(fileText("saves/reputation.json").find("\"Guest\":{\"score\":-50,"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("saves/reputation.json.tmp"));
}

TEST_F(Wired, AGuardKillCountsForThePlayersSide) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Bob", "Iron", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    ASSERT_TRUE(g_combatHooks.guardKilled);
    // playerSide is still empty here, so the kill must leave the war's score alone.
    g_combatHooks.guardKilled("Iron");  // a neutral player
    EXPECT_EQ(gm.wars[0].score, 0);
    gm.playerSide = "Oak";
    g_combatHooks.guardKilled("Iron");
    g_combatHooks.guardKilled("Iron");
    EXPECT_EQ(gm.wars[0].score, 2);
    gm.playerSide = "Iron";
    // The score is counted from the side of Oak, which declared the war: two kills for Oak made it
    // 2, and one kill for Iron takes it back to 1.
    g_combatHooks.guardKilled("Oak");
    EXPECT_EQ(gm.wars[0].score, 1);
}

TEST_F(Wired, TradePostSlots) {
    GuildManager& gm = GuildManager::get();
    ASSERT_TRUE(g_interactHooks.registerTradePost && g_interactHooks.removeTradePost && g_useHooks.tradePostGuild);
    const glm::ivec3 at{3, 61, -2};
    EXPECT_EQ(g_useHooks.tradePostGuild(at), "");
    g_interactHooks.registerTradePost("Oak", at);
    EXPECT_EQ(g_useHooks.tradePostGuild(at), "Oak");
    // A post answers for its exact block; the block right above it has no guild.
    EXPECT_EQ(g_useHooks.tradePostGuild(at + glm::ivec3(0, 1, 0)), "");
    // Registering on an occupied block replaces the post. A second entry for the same place would
    // make the size 2 and could outlive the removal below.
    g_interactHooks.registerTradePost("Iron", at);
    EXPECT_EQ(g_useHooks.tradePostGuild(at), "Iron");
    EXPECT_EQ(gm.tradePosts.size(), 1u);
    g_interactHooks.removeTradePost(at);
    EXPECT_EQ(g_useHooks.tradePostGuild(at), "");
    EXPECT_TRUE(gm.tradePosts.empty());
}

// Hosting reads the guild file; every save writes it back.
TEST_F(Wired, TheHoldingProcessReadsAndSavesTheGuildFile) {
    TempHome home("dm_guilds_host_");
    std::filesystem::create_directories("saves");
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before loadServerFiles reads it.
        std::ofstream("saves/guilds.json")
            << R"([{"id":"Oakshield","name":"Oakshield","leader":"Player","level":2,"xp":40,)"
               R"("members":[{"name":"Player","rank":3,"npc":false},{"name":"Wren","rank":0,"npc":true}]}])";
    }
    GuildManager& gm = GuildManager::get();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loadServerFiles("saves"));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(gm.guilds.size(), 1u);
    EXPECT_EQ(gm.guilds[0].level, 2);
    ASSERT_EQ(gm.guilds[0].members.size(), 2u);
    EXPECT_TRUE(gm.guilds[0].members[1].npc);

    ASSERT_EQ(gm.createGuild("Bob", "Ironpact", {1.0f, 0.8f, 0.0f}), "");
    World world(WorldThreads::None);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveEverything("saves/host.vxl", world, {0.0f, 80.0f, 0.0f}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The file must match the registry's own text, so it holds the guild read at the start as well
    // as the one founded since.
    EXPECT_EQ(fileText("saves/guilds.json"), gm.fileText());
    // Emptied so that both guilds counted below must come out of the saved file.
    gm.guilds.clear();
    ASSERT_TRUE(gm.readFile(fileText("saves/guilds.json")));
    ASSERT_EQ(gm.guilds.size(), 2u);
    EXPECT_EQ(gm.guilds[1].id, "Ironpact");
}

// A single-player run founds in memory and leaves the host's guild file as it was.
TEST_F(Wired, ASinglePlayerRunLeavesTheGuildFileByteIdentical) {
    TempHome home("dm_guilds_single_");
    std::filesystem::create_directories("saves");
    const std::string hosts = "[\n  {\"id\":\"Host\",\"name\":\"Host\",\"leader\":\"H\",\"level\":1,\"xp\":0,"
                              "\"members\":[{\"name\":\"H\",\"rank\":3,\"npc\":false}]}\n]\n";
    { std::ofstream("saves/guilds.json", std::ios::binary) << hosts; }
    ASSERT_EQ(GuildManager::get().createGuild("Solo", "Loners", {1.0f, 0.8f, 0.0f}), "");
    EXPECT_FALSE(GuildManager::get().saveIfHeld());
    World world(WorldThreads::None);
    testing::internal::CaptureStderr();
    // The save as a whole still reports success: leaving the guild file unwritten is the expected
    // course for a run that does not hold it.
    EXPECT_TRUE(saveEverything("saves/solo.vxl", world, {0.0f, 80.0f, 0.0f}));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(g_saveHooks.saveGuilds);
    EXPECT_FALSE(g_saveHooks.saveGuilds("saves"));  // even when asked directly
    EXPECT_EQ(fileText("saves/guilds.json"), hosts);
    EXPECT_FALSE(std::filesystem::exists("saves/guilds.json.tmp"));
}
