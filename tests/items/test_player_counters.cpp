// The player's lifetime counters in the player file: saved by the real
// save-everything routine, read back by entering play, and carried through
// when this build keeps no counter of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>

#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "items/achievements.h"
#include "items/fish_species.h"
#include "items/game_stats.h"
#include "items/kill_counters.h"
#include "items/items_session.h"
#include "items/player_counters.h"
#include "items/player_file.h"
#include "items/player_file_hooks.h"
#include "items/vault_coins.h"
#include "net/network.h"
#include "world/persistence/temp_dir.h"
#include "world/crop_timers.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

// Every counter the running game keeps, and what it carries, back to a fresh
// process's values.
void freshProcessCounters() {
    g_stats = GameStats{};
    g_cropHarvests = 0;
    g_fishCaught = 0;
    g_vaultCoins = 0;
    for (Achievement& a : g_achievements) a.unlocked = false;
    resetKillCounters();
    runningGameCarriedCounters().clear();
}

// The objects of one running game, wired as start-up wires them.
struct RunningGame {
    Inventory hotbar;
    ItemObjects objects;
    World world{WorldThreads::None};
    Camera camera;
    RunningGame() {
        g_inventory = &hotbar;
        startItems(hotbar, objects);
    }
    ~RunningGame() {
        g_player = nullptr;
        g_playerInv = nullptr;
        g_equipment = nullptr;
        g_inventory = nullptr;
    }
    bool save(const std::string& savePath) {
        testing::internal::CaptureStderr();
        const bool ok = saveEverything(savePath, world, camera.position);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("Save failed"), std::string::npos) << err;
        return ok;
    }
    EnterPlayResult load(const std::string& savePath) {
        EnterPlayServices s = quietEnterPlay();
        s.loadPlayerFile = loadRunningGamePlayerFile;  // the game's own reader
        s.loadWorld = [this](const std::string& p, glm::vec3* pos) { return world.load(p, pos); };
        PlayChoice choice;
        choice.loadSave = true;
        choice.loadPath = savePath;
        std::string path;
        return enterPlayWith(s, choice, world, camera, path);
    }
};

struct PlayerCounters : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        freshProcessCounters();
        g_saveHooks = SaveAllHooks{};
    }
    void TearDown() override {
        freshProcessCounters();
        g_saveHooks = SaveAllHooks{};
        g_sendAchievementUnlock = nullptr;
    }
};

// The value of the first line of `key` in the file's COUNTERS section.
std::string counterLine(const std::string& text, const std::string& key) {
    std::istringstream in(text.substr(text.find("\nCOUNTERS ")));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + " ", 0) == 0) return line;
    return "";
}

}  // namespace

TEST_F(PlayerCounters, EveryCounterComesBackThroughTheSaveRoutineAndEnteringPlay) {
    struct Row {
        const char* name;
        void (*play)();
        void (*check)();
    };
    // Each row changes its counter as play does, and checks it after a
    // save, a fresh process and a load. Expected values are the changes made.
    const Row rows[] = {
        {"steps taken", [] { g_stats.stepsTaken += 1234; }, [] { EXPECT_EQ(g_stats.stepsTaken, 1234); }},
        {"blocks placed", [] { g_stats.blocksPlaced += 3000000000LL; },
         [] { EXPECT_EQ(g_stats.blocksPlaced, 3000000000LL); }},  // past 32 bits
        {"blocks broken", [] { g_stats.blocksBroken += 77; }, [] { EXPECT_EQ(g_stats.blocksBroken, 77); }},
        {"chunks traversed", [] { g_stats.chunksTraversed += 5; }, [] { EXPECT_EQ(g_stats.chunksTraversed, 5); }},
        {"coal mined", [] { g_stats.oreCounts[0] += 100; }, [] { EXPECT_EQ(g_stats.oreCounts[0], 100); }},
        {"iron mined", [] { g_stats.oreCounts[1] += 2; }, [] { EXPECT_EQ(g_stats.oreCounts[1], 2); }},
        {"gold mined", [] { g_stats.oreCounts[2] += 3; }, [] { EXPECT_EQ(g_stats.oreCounts[2], 3); }},
        {"diamond mined", [] { g_stats.oreCounts[3] += 4; }, [] { EXPECT_EQ(g_stats.oreCounts[3], 4); }},
        {"mithril mined", [] { g_stats.oreCounts[4] += 5; }, [] { EXPECT_EQ(g_stats.oreCounts[4], 5); }},
        {"adamantite mined", [] { g_stats.oreCounts[5] += 6; }, [] { EXPECT_EQ(g_stats.oreCounts[5], 6); }},
        {"runite mined", [] { g_stats.oreCounts[6] += 7; }, [] { EXPECT_EQ(g_stats.oreCounts[6], 7); }},
        {"two crop harvests",
         [] {
             ++g_cropHarvests;
             ++g_cropHarvests;
         },
         [] { EXPECT_EQ(g_cropHarvests, 2); }},
        {"three achievements",
         [] {
             unlockAchievement(0);
             unlockAchievement(26);
             unlockAchievement(43);
         },
         [] {
             for (int i = 0; i < ACHIEVEMENT_TABLE_SIZE; ++i)
                 EXPECT_EQ(g_achievements[i].unlocked, i == 0 || i == 26 || i == 43) << i;
         }},
        {"vault coins", [] { g_vaultCoins += 250; }, [] { EXPECT_EQ(g_vaultCoins, 250); }},
    };
    const std::string savePath = dir.file("w.vxl");
    {
        RunningGame first;
        for (const Row& r : rows) r.play();
        ASSERT_TRUE(first.save(savePath));
    }
    ASSERT_FALSE(readFile(savePath + ".player").empty());
    freshProcessCounters();
    RunningGame second;
    ASSERT_TRUE(second.load(savePath).kind == PlayKind::LoadSave);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.check();
    }
}

