// The console's command interpreter: lines in, history lines and state out.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "guilds/admin_link.h"
#include "guilds/group_perms.h"
#include "guilds/permissions.h"
#include "guilds/group_perms_hooks.h"
#include "guilds/guild_registry.h"
#include "guilds/home_data.h"
#include "guilds/server_files.h"
#include "input/construct_keys.h"
#include "core/chat_log.h"
#include "core/notices.h"
#include "core/speech_bubbles.h"
#include "npc/combat/combat_state.h"
#include "input/console/commands.h"
#include "input/party/party.h"
#include "net/chat.h"
#include "net/leaderboard.h"
#include "net/packets.h"
#include "input/console/console_commands.h"
#include "input/privileges.h"
#include "input_fixture.h"
#include "party_fixture.h"
#include "items/player.h"
#include "items/skills.h"
#include "support/server_files_fixture.h"
#include "support/world_fixture.h"
#include "world/save_all.h"
#include "world/world.h"

#include <sys/stat.h>
#include <utime.h>

namespace {

struct Console : InputGame {
    Player player;

    void SetUp() override {
        InputGame::SetUp();
        g_player = &player;
        g_consoleHooks = ConsoleHooks{};
        installConsoleCommands();
    }
    void TearDown() override {
        g_player = nullptr;
        g_world = nullptr;
        g_savePath = nullptr;
        g_consoleSteps = ConsoleSteps{};
        g_consoleHooks = ConsoleHooks{};
        GroupPerms::get() = GroupPerms{};
        g_homes.clear();
        g_sel1Set = g_sel2Set = false;
        g_adminLinkHooks = AdminLinkHooks{};
        Permissions::get().roles.clear();
        Permissions::get().online.clear();
        releaseServerFiles();
        InputGame::TearDown();
    }

    // The history lines that one line adds, its echo first.
    static std::vector<std::string> run(const std::string& line) {
        g_consoleHistory.clear();
        g_consoleSteps.execute(line);  // what the console window's Enter runs
        return g_consoleHistory;
    }
    // The answer of a line that answers with one line.
    static std::string answer(const std::string& line) {
        const auto h = run(line);
        EXPECT_EQ(h.size(), 2u) << line;
        return h.size() >= 2 ? h[1] : std::string();
    }
    int countOf(BlockType b) const {
        int n = 0;
        for (const HotbarSlot& s : inventory.slots)
            if (!s.empty() && s.block == b) n += s.count;
        for (const BagSlot& s : bag.bag)
            if (!s.empty() && s.block == b) n += s.count;
        return n;
    }
};

TEST_F(Console, HelpInEveryCaseAndSlashPrintsTheAsciiHelp) {
    for (const char* line : {"help", "HELP", "/help"}) {
        const auto h = run(line);
        ASSERT_EQ(h.size(), 1u + CONSOLE_HELP_LINES) << line;
        EXPECT_EQ(h[0], std::string("> ") + line);
        for (int i = 0; i < CONSOLE_HELP_LINES; ++i) EXPECT_EQ(h[1 + i], CONSOLE_HELP[i]);
    }
    EXPECT_EQ(CONSOLE_HELP[0], std::string("--- Player commands [all] ------------------"));
    // The console font draws ASCII only.
    for (const char* l : CONSOLE_HELP)
        for (const char* p = l; *p; ++p) EXPECT_LT(static_cast<unsigned char>(*p), 0x80) << l;
}

TEST_F(Console, BlankLinesEchoOnlyAndUnknownWordsSayHow) {
    EXPECT_EQ(run("     "), (std::vector<std::string>{">      "}));
    EXPECT_EQ(answer("frobnicate now"), "Unknown command 'frobnicate'. Type 'help'.");
    EXPECT_EQ(answer("/FROB"), "Unknown command 'frob'. Type 'help'.");
}

TEST_F(Console, SpeedIsClampedAndMalformedNumbersAnswer) {
    EXPECT_EQ(answer("speed 0"), "Speed set to 1.0");
    EXPECT_FLOAT_EQ(camera.flySpeed, 1.0f);
    EXPECT_EQ(answer("speed 900"), "Speed set to 500.0");
    EXPECT_FLOAT_EQ(camera.flySpeed, 500.0f);
    EXPECT_EQ(answer("speed x"), "Invalid speed value.");
    EXPECT_EQ(answer("speed nan"), "Invalid speed value.");
    EXPECT_FLOAT_EQ(camera.flySpeed, 500.0f);
    EXPECT_EQ(answer("speed"), "Current speed: 500.0  (default 30)");
}

TEST_F(Console, TimeOfDayNamesNumbersAndRefusals) {
    EXPECT_EQ(answer("time day"), "No world.");
    World world{WorldThreads::None};
    g_world = &world;
    EXPECT_EQ(answer("time 2"), "Time set to 1.000");
    EXPECT_FLOAT_EQ(world.sky.timeOfDay, 1.0f);
    EXPECT_EQ(answer("time NIGHT"), "Time set to 0.750");
    EXPECT_EQ(answer("time x"), "Invalid time value.");
    EXPECT_EQ(answer("time 0x10"), "Invalid time value.");
    EXPECT_FLOAT_EQ(world.sky.timeOfDay, 0.75f);
    EXPECT_EQ(answer("time"), "Current time: 0.7500  (0=dawn, 0.25=noon, 0.5=dusk, 0.75=night)");
}

TEST_F(Console, GiveNamesTheExactBlockAndReportsWhatWasAdded) {
    EXPECT_EQ(answer("give stone 5000"), "Given 999 x Stone");
    EXPECT_EQ(countOf(B_STONE), 999);
    EXPECT_EQ(inventory.slots[0].block, B_STONE);  // the hotbar first
    EXPECT_EQ(inventory.slots[0].count, 64);

    for (HotbarSlot& s : inventory.slots) s.clear();
    for (BagSlot& s : bag.bag) s = BagSlot{};
    EXPECT_EQ(answer("give planks"), "Given 1 x Planks");
    EXPECT_EQ(inventory.slots[0].block, static_cast<BlockType>(88));
    EXPECT_EQ(answer("give oak"), "Given 1 x Dark Oak Log");  // no exact name: the first containing one
    EXPECT_EQ(answer("give STONE x"), "Given 1 x Stone");  // a count that is no number gives one

    EXPECT_EQ(answer("give a"), "Unknown block: a");    // never Air, and no fragment guess
    EXPECT_EQ(answer("give xyz"), "Unknown block: xyz");
    EXPECT_EQ(answer("give"), "Usage: give <block_name> [count]");
}

TEST_F(Console, GiveIntoAFullInventorySaysHowManyFitted) {
    HotbarSlot full;
    full.block = B_DIRT;
    full.count = 64;
    for (HotbarSlot& s : inventory.slots) s = full;
    for (BagSlot& s : bag.bag) {
        s.block = B_DIRT;
        s.count = 64;
    }
    bag.bag[0].count = 60;
    bag.bag[1] = BagSlot{};
    EXPECT_EQ(answer("give dirt 100"), "Given 68 x Dirt (32 did not fit)");
    EXPECT_EQ(answer("give stone 3"), "No room for Stone.");
    EXPECT_EQ(countOf(B_STONE), 0);
    g_inventory = nullptr;
    g_playerInv = nullptr;
    EXPECT_EQ(answer("give stone"), "No inventory.");
}

TEST_F(Console, LevelUpReachesExactlyTheLevelAndNeverLowers) {
    EXPECT_EQ(answer("levelup combat 5"), "Combat leveled to 5.");
    EXPECT_EQ(player.level[COMBAT], 5);
    EXPECT_GE(player.xp[COMBAT], 388.5f);
    EXPECT_EQ(levelForXP(player.xp[COMBAT]), 5);
    EXPECT_EQ(g_questNotifs.front().text, "Combat -> Lv.5");

    player.level[COMBAT] = 10;
    EXPECT_EQ(answer("levelup combat 5"), "Combat is already level 10.");
    EXPECT_EQ(player.level[COMBAT], 10);

    EXPECT_EQ(answer("setlevel FISHING"), "Fishing leveled to 99.");
    EXPECT_EQ(player.level[FISHING], 99);
    EXPECT_EQ(answer("levelup mining -3"), "Mining leveled to 99.");
    EXPECT_EQ(answer("levelup magic 20000"), "Magic leveled to 10000.");
    EXPECT_EQ(player.level[MAGIC], 10000);
    int total = 0;
    for (int l : player.level) total += l;
    EXPECT_EQ(player.totalLevel, total);

    EXPECT_EQ(run("levelup cooking9"),
              (std::vector<std::string>{"> levelup cooking9", "Unknown skill: cooking9",
                                        "Skills: combat ranged magic woodcutting mining forging crafting chemistry "
                                        "cooking firemaking agility fishing horticulture thieving trading"}));
    EXPECT_EQ(run("levelup"),
              (std::vector<std::string>{"> levelup", "Usage: /levelup <skill|all> [level]",
                                        "Skills: combat ranged magic woodcutting mining forging",
                                        "        crafting chemistry cooking firemaking agility",
                                        "        fishing horticulture thieving trading"}));
    const auto all = run("levelup all 3");
    EXPECT_EQ(all.back(), "All skills set to level 3.");
    EXPECT_EQ(player.level[AGILITY], 3);
    g_player = nullptr;
    EXPECT_EQ(answer("levelup combat"), "No active player.");
}

// A weather the command sets stays for a minute of frames unless one of the
// weather's own rules replaces it: the season's (no snow outside the snow zone
// in spring and summer) or the next timed choice.
TEST_F(Console, CommandedWeatherHoldsUntilItsOwnRulesChangeIt) {
    WeatherSystem& ws = *WeatherSystem::get();
    SeasonSystem& ss = *SeasonSystem::get();
    const SeasonSystem savedCalendar = ss;
    struct Case {
        const char* line;
        int day;   // of the year: 100 is summer, 300 winter
        int zone;  // 0 temperate, 2 snow zone
        int after;  // the target weather 60 s later
    };
    const Case cases[] = {
        {"weather stormy", 100, 0, WT_STORMY},  {"weather rain", 100, 0, WT_RAINY},
        {"weather snowy", 300, 0, WT_SNOWY},    {"weather snowy", 100, 2, WT_SNOWY},
        {"weather blizzard", 300, 2, WT_BLIZZARD},
        {"weather snowy", 100, 0, WT_CLOUDY},  // summer melts a temperate snow
    };
    const glm::vec3 noon(0.0f, 1.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " day " + std::to_string(c.day));
        ss.day = c.day;
        ss.season = c.day / 90;
        ss.dayTime = 0.0f;
        ws.climateZone = c.zone;
        ws.weatherTimer = 0.0f;  // a choice was just made
        ASSERT_EQ(answer(c.line).rfind("Weather set to: ", 0), 0u);
        for (int frame = 0; frame < 1200; ++frame) {  // 60 s at 20 frames a second
            ws.update(0.05f, nullptr, noon);
            ss.update(0.05f, nullptr, &ws, 0.5f, 70.0f, 0.5f);
        }
        EXPECT_EQ(ws.targetType, c.after);
        EXPECT_EQ(answer("weather"), std::string("Weather: ") + WeatherSystem::nameOf(c.after));
    }
    // The words the command takes are the ones its options line lists.
    for (const char* word : {"snow", "storm", "Snowy", "sunny"})
        EXPECT_EQ(answer(std::string("weather ") + word),
                  "Options: clear cloudy rain stormy snowy blizzard sandstorm tornado");
    ws.forceWeather(WT_CLEAR);
    ws.climateZone = 0;
    ss = savedCalendar;
}

