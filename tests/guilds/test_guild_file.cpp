// The guild file: its exact text, the round trip, the reader's table, names
// that need escapes, a writer killed mid-save, and the holding rule.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "guilds/guild_registry.h"
#include "guilds/reputation.h"
#include "support/server_files_fixture.h"
#include "world/save_all.h"

namespace {
// The colour each founding here is given. The guild file does not hold it, so a guild that is read
// back has the default colour instead.
const glm::vec3 GUILD_FILE_GOLD{1.0f, 0.8f, 0.0f};

// What the file keeps of a guild.
struct Kept {
    // The table rows in ReaderTable fill these fields by position, so their order matters: id,
    // name, leader, level, xp, members.
    std::string id, name, leader;
    int level = 1, xp = 0;
    std::vector<GuildMember> members;
};

bool sameMembers(const std::vector<GuildMember>& a, const std::vector<GuildMember>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].rank != b[i].rank || a[i].npc != b[i].npc) return false;
    return true;
}

// Turns guilds into one line of text holding just what the file keeps, so two lists can be
// compared with a single check and a failure prints both sides. A guild G led by Ann with level 0
// and xp 5 becomes {G|G|Ann|0|5|(Ann,3,player)}. The order of guilds and members counts.
std::string describe(const std::vector<Guild>& guilds) {
    std::string out;
    for (const Guild& g : guilds) {
        out += "{" + g.id + "|" + g.name + "|" + g.leader + "|" + std::to_string(g.level) + "|" +
               std::to_string(g.xp) + "|";
        for (const GuildMember& m : g.members)
            out += "(" + m.name + "," + std::to_string(m.rank) + "," + (m.npc ? "npc" : "player") + ")";
        out += "}";
    }
    return out;
}

// Builds real guilds from the expected rows and passes them to the overload above, so both sides
// of a comparison share one format.
std::string describe(const std::vector<Kept>& kept) {
    std::vector<Guild> guilds;
    for (const Kept& k : kept) {
        Guild g;
        g.id = k.id, g.name = k.name, g.leader = k.leader, g.level = k.level, g.xp = k.xp, g.members = k.members;
        guilds.push_back(g);
    }
    return describe(guilds);
}

// Reads in binary, so the comparison is byte for byte. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string fileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Works on the process-wide registry, so guilds and reputation are emptied both before and after
// each test. The release in TearDown keeps a hold taken by one test from letting the next one
// write.
struct GuildFile : ::testing::Test {
    GuildManager& gm = GuildManager::get();
    void SetUp() override { reset(); }
    void TearDown() override {
        reset();
        releaseServerFiles();
    }
    void reset() {
        gm.guilds.clear();
        Reputation::get().entries.clear();
    }
    // A guild as founding makes it, then with NPC recruits and a level.
    Guild& found(const std::string& leader, const std::string& name) {
        EXPECT_EQ(gm.createGuild(leader, name, GUILD_FILE_GOLD), "");
        // The reference points into the guilds vector, and adding another guild may move its
        // elements. Finish changing one guild before founding the next.
        return gm.guilds.back();
    }
    // Replaces the registry's guilds with those in the text and returns a copy. It expects the
    // text to be accepted, so texts that should be refused go to readFile directly.
    std::vector<Guild> readBack(const std::string& text) {
        gm.guilds.clear();
        EXPECT_TRUE(gm.readFile(text));
        return gm.guilds;
    }
};
}  // namespace

