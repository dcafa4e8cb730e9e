/*
 * Checks how a choice made in the menu becomes a running game: which save path is used, where the
 * camera starts, what is loaded and whether the companion picker opens. Each test hands
 * enterPlayWith a set of recording services, a PlayChoice, a World without worker threads, a
 * camera and a path to fill in. The services log their calls instead of touching files, and the
 * tests compare that log with the returned result, the camera and the path. Quest notices and
 * picker state are process-wide, so tests that read them set them first.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/enter_play.h"
#include "support/quiet_enter_play.h"
#include "ui/hud/quest_notices.h"
#include "core/portal_hooks.h"
#include "core/hud_pass_hooks.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "npc/npc_manager.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/companion_picker_click.h"
#include "ui/panels/pet_battle_wiring.h"
#include "world/world.h"

namespace {

// Services that record what entering play asked for; the world "file" loads
// when its path is in `goodSaves`, and its NPC file when in `npcFiles`.
struct Recorder {
    // A path in goodSaves but not in npcFiles is a save whose world loads while its NPC file is
    // missing, which is the case that still needs a spawn area.
    std::set<std::string> goodSaves, npcFiles;
    glm::vec3 savedPos{12.5f, 80.0f, -3.25f};
    std::vector<std::pair<int, int>> chunks;
    std::vector<std::string> calls;
    int fresh = 0;

    // The lambdas capture this, so the recorder must outlive the services it returns. They
    // overwrite entries of the quiet set, and whatever is not replaced here keeps its quiet
    // version.
    EnterPlayServices services() {
        EnterPlayServices s = quietEnterPlay();
        s.loadWorld = [this](const std::string& p, glm::vec3* pos) {
            calls.push_back("world " + p);
            // On failure the position is left unwritten, so a camera that moved to savedPos proves
            // the load succeeded.
            if (!goodSaves.count(p)) return false;
            *pos = savedPos;
            return true;
        };
        s.loadStructures = [this](const std::string& p) { calls.push_back("structures " + p); };
        s.loadGuildBlocks = [this](const std::string& p) { calls.push_back("guild " + p); };
        s.loadPanelBlocks = [this](const std::string& p) { calls.push_back("panels " + p); };
        s.loadNpcs = [this](const std::string& p) {
            calls.push_back("npcs " + p);
            return npcFiles.count(p) > 0;
        };
        s.loadPlayerFile = [this](const std::string& p) {
            calls.push_back("player " + p);
            return true;
        };
        s.loadCircuits = [this](const std::string& p) { calls.push_back("circuits " + p); };
        s.loadPortals = [this](const std::string& p) { calls.push_back("portals " + p); };
        s.loadShops = [this](const std::string& p) { calls.push_back("shops " + p); };
        s.loadGeOffers = [this](const std::string& p) { calls.push_back("ge " + p); };
        s.loadCalendar = [this](const std::string& p) { calls.push_back("calendar " + p); };
        // Numbered names show how often a new path was asked for: the first request on a recorder
        // gives saves/fresh1.vxl, the next saves/fresh2.vxl.
        s.newWorldSavePath = [this] { return "saves/fresh" + std::to_string(++fresh) + ".vxl"; };
        s.ensureWallet = [this] { calls.push_back("wallet"); };
        // Chunks go into a list of their own, so the call log can be compared whole without
        // sixteen chunk entries in it.
        s.ensureChunkGenerated = [this](int cx, int cz) { chunks.emplace_back(cx, cz); };
        // The flag is written into the log text, so a test can tell whether the story was placed
        // over loaded NPCs or into a world without them.
        s.placeStory = [this](bool npcsLoaded) { calls.push_back(npcsLoaded ? "story loaded" : "story"); };
        s.openCompanionPicker = [this] { calls.push_back("picker"); };
        return s;
    }
};

// The start for a new world, including one made because a save failed to load. Joining and
// construct mode have their own positions in the table below.
const glm::vec3 START{0.5f, 200.0f, 0.5f};
const glm::vec3 SAVED{12.5f, 80.0f, -3.25f};

struct Row {
    const char* name;
    PlayChoice choice;
    std::string savePath;
    glm::vec3 camera;
    bool spawnArea;
    bool picker;
    bool loadFailed;
    bool placedBySave;  // the camera stands where the save left the player
};

PlayChoice choice(bool load, bool join, bool host, bool construct, std::string loadPath = "",
                  std::string hostPath = "") {
    PlayChoice c;
    c.loadSave = load;
    c.join = join;
    c.host = host;
    c.construct = construct;
    c.loadPath = std::move(loadPath);
    c.hostPath = std::move(hostPath);
    // A recognisable seed, so a test can tell that the menu's settings reached the world.
    c.worldConfig.seed = 4242;
    return c;
}

TEST(EnterPlay, EveryKindOfGameGetsItsSavePathStartAndSpawnArea) {
    // The two failure rows differ in one column: a failed load starts a fresh world without the
    // picker, while a failed hosted save opens it. The last row sets all four flags at once and
    // must come out exactly like a plain load.
    const Row rows[] = {
        {"new world", choice(false, false, false, false), "saves/fresh1.vxl", START, true, true, false, false},
        {"load, NPC file read", choice(true, false, false, false, "saves/a.vxl"), "saves/a.vxl", SAVED, false,
         false, false, true},
        {"load, no NPC file", choice(true, false, false, false, "saves/b.vxl"), "saves/b.vxl", SAVED, true, false,
         false, true},
        {"load failure", choice(true, false, false, false, "saves/broken.vxl"), "saves/fresh1.vxl", START, true,
         false, true, false},
        {"join", choice(false, true, false, false), "", glm::vec3(0.0f, 200.0f, 0.0f), true, false, false, false},
        {"host a new world", choice(false, false, true, false), "saves/fresh1.vxl", START, true, true, false,
         false},
        {"host a save", choice(false, false, true, false, "", "saves/a.vxl"), "saves/a.vxl", SAVED, false, false,
         false, true},
        {"host a save without its NPC file", choice(false, false, true, false, "", "saves/b.vxl"), "saves/b.vxl",
         SAVED, true, false, false, true},
        {"host a save that fails", choice(false, false, true, false, "", "saves/broken.vxl"), "saves/fresh1.vxl",
         START, true, true, true, false},
        {"construct mode", choice(false, false, false, true), "saves/construct_temp.vxl",
         glm::vec3(0.0f, 100.0f, 0.0f), true, true, false, false},
        {"load wins over the others", choice(true, true, true, true, "saves/a.vxl"), "saves/a.vxl", SAVED, false,
         false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new recorder for each row restarts the numbering, which is why every fresh world in
        // the table expects saves/fresh1.vxl.
        Recorder rec;
        rec.goodSaves = {"saves/a.vxl", "saves/b.vxl"};
        rec.npcFiles = {"saves/a.vxl"};
        World world(WorldThreads::None);
        Camera camera;
        // Starts with a wrong value, so a path that enterPlayWith forgot to write would show up in
        // the comparison.
        std::string savePath = "stale";
        // The notices outlive a row; without this, one left by an earlier failure would satisfy
        // the check at the end of a later failing row.
        g_questNotifs.clear();

        testing::internal::CaptureStderr();
        const EnterPlayResult r = enterPlayWith(rec.services(), row.choice, world, camera, savePath);
        const std::string err = testing::internal::GetCapturedStderr();
        // Works both ways: a failed load must print something, and every other kind of start must
        // print nothing.
        EXPECT_EQ(err.empty(), !row.loadFailed);
        EXPECT_EQ(savePath, row.savePath);
        EXPECT_EQ(camera.position, row.camera);
        EXPECT_EQ(r.spawnAreaBuilt, row.spawnArea);
        EXPECT_EQ(r.pickerOpened, row.picker);
        EXPECT_EQ(r.loadFailed, row.loadFailed);
        EXPECT_EQ(r.placedBySave, row.placedBySave);
        EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "picker"), row.picker ? 1 : 0);
        // The count matches whole strings, so "story loaded" is not counted as "story". Together
        // with the next check this means the story is placed exactly once in every row, with the
        // flag matching whether NPCs were read.
        EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "story"), row.spawnArea ? 1 : 0);
        // A save read with its NPCs still gets back any quest giver it lacks.
        EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "story loaded"), row.spawnArea ? 0 : 1);
        EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "wallet"), 1);
        if (row.spawnArea) {
            // A square of four by four chunks from -2 to 1 on both axes, around the world's
            // origin. The vectors compare in order too, so x must be the outer loop and z the
            // inner one.
            const std::vector<std::pair<int, int>> expected = {
                {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, -2}, {-1, -1}, {-1, 0}, {-1, 1},
                {0, -2},  {0, -1},  {0, 0},  {0, 1},  {1, -2},  {1, -1},  {1, 0},  {1, 1}};
            EXPECT_EQ(rec.chunks, expected);
        } else {
            EXPECT_TRUE(rec.chunks.empty());
        }
        if (row.loadFailed) {
            EXPECT_FALSE(g_questNotifs.empty()) << "the player is told where the new world goes";
        }
    }
}

TEST(EnterPlay, ALoadedSaveReadsItsSideFilesInOrder) {
    Recorder rec;
    rec.goodSaves = {"saves/a.vxl"};
    World world(WorldThreads::None);
    Camera camera;
    std::string savePath;
    enterPlayWith(rec.services(), choice(true, false, false, false, "saves/a.vxl"), world, camera, savePath);
    // The files up to the player's take the save path as it is, and the later ones add their own
    // suffix to it. The recorder lists no NPC file, so that load reports false and the log ends in
    // "story", not "story loaded".
    const std::vector<std::string> expected = {"world saves/a.vxl",  "structures saves/a.vxl", "guild saves/a.vxl",
                                               "panels saves/a.vxl",   "npcs saves/a.vxl",
                                               "player saves/a.vxl", "circuits saves/a.vxl.circuits", "portals saves/a.vxl.portals", "shops saves/a.vxl.shops", "ge saves/a.vxl.ge",
                                               "calendar saves/a.vxl.calendar", "wallet", "story"};
    EXPECT_EQ(rec.calls, expected);
}

TEST(EnterPlay, AFailedLoadReadsNoSideFileAndNeverTargetsThePickedFile) {
    Recorder rec;
    World world(WorldThreads::None);
    Camera camera;
    std::string savePath;
    testing::internal::CaptureStderr();
    enterPlayWith(rec.services(), choice(true, false, false, false, "saves/newer_version.vxl"), world, camera,
                  savePath);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to load save: saves/newer_version.vxl\n"), std::string::npos);
    // If the path still named the unreadable file, a later save of the replacement world would be
    // written over it.
    EXPECT_NE(savePath, "saves/newer_version.vxl");
    EXPECT_FALSE(savePath.empty());
    // rfind with position 0 is a prefix test. Besides the one attempt at the world only the wallet
    // and the story may appear, so a side file or the picker would fail here.
    for (const std::string& c : rec.calls) EXPECT_TRUE(c.rfind("world ", 0) == 0 || c == "wallet" || c == "story") << c;

    // The host's wording.
    testing::internal::CaptureStderr();
    // The recorder's log now holds both runs, so this part checks only the message and the path.
    enterPlayWith(rec.services(), choice(false, false, true, false, "", "saves/gone.vxl"), world, camera, savePath);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to load host save: saves/gone.vxl\n"),
              std::string::npos);
    EXPECT_NE(savePath, "saves/gone.vxl");
}

TEST(EnterPlay, NewWorldsTakeTheMenusSettingsAndConstructModeIsFlat) {
    Recorder rec;
    for (bool construct : {false, true}) {
        // A new World for each pass, so the flat setting of one cannot carry over to the other.
        World world(WorldThreads::None);
        Camera camera;
        std::string savePath;
        enterPlayWith(rec.services(), choice(false, false, false, construct), world, camera, savePath);
        EXPECT_EQ(world.config.seed, 4242);
        EXPECT_EQ(world.config.flatWorld, construct);
    }
}

// The game's own picker slot: a new world opens the picker afresh, a loaded
// one never does, nor does a saved world hosted again (each hosting would
// hand out one more companion).
TEST(EnterPlay, TheGamesPickerOpensForANewWorldAndNotForALoadedOne) {
    installPetBattleScreens();
    const struct {
        const char* name;
        PlayChoice choice;
        bool opens;
    } rows[] = {
        {"new", choice(false, false, false, false), true},
        {"loaded", choice(true, false, false, false, "saves/a.vxl"), false},
        {"hosted new", choice(false, false, true, false), true},
        {"hosted save", choice(false, false, true, false, "", "saves/a.vxl"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool opens = row.opens;
        // The values 4 and 3 differ from the -1 and 0 that opening the picker sets, so an
        // untouched picker can be told from one that was opened afresh.
        g_companionPickerOpen = false;
        g_companionPickChosen = 4;
        g_companionPickScroll = 3;
        Recorder rec;
        rec.goodSaves = {"saves/a.vxl"};
        rec.npcFiles = {"saves/a.vxl"};
        EnterPlayServices s = rec.services();
        // Replaces the recorder's logging version, so the picker's real globals change and
        // "picker" no longer appears in the log.
        s.openCompanionPicker = openCompanionPicker;  // the game's own, as the play session gives it
        World world(WorldThreads::None);
        Camera camera;
        std::string savePath;
        enterPlayWith(s, row.choice, world, camera, savePath);
        EXPECT_EQ(g_companionPickerOpen, opens);
        EXPECT_EQ(g_companionPickChosen, opens ? -1 : 4);
        EXPECT_EQ(g_companionPickScroll, opens ? 0 : 3);
    }
    g_companionPickerOpen = false;
    // The hook tables are process-wide, so they go back to their defaults before other tests run.
    g_hudPassHooks = HudPassHooks{};
    g_interactHooks = InteractHooks{};
}

}  // namespace
