// Guild wars: declaring, guard kills, the war step's phases, pressure, guard
// waves, the end with its spoils, and finished wars leaving the list.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "guilds/guild_registry.h"
#include "guilds/reputation.h"

namespace {
const glm::vec3 GUILD_WARS_GOLD{1.0f, 0.8f, 0.0f};

struct Spawned {
    std::string guild;
    glm::vec3 at;
    int rank;
    bool operator==(const Spawned&) const = default;
};

struct Announced {
    std::string message;
    uint8_t status;  // of the war as it stood when announced
    uint8_t phase;
    bool operator==(const Announced&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Spawned& s) {
    return os << s.guild << " (" << s.at.x << "," << s.at.y << "," << s.at.z << ") rank " << s.rank;
}
std::ostream& operator<<(std::ostream& os, const Announced& a) {
    return os << '"' << a.message << "\" status " << int(a.status) << " phase " << int(a.phase);
}

struct Wars : ::testing::Test {
    GuildManager& gm = GuildManager::get();
    std::deque<int> draws;  // the waves' random offsets, in order
    std::vector<Spawned> spawned;
    std::vector<Announced> events;
    SpawnGuards recordSpawns = [this](const std::string& id, glm::vec3 at, int rank) {
        spawned.push_back({id, at, rank});
    };