TEST_F(GuildFile, TheTextByteForByte) {
    EXPECT_EQ(gm.fileText(), "[\n\n]\n");
    found("L", "G");
    EXPECT_EQ(gm.fileText(),
              "[\n"
              R"(  {"id":"G","name":"G","leader":"L","level":1,"xp":0,"members":[{"name":"L","rank":3,"npc":false}]})"
              "\n]\n");
    Guild& h = found("Ann", "Hollow Oaks");
    h.level = 3;
    h.xp = -12;
    // GuildMember is filled as name, npc, rank, while the file writes rank before npc.
    h.members.push_back({"Bram", true, 0});
    EXPECT_EQ(gm.fileText(),
              "[\n"
              R"(  {"id":"G","name":"G","leader":"L","level":1,"xp":0,"members":[{"name":"L","rank":3,"npc":false}]},)"
              "\n"
              R"(  {"id":"Hollow Oaks","name":"Hollow Oaks","leader":"Ann","level":3,"xp":-12,"members":[)"
              R"({"name":"Ann","rank":3,"npc":false},{"name":"Bram","rank":0,"npc":true}]})"
              "\n]\n");
    // A guild without members writes an empty list.
    gm.guilds.clear();
    Guild bare;
    bare.id = bare.name = "Bare";
    gm.guilds.push_back(bare);
    EXPECT_EQ(gm.fileText(),
              "[\n" R"(  {"id":"Bare","name":"Bare","leader":"","level":1,"xp":0,"members":[]})" "\n]\n");
    // No guilds: the reader adds nothing.
    EXPECT_TRUE(readBack("[\n\n]\n").empty());
}

TEST_F(GuildFile, ARoundTripKeepsWhatTheFileHoldsAndStartsTheColoniesAfresh) {
    Guild& a = found("Ann", "Oakshield");
    a.level = 4;
    a.xp = 730;
    a.members.push_back({"Wren", true, 0});
    a.members.push_back({"Tom", false, 2});
    Guild& b = found("Bob", "Ironpact");
    b.members.push_back({"Ash", true, 1});
    // Every colony field gets a value unlike its default. A field left at its default would pass
    // the checks below even if the reader had carried it over.
    for (Guild& g : gm.guilds) {
        g.population = 33, g.wealth = 999, g.food = 1, g.populationCap = 45, g.housing = 45, g.influence = 250.0f;
        g.warPressure = g.villageBuilt = g.empire = true;
        g.villageCenter = glm::vec3(4.0f, 70.0f, 9.0f);
        g.colonyTimer = 50.0f;
        g.notes = "kept nowhere";
    }
    // Copied, because readBack empties the registry before reading.
    const std::vector<Guild> before = gm.guilds;
    const std::vector<Guild> after = readBack(gm.fileText());
    EXPECT_EQ(describe(after), describe(before));
    // The expected values come from a default guild and not from written numbers, so the test
    // still holds when those defaults change.
    const Guild fresh;
    for (const Guild& g : after) {
        EXPECT_EQ(g.population, fresh.population);
        EXPECT_EQ(g.wealth, fresh.wealth);
        EXPECT_EQ(g.food, fresh.food);
        EXPECT_EQ(g.populationCap, fresh.populationCap);
        EXPECT_EQ(g.housing, fresh.housing);
        EXPECT_FLOAT_EQ(g.influence, fresh.influence);
        EXPECT_FALSE(g.warPressure || g.villageBuilt || g.empire);
        EXPECT_EQ(g.villageCenter, fresh.villageCenter);
        EXPECT_FLOAT_EQ(g.colonyTimer, 0.0f);
        EXPECT_EQ(g.notes, "");
        EXPECT_EQ(g.color, fresh.color);
    }
}