// A counter earned before a save is not announced again after the load: the
// load sends nothing, and reaching the threshold again sends nothing either.
TEST_F(PlayerCounters, ALoadedAchievementIsNotSentAgain) {
    const std::string savePath = dir.file("a.vxl");
    {
        RunningGame first;
        unlockAchievement(26);
        ASSERT_TRUE(first.save(savePath));
    }
    freshProcessCounters();
    Network joined;
    joined.serverPeer = reinterpret_cast<ENetPeer*>(&joined);  // only tested for null
    Network* before = g_networkInstance;
    g_networkInstance = &joined;
    std::vector<int> sent;
    g_sendAchievementUnlock = [&](int i) { sent.push_back(i); };
    RunningGame second;
    second.load(savePath);
    EXPECT_TRUE(g_achievements[26].unlocked);
    EXPECT_FALSE(unlockAchievement(26));
    EXPECT_TRUE(unlockAchievement(27));
    g_networkInstance = before;
    joined.serverPeer = nullptr;
    EXPECT_EQ(sent, std::vector<int>{27});
}

namespace {

// A later build: it keeps the kill, fish, cooking and creature counters this
// build does not, and a counter this build has never heard of.
struct LaterBuild {
    int32_t kills = 0, fish = 0, cooked = 0, ranged = 0, magic = 0, quests = 0;
    int32_t mobKills[60] = {};
    bool mobSeen[55] = {};
    int32_t ores[7] = {};
    CounterTable table;
    CarriedCounters carried;
    PlayerFileTargets targets() {
        table = {int32Row("totalKills", &kills),     int32Row("fishCaught", &fish),
                 int32Row("cookCount", &cooked),     int32Row("rangedKills", &ranged),
                 int32Row("magicKills", &magic),     int32Row("oresMined", ores, 7),
                 int32Row("mobKills", mobKills, 60), flagRow("mobSeen", mobSeen, 55),
                 int32Row("questsDone", &quests)};
        PlayerFileTargets t;
        t.counters = &table;
        t.carried = &carried;
        return t;
    }
};

}  // namespace

