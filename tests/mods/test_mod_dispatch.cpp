// The fire operations, the script events and the mod commands, with two
// recording mods loaded (and with none).
#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "mod_fixture.h"
#include "npc/npc_manager.h"

namespace {

// Adds two script terminals to the mod fixture. The loader is reset before the terminals on the
// way in and after them on the way out.
struct Dispatch : ModCase {
    const glm::ivec3 termA{5, 70, 5}, termB{9, 70, 9};
    void SetUp() override {
        ModCase::SetUp();
        resetTerminals();
    }
    void TearDown() override {
        resetTerminals();
        ModCase::TearDown();
    }
    // Circuitry is one shared object that outlives a case, so text still waiting for a terminal
    // would otherwise turn up in the next case. Being static, this cannot read termA and termB and
    // repeats their positions; the two places must be changed together.
    static void resetTerminals() {
        Circuitry& c = Circuitry::get();
        c.editorOpen = false;
        c.editorPos = glm::ivec3(0);
        c.editorOutput.clear();
        c.pendingEventOutput.clear();
        for (glm::ivec3 t : {glm::ivec3{5, 70, 5}, glm::ivec3{9, 70, 9}}) c.blockTypes.erase(t);
    }
    // The editor opened on terminal t, as a click on it does.
    static void openEditor(glm::ivec3 t) { Circuitry::get().tryInteract(t, B_SCRIPT_TERMINAL); }
    // Later checks rely on testmod being loaded before othermod, so the order is asserted here. A
    // failed ASSERT leaves only this helper, not the case that called it.
    void loadTwo() {
        place(DM_RECORDING_MOD, userMods() / "a.so");
        place(DM_OTHER_MOD, userMods() / "b.so");
        loadAllPrinted();
        ASSERT_EQ(modNames(), (std::vector<std::string>{"testmod", "othermod"}));
    }
    // Puts the subscription straight into the loader's table, without going through a script. The
    // default name counts those already there for the event: sub_0, then sub_1.
    void subscribe(const std::string& event, const std::string& script, glm::ivec3 terminal,
                   const std::string& name = "") {
        ScriptSubscription s;
        s.event = event;
        s.script = script;
        s.name = name.empty() ? "sub_" + std::to_string(ModLoader::get().subscriptions[event].size()) : name;
        s.terminal = terminal;
        ModLoader::get().subscriptions[event].push_back(s);
    }
    // What terminal t's subscribed scripts printed (opening its editor shows it).
    static std::string outputOf(glm::ivec3 t) {
        // Opening the editor moves the waiting text into editorOutput, so a second call returns
        // only what was printed in between. The editor is closed again so that later output waits
        // instead of being appended to text already read.
        Circuitry& c = Circuitry::get();
        openEditor(t);
        std::string out = c.editorOutput;
        c.editorOpen = false;
        return out;
    }
    // The log lines written since the mod was loaded (mod_init's line dropped).
    std::vector<std::string> events(const std::string& mod = "testmod") const {
        std::vector<std::string> l = log(mod);
        // Only a leading mod_init line is removed; a log that does not exist yet gives an empty
        // list.
        if (!l.empty() && l.front().rfind("mod_init", 0) == 0) l.erase(l.begin());
        return l;
    }
};

// One row per fire operation: what each mod receives, the script event and
// its variables (seen through a script that prints them).
TEST_F(Dispatch, EveryFireOperationReachesBothModsAndItsScriptEvent) {
    loadTwo();
    ModLoader& l = ModLoader::get();
    struct Row {
        const char* what;
        std::function<void()> fire;
        std::string modLine;
        const char* event;        // "" when the operation fires none
        std::string scriptPrint;  // the variables as a subscribed script prints them
    } rows[] = {
        {"block placed", [&] { l.fireBlockPlaced(-17, 64, 33, 12); }, "onBlockPlaced -17 64 33 12", "blockPlace",
         "-17 64 33 12"},
        {"block broken", [&] { l.fireBlockBroken(4, 0, -1, 3); }, "onBlockBroken 4 0 -1 3", "blockBreak", "4 0 -1 3"},
        {"fish caught", [&] { l.fireFishCaught(1.5f, 62.25f, -3.0f, 301); }, "onFishCaught 1.50 62.25 -3.00 301",
         "fishCaught", "1.5 62.25 -3 301"},
        {"item used", [&] { l.fireItemUsed(77, 1, 2, -3); }, "onItemUsed 77 1 2 -3", "", ""},
        {"crop harvested", [&] { l.fireCropHarvest(8, 65, -9, 44); }, "onCropHarvest 8 65 -9 44", "", ""},
        {"level up", [&] { l.fireLevelUp(3, 7); }, "onLevelUp 3 7", "", ""},
    };
    // One script per event, printing its variables with spaces between. The fish event names its
    // last one ev_item, the block events ev_type.
    const std::map<std::string, std::string> printers = {
        {"blockPlace", "print ev_x + \" \" + ev_y + \" \" + ev_z + \" \" + ev_type\n"},
        {"blockBreak", "print ev_x + \" \" + ev_y + \" \" + ev_z + \" \" + ev_type\n"},
        {"fishCaught", "print ev_x + \" \" + ev_y + \" \" + ev_z + \" \" + ev_item\n"},
    };
    // All three print to termA, so output from a wrong event would show up in the row being
    // checked.
    for (const auto& [event, script] : printers) subscribe(event, script, termA);
    for (const std::string e : {"blockPlace", "blockBreak", "fishCaught"}) ASSERT_TRUE(l.hasScriptSubscriber(e));

    for (const Row& r : rows) {
        // Sizes from before the call let the row demand exactly one new line in each log, not
        // merely a matching last one.
        const size_t before = events().size(), otherBefore = events("othermod").size();
        r.fire();
        const auto mine = events(), other = events("othermod");
        ASSERT_EQ(mine.size(), before + 1) << r.what;
        ASSERT_EQ(other.size(), otherBefore + 1) << r.what;
        EXPECT_EQ(mine.back(), r.modLine) << r.what;
        EXPECT_EQ(other.back(), r.modLine) << r.what << ": the same record for every mod";
        // Reading empties the terminal, so each row sees its own output only; a row without an
        // event must leave it empty. Scripts print numbers in short form, 1.5 and -3, where the
        // mod's log has 1.50 and -3.00.
        const std::string printed = outputOf(termA);
        EXPECT_EQ(printed, r.scriptPrint.empty() ? "" : r.scriptPrint + "\n") << r.what;
    }
    // Load order: the first mod hears each event before the second.
    std::ifstream all(home.root / "all.log");
    // Both mods append to this one file as they are called, so its line order is the call order.
    std::vector<std::string> both;
    for (std::string s; std::getline(all, s);)
        if (s.find("onBlockPlaced") != std::string::npos) both.push_back(s);
    EXPECT_EQ(both, (std::vector<std::string>{"testmod onBlockPlaced -17 64 33 12", "othermod onBlockPlaced -17 64 33 12"}));
}

TEST_F(Dispatch, NpcDamageNamesTheNpcAtItsIndexOrZerosForNone) {
    loadTwo();
    NPCManager m;
    // The loader looks the NPC up through this global. It points at a local, so it is set back to
    // null before m goes away.
    g_npcs = &m;
    const NpcId id = m.spawnMob(glm::vec3(3.5f, 64.0f, -2.0f), MobKind::Pig, 1, 1, 1);
    m.deliverNotices();
    // Hooks get the NPC's position in the npcs array, not its id.
    const int32_t index = static_cast<int32_t>(m.find(id) - m.npcs.data());
    const float maxHp = m.find(id)->maxHp;
    // The hp in the event is the value passed in, not the one stored in the NPC: 4.5 comes out as
    // 4.50, next to the NPC's own maxHp.
    float hp = 4.5f;
    ModLoader::get().fireNPCDamage(index, &hp);
    char want[160];
    std::snprintf(want, sizeof want, "onNPCDamage %d 3.50 64.00 -2.00 %d 4.50 %.2f", index, kindIndex(MobKind::Pig),
                  maxHp);
    EXPECT_EQ(events().back(), want);
    // One index below the array and one just past its end. The event still goes out, keeping the
    // index and the hp given, with position, kind and maxHp at zero.
    for (int32_t bad : {-1, static_cast<int32_t>(m.npcs.size())}) {
        hp = 7.0f;
        ModLoader::get().fireNPCDamage(bad, &hp);
        EXPECT_EQ(events().back(), "onNPCDamage " + std::to_string(bad) + " 0.00 0.00 0.00 0 7.00 0.00");
    }
    g_npcs = nullptr;
}

TEST_F(Dispatch, WithoutModsTheScriptEventsStillRun) {
    ModLoader& l = ModLoader::get();
    ASSERT_TRUE(l.mods.empty());
    // Each call below carries a different last number, so the combined output shows which events
    // ran and in what order; 43 and 44 must not appear.
    subscribe("blockPlace", "print ev_type\n", termA);
    subscribe("blockBreak", "print ev_type\n", termA);
    subscribe("fishCaught", "print ev_item\n", termA);
    l.fireBlockPlaced(1, 2, 3, 40);
    l.fireBlockBroken(1, 2, 3, 41);
    l.fireFishCaught(1, 2, 3, 42);
    l.fireItemUsed(43, 0, 0, 0);  // no script event for these two
    l.fireCropHarvest(1, 2, 3, 44);
    EXPECT_EQ(outputOf(termA), "40\n41\n42\n");
}

TEST(ScriptPrelude, ValuesAreWrittenSoTheScriptReadsThemRight) {
    // Digits with at most one dot are written as a number, and a leading minus becomes a
    // subtraction from 0. Anything else, including "", "-" and "1.2.3", becomes quoted text. In
    // the last row the quote and the line break each turn into a space.
    const struct {
        const char* value;
        const char* line;
    } rows[] = {
        {"12", "let v = 12\n"},
        {"12.500000", "let v = 12.500000\n"},
        {"-5", "let v = 0 - 5\n"},
        {"-1.250000", "let v = 0 - 1.250000\n"},
        {"0", "let v = 0\n"},
        {"abc", "let v = \"abc\"\n"},
        {"", "let v = \"\"\n"},
        {"-", "let v = \"-\"\n"},
        {"1.2.3", "let v = \"1.2.3\"\n"},
        {"5x", "let v = \"5x\"\n"},
        {"a\"b\nprint 9", "let v = \"a b print 9\"\n"},  // a value cannot end its line early
    };
    for (const auto& r : rows) EXPECT_EQ(ModLoader::scriptPrelude({{"v", r.value}}), r.line) << r.value;
    // Both orders are accepted, since the variables have no fixed order.
    const std::string two = ModLoader::scriptPrelude({{"a", "1"}, {"b", "x"}});
    EXPECT_TRUE(two == "let a = 1\nlet b = \"x\"\n" || two == "let b = \"x\"\nlet a = 1\n") << two;
}

TEST_F(Dispatch, ScriptsReadTheVariablesAsNumbersAndUseTheTerminalsNatives) {
    ModLoader& l = ModLoader::get();
    // Arithmetic shows numbers; the terminal's natives (0: absolute value)
    // are there; a letter value stays text.
    l.subscriptions.clear();
    subscribe("custom", "print v + 1\nprint f * 2\nncall a 0 v\nprint a\nprint w + 1\nprint e + 1\n", termA);
    // Traced: -5 + 1 is -4, 12.5 * 2 is 25, and native 0 turns -5 into 5. Adding 1 to text appends
    // it, so "abc" gives abc1 and the empty value gives 1.
    l.fireScriptEvent("custom", {{"v", "-5"}, {"f", "12.500000"}, {"w", "abc"}, {"e", ""}});
    EXPECT_EQ(outputOf(termA), "-4\n25\n5\nabc1\n1\n");
}

TEST_F(Dispatch, EachSubscriptionRunsOnceAndABrokenOneIsSkipped) {
    ModLoader& l = ModLoader::get();
    subscribe("blockPlace", "print \"first \" + ev_x\n", termA, "one");
    // Its first line would be fine alone, but a script that does not compile prints nothing at
    // all, and the ones after it still run.
    subscribe("blockPlace", "print \"broken\"\nlet x\n", termA, "broken");  // does not compile
    subscribe("blockPlace", "let kept = 1\nprint \"third\"\n", termB, "three");
    // Prints 0, the value of a name that was not set in this run, although the script before it on
    // the same terminal set kept to 1.
    subscribe("blockPlace", "print kept\n", termB, "four");  // nothing survives a run
    l.fireBlockPlaced(6, 0, 0, 1);
    EXPECT_EQ(outputOf(termA), "first 6\n");
    EXPECT_EQ(outputOf(termB), "third\n0\n");
    // Had the first event's scripts been queued again, "first 6" would appear once more here.
    l.fireBlockPlaced(7, 0, 0, 1);
    EXPECT_EQ(outputOf(termA), "first 7\n") << "once per event, the earlier output shown already";
}

TEST_F(Dispatch, PrintedTextGoesToTheSubscribingTerminalOnly) {
    Circuitry& c = Circuitry::get();
    subscribe("seasonChange", "print \"season \" + ev_season\n", termB);
    openEditor(termA);  // the editor is on another terminal
    // termB's editor is closed, so the text waits for it and termA's open editor stays empty.
    ModLoader::get().fireScriptEvent("seasonChange", {{"ev_season", "2"}});
    EXPECT_EQ(c.editorOutput, "");
    openEditor(termB);
    EXPECT_EQ(c.editorOutput, "season 2\n");
    // With the editor open on it, the text shows at once, after what was there.
    ModLoader::get().fireScriptEvent("seasonChange", {{"ev_season", "3"}});
    EXPECT_EQ(c.editorOutput, "season 2\nseason 3\n");
    // A script printing forever keeps only the newest text.
    subscribe("flood", "let i = 0\nwhile i < 3000 do\nprint \"line \" + i\nlet i = i + 1\nend\n", termB);
    // Each run prints 28890 bytes, 86670 over the three, and the size is checked against the limit
    // while the editor is open.
    for (int k = 0; k < 3; ++k) ModLoader::get().fireScriptEvent("flood", {});
    EXPECT_LE(c.editorOutput.size(), Circuitry::EVENT_OUTPUT_BYTES);
    EXPECT_EQ(c.editorOutput.substr(c.editorOutput.size() - 10), "line 2999\n");
}

TEST_F(Dispatch, CommandsAnswerWithTheModsTextOrNothing) {
    place(DM_RECORDING_MOD, userMods() / "a.so");
    loadAllPrinted();
    ModLoader& l = ModLoader::get();
    // The reply is copied and the mod's block freed (the leak check sees it).
    EXPECT_EQ(l.dispatchCommand("echo", "x"), "echo:x");
    // The two spaces survive: the text after the command name reaches the mod unsplit.
    EXPECT_EQ(l.dispatchCommand("echo", "a  b"), "echo:a  b");
    EXPECT_EQ(events().back(), "command echo a  b = echo:a  b");
    // tm_explode returns NULL, which must come out as empty text and must not be read as a string.
    EXPECT_EQ(l.dispatchCommand("tm_explode", "0 0 0 0"), "") << "a null answer";
    EXPECT_EQ(l.dispatchCommand("tm_empty", ""), "") << "an empty answer";
    EXPECT_EQ(l.dispatchCommand("Echo", "x"), "") << "names are case-sensitive";
    EXPECT_EQ(l.dispatchCommand("nosuch", "x"), "");
}

// Chat hooks as a mod's compiler may return them: only bit 0 is the answer.
unsigned char chatYes(const char*, const char*) { return 1; }
// 0x81 has bit 0 set and counts as yes.
unsigned char chatOddYes(const char*, const char*) { return 0x81; }
// 0x02 is not zero, yet its bit 0 is clear, so it counts as no; a plain test for nonzero would get
// this one wrong.
unsigned char chatEvenNo(const char*, const char*) { return 0x02; }
int g_chatCalls = 0;
// Counts the call, then answers yes, so it cannot change the result of a row.
unsigned char chatCounted(const char*, const char*) { return ++g_chatCalls, 1; }

TEST_F(Dispatch, ChatIsShownOnlyWhenEveryHookSaysYesInBitZero) {
    using Raw = unsigned char (*)(const char*, const char*);
    const struct {
        std::vector<Raw> hooks;
        bool shown;
    } rows[] = {
        {{}, true},
        {{chatYes, chatOddYes}, true},
        {{chatYes, chatEvenNo}, false},
        {{chatEvenNo, chatYes}, false},
        {{nullptr, chatYes}, true},
    };
    ModLoader& l = ModLoader::get();
    for (const auto& r : rows) {
        // The list is rebuilt for each row from entries made by hand, with no library behind them.
        l.mods.clear();
        g_chatCalls = 0;
        for (Raw h : r.hooks) {
            ModLoader::LoadedMod m;
            m.api = ModLoader::hostTable();
            // The cast lets a hook return byte values that a bool would not hold, such as 0x81. A
            // null hook stays null and counts as no objection, as the last row shows.
            m.api.onChat = reinterpret_cast<bool (*)(const char*, const char*)>(h);
            m.name = "chat";
            l.mods.push_back(m);
        }
        // A mod after the one that says no is still asked.
        ModLoader::LoadedMod last;
        last.api = ModLoader::hostTable();
        last.api.onChat = reinterpret_cast<bool (*)(const char*, const char*)>(chatCounted);
        last.name = "counter";
        l.mods.push_back(last);
        EXPECT_EQ(l.dispatchChat("Ann", "hello"), r.shown) << r.hooks.size();
        // Exactly one call even after an earlier no: the loop over the mods must not stop at the
        // first refusal.
        EXPECT_EQ(g_chatCalls, 1);
    }
    // Takes the hand-made entries out before TearDown calls unloadAll.
    l.mods.clear();
}

}  // namespace