TEST_F(GuildFile, ReaderTable) {
    const GuildMember ann{"Ann", false, 3};
    struct Case {
        const char* what;
        std::string text;
        std::vector<Kept> expected;
    };
    // A missing number reads 0, also for level, although a new guild starts at 1. The odd numbers
    // are chosen at the edges: 4294967296 is 2^32, -2147483649 is one below the lowest 32-bit
    // value and -2147483648 is that lowest value, which is kept. 1.5 reads 0, not 1. In the row
    // without a guild name, the first member entry has no name either and is dropped, so the guild
    // becomes "Ann" from the second.
    const Case cases[] = {
        {"missing level reads 0",
         R"([{"id":"G","name":"G","leader":"Ann","xp":5,"members":[{"name":"Ann","rank":3,"npc":false}]}])",
         {{"G", "G", "Ann", 0, 5, {ann}}}},
        {"quoted level reads 0",
         R"([{"id":"G","name":"G","leader":"Ann","level":"3","xp":5,"members":[{"name":"Ann","rank":3,"npc":false}]}])",
         {{"G", "G", "Ann", 0, 5, {ann}}}},
        {"missing name takes the first member's",
         R"([{"id":"G","leader":"Ann","level":2,"xp":0,"members":[{"npc":true},{"name":"Ann","rank":3,"npc":false}]}])",
         {{"G", "Ann", "Ann", 2, 0, {ann}}}},
        {"white space between keys and values",
         "[ {\n \"id\" : \"G\" ,\t\"name\" :\"G\", \"leader\": \"Ann\", \"level\" : 2 , \"xp\" : 7,\n"
         "  \"members\" : [ { \"name\" : \"Ann\" , \"rank\" : 3 , \"npc\" : true } ] } ]",
         {{"G", "G", "Ann", 2, 7, {{"Ann", true, 3}}}}},
        {"keys in any order, other keys ignored",
         R"([{"members":[{"npc":false,"rank":3,"name":"Ann"}],"xp":1,"level":6,"extra":[1,{}],"leader":"Ann","name":"N","id":"G"}])",
         {{"G", "N", "Ann", 6, 1, {ann}}}},
        {"an empty or missing member name is dropped, its guild stays",
         R"([{"id":"G","name":"G","leader":"Ann","level":1,"xp":0,"members":[{"name":"","rank":3},{"rank":1},7,{"name":"Ann","rank":3,"npc":false}]}])",
         {{"G", "G", "Ann", 1, 0, {ann}}}},
        {"a guild without id is dropped",
         R"([{"name":"X","leader":"Ann","level":1,"xp":0,"members":[]},{"id":"","name":"Y"},{"id":5,"name":"Z"},)"
         R"({"id":"G","name":"G","leader":"Ann","level":1,"xp":0,"members":[]}])",
         {{"G", "G", "Ann", 1, 0, {}}}},
        {"numbers that are not whole 32-bit ones read 0, a non-boolean npc is a player",
         R"([{"id":"G","name":"G","leader":"Ann","level":4294967296,"xp":1.5,"members":[{"name":"Ann","rank":-2147483649,"npc":"true"}]}])",
         {{"G", "G", "Ann", 0, 0, {{"Ann", false, 0}}}}},
        {"negative numbers",
         R"([{"id":"G","name":"G","leader":"Ann","level":-3,"xp":-2147483648,"members":[]}])",
         {{"G", "G", "Ann", -3, INT32_MIN, {}}}},
        {"an id written twice keeps the first",
         R"([{"id":"G","name":"First"},{"id":"G","name":"Second"},1,"s",null])",
         {{"G", "First", "", 0, 0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(readBack(c.text)), describe(c.expected));
    }
    // Texts that are not a guild array add nothing.
    for (const char* text : {"[{\"id\":\"G\"", "{\"id\":\"G\"}", "", "  {  ", "[1,2]]", "\"G\""}) {
        // Emptied for each text, so the check below shows that this text added nothing, not even a
        // guild that could be made out before the text broke off.
        gm.guilds.clear();
        EXPECT_FALSE(gm.readFile(text)) << text;
        EXPECT_TRUE(gm.guilds.empty()) << text;
    }
}

TEST_F(GuildFile, LoadingSkipsHeldIdsAndSaysWhyAFileIsRefused) {
    HeldServerFolder folder("dm_guild_file_load_");
    ASSERT_TRUE(folder.held);
    gm.guilds.clear();
    {
        std::ofstream("saves/guilds.json")
            << R"([{"id":"Oak","name":"Oak","leader":"Ann","level":1,"xp":0,"members":[]},)"
               R"({"id":"Elm","name":"Elm","leader":"Bob","level":1,"xp":0,"members":[]}])";
    }
    // Level 9 and leader Cid differ from the file's Oak, so the checks can tell which of the two
    // survived.
    found("Cid", "Oak").level = 9;  // already held: the file's Oak is skipped
    testing::internal::CaptureStderr();
    gm.load("saves");
    // Skipping an id that is already held is no error, so nothing is printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(gm.guilds.size(), 2u);
    EXPECT_EQ(gm.guilds[0].leader, "Cid");
    EXPECT_EQ(gm.guilds[0].level, 9);
    EXPECT_EQ(gm.guilds[1].id, "Elm");
    gm.load("saves");  // again: nothing doubles
    EXPECT_EQ(gm.guilds.size(), 2u);

    // A document that is not JSON (an unmatched "{") loads nothing and says so.
    gm.guilds.clear();
    { std::ofstream("saves/guilds.json") << R"([{"id":"Oak","name":"Oak","members":[]})"; }
    testing::internal::CaptureStderr();
    gm.load("saves");
    const std::string said = testing::internal::GetCapturedStderr();
    // The message has to name the file, so that whoever runs the server knows which one was
    // refused.
    EXPECT_NE(said.find("guilds.json"), std::string::npos) << said;
    EXPECT_TRUE(gm.guilds.empty());

    // A missing file is no error.
    std::filesystem::remove("saves/guilds.json");
    testing::internal::CaptureStderr();
    gm.load("saves");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(gm.guilds.empty());
}

TEST_F(GuildFile, NamesThatNeedEscapesComeBackExactly) {
    HeldServerFolder folder("dm_guild_file_names_");
    ASSERT_TRUE(folder.held);
    // The fifth name reads like the end of one guild and the start of another. Were its quotes
    // written without escapes, the reader would meet a guild with the id X. It serves below as a
    // member's name and as a guild's id.
    const std::vector<std::string> names = {"Say \"hi\"", "back\\slash", "{brace", "bracket]", "a\"},{\"id\":\"X\"}]",
                                            "tab\there", "Ümlaut ✓", "pipe|and/slash"};
    // Such names come from NPCs and old files; founding refuses them, so they
    // are set directly here.
    Guild g;
    g.id = "Odd";
    g.name = names[0];
    g.leader = names[1];
    for (const std::string& n : names) g.members.push_back({n, true, 1});
    gm.guilds.push_back(g);
    Guild h;
    h.id = names[4];
    h.name = names[3];
    h.leader = names[2];
    gm.guilds.push_back(h);
    const std::string before = describe(gm.guilds);
    ASSERT_TRUE(gm.save("saves"));
    gm.guilds.clear();
    gm.load("saves");
    EXPECT_EQ(describe(gm.guilds), before);
    ASSERT_EQ(gm.guilds.size(), 2u);
    EXPECT_EQ(gm.guilds[1].id, names[4]);
    // The file is still one guild a line.
    const std::string text = fileBytes("saves/guilds.json");
    // Four line ends: one after the opening bracket, one after each of the two guilds and one
    // after the closing bracket.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// Whenever the writer dies, the file holds the old guilds or the new ones.
TEST_F(GuildFile, AWriterKilledMidSaveLeavesTheOldOrTheNewFile) {
    HeldServerFolder folder("dm_guild_file_kill_");
    ASSERT_TRUE(folder.held);
    // Makes 400 guilds of four members each, so a save has a good deal to write and a kill has
    // room to land inside it. The tag makes the two sets differ in every id.
    auto many = [](const std::string& tag) {
        std::vector<Guild> out;
        for (int i = 0; i < 400; ++i) {
            Guild g;
            g.id = g.name = tag + std::to_string(i);
            g.leader = "Leader " + std::to_string(i);
            for (int m = 0; m < 4; ++m) g.members.push_back({tag + " member " + std::to_string(m), m % 2 == 1, m});
            out.push_back(g);
        }
        return out;
    };
    const std::vector<Guild> oldGuilds = many("Old"), newGuilds = many("New");
    gm.guilds = oldGuilds;
    ASSERT_TRUE(gm.save("saves"));
    const std::string oldText = gm.fileText();
    gm.guilds = newGuilds;
    const std::string newText = gm.fileText();
    // With equal texts, the checks in the rounds could not tell the old file from the new.
    ASSERT_NE(oldText, newText);

    int sawOld = 0, sawNew = 0;
    // The wait before the kill grows by 700 microseconds a round, from none in round 0 to 7700 in
    // round 11.
    for (int round = 0; round < 12; ++round) {
        // The child sends one byte when it is running, and the parent waits for it, so the delay
        // is counted from the child's start and not from the fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "x", 1);
            // 200 saves, the new guilds and the old ones in turn.
            for (int i = 0; i < 200; ++i) {
                // Even turns save the new guilds and odd turns the old ones. This changes the
                // child's copy of the registry; the parent's stays as it was.
                gm.guilds = i % 2 == 0 ? newGuilds : oldGuilds;
                // The child leaves through _exit, so it does not run the rest of the test or the
                // destructors of objects it shares by copy with the parent, such as the held
                // folder.
                if (!gm.save("saves")) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char b;
        // The parent has closed its own write end, so a child that died before writing makes this
        // read return 0 and the check fail, where it would otherwise wait for ever.
        ASSERT_EQ(::read(ready[0], &b, 1), 1);
        ::close(ready[0]);
        // Kill it at a different point of its run each round.
        ::usleep(static_cast<useconds_t>(round * 700));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Being killed and finishing all 200 saves with code 0 are both fine; code 2 means a save
        // failed. From the second round on, this also shows that whatever a killed writer left
        // behind does not stop later saves.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "a save failed in the writer";

        const std::string text = fileBytes("saves/guilds.json");
        // A file cut short or mixed from both sets equals neither text.
        ASSERT_TRUE(text == oldText || text == newText) << "round " << round << ": " << text.size() << " bytes";
        gm.guilds.clear();
        gm.load("saves");
        const bool isOld = text == oldText;
        EXPECT_EQ(describe(gm.guilds), describe(isOld ? oldGuilds : newGuilds));
        (isOld ? sawOld : sawNew)++;
    }
    // Timing decides how the rounds split between old and new, so just the sum is checked.
    EXPECT_EQ(sawOld + sawNew, 12);
}

// A game that does not hold the server files keeps a founding in memory and
// leaves the host's file alone.
TEST_F(GuildFile, ASinglePlayerFoundingLeavesTheFileByteIdentical) {
    TempHome home("dm_guild_file_single_");
    // Drops any hold this process may still have, since the test depends on being a run without
    // one.
    releaseServerFiles();
    std::filesystem::create_directories("saves");
    const std::string hosts =
        "[\n"
        R"(  {"id":"Host","name":"Host","leader":"H","level":5,"xp":10,"members":[{"name":"H","rank":3,"npc":false}]})"
        "\n]\n";
    { std::ofstream("saves/guilds.json", std::ios::binary) << hosts; }
    const auto before = folderBytes("saves");
    ASSERT_EQ(gm.createGuild("Solo", "Loners", GUILD_FILE_GOLD), "");
    EXPECT_FALSE(gm.saveIfHeld());
    EXPECT_FALSE(gm.save("saves"));  // even when asked directly
    EXPECT_EQ(folderBytes("saves"), before);
    ASSERT_EQ(gm.guilds.size(), 1u);  // kept for the run
    EXPECT_EQ(gm.guilds[0].id, "Loners");

    // Once held (hosting), the founding callers' save writes the file.
    ASSERT_TRUE(loadServerFiles("saves"));
    // The run's guild comes first and the host's is added after it. Saving is harmless to the host
    // now: the file is written whole, and memory holds both guilds.
    ASSERT_EQ(gm.guilds.size(), 2u);  // the host's guild joined the run's
    EXPECT_TRUE(gm.saveIfHeld());
    const std::string now = fileBytes("saves/guilds.json");
    EXPECT_NE(now.find(R"("id":"Loners")"), std::string::npos);
    EXPECT_NE(now.find(R"("id":"Host")"), std::string::npos);
    // The temporary file used while saving must be gone once the save is done.
    EXPECT_FALSE(std::filesystem::exists("saves/guilds.json.tmp"));
}
