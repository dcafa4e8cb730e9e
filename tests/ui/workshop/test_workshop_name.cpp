/*
 * Checks which name reaches the global player name when the workshop screen closes: that of an
 * accepted login, or "Player" when the login page is left without one. Each row fills the fields,
 * may press Enter, leaves with Escape and then calls handOverPlayerName.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <string>

#include "app/workshop_screen.h"
#include "core/game_globals.h"
#include "workshop_fixture.h"

namespace {
using WorkshopName = WorkshopTest;

// Puts the global back when the test ends, also when an ASSERT returns early.
struct SavedName {
    std::string old = g_localUsername;
    ~SavedName() { g_localUsername = old; }
};
}  // namespace

TEST_F(WorkshopName, OnlyALoginOrLeavingNamesThePlayer) {
    SavedName keep;
    struct Row {
        const char* what;
        std::string typedName, typedPassword;
        bool login;          // Enter on the login page before leaving
        std::string player;  // g_localUsername afterwards
    };
    const Row rows[] = {
        {"a login", "Ann", "pw", true, "Ann"},
        {"a name typed, no login", "Mallory", "pw", false, "Player"},
        {"a refused login", "Ann Lee", "pw", true, "Player"},
    };
    for (const Row& r : rows) {
        // A name that no row expects, so that a hand-over which does nothing is noticed.
        g_localUsername = "Someone";
        SocialArena a;
        a.page = 1;
        a.username = r.typedName;
        a.password = r.typedPassword;
        if (r.login) a.handleKey(GLFW_KEY_ENTER, GLFW_PRESS);
        a.handleKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
        ASSERT_TRUE(a.finished) << r.what;
        handOverPlayerName(a);
        EXPECT_EQ(g_localUsername, r.player) << r.what;
    }
    // A screen that never ended with a name leaves the name as it was.
    g_localUsername = "Someone";
    handOverPlayerName(SocialArena{});
    EXPECT_EQ(g_localUsername, "Someone");
}