TEST_F(Console, WeatherCalendarTerritoryAndHomes) {
    WeatherSystem& ws = *WeatherSystem::get();
    EXPECT_EQ(answer("weather rain"), "Weather set to: Rainy");
    EXPECT_EQ(ws.targetType, WT_RAINY);
    EXPECT_EQ(answer("weather"), "Weather: Rainy");
    EXPECT_EQ(answer("weather Rain"), "Options: clear cloudy rain stormy snowy blizzard sandstorm tornado");
    ws.forceWeather(WT_CLEAR);

    SeasonSystem& ss = *SeasonSystem::get();
    const int day = ss.day;
    ss.day = 359;
    EXPECT_EQ(answer("skipday"), "Skipped to day 1");
    EXPECT_EQ(ss.day, 0);
    EXPECT_EQ(ss.season, 0);
    ss.day = 89;
    EXPECT_EQ(answer("skipday"), "Skipped to day 91");
    EXPECT_EQ(ss.season, 1);
    const auto season = run("season");
    ASSERT_EQ(season.size(), 3u);
    EXPECT_EQ(season[1], "Season: Summer  Day 91 of year");
    EXPECT_EQ(season[2].rfind("Next festival in ", 0), 0u) << season[2];
    ss.day = day;
    ss.season = day / 90;

    World world{WorldThreads::None};
    g_world = &world;
    EXPECT_EQ(run("tc"), (std::vector<std::string>{"> tc", "--- Territory Obelisks -------------------------",
                                                   "  No obelisks loaded yet - explore to discover them.",
                                                   "  PvP is enabled within 80 blocks of any owned obelisk."}));
    world.obelisks[{5, 70, -3}] = ObeliskData{"guildA", "Iron Wolves", {}};
    world.obelisks[{-9, 60, 2}] = ObeliskData{};
    const auto tc = run("territory");
    EXPECT_EQ(tc[2], "  [Iron Wolves] at (5,70,-3)");
    EXPECT_EQ(tc[3], "  Total: 1 owned, 1 neutral");

    EXPECT_EQ(answer("home info"), "You have no home claimed.");
    EXPECT_EQ(answer("home"), "You have no home set. Place a HomeDeed block to claim one.");
    GroupPerms::get().createGroup("home_Player");
    GroupPerms::get().addPlayerToGroup("Bob", "home_Player");
    HomeData h;
    h.regionMin = {0, 60, 0};
    h.regionMax = {4, 63, 4};
    h.returnPos = {2.5f, 61.0f, 2.5f};
    h.guestGroup = "home_Player";
    g_homes["Player"] = h;
    EXPECT_EQ(run("home info"),
              (std::vector<std::string>{"> home info",
                                        "Home: Player  |  Type: Shack  |  Decor score: 0/16  |  Region: "
                                        "(0,60,0)->(4,63,4)",
                                        "Guests: Bob "}));
    EXPECT_EQ(answer("home"), "Teleported home.");
    EXPECT_EQ(camera.position, h.returnPos);
    EXPECT_EQ(answer("home lock"), "Your home is now LOCKED. Non-guests will be ejected on entry.");
    EXPECT_TRUE(g_homes["Player"].locked);
    HeldServerFolder held;  // the guest changes are saved, so the answers say nothing more
    ASSERT_TRUE(held.held);
    EXPECT_EQ(answer("home invite Cy"), "Added Cy to group 'home_Player'");
    EXPECT_EQ(answer("home kick Bob"), "Removed Bob from group 'home_Player'");
    EXPECT_EQ(GroupPerms::get().groupMembers("home_Player"), (std::vector<std::string>{"Cy"}));
    EXPECT_EQ(answer("home dance"),
              "Usage: /home | /home invite <player> | /home kick <player> | /home info | /home lock | /home unlock");
}

