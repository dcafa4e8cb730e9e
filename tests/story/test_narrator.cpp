/*
 * Drives the narrator through its frame step, with a loopback model server where a reply is
 * needed. Events collect in a timeline, the prompt is built from that timeline and the story so
 * far, and a reply becomes a story beat, a log line, a notice and speech for people nearby. The
 * narrator, the achievements, the weather and the season are process-wide state, and the camera,
 * people and save path are reached through global pointers, so the fixture sets and clears them
 * around each test. A reply takes two moves to show: the callbacks must be drained, and then
 * another frame step must run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/quest_wiring.h"
#include "core/game_globals.h"
#include "npc/combat/combat_state.h"
#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "environment/weather/weather_system.h"
#include "body/camera.h"
#include "items/achievements.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "story/narrator_ai.h"
#include "story/narrator_pulse.h"
#include "story_client_fixture.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

struct Narrator : ClientTest {
    NPCManager npcs;
    Camera camera;
    std::string savePath;
    std::unique_ptr<TempHome> home;

    void SetUp() override {
        ClientTest::SetUp();
        // Made before the relative "saves" directory is created and dropped as the last act of
        // TearDown, so it lasts for as long as the test touches files.
        home = std::make_unique<TempHome>("dm_narrator_");
        fs::create_directories("saves");
        savePath = "saves/castle.vxl";
        camera.walking = false;
        camera.position = glm::vec3(0.0f, 70.0f, 0.0f);
        g_camera = &camera;
        g_npcs = &npcs;
        g_player = nullptr;
        g_savePath = &savePath;
        g_questNotifs.clear();
        // The frame step tells the narrator of unlocked achievements, so a flag left by another
        // test would put an unexpected event in the timeline.
        for (Achievement& a : g_achievements) a.unlocked = false;
        reset(NarratorAI::get());
        NarratorAI::get().client = ai.get();
        installQuests();  // the game's wiring: achievements reach the narrator
    }
    void TearDown() override {
        g_combatHooks = CombatHooks{};
        // The narrator outlives the fixture and holds a bare pointer to its client, which reset
        // sets to null. The three globals below point at fixture members and are cleared for the
        // same reason.
        reset(NarratorAI::get());
        g_camera = nullptr;
        g_npcs = nullptr;
        g_savePath = nullptr;
        ClientTest::TearDown();
        home.reset();
    }
    // Brings back the state of a fresh start. With waitForCountdown false the first prompt goes at
    // once although the countdown is full, and with logLoaded false the next frame step reads the
    // world's log.
    static void reset(NarratorAI& n) {
        n.timeline.clear();
        n.story.clear();
        n.lastNarration.clear();
        n.pendingNarration.clear();
        n.requestInFlight = false;
        n.promptCountdown = NarratorAI::PROMPT_PERIOD;
        n.waitForCountdown = false;
        n.logLoaded = false;
        n.logDirectory.clear();
        n.client = nullptr;
    }
    // Places someone the given number of blocks from the camera along x. The reference points into
    // the manager's own list, so take it after the last admission, as a later one may move the
    // elements.
    NPC& person(MobKind kind, const std::string& name, float distance) {
        NPC n;
        n.kind = kind;
        n.name = name;
        n.pos = camera.position + glm::vec3(distance, 0.0f, 0.0f);
        const NpcId id = npcs.admit(n);
        return *npcs.find(id);
    }
    // Gives an empty list for a file that cannot be opened, the same as for an empty file, so
    // existence has to be checked apart.
    static std::vector<std::string> lines(const std::string& path) {
        std::vector<std::string> out;
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // Replaces an existing log. An empty list still creates the file, which the case of an
    // existing but empty log depends on.
    void writeLog(const std::string& save, const std::vector<std::string>& ls) {
        std::ofstream out(NarratorAI::logPath(save));
        for (const std::string& l : ls) out << l << "\n";
    }
};

TEST_F(Narrator, ThePromptTellsTheStorySoFarAndTheTimeline) {
    NarratorAI& n = NarratorAI::get();
    n.story = {"The gate fell.", "Ayla rose."};
    n.pushQuestAccepted("Wolves at the Gate", "Go to the gate", "Tamsin");
    // The empty second argument shows nowhere in the prompt: the entry ends after "All steps
    // finished." with no list of NPCs.
    n.pushQuestCompleted("Lost Sheep", "");
    n.pushAchievement("First Blood", "Kill your first creature");
    n.pushWorldState("");
    // The whole prompt is compared byte for byte, so a change to its wording, blank lines or order
    // must be made here too. The bytes E2 80 94 are an em dash in UTF-8. An empty world state
    // leaves its bare tag with nothing after it.
    const std::string golden =
        "You are the living narrator of a voxel world shared by many NPCs. "
        "You speak in 2-3 vivid sentences, weaving the NPCs' names and quest events "
        "into a progressing story. Do not repeat previous beats. Be specific and dramatic.\n\n"
        "=== Story So Far ===\n"
        "- The gate fell.\n"
        "- Ayla rose.\n"
        "\n"
        "=== Recent Events (timeline) ===\n"
        "[Quest Accepted] \"Wolves at the Gate\" \xE2\x80\x94 Go to the gate (NPCs: Tamsin)\n"
        "[Quest Completed] \"Lost Sheep\" \xE2\x80\x94 All steps finished.\n"
        "[Achievement] \xE2\x80\x94 First Blood \xE2\x80\x94 Kill your first creature\n"
        "[World State]\n"
        "\n=== Continue the story in 2-3 sentences: ===\n";
    EXPECT_EQ(n.buildPrompt(), golden);
}

TEST_F(Narrator, TheTimelineKeepsTwentyAndTheStorySix) {
    NarratorAI& n = NarratorAI::get();
    // One more than the timeline holds: q0 is dropped and q1 becomes the oldest. The seven beats
    // below do the same to a story of six.
    for (int i = 0; i < 21; ++i) n.pushQuestStepDone("q" + std::to_string(i), "", "");
    ASSERT_EQ(n.timeline.size(), 20u);
    EXPECT_EQ(n.timeline.front().title, "q1");
    for (int i = 0; i < 7; ++i) n.takeReply("beat " + std::to_string(i), "");
    ASSERT_EQ(n.story.size(), 6u);
    EXPECT_EQ(n.story.front(), "beat 1");
    EXPECT_EQ(n.story.back(), "beat 6");
}

TEST_F(Narrator, AModelReplyBecomesABeatANoticeAndNearbySpeech) {
    startOnline();
    server->script({FakeModelServer::Answer::reply("\n  The dragon wakes. \n")});
    for (const char* name : {"Aldric", "Bryn", "Cora", "Dunstan"}) person(MobKind::Human, name, 10.0f);
    person(MobKind::Human, "", 5.0f);
    NPC& far = person(MobKind::Human, "Far", 40.5f);
    // Aldric starts with twelve lines, and the count is still twelve after the beat goes in at the
    // front, so the oldest line must have made room for it.
    for (int i = 0; i < 12; ++i) npcs.npcs[0].dialogueLines.push_back("old " + std::to_string(i));
    g_achievements[0].unlocked = true;  // unlocked outside a kill: told by the step
    // One step both finds the unlocked achievement and sends the prompt, which is why the request
    // checked further down already names First Blood.
    narratorFrameStep(0.1f);
    ASSERT_EQ(NarratorAI::get().timeline.size(), 1u);
    EXPECT_TRUE(NarratorAI::get().requestInFlight) << "the first prompt goes at once";
    ASSERT_TRUE(drainUntil([] { return !NarratorAI::get().requestInFlight; }));
    // The drain above only ends the request. The notice and the speech are looked for after this
    // further step.
    narratorFrameStep(0.1f);
    const std::string beat = "The dragon wakes.";
    EXPECT_EQ(NarratorAI::get().story, std::deque<std::string>{beat});
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs[0].text, "Narrator: " + beat);
    EXPECT_FLOAT_EQ(g_questNotifs[0].secondsLeft, 8.0f);
    EXPECT_EQ(npcs.npcs[0].dialogueLines.size(), 12u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(npcs.npcs[i].dialogueLines.at(0), beat) << i;
    EXPECT_TRUE(npcs.npcs[3].dialogueLines.empty()) << "three at most";
    EXPECT_TRUE(far.dialogueLines.empty());
    EXPECT_EQ(lines(savePath + ".narrator_log.txt"), std::vector<std::string>{beat});
    EXPECT_TRUE(fs::is_regular_file(savePath + ".narrator_log.txt"));
    EXPECT_FALSE(fs::exists(savePath)) << "nothing takes the world file's place";
    const auto bodies = server->generateBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(promptOf(bodies[0]).find("[Achievement] \xE2\x80\x94 First Blood"), std::string::npos);
    // The flag is still set, so this step would add a second entry if told achievements were not
    // remembered.
    narratorFrameStep(0.1f);
    EXPECT_EQ(NarratorAI::get().timeline.size(), 1u) << "each achievement is told once";
}

TEST_F(Narrator, ABlankReplyIsAnEmptyBeatWithNoLineAndNoNotice) {
    NarratorAI& n = NarratorAI::get();
    // Trimming leaves nothing of this reply. It still takes a place in the story as an empty beat,
    // but no log file is created for it.
    n.takeReply(" \n \n", savePath);
    EXPECT_EQ(n.story, std::deque<std::string>{""});
    EXPECT_FALSE(fs::exists(NarratorAI::logPath(savePath)));
    narratorFrameStep(0.1f);
    EXPECT_TRUE(g_questNotifs.empty());
}

TEST_F(Narrator, TheLogComesBackPerWorld) {
    // Ten beats with three blank lines between them. The blanks do not count, and of the ten the
    // last six are kept, 5 to 10.
    writeLog(savePath, {"1", "", "2", "3", "", "4", "5", "6", "", "7", "8", "9", "10"});
    narratorFrameStep(0.1f);
    EXPECT_EQ(NarratorAI::get().story, (std::deque<std::string>{"5", "6", "7", "8", "9", "10"}));
    std::string other = "saves/moor.vxl";
    writeLog(other, {"moor beat"});
    // Pointing at another save path is all it takes to change worlds: the next frame step sees the
    // new path and loads that world's log in place of the old story.
    g_savePath = &other;
    narratorFrameStep(0.1f);
    EXPECT_EQ(NarratorAI::get().story, std::deque<std::string>{"moor beat"});
    std::string empty = "saves/empty.vxl";
    writeLog(empty, {});
    g_savePath = &empty;
    narratorFrameStep(0.1f);
    EXPECT_TRUE(NarratorAI::get().story.empty()) << "an existing empty log empties the story";
    std::string missing = "saves/none.vxl";
    // Put in by hand because the story is empty by now. A world without a log file leaves the
    // story as it is, unlike one whose log exists and is empty.
    NarratorAI::get().story = {"kept"};
    g_savePath = &missing;
    narratorFrameStep(0.1f);
    EXPECT_EQ(NarratorAI::get().story, std::deque<std::string>{"kept"});
}

TEST_F(Narrator, TheWorldStateNamesClearSkiesAndFivePeople) {
    SeasonSystem::get()->season = 2;
    // Both types are told as "Clear", so the text does not name each weather type. The level reads
    // 1 because g_player is null.
    for (int w : {WT_CLOUDY, WT_SANDSTORM}) {
        WeatherSystem::get()->currentType = static_cast<WeatherType>(w);
        EXPECT_EQ(narratorWorldStateText(), "Season: Autumn, Weather: Clear, Player level: 1, Nearby NPCs: [none]");
    }
    WeatherSystem::get()->currentType = WT_BLIZZARD;
    person(MobKind::Human, "", 3.0f);
    person(MobKind::Wolf, "Fang", 3.0f);
    person(MobKind::Human, "Out", 30.0f);
    // Six people qualify and the first five are named. The nameless human, the wolf and the human
    // 30 blocks away came earlier in the list and take up none of the five places.
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) person(MobKind::Human, name, 5.0f);
    Player p;
    g_player = &p;
    EXPECT_EQ(narratorWorldStateText(), "Season: Autumn, Weather: Blizzard, Player level: 15, Nearby NPCs: [A, B, C, D, E]");
    // Cleared here because p is a local and the global would otherwise point at it after the test
    // ends. TearDown does not touch g_player.
    g_player = nullptr;
    WeatherSystem::get()->currentType = WT_CLEAR;
    SeasonSystem::get()->season = 0;
}

TEST_F(Narrator, OfflineAPromptAtMostEveryCountdown) {
    start(deadPort());
    NarratorAI& n = NarratorAI::get();
    n.pushWorldState("quiet");
    int prompts = 0;
    for (int frame = 0; frame < 600; ++frame) {
        narratorFrameStep(0.5f);
        // Adds 1 for a frame that leaves a request open. The loop body then waits for that request
        // to end, so no prompt is counted in two frames.
        prompts += n.requestInFlight;
        drainPendingCallbacks();
        ASSERT_TRUE(drainUntil([&] { return !n.requestInFlight; }));
    }
    EXPECT_EQ(prompts, 1) << "300 s of frames after one empty reply";
    // The 601st step of half a second: the 600 before it made 300 s and sent only the first
    // prompt.
    narratorFrameStep(0.5f);
    EXPECT_TRUE(n.requestInFlight) << "the countdown's own prompt";
    ASSERT_TRUE(drainUntil([&] { return !n.requestInFlight; }));
}

TEST_F(Narrator, NoSavePathNoLogAndNeverADirectory) {
    NarratorAI::appendLog("", "a beat");
    EXPECT_FALSE(fs::exists(".narrator_log.txt"));
    // The log sits next to the save file, and a missing directory is not created for it. The beat
    // is then simply not written.
    NarratorAI::appendLog("nowhere/new.vxl", "a beat");
    EXPECT_FALSE(fs::exists("nowhere"));
    NarratorAI::appendLog(savePath, "a beat");
    // An empty beat adds no blank line, so the file below holds just the two real ones.
    NarratorAI::appendLog(savePath, "");
    NarratorAI::appendLog(savePath, "another");
    EXPECT_EQ(lines("saves/castle.vxl.narrator_log.txt"), (std::vector<std::string>{"a beat", "another"}));
    EXPECT_FALSE(fs::exists(savePath));
}

}  // namespace
