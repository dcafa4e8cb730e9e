/*
 * Feeds key, character, wheel and mouse events to an arena and checks the state they leave, with
 * page 0 as the title card, 1 as the login page and 2 as the arena. Most tests set the page
 * directly to reach the one they need, while loggedIn goes through the login by keystrokes. The
 * last test passes frame times instead, since the title card also gives way without any input.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>

#include "workshop_fixture.h"

namespace {
void press(SocialArena& a, int key) { a.handleKey(key, GLFW_PRESS); }
void typeText(SocialArena& a, const std::string& text) {
    for (char c : text) a.handleChar(static_cast<unsigned char>(c));
}

// A login page after a successful login: the arena page with the name.
SocialArena loggedIn(const std::string& name) {
    // Nothing is loaded from disk, so both fields start empty and the focus is on the name.
    SocialArena a;
    a.page = 1;
    typeText(a, name);
    press(a, GLFW_KEY_TAB);
    typeText(a, "pw");
    // A refused login would leave the page at 1, so callers check the page before they go on.
    press(a, GLFW_KEY_ENTER);
    return a;
}

using WorkshopKeys = WorkshopTest;
}  // namespace

TEST_F(WorkshopKeys, EscapeFromTheTitleCardThenFromTheLoginPage) {
    SocialArena a;
    a.introTime = 0.4f;
    a.handleKey(GLFW_KEY_ESCAPE, GLFW_RELEASE);
    EXPECT_EQ(a.page, 0) << "a release counts";
    press(a, GLFW_KEY_ESCAPE);
    EXPECT_EQ(a.page, 1);
    // Escape moves the clock to the end of the card's 2.3 seconds, whereas a click leaves it where
    // it was.
    EXPECT_FLOAT_EQ(a.introTime, 2.3f);
    EXPECT_FALSE(a.finished);
    // What was typed is no login: the player stays "Player".
    typeText(a, "mallory");
    // A held key counts as a press here; only a release is ignored.
    a.handleKey(GLFW_KEY_ESCAPE, GLFW_REPEAT);
    EXPECT_TRUE(a.finished);
    EXPECT_EQ(a.loggedInName, "Player");
}

TEST_F(WorkshopKeys, TheArenaPageEndsOnEscapeOrEnterAndKeepsTheName) {
    recordServerCalls();
    for (int key : {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER}) {
        // The record is shared by both rounds, so the first login's calls must go before the
        // second is compared.
        serverCalls.clear();
        SocialArena a = loggedIn("Ann");
        ASSERT_EQ(a.page, 2) << a.status;
        EXPECT_EQ(serverCalls, (std::vector<std::string>{"feed", "mods"}));
        EXPECT_FALSE(a.finished);
        press(a, key);
        EXPECT_TRUE(a.finished);
        EXPECT_EQ(a.loggedInName, "Ann");
    }
}

TEST_F(WorkshopKeys, KeysOnEachPage) {
    // Tab switches the field on the login page only; Enter on the title card does nothing.
    SocialArena a;
    press(a, GLFW_KEY_TAB);
    press(a, GLFW_KEY_ENTER);
    press(a, GLFW_KEY_BACKSPACE);
    EXPECT_EQ(a.focus, 0);
    EXPECT_EQ(a.page, 0);
    EXPECT_FALSE(a.finished);
    a.page = 1;
    press(a, GLFW_KEY_TAB);
    EXPECT_EQ(a.focus, 1);
    press(a, GLFW_KEY_TAB);
    EXPECT_EQ(a.focus, 0);
    // Enter with nothing typed stays on the page and says why.
    press(a, GLFW_KEY_ENTER);
    EXPECT_EQ(a.page, 1);
    EXPECT_EQ(a.status, "Username cannot be empty.");
    // The page is set by hand, without a login, to show that Tab leaves the focus alone there.
    a.page = 2;
    a.focus = 0;
    press(a, GLFW_KEY_TAB);
    EXPECT_EQ(a.focus, 0);
}

TEST_F(WorkshopKeys, FieldLengthsAndCharacters) {
    SocialArena a;
    typeText(a, "abc");
    EXPECT_TRUE(a.username.empty()) << "typing on the title card";
    a.page = 1;
    // One letter more than the name holds: the 25th is dropped and the first 24 stay.
    typeText(a, std::string(25, 'n'));
    EXPECT_EQ(a.username, std::string(24, 'n'));
    a.handleChar(31);
    a.handleChar(127);
    a.handleChar(0xE9);
    EXPECT_EQ(a.username.size(), 24u);
    a.focus = 1;
    typeText(a, std::string(65, 'p'));
    EXPECT_EQ(a.password, std::string(64, 'p'));
    press(a, GLFW_KEY_BACKSPACE);
    EXPECT_EQ(a.password.size(), 63u);
    a.focus = 0;
    press(a, GLFW_KEY_BACKSPACE);
    EXPECT_EQ(a.username.size(), 23u);
    a.username.clear();
    // Backspace on an empty field must do nothing, as there is no last character to take.
    press(a, GLFW_KEY_BACKSPACE);
    EXPECT_TRUE(a.username.empty());
    a.page = 2;
    typeText(a, "x");
    EXPECT_TRUE(a.username.empty()) << "typing on the arena page";
}

TEST_F(WorkshopKeys, TheSentinelGoesWholeAndTypingReplacesIt) {
    // The sentinel stands for one stored password and not for characters, so one Backspace empties
    // the field and one letter leaves just that letter. Either way the flag must fall, or the new
    // text would still pass for the saved password.
    for (bool backspace : {true, false}) {
        SocialArena a;
        a.page = 1;
        a.focus = 1;
        a.password = SA_KNOWN_PASSWORD;
        a.usingSavedPassword = true;
        if (backspace) {
            press(a, GLFW_KEY_BACKSPACE);
            EXPECT_TRUE(a.password.empty());
        } else {
            typeText(a, "z");
            EXPECT_EQ(a.password, "z");
        }
        EXPECT_FALSE(a.usingSavedPassword);
    }
}

TEST_F(WorkshopKeys, TypingAPasswordClearsTheStatusTypingANameDoesNot) {
    SocialArena a;
    a.page = 1;
    a.status = "Incorrect password.";
    typeText(a, "a");
    EXPECT_EQ(a.status, "Incorrect password.");
    a.focus = 1;
    typeText(a, "b");
    EXPECT_TRUE(a.status.empty());
}

TEST_F(WorkshopKeys, ScrollingStaysWithinTheLists) {
    struct Row {
        int tab, items, start;
        double offset;
        int expected;
    };
    // The furthest start is the item count less the rows shown, and never below 0: 9 posts with 5
    // rows give 4, 7 mods with 6 rows give 1, and 2 posts give 0.
    const Row rows[] = {
        {0, 9, 2, 0.0, 1},   // a zero offset scrolls up
        {0, 9, 2, 1.0, 1},
        {0, 9, 2, -1.0, 3},
        {0, 9, 4, -3.0, 4},  // 9 posts, 5 rows shown: at most 4
        {0, 9, 0, 2.0, 0},
        {0, 5, 0, -1.0, 0},  // five posts never scroll
        {0, 2, 0, -1.0, 0},
        {1, 6, 0, -1.0, 0},  // six mods never scroll
        {1, 7, 0, -1.0, 1},
        {1, 7, 1, -1.0, 1},
    };
    for (const Row& r : rows) {
        SocialArena a;
        a.page = 2;
        a.tab = r.tab;
        a.feed = posts(r.items);
        // Both lists get the same number of items, so a wheel event sent to the wrong one can show
        // up there.
        a.mods = modList(std::vector<int>(r.items, 0));
        (r.tab == 0 ? a.feedScroll : a.modScroll) = r.start;
        a.handleScroll(r.offset);
        EXPECT_EQ(r.tab == 0 ? a.feedScroll : a.modScroll, r.expected)
            << "tab " << r.tab << ", " << r.items << " items from " << r.start << ", offset " << r.offset;
        EXPECT_EQ(r.tab == 0 ? a.modScroll : a.feedScroll, 0) << "the other list moved";
    }
    SocialArena login;
    // Nine posts would have room to scroll, so it is the page that holds the list still.
    login.page = 1;
    login.feed = posts(9);
    login.handleScroll(-1.0);
    EXPECT_EQ(login.feedScroll, 0) << "the wheel on the login page";
}

TEST_F(WorkshopKeys, ClickingTheTitleCardShowsTheLoginPage) {
    SocialArena a;
    a.introTime = 0.5f;
    a.handleMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 10, 10);
    EXPECT_EQ(a.page, 0);
    a.handleMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 10, 10);
    EXPECT_EQ(a.page, 0);
    EXPECT_EQ(a.mouseX, 10);  // every button event moves the cursor
    a.handleMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 20, 30);
    EXPECT_EQ(a.page, 1);
    EXPECT_FLOAT_EQ(a.introTime, 0.5f);
    EXPECT_EQ(a.mouseX, 20);
    EXPECT_EQ(a.mouseY, 30);
}

TEST_F(WorkshopKeys, TheTitleCardFadesAndGivesWayAfterItsTime) {
    SocialArena a;
    // The rows are successive frames of one arena, so the times add up: 0.1, 0.15, 0.25. While
    // fading in, alpha is the time over 0.6, and 0.15 gives 0.25.
    struct Step {
        float dt;
        float time;   // introTime after the frame
        float alpha;  // of "DUNMARROW"
        int page;
    };
    // A slow frame counts 0.1 s at most.
    const Step steps[] = {
        {0.3f, 0.1f, 0.1f / 0.6f, 0}, {0.05f, 0.15f, 0.25f, 0}, {0.1f, 0.25f, 0.25f / 0.6f, 0},
    };
    for (const Step& s : steps) {
        a.buildFrame(1280, 720, s.dt);
        EXPECT_NEAR(a.introTime, s.time, 1e-5);
        const auto title = textsOf(a, "DUNMARROW");
        ASSERT_EQ(title.size(), 2u);
        // The title is drawn twice: entry 0 is the fainter shadow beneath, entry 1 the face on
        // top.
        EXPECT_NEAR(title[1].color[3], s.alpha, 1e-4);
        EXPECT_NEAR(title[0].color[3], 0.4f * s.alpha, 1e-4);
        EXPECT_EQ(a.page, s.page);
    }
    // The card is opaque until 1.8 s and then fades over its last half second: at 2.05 s, 0.25 of
    // 0.5 is left, and at 2.2 s, 0.1 of 0.5.
    const struct {
        float time, alpha;
    } fades[] = {{1.0f, 1.0f}, {1.79f, 1.0f}, {2.05f, 0.5f}, {2.2f, 0.2f}};
    for (const auto& f : fades) {
        // The clock is set one frame early, so that the frame's own 0.01 s brings it to the wanted
        // time.
        a.introTime = f.time - 0.01f;
        a.buildFrame(1280, 720, 0.01f);
        EXPECT_NEAR(textsOf(a, "DUNMARROW")[1].color[3], f.alpha, 1e-3) << f.time;
        EXPECT_EQ(a.page, 0);
    }
    // Placed as a centred title: 48-pixel glyphs, 20 above the middle.
    const auto title = textsOf(a, "DUNMARROW");
    // Nine letters of 48 pixels are 432 wide, so the text starts 216 left of the middle, at 424.
    EXPECT_FLOAT_EQ(title[1].x, 640 - 24 * 9);
    EXPECT_FLOAT_EQ(title[1].y, 380);
    EXPECT_FLOAT_EQ(title[1].scale, 6);
    EXPECT_FLOAT_EQ(title[0].x, 640 - 24 * 9 + 2);
    EXPECT_FLOAT_EQ(title[0].y, 378);
    const auto line = textsOf(a, "voxel survival  |  craft  |  explore");
    ASSERT_EQ(line.size(), 1u);
    // The line has 36 characters of 16 pixels, and half of that width is 288.
    EXPECT_FLOAT_EQ(line[0].x, 640 - 8 * 36);
    EXPECT_FLOAT_EQ(line[0].y, 350);
    // Slow frames, 0.1 s each: the card ends once 2.3 s are reached.
    SocialArena slow;
    int frames = 0;
    // The limit of 100 frames ends the loop if the card never gives way.
    while (slow.page == 0 && frames < 100) {
        slow.buildFrame(1280, 720, 1.0f);
        ++frames;
    }
    // 23 tenths, give or take the float sum's last bit.
    EXPECT_GE(frames, 23);
    EXPECT_LE(frames, 24);
    EXPECT_EQ(slow.page, 1);
}