TEST_F(Console, GameModeForTheLocalPlayerOnly) {
    EXPECT_EQ(answer("gm c"), "Gamemode set to CREATIVE. Press I to open creative inventory.");
    EXPECT_EQ(g_gameMode, "creative");
    EXPECT_FALSE(camera.walking);
    EXPECT_EQ(answer("gm c Alice"), "Not supported: changing another player's mode");
    EXPECT_EQ(answer("gamemode s Player"), "Gamemode set to SURVIVAL.");
    EXPECT_EQ(g_gameMode, "survival");
    EXPECT_TRUE(camera.walking);
    EXPECT_EQ(answer("gm q"), "Invalid mode. Use: c (creative), s (survival), or n (navigator)");
    EXPECT_EQ(g_gameMode, "survival");
    // The navigator leaves the body where it stood; leaving it brings the camera back.
    camera.position = {1.0f, 70.0f, 1.0f};
    EXPECT_EQ(answer("gm n"), "Gamemode set to NAVIGATOR. Float freely; Tab to return.");
    EXPECT_TRUE(g_naviMode);
    camera.position = {500.0f, 90.0f, 500.0f};
    answer("gm c");
    EXPECT_FALSE(g_naviMode);
    EXPECT_NEAR(camera.position.x, 1.0f, 1e-4);
}

TEST_F(Console, TeleportSaveAndPlayerBasics) {
    EXPECT_EQ(answer("tp 10 80 -5"), "Teleported to 10.0 / 80.0 / -5.0");
    EXPECT_EQ(camera.position, glm::vec3(10.0f, 80.0f, -5.0f));
    EXPECT_EQ(answer("pos"), "Position: 10.0 / 80.0 / -5.0");
    player.hp = 3.0f;
    EXPECT_EQ(answer("heal"), "HP restored.");
    EXPECT_EQ(player.hp, player.maxHp);
    EXPECT_EQ(answer("kill"), "You died.");
    EXPECT_EQ(player.hp, 0.0f);
    inventory.slots[4].block = B_STONE;
    inventory.slots[4].count = 3;
    EXPECT_EQ(answer("clear"), "Hotbar cleared.");
    EXPECT_TRUE(inventory.slots[4].empty());

    EXPECT_EQ(answer("save"), "No active save slot - start a new world first.");
    std::string path = "saves/w.vxl";
    g_savePath = &path;
    bool ok = true;
    int saves = 0;
    g_consoleSteps.save = [&] {
        ++saves;
        return ok;
    };
    EXPECT_EQ(answer("save"), "Saved to saves/w.vxl");
    EXPECT_EQ(g_questNotifs.front().text, "World saved.");
    ok = false;
    EXPECT_EQ(answer("save"), "Save failed: could not write saves/w.vxl");
    EXPECT_EQ(saves, 2);
    // The game's own save with no world being played: nothing was saved, so it must not say so.
    g_consoleSteps = ConsoleSteps{};
    EXPECT_EQ(answer("save"), "Save failed: could not write saves/w.vxl");
}

TEST_F(Console, MalformedInputNeverStopsAndAnswersOnce) {
    const std::string tpUsage = "Usage: /tp <x> <y> <z>   or   /tp <name> <x> <y> <z>  (admin)";
    const glm::vec3 before = camera.position;
    struct Case {
        std::string line;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"tp a b c", tpUsage},
        {"tp 1 2", tpUsage},
        {"tp 1e40 2 3", tpUsage},
        {"tp 1 2 3 4 5 6", tpUsage},
        {"speed x", "Invalid speed value."},
        {"tournament start y", "Usage: /tournament start [seconds] | stop | status"},
        {std::string(10000, 'z'), "Unknown command '" + std::string(10000, 'z') + "'. Type 'help'."},
        {"\x01\x02 \x7f", "Unknown command '??'. Type 'help'."},
        {"give\tstone\t2", "Given 2 x Stone"},
        {"give stone 99999999999999999999999", "Given 999 x Stone"},
        {"give stone -99999999999999999999999", "Given 1 x Stone"},
        // A count the player mistypes still gives one: the command is lenient
        // by design, and a name that is no block says the command takes blocks.
        {"give stone abc", "Given 1 x Stone"},
        {"give stone -5", "Given 1 x Stone"},
        {"give stone 0", "Given 1 x Stone"},
        {"give pickaxe", "Unknown block: pickaxe"},
        {"levelup ranged 99999999999999999999999", "Ranged leveled to 10000."},
    };
    for (const Case& c : cases) {
        const auto h = run(c.line);
        ASSERT_EQ(h.size(), 2u) << c.line.substr(0, 40);
        EXPECT_EQ(h[1], c.answer) << c.line.substr(0, 40);
        for (char ch : h[0]) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u);
    }
    EXPECT_EQ(camera.position, before);
}

TEST_F(Console, PrivilegeMatrix) {
    World world{WorldThreads::None};
    g_world = &world;
    const std::string mod = "Permission denied. (Requires Moderator+)", admin = "Permission denied.";
    const std::string tpUsage = "Usage: /tp <x> <y> <z>   or   /tp <name> <x> <y> <z>  (admin)";
    enum Seat { SINGLE, HOST, MEMBER, MODERATOR };
    struct Row {
        const char* line;
        std::string denied;   // a client member's answer
        std::string allowed;  // single player, host and a client moderator
    };
    const std::vector<Row> rows = {
        {"time day", mod, "Time set to 0.250"},
        {"list", admin, "  No players connected"},
        {"kick Bob", admin, "Player 'Bob' not online"},
        {"tp 1 70 2", mod, "Teleported to 1.0 / 70.0 / 2.0"},
        {"tp Bob", tpUsage, "Player 'Bob' not online"},
        {"give stone", mod, "Given 1 x Stone"},
        {"weather rain", mod, "Weather set to: Rainy"},
        {"levelup combat 2", mod, "Combat leveled to 2."},
        {"skipday", mod, ""},
        {"tournament start", mod, "Fishing Tournament started! Duration: 300 seconds."},
        {"tournament stop", mod, "Tournament stopped."},
        {"tournament status", "No tournament active.", "No tournament active."},
        {"role Bob", "Bob is: MEMBER", "Bob is: MEMBER"},
    };
    int role = ROLE_MEMBER;
    g_inputHooks.roleOf = [&](const std::string&) { return role; };
    for (Seat seat : {SINGLE, HOST, MEMBER, MODERATOR}) {
        player = Player{};
        Network net;
        Network* before = g_networkInstance;
        if (seat == HOST) net.serverHost = reinterpret_cast<ENetHost*>(&net);  // only tested for null
        if (seat == MEMBER || seat == MODERATOR) net.serverPeer = reinterpret_cast<ENetPeer*>(&net);
        g_networkInstance = &net;
        role = seat == MODERATOR ? ROLE_MODERATOR : ROLE_MEMBER;
        for (const Row& r : rows) {
            const auto h = run(r.line);
            ASSERT_EQ(h.size(), 2u) << r.line << " seat " << seat;
            if (seat == MEMBER) {
                EXPECT_EQ(h[1], r.denied) << r.line;
            } else if (std::string(r.line) == "skipday") {
                EXPECT_EQ(h[1].rfind("Skipped to day ", 0), 0u) << h[1];
            } else {
                // A client moderator passes the gate; host-owned lines then need
                // the way to the host, which a stand-alone client lacks.
                std::string want = r.allowed;
                if (seat == MODERATOR && std::string(r.line) == "role Bob") want = "Bob is: MODERATOR";
                const std::string line = r.line;
                if (seat == MODERATOR && (line == "list" || line == "kick Bob" || line == "tp Bob"))
                    want = "Not available yet.";
                EXPECT_EQ(h[1], want) << r.line << " seat " << seat;
            }
        }
        net.serverHost = nullptr;
        net.serverPeer = nullptr;
        g_networkInstance = before;
        WeatherSystem::get()->forceWeather(WT_CLEAR);
    }
}