    void SetUp() override {
        reset();
        gm.random = [this] {
            if (draws.empty()) {
                ADD_FAILURE() << "an unexpected random draw";
                return 8;
            }
            const int d = draws.front();
            draws.pop_front();
            return d;
        };
        gm.onWarEvent = [this](const GuildWar& w, const std::string& message) {
            events.push_back({message, w.status, w.phase});
        };
        // Ids differ from names, so the messages show which one they use.
        found("Ann", "Oak", "Oak Wardens");
        found("Bob", "Iron", "Iron Pact");
        found("Cid", "Elm", "Elm Circle");
    }
    void TearDown() override {
        EXPECT_TRUE(draws.empty()) << draws.size() << " draws left over";
        reset();
    }
    void reset() {
        gm.guilds.clear();
        gm.wars.clear();
        gm.playerSide.clear();
        gm.random = guildRand;
        gm.onWarEvent = GuildManager{}.onWarEvent;
        Reputation::get().entries.clear();
    }
    Guild& found(const std::string& leader, const std::string& id, const std::string& name) {
        EXPECT_EQ(gm.createGuild(leader, id, GUILD_WARS_GOLD), "");
        Guild& g = *gm.findById(id);
        g.name = name;
        return g;
    }
    Guild& guild(const std::string& id) { return *gm.findById(id); }
    void kills(const std::string& guardGuild, int n) {
        for (int i = 0; i < n; ++i) gm.onGuardKilled(guardGuild, gm.playerSide);
    }
    void tick(float dt) { gm.tickWars(dt, recordSpawns); }
    GuildWar& war() { return gm.wars.at(0); }
};
}  // namespace

TEST_F(Wars, DeclarationTable) {
    struct Case {
        const char* attacker;
        const char* defender;
        const char* answer;
    };
    const Case cases[] = {
        {"Nobody", "Nobody", "Cannot declare war on yourself."},  // before any lookup
        {"Oak", "Oak", "Cannot declare war on yourself."},
        {"Nobody", "Noone", "Attacker guild not found."},  // the attacker is reported first
        {"Oak", "Noone", "Defender guild not found."},
        {"oak", "Iron", "Attacker guild not found."},  // ids compare exactly
        {"Oak", "Iron", ""},
        {"Oak", "Iron", "War already active between these guilds."},
        {"Iron", "Oak", "War already active between these guilds."},  // either direction
        {"Iron", "Elm", ""},  // another pair is free
    };
    for (const Case& c : cases)
        EXPECT_EQ(gm.declareWar(c.attacker, c.defender), c.answer) << c.attacker << " vs " << c.defender;
    ASSERT_EQ(gm.wars.size(), 2u);
    EXPECT_EQ(war().attacker, "Oak");
    EXPECT_EQ(war().defender, "Iron");
    EXPECT_EQ(war().score, 0);
    EXPECT_EQ(war().status, WAR_ACTIVE);

    // Once the war is over the two may go to war again, even while the old
    // one is still listed.
    gm.playerSide = "Oak";
    kills("Iron", 10);
    tick(0.5f);
    ASSERT_EQ(war().status, WAR_ATTACKER_WON);
    EXPECT_EQ(gm.declareWar("Iron", "Oak"), "");
    EXPECT_EQ(gm.wars.size(), 3u);
}

TEST_F(Wars, TheAttackersSideWinsInTenKills) {
    guild("Iron").wealth = 100;
    guild("Iron").food = 50;
    guild("Iron").influence = 20.0f;
    guild("Iron").warPressure = true;
    guild("Oak").influence = 7.0f;
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    gm.playerSide = "Oak";

    kills("Iron", 9);
    EXPECT_EQ(war().score, 9);
    EXPECT_EQ(war().status, WAR_ACTIVE);
    EXPECT_EQ(war().phase, 0);  // the score alone does not move the phase
    tick(0.1f);
    EXPECT_EQ(war().phase, 1);
    tick(0.1f);  // announced once only
    EXPECT_EQ(events, (std::vector<Announced>{
                          {"War escalates! Oak Wardens vs Iron Pact \u2014 Pitched Battle!", WAR_ACTIVE, 1}}));
    events.clear();

    kills("Iron", 1);
    EXPECT_EQ(war().score, 10);
    EXPECT_EQ(war().status, WAR_ACTIVE);  // the kill only moves the score
    tick(0.1f);
    EXPECT_EQ(events, (std::vector<Announced>{
                          {"SIEGE! Oak Wardens is storming Iron Pact's gates!", WAR_ACTIVE, 2},
                          {"Oak Wardens wins the war!", WAR_ATTACKER_WON, 2},
                      }));
    EXPECT_EQ(war().status, WAR_ATTACKER_WON);
    EXPECT_EQ(war().phase, 2);
    EXPECT_EQ(guild("Iron").wealth, 0);   // 100 - 150, floored
    EXPECT_EQ(guild("Iron").food, 20);    // 50 - 30
    EXPECT_FLOAT_EQ(guild("Iron").influence, 0.0f);  // 20 - 50, floored
    EXPECT_FALSE(guild("Iron").warPressure);
    EXPECT_FLOAT_EQ(guild("Oak").influence, 47.0f);
    EXPECT_EQ(guild("Oak").wealth, 100);
    EXPECT_EQ(guild("Oak").food, 50);

    // A finished war neither counts kills nor takes any more steps.
    events.clear();
    kills("Iron", 3);
    tick(1.0f);
    EXPECT_EQ(war().score, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(guild("Iron").wealth, 0);
}

TEST_F(Wars, TheDefendersSideRepelsTheWar) {
    guild("Oak").wealth = 400;
    guild("Oak").food = 10;
    guild("Oak").influence = 80.0f;
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    gm.playerSide = "Iron";
    kills("Oak", 10);
    EXPECT_EQ(war().score, -10);
    tick(0.1f);
    EXPECT_EQ(events, (std::vector<Announced>{
                          {"SIEGE! Oak Wardens is storming Iron Pact's gates!", WAR_ACTIVE, 2},
                          {"Iron Pact repels the war!", WAR_DEFENDER_WON, 2},
                      }));
    EXPECT_EQ(war().status, WAR_DEFENDER_WON);
    EXPECT_EQ(guild("Oak").wealth, 250);
    EXPECT_EQ(guild("Oak").food, 0);
    EXPECT_FLOAT_EQ(guild("Oak").influence, 30.0f);
    EXPECT_FLOAT_EQ(guild("Iron").influence, 40.0f);
}

TEST_F(Wars, KillsThatDoNotCount) {
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    struct Case {
        const char* side;
        const char* guard;
    };
    const Case cases[] = {
        {"", "Iron"},     // a neutral player
        {"", "Oak"},
        {"Oak", "Elm"},   // a guild not at war with the side
        {"Elm", "Iron"},  // a side not in this war
        {"Oak", "Oak"},   // one's own guard
        {"Iron", "Iron"},
        {"Oak", "iron"},  // ids compare exactly
    };
    for (const Case& c : cases) {
        gm.playerSide = c.side;
        kills(c.guard, 3);
        EXPECT_EQ(war().score, 0) << "side '" << c.side << "' guard " << c.guard;
    }
    tick(1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(Wars, TheGuildBehindPaysEveryThirtySeconds) {
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    gm.playerSide = "Iron";
    kills("Oak", 1);
    ASSERT_EQ(war().score, -1);
    guild("Iron").warPressure = true;  // the guild ahead is let off

    tick(29.0f);
    EXPECT_EQ(guild("Oak").food, 50);
    EXPECT_FALSE(guild("Oak").warPressure);
    tick(1.0f);
    EXPECT_EQ(guild("Oak").food, 48);
    EXPECT_EQ(guild("Oak").wealth, 95);
    EXPECT_TRUE(guild("Oak").warPressure);
    EXPECT_FALSE(guild("Iron").warPressure);
    EXPECT_EQ(guild("Iron").food, 50);
    EXPECT_EQ(guild("Iron").wealth, 100);
    tick(30.0f);
    EXPECT_EQ(guild("Oak").food, 46);
    EXPECT_EQ(guild("Oak").wealth, 90);

    // In a pitched battle the guild behind pays double.
    kills("Oak", 4);
    ASSERT_EQ(war().score, -5);
    draws = std::deque<int>(8, 8);  // 90 s: a wave of two rounds too
    tick(30.0f);
    EXPECT_EQ(guild("Oak").food, 42);
    EXPECT_EQ(guild("Oak").wealth, 80);
    EXPECT_TRUE(guild("Oak").warPressure);
}

TEST_F(Wars, AtScoreZeroThePressureStepOnlyResetsItsTimer) {
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    guild("Oak").warPressure = true;
    guild("Iron").warPressure = true;
    tick(30.0f);
    EXPECT_FLOAT_EQ(war().pressureTimer, 0.0f);
    for (const char* id : {"Oak", "Iron"}) {
        EXPECT_EQ(guild(id).food, 50) << id;
        EXPECT_EQ(guild(id).wealth, 100) << id;
        EXPECT_TRUE(guild(id).warPressure) << id;  // no flag is cleared
    }
}

TEST_F(Wars, GuardWavesAroundTheVillages) {
    guild("Oak").villageCenter = glm::vec3(100.0f, 64.0f, -50.0f);  // Iron has no village yet
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    tick(89.0f);
    EXPECT_TRUE(spawned.empty());
    // Each guard: a draw for x, then one for z, each % 16 - 8.
    draws = {0, 15, 20, 7};
    tick(1.0f);
    EXPECT_EQ(spawned, (std::vector<Spawned>{
                           {"Oak", {92.0f, 64.0f, -43.0f}, 1},
                           {"Iron", {4.0f, 70.0f, 7.0f}, 1},
                       }));
    EXPECT_TRUE(events.empty());

    // At five the waves come twice as often, twice over, with soldiers.
    spawned.clear();
    gm.playerSide = "Oak";
    kills("Iron", 5);
    tick(44.0f);
    EXPECT_TRUE(spawned.empty());
    events.clear();  // the escalation
    draws = {8, 8, 8, 8, 9, 9, 9, 9};
    tick(1.0f);
    EXPECT_EQ(spawned, (std::vector<Spawned>{
                           {"Oak", {100.0f, 64.0f, -50.0f}, 2},
                           {"Iron", {8.0f, 70.0f, 8.0f}, 2},
                           {"Oak", {101.0f, 64.0f, -49.0f}, 2},
                           {"Iron", {9.0f, 70.0f, 9.0f}, 2},
                       }));
    EXPECT_EQ(events, (std::vector<Announced>{{"Oak Wardens is pushing forward! (5/10)", WAR_ACTIVE, 1}}));

    // Past five the waves go on, without the message.
    spawned.clear();
    events.clear();
    kills("Iron", 1);
    draws = {8, 8, 8, 8, 8, 8, 8, 8};
    tick(45.0f);
    EXPECT_EQ(spawned.size(), 4u);
    EXPECT_TRUE(events.empty());
}

TEST_F(Wars, TheDefenderPushesForwardAtMinusFive) {
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    gm.playerSide = "Iron";
    kills("Oak", 5);
    tick(1.0f);
    events.clear();
    draws = std::deque<int>(8, 8);
    tick(44.0f);
    EXPECT_EQ(spawned.size(), 4u);
    EXPECT_EQ(events, (std::vector<Announced>{{"Iron Pact is pushing forward! (5/10)", WAR_ACTIVE, 1}}));
}

TEST_F(Wars, AFinishedWarLeavesFiveSecondsAfterItEnded) {
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    draws = {8, 8, 8, 8};
    tick(90.0f);  // a wave: its timer starts again
    ASSERT_EQ(spawned.size(), 2u);
    gm.playerSide = "Oak";
    kills("Iron", 10);
    tick(1.0f);  // ends 1 s after the wave
    ASSERT_EQ(war().status, WAR_ATTACKER_WON);
    for (int s = 1; s <= 4; ++s) {
        tick(1.0f);
        ASSERT_EQ(gm.wars.size(), 1u) << s << " s after the end";
    }
    tick(1.0f);
    EXPECT_TRUE(gm.wars.empty());
    EXPECT_EQ(spawned.size(), 2u);  // a finished war raises no guards
}

TEST_F(Wars, WithoutAHandlerNoMessageIsMade) {
    gm.onWarEvent = GuildManager{}.onWarEvent;
    ASSERT_EQ(gm.declareWar("Oak", "Iron"), "");
    gm.playerSide = "Oak";
    kills("Iron", 10);
    tick(0.1f);
    EXPECT_EQ(war().status, WAR_ATTACKER_WON);
    EXPECT_FLOAT_EQ(guild("Oak").influence, 40.0f);
}

TEST_F(Wars, StatusLabels) {
    EXPECT_STREQ(warStatusLabel(WAR_ACTIVE), "ACTIVE");
    EXPECT_STREQ(warStatusLabel(WAR_ATTACKER_WON), "VICTORY (attacker)");
    EXPECT_STREQ(warStatusLabel(WAR_DEFENDER_WON), "VICTORY (defender)");
    EXPECT_STREQ(warStatusLabel(1), "TREATY");
    EXPECT_STREQ(warStatusLabel(7), "TREATY");
}