TEST_F(PlayerCounters, RowsThisBuildDoesNotKeepAreSavedAgainUnchanged) {
    LaterBuild later;
    later.kills = 1500;
    later.fish = 101;
    later.cooked = 20;
    later.ranged = 50;
    later.magic = 49;
    later.quests = 12;
    later.mobKills[8] = 50;
    later.mobKills[59] = 9;  // a kind past the ones this build knows
    later.mobSeen[21] = true;
    later.ores[3] = 25;
    const std::string savePath = dir.file("later.vxl");
    {
        RunningGame writer;  // the world file, then the later build's player file beside it
        ASSERT_TRUE(writer.save(savePath));
    }
    ASSERT_TRUE(savePlayerFile(savePath + ".player", later.targets()));
    const std::string written = readFile(savePath + ".player");

    freshProcessCounters();
    {
        RunningGame thisBuild;
        thisBuild.load(savePath);
        EXPECT_EQ(g_stats.oreCounts[3], 25);
        ASSERT_TRUE(thisBuild.save(savePath));
    }
    const std::string again = readFile(savePath + ".player");
    for (const char* key : {"mobKills", "mobSeen", "questsDone"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(counterLine(written, key).empty());
        EXPECT_EQ(counterLine(again, key), counterLine(written, key));
    }

    LaterBuild back;
    ASSERT_TRUE(loadPlayerFile(savePath, back.targets()));
    struct Value {
        const char* name;
        int64_t got, want;
    } values[] = {
        {"kills", back.kills, 1500},         {"fish", back.fish, 101},
        {"meals cooked", back.cooked, 20},   {"ranged kills", back.ranged, 50},
        {"magic kills", back.magic, 49},     {"quests", back.quests, 12},
        {"goblins", back.mobKills[8], 50},   {"kind 59", back.mobKills[59], 9},
        {"dragon seen", back.mobSeen[21], 1}, {"diamond", back.ores[3], 25},
    };
    for (const Value& v : values) EXPECT_EQ(v.got, v.want) << v.name;
}

// This build's own file, loaded and saved again with nothing played in
// between, is the same file.
TEST_F(PlayerCounters, ASecondSaveWritesTheSameFile) {
    const std::string savePath = dir.file("same.vxl");
    {
        RunningGame first;
        g_stats.blocksBroken = 9;
        g_cropHarvests = 2;
        g_totalKills = 4;
        std::fill(std::begin(g_mobSeen), std::end(g_mobSeen), true);
        ASSERT_TRUE(first.save(savePath));
    }
    const std::string written = readFile(savePath + ".player");
    freshProcessCounters();
    {
        RunningGame second;
        second.load(savePath);
        ASSERT_TRUE(second.save(savePath));
    }
    EXPECT_EQ(readFile(savePath + ".player"), written);
    EXPECT_NE(written.find("\n4\n0\n2\n"), std::string::npos) << "kills 4, fish 0, harvests 2 in the classic rows";
}

TEST(PlayerCounterFile, TheCountersSectionIsReadWithCare) {
    // A file with every classic counter and a COUNTERS section, from a table
    // that keeps ores and the vault; the cases edit its section.
    int32_t ores[7] = {};
    int32_t vault = 0;
    int32_t deaths = 0;
    CounterTable table = {int32Row("oresMined", ores, 7), int32Row("vaultCoins", &vault), int32Row("deaths", &deaths)};
    CarriedCounters carried;
    PlayerFileTargets t;
    t.counters = &table;
    t.carried = &carried;
    const std::string base = formatPlayerFile(t);
    const size_t section = base.find("COUNTERS 1\n");
    ASSERT_NE(section, std::string::npos);
    const std::string head = base.substr(0, section);

    struct Case {
        const char* what;
        std::string section;
        int32_t deaths;
        std::vector<std::string> carriedKeys;
    } cases[] = {
        {"a known row", "COUNTERS 1\ndeaths 1 7\n", 7, {}},
        {"out of range is clamped", "COUNTERS 1\ndeaths 1 -5\n", 0, {}},
        {"past 32 bits is clamped", "COUNTERS 1\ndeaths 1 99999999999\n", INT32_MAX, {}},
        {"an unknown row is carried", "COUNTERS 1\nfoo 2 1 2\ndeaths 1 3\n", 3, {"foo"}},
        {"a longer row keeps its tail", "COUNTERS 1\ndeaths 3 1 2 3\n", 1, {"deaths"}},
        {"a short line ends the section", "COUNTERS 1\nfoo 1 5\ndeaths 3 1\n", 0, {"foo"}},
        {"a bad key ends the section", "COUNTERS 1\nfoo 1 5\nba-d 1 1\ndeaths 1 8\n", 0, {"foo"}},
        {"a huge count ends the section", "COUNTERS 1\ndeaths 999999999 1\n", 0, {}},
        {"a negative count ends the section", "COUNTERS 1\ndeaths -1 1\n", 0, {}},
        {"an unknown version is skipped", "COUNTERS 2\ndeaths 1 7\n", 0, {}},
        {"a classic key here is ignored", "COUNTERS 1\nvaultCoins 1 9\ndeaths 1 2\n", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deaths = 0;
        vault = 0;
        carried.clear();
        parsePlayerFile(head + c.section, t);
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(vault, 0);
        std::vector<std::string> keys;
        for (const auto& [k, v] : carried)
            if (k != "totalKills" && k != "fishCaught" && k != "cropHarvests" && k != "cookCount" &&
                k != "rangedKills" && k != "magicKills" && k != "stepsTaken" && k != "blocksPlaced" &&
                k != "blocksBroken" && k != "chunksTraversed" && k != "achievements")
                keys.push_back(k);
        EXPECT_EQ(keys, c.carriedKeys);
    }
    // The tail beyond the kept values goes back out where it came from.
    deaths = 0;
    carried.clear();
    parsePlayerFile(head + "COUNTERS 1\ndeaths 3 1 2 3\n", t);
    deaths = 4;
    EXPECT_NE(formatPlayerFile(t).find("\ndeaths 3 4 2 3\n"), std::string::npos);
}

TEST(PlayerCounterFile, ClassicValuesAreRangeChecked) {
    bool flags[ACHIEVEMENT_COUNT] = {};
    int32_t ores[7] = {};
    int64_t broken = 0;
    CounterTable table = {flagRow("achievements", flags, ACHIEVEMENT_COUNT), int32Row("oresMined", ores, 7),
                          int64Row("blocksBroken", &broken)};
    PlayerFileTargets t;
    t.counters = &table;
    // Vitals, total level, six counters, steps, placed, broken, chunks, seven ores.
    std::string text = "20\n20\n10\n10\n15\n0\n0\n0\n0\n0\n0\n0\n0\n-4\n0\n-3\n3000000000\n0\n0\n0\n0\n0\n";
    for (int s = 0; s < 15; ++s) text += "0 1\n";
    text += "5\n-1\n";  // any non-zero flag is an unlocked achievement
    parsePlayerFile(text, t);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(ores[0], 0);
    EXPECT_EQ(ores[1], INT32_MAX);
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[2]);
}