// An ordinary joined player uses the console: its own commands answer, a
// moderator command is refused and changes nothing.
TEST_F(Console, AJoinedPlayerRunsItsOwnCommandsOnly) {
    JoinedClient client;
    g_inputHooks.roleOf = [](const std::string&) { return ROLE_PLAYER; };
    WeatherSystem::get()->forceWeather(WT_CLEAR);
    const std::string home = answer("home list");
    EXPECT_FALSE(home.empty());
    EXPECT_NE(home, DENIED);
    EXPECT_EQ(answer("weather rain"), DENIED);
    EXPECT_EQ(WeatherSystem::get()->currentType, WT_CLEAR);
    EXPECT_EQ(answer("list"), DENIED_SHORT);
}

TEST_F(Console, HostOwnedLinesGoToTheHostFromAJoinedClient) {
    JoinedClient client;
    g_inputHooks.roleOf = [](const std::string&) { return ROLE_MODERATOR; };
    std::vector<std::string> sent;
    g_consoleHooks.sendToHost = [&](const std::string& line) {
        sent.push_back(line);
        return true;
    };
    g_homes["Player"] = HomeData{};
    // A joined player's home is the host's: every home line goes there.
    const std::vector<std::string> lines{"perm create builders", "home lock", "kick Bob rude", "list",
                                         "tp Bob 1 2 3", "home", "home info", "home score"};
    for (const std::string& line : lines) EXPECT_EQ(run(line).size(), 1u) << line;  // the echo; the host answers
    EXPECT_EQ(sent, lines);
    EXPECT_FALSE(g_homes["Player"].locked);
    EXPECT_TRUE(GroupPerms::get().groups.empty());
    // A home line without its player is answered here.
    EXPECT_EQ(answer("home invite"), "Usage: /home invite <player>");
    EXPECT_EQ(sent.size(), lines.size());
}

TEST_F(Console, PermissionGroupsAndRegions) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    EXPECT_EQ(answer("perm create builders"), "Created group 'builders'");
    EXPECT_EQ(answer("perm Bob group add builders"), "Added Bob to group 'builders'");
    EXPECT_EQ(answer("perm Bob group ADD builders"), "Bob is already in group 'builders'");
    EXPECT_EQ(answer("perm Bob grp add builders"), "Usage: /perm <player> group add|del <group>");
    EXPECT_EQ(answer("perm region list"), "No cuboid regions defined.");
    GroupPerms::get().addRegion("builders", {3, 4, 5}, {0, 1, 2}, "");
    EXPECT_EQ(answer("perm region list"), "[0] 'builders' group='builders' (0,1,2)-(3,4,5)");
    EXPECT_EQ(answer("perm region grow"), "Unknown subcommand. Use: /perm region set|list");
    EXPECT_EQ(answer("perm Bob group remove builders"), "Removed Bob from group 'builders'");
    EXPECT_EQ(answer("perm del builders"), "Deleted group 'builders'");
    EXPECT_EQ(run("perm").size(), 8u);
    GroupPerms::get().createGroup("g1");
    GroupPerms::get().addPlayerToGroup("Player", "g1");
    const auto help = run("playerhelp");
    ASSERT_EQ(help.size(), 1u + 14u + 2u);
    EXPECT_EQ(help[15], "--- Your Groups ----------------------------");
    EXPECT_EQ(help[16], "  [g1]");
}

TEST_F(Console, ModCommandsGetTheWordsAfterTheCommand) {
    std::vector<std::pair<std::string, std::string>> calls;
    std::string reply = "hello";
    g_consoleHooks.modCommand = [&](const std::string& word, const std::string& args) {
        calls.emplace_back(word, args);
        return reply;
    };
    EXPECT_EQ(answer("/Greet  the   world"), "hello");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("greet"), std::string("the world")));
    EXPECT_EQ(run("help me").size(), 1u + CONSOLE_HELP_LINES);  // built-in words come first
    EXPECT_EQ(calls.size(), 1u);
    reply.clear();
    EXPECT_EQ(answer("greet"), "Unknown command 'greet'. Type 'help'.");
    g_consoleHooks.modCommand = ConsoleHooks{}.modCommand;
    EXPECT_EQ(answer("greet"), "Unknown command 'greet'. Type 'help'.");
}

TEST_F(Console, ChatWordsGoThroughTheChatLine) {
    struct Sent {
        int mode;
        std::string text, target;
    };
    std::vector<Sent> sent;
    EXPECT_EQ(answer("shout hi"), "Not available yet.");  // no chat line yet
    g_inputHooks.sendChat = [&](int mode, const std::string& text, const std::string& target) {
        sent.push_back({mode, text, target});
    };
    EXPECT_EQ(run("/w Bob hello there").size(), 1u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, 2);
    EXPECT_EQ(sent[0].text, "hello there");
    EXPECT_EQ(sent[0].target, "Bob");
    EXPECT_EQ(answer("/w Bob"), "Usage: /whisper <name> <message>");
    EXPECT_EQ(sent.size(), 1u);
    run("shout hey you");
    run("l near");
    run("gc guildies");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].mode, 1);
    EXPECT_EQ(sent[2].mode, 0);
    EXPECT_EQ(sent[3].mode, 3);

    // Single player: the line is shown, nothing is sent.
    EXPECT_EQ(answer("say hi all"), "Player: hi all");
    EXPECT_EQ(answer("e waves"), "* Player waves *");
    EXPECT_EQ(sent.size(), 4u);
    {
        // A joined client sends its own line to the host as one chat packet
        // (not through the chat line, whose log it does not enter).
        JoinedClient client;
        std::vector<PktChat> packets;
        client.net.sendSeam = [&](ENetPeer*, const uint8_t* d, size_t n, bool) {
            PktChat t;
            if (decodeChat(ByteSpan(d, n), t)) packets.push_back(t);
        };
        g_chatLog.clear();
        EXPECT_EQ(answer("say hi"), "Player: hi");
        EXPECT_EQ(answer("emote bows low"), "* Player bows low *");
        EXPECT_EQ(packets, (std::vector<PktChat>{{CHAT_LOCAL, "Player", "", "hi"}, {CHAT_EMOTE, "Player", "", "bows low"}}));
        EXPECT_EQ(sent.size(), 4u);
        EXPECT_TRUE(g_chatLog.empty());
        client.net.sendSeam = client.net.enetRoad();
    }
    EXPECT_EQ(answer("say"), "Usage: /say <message>");
    EXPECT_EQ(answer("e"), "Usage: /e <action>  e.g. /e waves hello");
}

// "say" bubbles the message over the local player, the emote its whole line
// as an action; a later line renews the same bubble.
TEST_F(Console, SayAndEmoteBubbleOverTheLocalPlayer) {
    g_speechBubbles.clear();
    run("say hi");
    ASSERT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(g_speechBubbles[0].speaker, "Player");
    EXPECT_EQ(g_speechBubbles[0].text, "hi");
    EXPECT_FALSE(g_speechBubbles[0].action);
    run("e waves");
    ASSERT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(g_speechBubbles[0].text, "* Player waves *");
    EXPECT_TRUE(g_speechBubbles[0].action);
    g_speechBubbles.clear();
}

// Installing the console makes every chat line a console line too.
TEST_F(Console, ChatLinesAreEchoedToTheConsole) {
    g_consoleHistory.clear();
    chatLog("[L] Player: hi", 1, 1, 1);
    EXPECT_EQ(g_consoleHistory, std::vector<std::string>{"[L] Player: hi"});
    g_chatLog.clear();
}

