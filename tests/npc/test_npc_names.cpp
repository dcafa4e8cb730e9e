#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/logger.h"
#include "npc/npc_manager.h"
#include "npc/npc_names.h"
#include "npc/npc_random.h"

namespace {

// Every test here runs in a fresh working directory, so the game log this
// binary writes is its own when the log opens here; when an earlier test of
// the same process opened it elsewhere, the lines are counted where it is.
struct NpcNames : ::testing::Test {
    static void SetUpTestSuite() {
        char templ[] = "/tmp/dm_npc_names_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir() = templ;
        std::filesystem::current_path(dir());
    }
    static void TearDownTestSuite() {
        std::filesystem::current_path("/tmp");
        std::filesystem::remove_all(dir());
    }
    static std::string& dir() {
        static std::string d;
        return d;
    }
    void TearDown() override { scriptNpcRand(nullptr); }

    static int logLines() {
        std::ifstream in(Logger::getInstance().path());
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    static bool inList(const std::string& name, const char* const* list, int count) {
        for (int i = 0; i < count; ++i)
            if (name == list[i]) return true;
        return false;
    }
};

TEST_F(NpcNames, PersonalNamesComeFromTheListOfTheGender) {
    seedNpcRand(21);
    for (MobKind k : {MobKind::Human, MobKind::Goblin, MobKind::Skeleton})
        for (NPCGender g : {NPCGender(0), NPCGender(1)})
            for (int i = 0; i < 100; ++i) {
                const std::string name = makeNpcName(k, g);
                const std::string base = name.substr(0, name.find(' '));
                EXPECT_TRUE(inList(base, g == 1 ? NPC_FEMALE_NAMES : NPC_MALE_NAMES, 26))
                    << name << " for kind " << kindIndex(k) << " gender " << int(g);
                EXPECT_NE(name.back(), ' ');
            }
}

TEST_F(NpcNames, ScriptedRollsPickNameAndEpithet) {
    struct Case {
        MobKind kind;
        NPCGender gender;
        int r1, r2;
        const char* name;
        int lines;
    };
    const Case cases[] = {
        // A name is no event of the game's: nothing goes to the log.
        {MobKind::Human, 0, 0, 5, "Aldric the Wise", 0},
        {MobKind::Goblin, 1, 27, 8, "Daela", 0},  // an empty epithet appends nothing
        {MobKind::Skeleton, 1, 25, 11, "Ysa", 0},
        {MobKind::Human, 1, 13, 3, "Aela the Wanderer", 0},
        {MobKind::Dragon, 0, 4, 5, "Dragon", 0},
        {MobKind::Dragon, 1, 4, 5, "Dragon", 0},
        {MobKind::SandColossus, 1, 0, 0, "Sand Colossus", 0},
        {MobKind::BearCub, 0, 0, 0, "BearCub", 0},
    };
    for (const Case& c : cases) {
        int rolls[2] = {c.r1, c.r2}, next = 0;
        scriptNpcRand([&] { return rolls[next++ % 2]; });
        const int before = logLines();
        EXPECT_EQ(makeNpcName(c.kind, c.gender), c.name);
        EXPECT_EQ(next, 2) << c.name;  // both rolls drawn for every valid kind
        EXPECT_EQ(logLines() - before, c.lines) << c.name;
    }
}

TEST_F(NpcNames, AKindOutOfRangeIsAMobWithOneErrorLine) {
    int rolls = 0;
    scriptNpcRand([&] { return ++rolls; });
    for (int kind : {55, 200, 255}) {
        const int before = logLines();
        testing::internal::CaptureStderr();
        EXPECT_EQ(makeNpcName(static_cast<MobKind>(kind), 0), "Mob");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "makeNpcName: kind " + std::to_string(kind) + " out of bounds\n");
        EXPECT_EQ(logLines() - before, 1);
    }
    EXPECT_EQ(rolls, 0);  // no roll is drawn for it
}

TEST_F(NpcNames, PetNames) {
    struct Case {
        int roll;
        const char* name;
    };
    const Case cases[] = {{0, "Pip"}, {13, "Inky"}, {19, "Pebble"}, {33, "Inky"}};
    for (const Case& c : cases) {
        scriptNpcRand([&] { return c.roll; });
        EXPECT_EQ(makePetName(), c.name);
    }
}

// Refusals share the same log: at most one line a second, however many.
TEST_F(NpcNames, RefusalsAreLoggedAtMostOnceASecond) {
    NPCManager m;
    double now = 100.0;
    m.clock = [&] { return now; };
    NPC sheep;
    sheep.kind = MobKind::Sheep;
    while (m.npcs.size() < NPCManager::MAX_NPCS) ASSERT_NE(m.admit(sheep), NO_NPC);
    struct Step {
        double at;
        int lines;
    };
    const Step steps[] = {{100.0, 1}, {100.0, 0}, {100.9, 0}, {101.0, 1}, {101.5, 0}, {105.0, 1}};
    for (const Step& s : steps) {
        now = s.at;
        const int before = logLines();
        EXPECT_EQ(m.admit(sheep), NO_NPC);
        EXPECT_EQ(m.spawnMob(glm::vec3(0.0f), static_cast<MobKind>(99), 1, 1, 1), NO_NPC);
        EXPECT_EQ(logLines() - before, s.lines) << "at " << s.at;
    }
}

}  // namespace
