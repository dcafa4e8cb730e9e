// The guide tells the truth about the keyboard: every key row of every tab,
// pressed through keyCallback, does what its text says.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "input_fixture.h"
#include "ui/guide_panel.h"

namespace {

// Drives the keyboard dispatch and compares what happens with the text of the guide's rows. The
// fixture swaps the game's hooks for recorders that append a string to one list, and a table pairs
// each row's key and text with a check that presses the key and looks at that list or at the
// game's state. The first test walks the guide, finds each key row's check and runs it on a reset
// game. The others look up the README's keys among the guide's, and hold the guide's tab still
// under the arrow keys.
struct GuideKeys : InputGame {
    std::vector<std::string> calls;  // what the recording hooks were asked, in order
    ScreenFlag characterOpen{ScreenId::Character};  // on the screen stack, as the sheet's own

    void SetUp() override {
        InputGame::SetUp();
        record();
    }
    // SetUp() and fresh() both call this after their reset, so the recorders are the hooks in
    // place when a key is pressed. The lambdas hold this and write into the fixture's own list.
    void record() {
        calls.clear();
        characterOpen = false;
        InputHooks& h = g_inputHooks;
        h.characterTab = [] { return 0; };
        // The open and close recorders also move characterOpen, so the sheet's state follows the
        // calls just as the list does.
        h.openCharacter = [this](int tab) {
            characterOpen = true;
            calls.push_back("open character " + std::to_string(tab));
        };
        h.closeCharacter = [this](bool) {
            characterOpen = false;
            calls.push_back("close character");
        };
        h.pickpocket = [this] { calls.push_back("pickpocket"); };
        // This one is a step of g_screenHotkeySteps, not of g_inputHooks, but it writes to the
        // same list, so one comparison covers both.
        g_screenHotkeySteps.interact = [this] { calls.push_back("interact"); };
        h.alignmentAbility = [this] { calls.push_back("alignment ability"); };
        h.constructKey = [this](int key) { calls.push_back("construct " + std::to_string(key)); };
    }
    // Back to a game with nothing open, hooks recording afresh.
    void fresh() {
        resetInputState();
        bag.open = inventory.creativeOpen = false;
        inventory.selected = 0;
        record();
    }
};

using Check = std::function<void(GuideKeys&)>;

// Must build the same text as the constructKey recorder: F6 is GLFW code 295, so both give
// "construct 295".
std::string construct(int key) { return "construct " + std::to_string(key); }

// Presses the keys in turn and expects exactly these calls of the recording hooks.
Check calls(std::vector<int> keys, std::vector<std::string> want) {
    // Both vectors are captured by value, because the check stays in a static table long after the
    // arguments are gone. The whole list is compared, so a missing, extra or misordered call
    // fails.
    return [keys, want](GuideKeys& k) {
        for (int key : keys) k.press(key);
        EXPECT_EQ(k.calls, want);
    };
}
// Presses the key and expects the flag set.
Check opens(int key, ScreenFlag& flag) {
    // The flag is captured by reference and read after the press, so it has to outlive the static
    // table; the flags passed in are globals.
    return [key, &flag](GuideKeys& k) {
        k.press(key);
        EXPECT_TRUE(flag);
    };
}

// What each key row promises, by key and text. A row whose words change must
// change here too.
const std::map<std::pair<std::string, std::string>, Check>& keyChecks() {
    // Built on the first call and shared afterwards, which lets the test compare find() from one
    // call with end() from another. The text is part of the key because F6, F7 and F8 appear under
    // several wordings.
    static const std::map<std::pair<std::string, std::string>, Check> checks = {
        {{"F", "Pickpocket a nearby NPC"}, calls({GLFW_KEY_F}, {"pickpocket"})},
        {{"Tab", "Cycle: Survival/Creative/Navigator"},
         [](GuideKeys& k) {
             // The list is the order of the cycle, and the third press has to wrap round to
             // survival.
             for (const char* mode : {"creative", "navi", "survival"}) {
                 k.press(GLFW_KEY_TAB);
                 EXPECT_EQ(g_gameMode, mode);
             }
         }},
        {{"T", "Inventory"},
         [](GuideKeys& k) {
             k.press(GLFW_KEY_T);
             EXPECT_TRUE(k.bag.open);
         }},
        {{"E", "Interact / Talk / Eat / Dismount"}, calls({GLFW_KEY_E}, {"interact"})},
        {{"Q", "Quests / Skills / Stats"}, calls({GLFW_KEY_Q}, {"open character 0"})},
        {{"I", "Creative menu"},
         [](GuideKeys& k) {
             k.press(GLFW_KEY_I);
             EXPECT_TRUE(k.inventory.creativeOpen);
         }},
        {{"G", "Alignment ability"}, calls({GLFW_KEY_G}, {"alignment ability"})},
        {{"F5", "View: 1st / 3rd person / top"},
         [](GuideKeys& k) {
             for (int mode : {1, 2, 0}) {
                 k.press(GLFW_KEY_F5);
                 // The view is read after the camera's own step has followed the key press; the
                 // third round wraps back to 0.
                 k.camera.processKeyboard(nullptr, 0.02f, nullptr);
                 EXPECT_EQ(k.camera.viewMode, mode);
             }
         }},
        {{"Enter", "Chat line"}, opens(GLFW_KEY_ENTER, g_chatOpen)},
        {{"PgUp / PgDn", "Scroll the console"},
         [](GuideKeys& k) {
             k.press(GLFW_KEY_F3);
             // Forty one-row lines overfill the window, so a page of CONSOLE_ROWS - 1 rows fits
             // without being cut short at the oldest line.
             for (int i = 0; i < 40; ++i) consoleLog("line");
             k.press(GLFW_KEY_PAGE_UP);
             EXPECT_EQ(g_consoleScroll, CONSOLE_ROWS - 1);
             k.press(GLFW_KEY_PAGE_DOWN);
             EXPECT_EQ(g_consoleScroll, 0);
         }},
        {{"Z", "Emote wheel"}, opens(GLFW_KEY_Z, g_emoteWheelOpen)},
        {{"1 - 9", "Select hotbar slot"},
         [](GuideKeys& k) {
             for (int d = 1; d <= 9; ++d) {
                 // GLFW's digit codes are consecutive, so 0 + d is the key for digit d. Slots
                 // count from zero: key 1 selects slot 0 and key 9 slot 8.
                 k.press(GLFW_KEY_0 + d);
                 EXPECT_EQ(k.inventory.selected, d - 1);
             }
         }},
        {{"F1", "Player roster"}, opens(GLFW_KEY_F1, g_rosterOpen)},
        {{"F2", "Skin editor"}, opens(GLFW_KEY_F2, g_skinEditorOpen)},
        {{"F3  or  /", "Admin console"},
         [](GuideKeys& k) {
             k.press(GLFW_KEY_F3);
             EXPECT_TRUE(g_consoleOpen);
             // Closes the console F3 opened; otherwise the second expectation would hold without
             // the slash doing anything.
             k.fresh();
             k.press(GLFW_KEY_SLASH);
             EXPECT_TRUE(g_consoleOpen);
         }},
        {{"F6", "Set cuboid corner A"}, calls({GLFW_KEY_F6}, {construct(GLFW_KEY_F6)})},
        {{"F6", "Mark Corner A"}, calls({GLFW_KEY_F6}, {construct(GLFW_KEY_F6)})},
        {{"F7", "Set cuboid corner B"}, calls({GLFW_KEY_F7}, {construct(GLFW_KEY_F7)})},
        {{"F7", "Mark Corner B"}, calls({GLFW_KEY_F7}, {construct(GLFW_KEY_F7)})},
        {{"F6 / F7", "Mark cuboid corners"},
         calls({GLFW_KEY_F6, GLFW_KEY_F7}, {construct(GLFW_KEY_F6), construct(GLFW_KEY_F7)})},
        {{"F8", "Save cuboid to file"}, calls({GLFW_KEY_F8}, {construct(GLFW_KEY_F8)})},
        {{"F8", "Save to .vcs file"}, calls({GLFW_KEY_F8}, {construct(GLFW_KEY_F8)})},
        {{"F8", "Save marked region"}, calls({GLFW_KEY_F8}, {construct(GLFW_KEY_F8)})},
        {{"F9", "This guide"},
         [](GuideKeys& k) {
             k.press(GLFW_KEY_F9);
             EXPECT_TRUE(g_guideOpen);
             k.press(GLFW_KEY_F9);
             EXPECT_FALSE(g_guideOpen);
         }},
        {{"M", "Full-screen map"}, opens(GLFW_KEY_M, g_mapOpen)},
        {{"Esc", "Close panel / pause"},
         [](GuideKeys& k) {
             // With the map open the first Escape is spent on closing it, and only the second,
             // with nothing left open, brings up the pause menu.
             g_mapOpen = true;
             k.press(GLFW_KEY_ESCAPE);
             EXPECT_FALSE(g_mapOpen);
             EXPECT_FALSE(g_pauseMenuOpen);
             k.press(GLFW_KEY_ESCAPE);
             EXPECT_TRUE(g_pauseMenuOpen);
         }},
    };
    return checks;
}

// Rows that name no key of the keyboard dispatch: mouse buttons, the wheel,
// the movement keys the body reads each frame, and the game modes' names.
const std::set<std::string> kNotDispatched = {"W A S D", "Space",    "L-Shift",  "Mouse",     "Scroll Wheel", "Scroll",
                                              "LMB",     "RMB",      "Survival", "Creative", "Navigator"};

TEST_F(GuideKeys, EveryKeyRowDoesWhatItSays) {
    int checked = 0;
    for (int tab = 0; tab < GUIDE_TAB_COUNT; ++tab)
        for (int col = 0; col < 2; ++col) {
            const GuideColumn c = guideColumn(tab, col);
            for (int i = 0; i < c.count; ++i) {
                const GuideRow& row = c.rows[i];
                if (row.style != GuideStyle::Key) continue;
                if (kNotDispatched.count(row.key)) continue;
                // The lookup needs key and text to match exactly, so a reworded row lands in the
                // failure below. That failure doesn't end the test, and one run reports every
                // unmatched row.
                const auto it = keyChecks().find({row.key, row.text});
                if (it == keyChecks().end()) {
                    ADD_FAILURE() << "guide row \"" << row.key << "\": \"" << row.text << "\" is not checked";
                    continue;
                }
                SCOPED_TRACE(std::string(row.key) + ": " + row.text);
                // Checks leave screens open and calls recorded, so each row starts from a reset
                // game.
                fresh();
                it->second(*this);
                ++checked;
            }
        }
    // Guards against a guide that yields few or no key rows, where the loop would pass having
    // checked nothing. A row repeated on several tabs counts each time.
    EXPECT_GE(checked, 20);
}

// The README's key table and the guide's key list name the same keys: every
// key of the table (and the keys its rows name in passing) has a row in the
// guide's Keys tab.
TEST(GuideAndReadme, TheReadmesKeysAreInTheGuide) {
    const char* path = std::getenv("DM_README");
    // The skip returns from the test, so the stream is never given a null path.
    if (!path) GTEST_SKIP() << "DM_README is set by ctest";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::set<std::string> guideKeys;
    for (int col = 0; col < 2; ++col) {
        const GuideColumn c = guideColumn(0, col);
        for (int i = 0; i < c.count; ++i)
            if (c.rows[i].style == GuideStyle::Key) guideKeys.insert(c.rows[i].key);
    }
    // The README's words for a key, and the guide's.
    const std::map<std::string, std::string> sameKey = {
        {"mouse", "Mouse"},       {"left button", "LMB"},      {"right button", "RMB"},
        {"1 – 9", "1 - 9"},       {"mouse wheel", "Scroll Wheel"}, {"Escape", "Esc"},
        {"F3", "F3  or  /"},      {"Page Up", "PgUp / PgDn"},
    };
    std::vector<std::string> readmeKeys;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| key or button |", 0) == 0) {
            inTable = true;
            continue;
        }
        // Passes over everything before the header and the rule beneath it; the first later line
        // that doesn't start with a bar ends the table.
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        // Takes the first cell without its padding: in "| Tab | ..." the text starts at 2 and " |"
        // is found at 5, leaving three characters, "Tab".
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        size_t from = 0;
        while (from <= cell.size()) {  // "1 – 9, mouse wheel" names two keys
            const size_t comma = cell.find(", ", from);
            readmeKeys.push_back(cell.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) break;
            // Steps over the comma and its blank. Both were found inside the cell, so from is at
            // most cell.size() and substr stays in range.
            from = comma + 2;
        }
        // Searches the whole row, description included. A key already taken from the first cell
        // may be added twice, which merely repeats its lookup.
        for (const char* named : {"F3", "Page Up"})
            if (line.find(named) != std::string::npos) readmeKeys.push_back(named);
    }
    // Stops here if the header was never matched, since an empty list would let the loop below
    // pass.
    ASSERT_GE(readmeKeys.size(), 15u) << "the README's key table was not found";
    for (const std::string& k : readmeKeys) {
        const auto alias = sameKey.find(k);
        // A key without an alias is looked up as the README spells it; "F3" becomes "F3  or  /",
        // double blanks included, as the guide writes it.
        const std::string key = alias == sameKey.end() ? k : alias->second;
        EXPECT_TRUE(guideKeys.count(key)) << "README key \"" << k << "\" has no guide row \"" << key << "\"";
    }
}

TEST_F(GuideKeys, ArrowKeysLeaveTheGuideAsItIs) {
    g_guideOpen = true;
    g_guideTab = 2;
    for (int key : {GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_UP, GLFW_KEY_DOWN}) {
        press(key);
        // A held key arrives as repeats, so these must leave the tab alone too.
        repeat(key);
        EXPECT_EQ(g_guideTab, 2) << key;
        EXPECT_TRUE(g_guideOpen) << key;
    }
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_guideOpen);
    EXPECT_FALSE(g_pauseMenuOpen) << "Escape closes the guide first";
    // The tab is a global, so it is put back rather than left at 2 for later tests in the same
    // process.
    g_guideTab = 0;
}

}  // namespace