struct PartyConsole : Console {
    PartyScope scope;
    Network& net = scope.net;
    void online(uint32_t id, const std::string& name, float hp, float maxHp, uint16_t level) {
        RemotePlayer& rp = net.remotePlayers[id];
        rp.id = id;
        rp.name = name;
        rp.hp = hp;
        rp.maxHp = maxHp;
        rp.level = level;
    }
};

TEST_F(PartyConsole, ListInviteKickAndLeave) {
    player.level[COMBAT] = 5;
    player.totalLevel = 42;
    player.hp = 17.9f;
    player.maxHp = 20.0f;
    // No sub-command lists; the local row exists from the first command on.
    EXPECT_EQ(run("party"), (std::vector<std::string>{"> party", "─── Party Members ──────────────────────────",
                                                       "  [TANK] You  HP:17/20  Lv.42 (you)"}));
    EXPECT_EQ(answer("party invite"), "Usage: /party invite <username>");
    EXPECT_EQ(answer("party invite Bob"), "Player 'Bob' not found online.");
    online(7, "Bob", 55.5f, 80.0f, 12);
    online(9, "Cid", 10.0f, 100.0f, 3);
    g_questNotifs.clear();
    EXPECT_EQ(answer("party invite Bob"), "Invited Bob to your party! Role: DPS");
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs[0].text, "Bob joined the party!");
    EXPECT_FLOAT_EQ(g_questNotifs[0].secondsLeft, 3.5f);
    // Invited twice: the one row is updated.
    net.remotePlayers[7].hp = 60.0f;
    answer("party invite Bob");
    answer("party invite Cid");
    EXPECT_EQ(run("party list"),
              (std::vector<std::string>{"> party list", "─── Party Members ──────────────────────────",
                                        "  [TANK] You  HP:17/20  Lv.42 (you)", "  [DPS] Bob  HP:60/80  Lv.12",
                                        "  [DPS] Cid  HP:10/100  Lv.3"}));
    EXPECT_EQ(g_partyPeerIDs, (std::unordered_set<uint32_t>{7, 9}));

    EXPECT_EQ(answer("party kick"), "Usage: /party kick <username>");
    EXPECT_EQ(answer("party kick Eve"), "Member 'Eve' not found in party.");
    // A kicked member no longer counts for the party combo.
    EXPECT_EQ(answer("party kick Bob"), "Kicked Bob from party.");
    EXPECT_EQ(g_party.size(), 2u);
    EXPECT_EQ(g_partyPeerIDs, (std::unordered_set<uint32_t>{9}));

    EXPECT_EQ(answer("party leave"), "You left the party.");
    EXPECT_TRUE(g_partyPeerIDs.empty());
    EXPECT_EQ(run("party ls").back(), "  [TANK] You  HP:17/20  Lv.42 (you)");
    EXPECT_EQ(g_party.size(), 1u);
    EXPECT_EQ(answer("party dance"), "Usage: /party list | invite <name> | leave | kick <name> | chat <message>");
}

// A party line goes through the chat line's slot, naming the members other
// than the local player.
TEST_F(PartyConsole, PartyChatNamesTheOtherMembers) {
    std::vector<std::tuple<int, std::string, std::string>> sent;
    g_inputHooks.sendChat = [&](int mode, const std::string& text, const std::string& target) {
        sent.emplace_back(mode, text, target);
    };
    EXPECT_EQ(answer("party chat"), "Usage: /party chat <message>");
    online(7, "Bob", 50.0f, 80.0f, 12);
    online(9, "Cid", 10.0f, 100.0f, 3);
    answer("party invite Bob");
    answer("party invite Cid");
    run("party chat hold  the gate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_tuple(int(CHAT_PARTY), std::string("hold the gate"), std::string("Bob\nCid")));
    g_inputHooks.sendChat = nullptr;
}

TEST_F(Console, SystemsStillToComeSayNotAvailable) {
    for (const char* line : {"lottery list"})
        EXPECT_EQ(answer(line), "Not available yet.") << line;
    EXPECT_EQ(answer("lottery"), "Usage: lottery list|create|buy|info");
    EXPECT_EQ(answer("promote Bob"), "Usage: promote <name> <role>");
    EXPECT_EQ(run("magicwand"), (std::vector<std::string>{"> magicwand", "Current magic wand text: HOLOGRAM!",
                                                          "Usage: /magicwand <text>"}));
    EXPECT_EQ(answer("magicwand Hello  there"), "Magic wand text set to: Hello there");
    EXPECT_EQ(g_magicWandText, "Hello there");
    g_magicWandText = "HOLOGRAM!";
}

// The three price lines, from the market's rows as they start.
TEST_F(Console, MarketPrintsItsThreeLines) {
    EXPECT_EQ(run("market"),
              (std::vector<std::string>{"> market", "─── Market Prices ─────────────────────────────",
                                        "  Carrot: 2.0g  Mushroom: 3.0g  Meat: 4.0g",
                                        "  IronSword: 25.0g  IronPickaxe: 15.0g  Bow: 20.0g  Arrow: 1.0g",
                                        "  Ruby: 50.0g  Sapphire: 50.0g  Diamond: 120.0g  Comet: 200.0g"}));
}

struct ConsoleGuilds : Console {
    void SetUp() override {
        Console::SetUp();
        clearGuilds();
    }
    void TearDown() override {
        clearGuilds();
        Console::TearDown();
    }
    static void clearGuilds() {
        GuildManager& gm = GuildManager::get();
        gm.guilds.clear();
        gm.wars.clear();
        gm.tradeRoutes.clear();
        gm.playerSide.clear();
    }
};

TEST_F(ConsoleGuilds, ColonyListsEveryGuildInOrder) {
    EXPECT_EQ(answer("colony"), "No guilds exist yet.");
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Bo", "The Grey Pact", {1.0f, 0.8f, 0.0f}), "");
    gm.guilds[1].empire = true;
    gm.guilds[1].influence = 12.4f;
    EXPECT_EQ(run("colony"), (std::vector<std::string>{
                                 "> colony", "Oak: pop=5/10 wealth=100 food=50 influence=0",
                                 "The Grey Pact: pop=5/10 wealth=100 food=50 influence=12 [BAGUETTE EMPIRE]"}));
}

TEST_F(ConsoleGuilds, SideShowsJoinsAndLeaves) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    gm.guilds[0].name = "Oak Wardens";  // the message names the guild, the side keeps its id
    struct Case {
        const char* line;
        const char* answer;
        const char* side;
    } cases[] = {
        {"side", "Current side: neutral", ""},
        {"side Oak", "You joined the war as a mercenary for Oak Wardens!", "Oak"},
        {"side", "Current side: Oak", "Oak"},
        {"side oak", "Guild not found: oak", "Oak"},  // ids compare exactly; the side stays
        {"side neutral", "You are now neutral.", ""},
        {"side", "Current side: neutral", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer(c.line), c.answer) << c.line;
        EXPECT_EQ(gm.playerSide, c.side) << c.line;
    }
}

TEST_F(ConsoleGuilds, WarDeclareAndList) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Bo", "Iron", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Cy", "Elm", {1.0f, 0.8f, 0.0f}), "");
    gm.guilds[0].name = "Oak Wardens";  // lines show ids
    const std::string usage = "Usage: /war declare <attackerID> <defenderID>  |  /war list";
    struct Case {
        const char* line;
        std::string answer;
    } cases[] = {
        {"war", usage},
        {"war declare Oak", usage},
        {"war LIST", usage},  // the sub-command as typed
        {"war truce Oak Iron", usage},
        {"war list", "No active wars."},
        {"war declare Oak Oak", "Error: Cannot declare war on yourself."},
        {"war declare Ash Iron", "Error: Attacker guild not found."},
        {"war declare Oak Iron", "War declared: Oak vs Iron"},
        {"war declare Iron Oak", "Error: War already active between these guilds."},
        {"/war declare Elm Oak extra", "War declared: Elm vs Oak"},
    };
    for (const Case& c : cases) EXPECT_EQ(answer(c.line), c.answer) << c.line;
    gm.playerSide = "Iron";
    gm.onGuardKilled("Oak", "Iron");
    for (int i = 0; i < 10; ++i) gm.onGuardKilled("Elm", "Oak");
    gm.tickWars(0.1f, [](const std::string&, glm::vec3, int) {});
    EXPECT_EQ(run("war list"), (std::vector<std::string>{"> war list", "Oak vs Iron  score=-1  [ACTIVE]",
                                                          "Elm vs Oak  score=-10  [VICTORY (defender)]"}));
    // A war line is cut at 199 bytes.
    gm.wars.push_back(GuildWar{std::string(300, 'x'), "y"});
    EXPECT_EQ(run("war list").back(), std::string(199, 'x'));
}

TEST_F(ConsoleGuilds, TradeLinkBlockadeLiftAndList) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Oak", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Bo", "Iron", {1.0f, 0.8f, 0.0f}), "");
    g_localUsername = "Player";
    const std::string usage = "Usage: /trade link|blockade|lift|list [fromID] [toID]";
    struct Case {
        const char* line;
        std::string answer;
    } cases[] = {
        {"trade", usage},
        {"trade link Oak", usage},
        {"trade blockade Oak", usage},
        {"trade lift Oak", usage},
        {"trade route Oak Iron", usage},
        {"trade list", "No trade routes established."},
        {"trade link Oak Oak", "Error: Cannot trade with self."},
        {"trade link Ash Iron", "Error: Supplier guild not found: Ash"},
        {"trade link Oak Ash", "Error: Receiver guild not found: Ash"},
        {"trade link Oak Iron", "Trade route established: Oak -> Iron"},
        {"trade link Oak Iron", "Error: Trade agreement already exists."},
        {"trade link Iron Oak", "Trade route established: Iron -> Oak"},
        {"trade blockade Oak Ash", "Error: No trade route found between Oak and Ash."},
    };
    for (const Case& c : cases) EXPECT_EQ(answer(c.line), c.answer) << c.line;
    EXPECT_TRUE(g_questNotifs.empty());

    EXPECT_EQ(answer("trade blockade Oak Iron"), "You are blockading: Oak -> Iron");
    ASSERT_EQ(gm.tradeRoutes[0].blockader, "Player");
    EXPECT_FLOAT_EQ(gm.tradeRoutes[0].blockadeTimer, 120.0f);
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.back().text, "Blockade started! Collect tax each colony tick.");
    EXPECT_EQ(answer("trade blockade Oak Iron"), "Error: Route is already blockaded by Player.");
    gm.tradeRoutes[1].status = TradeRouteStatus::SUSPENDED;
    EXPECT_EQ(run("trade list"),
              (std::vector<std::string>{"> trade list",
                                        "Oak -> Iron  [BLOCKADED]  food=10/day coin=5/day (by Player)",
                                        "Iron -> Oak  [SUSPENDED]  food=10/day coin=5/day"}));
    EXPECT_EQ(answer("trade lift Iron Oak"), "Blockade lifted: Iron -> Oak");  // always answers
    EXPECT_EQ(gm.tradeRoutes[0].status, TradeRouteStatus::BLOCKADED);
    EXPECT_EQ(answer("trade lift Oak Iron"), "Blockade lifted: Oak -> Iron");
    EXPECT_EQ(run("trade list")[1], "Oak -> Iron  [ACTIVE]  food=10/day coin=5/day");
}

// A region from the F6 / F7 corners, listed by its index.
TEST_F(Console, RegionSetTakesTheMarkedCorners) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    GroupPerms::get().createGroup("g");
    EXPECT_EQ(answer("perm region set g"), "Please set both corners first: F6 (corner A), F7 (corner B)");
    g_sel1 = {5, 70, 5};
    g_sel1Set = true;
    EXPECT_EQ(answer("perm region set g lbl"), "Please set both corners first: F6 (corner A), F7 (corner B)");
    EXPECT_TRUE(GroupPerms::get().regions.empty());
    g_sel2 = {1, 64, 9};
    g_sel2Set = true;
    EXPECT_EQ(answer("perm region set"), "Usage: /perm region set <group> [label]");
    EXPECT_EQ(answer("perm region set g lbl"), "Region 'lbl' [1,64,5 to 5,70,9] assigned to group 'g'");
    EXPECT_EQ(answer("perm region list"), "[0] 'lbl' group='g' (1,64,5)-(5,70,9)");
    EXPECT_EQ(answer("perm region set g Market   Hall"),
              "Region 'Market Hall' [1,64,5 to 5,70,9] assigned to group 'g'");
    EXPECT_EQ(answer("perm region set nope"), "Group 'nope' not found");
    EXPECT_FALSE(GroupPerms::get().canBuildAt({3, 66, 7}, "Player"));
    EXPECT_EQ(GroupPerms::get().regions.size(), 2u);

    // Another world's regions are not listed; the indices stay those that
    // removing a region takes.
    GroupPerms& gp = GroupPerms::get();
    gp.playedWorld = "A.vxl";
    EXPECT_EQ(answer("perm region set g inA"), "Region 'inA' [1,64,5 to 5,70,9] assigned to group 'g'");
    gp.playedWorld = "B.vxl";
    EXPECT_EQ(answer("perm region set g inB"), "Region 'inB' [1,64,5 to 5,70,9] assigned to group 'g'");
    EXPECT_EQ(run("perm region list"),
              (std::vector<std::string>{"> perm region list", "[0] 'lbl' group='g' (1,64,5)-(5,70,9)",
                                        "[1] 'Market Hall' group='g' (1,64,5)-(5,70,9)",
                                        "[3] 'inB' group='g' (1,64,5)-(5,70,9)"}));
    gp.removeRegion(0);
    gp.removeRegion(0);
    gp.removeRegion(1);
    EXPECT_EQ(answer("perm region list"), "No cuboid regions defined.");
}

// In a game that holds the server files every command that reaches the
// groups rewrites both files; usage errors rewrite neither.
TEST_F(Console, EveryChangeRewritesBothFilesAndUsageErrorsNeither) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    g_sel1 = {0, 0, 0};
    g_sel2 = {3, 3, 3};
    g_sel1Set = g_sel2Set = true;
    struct Case {
        const char* line;
        bool rewrites;
    } cases[] = {
        {"perm create g", true},          {"perm create g", true},           // refused, saved all the same
        {"perm Ann group add g", true},   {"perm Ann group del g", true},    {"perm Ann group remove g", true},
        {"perm region set g Keep", true}, {"perm del nothing", true},        {"perm del g", true},
        {"perm create", false},           {"perm del", false},               {"perm region", false},
        {"perm region set", false},       {"perm region list", false},       {"perm region grow", false},
        {"perm Ann group", false},        {"perm Ann group join g", false},  {"perm", false},
    };
    const std::string files[] = {"saves/groups.dat", "saves/regions.dat"};
    run("perm create first");  // both files exist from here on
    for (const Case& c : cases) {
        std::string before[2];
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(std::filesystem::exists(files[k])) << files[k];
            // An old stamp: a rewrite gives the file a new one.
            utimbuf old{1000000000, 1000000000};
            ASSERT_EQ(::utime(files[k].c_str(), &old), 0);
            std::ifstream f(files[k], std::ios::binary);
            before[k] = std::string(std::istreambuf_iterator<char>(f), {});
        }
        const auto lines = run(c.line);
        EXPECT_EQ(lines.back().find("(not saved"), std::string::npos) << c.line;
        for (int k = 0; k < 2; ++k) {
            struct stat st{};
            ASSERT_EQ(::stat(files[k].c_str(), &st), 0);
            EXPECT_EQ(st.st_mtime != 1000000000, c.rewrites) << c.line << ": " << files[k];
        }
        if (!c.rewrites) continue;
        // What was written is what the table holds.
        std::ifstream g(files[0], std::ios::binary), r(files[1], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(g), {}), GroupPerms::get().groupsText()) << c.line;
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(r), {}), GroupPerms::get().regionsText()) << c.line;
    }
}

// A game that does not hold the server files changes its groups in memory,
// says that they were not saved, and leaves "saves" as it was.
TEST_F(Console, WithoutTheServerFilesChangesAreNotSavedAndSaySo) {
    TempHome home("dm_console_not_held_");
    std::filesystem::create_directories("saves");
    std::ofstream("saves/groups.dat") << "G host\nM host Ann\n";
    std::ofstream("saves/regions.dat") << "R host 0 0 0 9 9 9 Host Hall\n";
    const auto before = folderBytes("saves");
    g_sel1 = {0, 0, 0};
    g_sel2 = {1, 1, 1};
    g_sel1Set = g_sel2Set = true;

    const SaveAllHooks savedHooks = g_saveHooks;
    installGroupPermHooks();
    World world(WorldThreads::None);
    std::string path = "elsewhere/w.vxl";  // the world itself is saved outside "saves"
    g_savePath = &path;
    auto saveAll = [&] { return saveEverything(path, world, glm::vec3(0.0f, 80.0f, 0.0f)); };

    // Single player: never tried to hold them.
    EXPECT_EQ(answer("perm create g"), "Created group 'g' (not saved: not hosting)");
    EXPECT_EQ(answer("perm region set g here"),
              "Region 'here' [0,0,0 to 1,1,1] assigned to group 'g' (not saved: not hosting)");
    EXPECT_EQ(answer("perm Bob group add g"), "Added Bob to group 'g' (not saved: not hosting)");
    EXPECT_EQ(answer("perm create"), "Usage: /perm create <group>");
    EXPECT_TRUE(saveAll());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(folderBytes("saves"), before);
    EXPECT_FALSE(GroupPerms::get().canBuildAt({0, 0, 0}, "Player"));  // in force all the same

    // Hosting while another game holds the folder: nothing loaded, nothing
    // written, the reason told once.
    {
        OtherGameHoldsLock other(std::string("saves/") + SERVER_LOCK_FILE);
        ASSERT_TRUE(other.locked);
        const auto held = folderBytes("saves");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loadServerFiles("saves"));
        EXPECT_EQ(answer("perm create g2"), "Created group 'g2' (not saved: another game holds the server files)");
        EXPECT_TRUE(saveAll());
        EXPECT_FALSE(loadServerFiles("saves"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GroupPerms::get().groups.count("host"), 0u);
        EXPECT_EQ(folderBytes("saves"), held);
        const std::string why = "another game on this machine holds them";
        ASSERT_NE(err.find(why), std::string::npos) << err;
        EXPECT_EQ(err.find(why, err.find(why) + 1), std::string::npos) << "said twice: " << err;
        EXPECT_EQ(g_questNotifs.front().text, "Server files are in use by another game: changes here are not saved.");
    }
    g_savePath = nullptr;
    g_saveHooks = savedHooks;
}

// The moderation words run the admin commands for the one who typed them;
// alone or hosting, that is the server.
TEST_F(Console, ModerationRunsTheAdminCommandsHere) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    std::vector<std::pair<uint32_t, std::string>> sent;
    g_adminLinkHooks.hosting = [] { return true; };
    g_adminLinkHooks.teleport = [&](uint32_t peer, float x, float y, float z) {
        sent.emplace_back(peer, formatLine("tp %.1f %.1f %.1f", x, y, z));
        return true;
    };
    g_adminLinkHooks.kick = [&](uint32_t peer, const std::string& reason) {
        sent.emplace_back(peer, "kick " + reason);
        return true;
    };
    g_adminLinkHooks.broadcastChat = [&](const std::string& line) { sent.emplace_back(0, line); };
    EXPECT_EQ(answer("tphere Bob"), "Player 'Bob' not online");
    EXPECT_EQ(answer("ban Bob"), "Banned Bob | Player 'Bob' not online");
    EXPECT_EQ(Permissions::get().getRole("Bob"), PlayerRole::BANNED);
    EXPECT_EQ(answer("tpto Bob"), "(tpto not yet implemented for non-server peers)");
    Permissions::get().online.push_back({3, "ann", PlayerRole::PLAYER});
    camera.position = {4, 70, -2};
    EXPECT_EQ(answer("tphere ann"), "Teleported ann to 4.0,70.0,-2.0");
    EXPECT_EQ(answer("tp ann 1 2 3"), "Teleported ann to 1.0,2.0,3.0");
    EXPECT_EQ(answer("tp ann"), "Teleported ann to 4.0,70.0,-2.0");
    EXPECT_EQ(answer("kick ann  too   loud"), "Kicked ann: too loud");
    EXPECT_EQ(answer("broadcast server  restarts soon"), "Broadcast: server restarts soon");
    EXPECT_EQ(answer("demote ann member"), "Set ann \xE2\x86\x92 MEMBER");
    EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, std::string>>{{3, "tp 4.0 70.0 -2.0"},
                                                                  {3, "tp 1.0 2.0 3.0"},
                                                                  {3, "tp 4.0 70.0 -2.0"},
                                                                  {3, "kick too loud"},
                                                                  {0, "server restarts soon"}}));
    EXPECT_EQ(camera.position, glm::vec3(4, 70, -2));  // the local player is not moved
}

// A line a joined player typed, run by the host: only the host-owned words,
// gated by the sender's role, acting for the sender, answered rather than logged.
TEST_F(Console, TheHostRunsARemoteLineForItsSender) {
    HeldServerFolder held;
    ASSERT_TRUE(held.held);
    Network net;
    Network* before = g_networkInstance;
    net.serverHost = reinterpret_cast<ENetHost*>(&net);  // only tested for null
    g_networkInstance = &net;
    std::vector<std::pair<uint32_t, std::string>> sent;
    g_adminLinkHooks.hosting = [] { return true; };
    g_adminLinkHooks.kick = [&](uint32_t peer, const std::string& reason) {
        sent.emplace_back(peer, "kick " + reason);
        return true;
    };
    g_adminLinkHooks.teleport = [&](uint32_t peer, float x, float y, float z) {
        sent.emplace_back(peer, formatLine("tp %.1f %.1f %.1f", x, y, z));
        return true;
    };
    g_adminLinkHooks.roleChange = [&](uint32_t peer, PlayerRole r) {
        sent.emplace_back(peer, std::string("role ") + roleName(r));
        return true;
    };
    Permissions& p = Permissions::get();
    p.roles["mo"] = PlayerRole::MODERATOR;
    p.online = {{2, "mo", PlayerRole::MODERATOR}, {3, "bob", PlayerRole::PLAYER}, {4, "ann", PlayerRole::PLAYER}};
    const AdminActor mo = AdminActor::player("mo", PlayerRole::MODERATOR);
    const AdminActor pl = AdminActor::player("pl", PlayerRole::PLAYER);
    const glm::vec3 eye(7, 65, 9);
    using Lines = std::vector<std::string>;
    g_consoleHistory.clear();

    EXPECT_EQ(runRemoteLine("kick bob", mo, eye), Lines{"Kicked bob"});
    EXPECT_EQ(runRemoteLine("ban ann", pl, eye), Lines{"Permission denied."});
    EXPECT_EQ(runRemoteLine("promote ann admin", mo, eye), Lines{"Permission denied: cannot grant ADMIN"});
    EXPECT_EQ(runRemoteLine("ban mo", mo, eye), Lines{"Permission denied: mo is MODERATOR"});
    EXPECT_EQ(p.getRole("ann"), PlayerRole::PLAYER);
    EXPECT_EQ(p.getRole("mo"), PlayerRole::MODERATOR);
    // tphere and tp with a name bring the target to the sender, not to the host.
    camera.position = {0, 100, 0};
    EXPECT_EQ(runRemoteLine("/TPHERE ann", mo, eye), Lines{"Teleported ann to 7.0,65.0,9.0"});
    EXPECT_EQ(runRemoteLine("tp ann", mo, eye), Lines{"Teleported ann to 7.0,65.0,9.0"});
    // Without a usable report of the sender's place nobody is moved (never to the host).
    EXPECT_EQ(runRemoteLine("tphere ann", mo, std::nullopt), Lines{"Your position is not known to the host."});
    EXPECT_EQ(runRemoteLine("tp ann", mo, std::nullopt), Lines{"Your position is not known to the host."});
    EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, std::string>>{
                        {3, "kick Kicked by admin"}, {4, "tp 7.0 65.0 9.0"}, {4, "tp 7.0 65.0 9.0"}}));

    // What acts on the host's own player or world is not run for anyone else.
    for (const char* line : {"tp 1 2 3", "heal", "give stone", "time day", "fly", "frob"}) {
        const Lines a = runRemoteLine(line, mo, eye);
        ASSERT_EQ(a.size(), 1u) << line;
        EXPECT_EQ(a[0].rfind("Not a command the host runs: '", 0), 0u) << a[0];
    }
    EXPECT_EQ(camera.position, glm::vec3(0, 100, 0));

    // The build groups are the host's, written by the host.
    EXPECT_EQ(runRemoteLine("perm create g", pl, eye), Lines{"Permission denied. (Requires Moderator+)"});
    EXPECT_EQ(GroupPerms::get().groups.count("g"), 0u);
    EXPECT_EQ(runRemoteLine("/perm create g", mo, eye), Lines{"Created group 'g'"});
    EXPECT_EQ(GroupPerms::get().groups.count("g"), 1u);
    EXPECT_NE(folderBytes("saves").at("saves/groups.dat").find("g"), std::string::npos);
    g_sel1 = {0, 0, 0};
    g_sel2 = {4, 4, 4};
    g_sel1Set = g_sel2Set = true;
    EXPECT_EQ(runRemoteLine("perm region set g", mo, eye), Lines{"Set regions on the host: the corners are marked there"});
    EXPECT_TRUE(GroupPerms::get().regions.empty());

    // Home guests and locks belong to the sender's home.
    g_homes["Player"] = HomeData{};
    g_homes["mo"] = HomeData{};
    g_homes["mo"].guestGroup = "home_mo";
    GroupPerms::get().createGroup("home_mo");
    g_questNotifs.clear();
    EXPECT_EQ(runRemoteLine("home lock", mo, eye), Lines{"Your home is now LOCKED. Non-guests will be ejected on entry."});
    EXPECT_TRUE(g_homes["mo"].locked);
    EXPECT_FALSE(g_homes["Player"].locked);
    EXPECT_EQ(runRemoteLine("home lock", pl, eye), Lines{"You have no home claimed."});
    EXPECT_TRUE(g_questNotifs.empty());  // notices are for the host's own screen
    // The return and the reports too: the sender is sent home, the host stays.
    sent.clear();
    g_homes["mo"].returnPos = {3.5f, 70.0f, 4.5f};
    g_homes["mo"].regionMin = g_homes["mo"].regionMax = {3, 70, 4};
    EXPECT_EQ(runRemoteLine("home", mo, eye), Lines{"Teleported home."});
    EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, std::string>>{{2, "tp 3.5 70.0 4.5"}}));
    EXPECT_EQ(camera.position, glm::vec3(0, 100, 0));
    const Lines info = runRemoteLine("home info", mo, eye);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0].rfind("Home: mo  |  Type: Shack", 0), 0u) << info[0];
    EXPECT_EQ(runRemoteLine("home", pl, eye), Lines{"You have no home set. Place a HomeDeed block to claim one."});

    EXPECT_TRUE(g_consoleHistory.empty());  // the answers go back, not into the host's log
    net.serverHost = nullptr;
    g_networkInstance = before;
}
}  // namespace

// The board as the host last sent it, best first; an empty list says so.
TEST_F(Console, LeaderboardPrintsBothListsBestFirst) {
    g_leaderboard = {};
    const std::string rule = run("lb")[1];
    EXPECT_EQ(rule.rfind("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80 Leaderboard \xE2\x94\x80", 0), 0u);
    EXPECT_EQ(run("leaderboard"), (std::vector<std::string>{"> leaderboard", rule, "Top Fish (by size):", "  (none yet)",
                                                            "Farthest Explorer:", "  (none yet)"}));
    g_leaderboard.fish = {{"Ann", "Salmon", 61.25f}, {"Bob", "Perch", 20.0f}};
    g_leaderboard.explorers = {{"Cid", 1234.4f}};
    EXPECT_EQ(run("lb"), (std::vector<std::string>{"> lb", rule, "Top Fish (by size):",
                                                   "  1. Ann \xE2\x80\x94 61.2 cm Salmon", "  2. Bob \xE2\x80\x94 20.0 cm Perch",
                                                   "Farthest Explorer:",
                                                   "  1. Cid \xE2\x80\x94 1234 blocks from spawn"}));
    g_leaderboard = {};
}

// Start with and without a duration, status in name order, stop.
TEST_F(Console, TournamentStartsStopsAndListsCatchesInNameOrder) {
    g_questNotifs.clear();
    g_tournament = {};
    g_tournament.winnerName = "Old";
    EXPECT_EQ(answer("tournament start"), "Fishing Tournament started! Duration: 300 seconds.");
    EXPECT_TRUE(g_tournament.active);
    EXPECT_EQ(g_tournament.secondsLeft, 300.0f);
    EXPECT_TRUE(g_tournament.winnerName.empty());
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Fishing Tournament started! Duration: 300 seconds.");
    g_tournament.submit("Zed", {"Zed", "Perch", 30.0f});
    EXPECT_EQ(answer("tournament start 60"), "Fishing Tournament started! Duration: 60 seconds.");
    EXPECT_EQ(g_tournament.secondsLeft, 60.0f);
    EXPECT_TRUE(g_tournament.catches.empty());  // a new contest
    g_tournament.submit("Zed", {"Zed", "Perch", 30.0f});
    g_tournament.submit("Ann", {"Ann", "Trout", 41.25f});
    g_tournament.secondsLeft = 42.4f;
    EXPECT_EQ(run("tournament status"),
              (std::vector<std::string>{"> tournament status", "Tournament active \xE2\x80\x94 42 seconds remaining.",
                                        "  Ann: 41.2 cm Trout", "  Zed: 30.0 cm Perch"}));
    for (const char* bad : {"tournament start -5", "tournament start 0", "tournament start nan"})
        EXPECT_EQ(answer(bad), "Usage: /tournament start [seconds] | stop | status") << bad;
    EXPECT_EQ(g_tournament.secondsLeft, 42.4f);
    EXPECT_EQ(answer("tournament stop"), "Tournament stopped.");
    EXPECT_FALSE(g_tournament.active);
    EXPECT_EQ(g_tournament.secondsLeft, 0.0f);
    EXPECT_EQ(answer("tournament status"), "No tournament active.");
    g_tournament = {};
}
