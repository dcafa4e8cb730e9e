// The player roster: its rows from the local player and the remote players
// as the network records them, at an injected clock.
#include "input/panel_state.h"
#include "guilds/group_perms.h"
#include "guilds/permissions.h"
#include "ui/social/social_fixture.h"
#include "ui/panels/player_roster.h"

namespace {

constexpr double NOW = 1000.0;

struct Roster : SocialGame {
    void SetUp() override {
        SocialGame::SetUp();
        g_mouseX = g_mouseY = 0;
        player.hp = 15;
        player.maxHp = 20;
        player.totalLevel = 12;
    }
    void TearDown() override {
        g_mouseX = g_mouseY = 0;
        SocialGame::TearDown();
    }
    RemotePlayer& remote(uint32_t id, const std::string& name, double age) {
        RemotePlayer& r = Network::get().remotePlayers[id];
        r.id = id;
        r.name = name;
        r.lastUpdate = NOW - age;
        return r;
    }
    std::vector<Text> draw(int w = 1280, int h = 720) {
        flushes().clear();
        drawRoster(w, h, recordFlush, NOW);
        return allTexts();
    }
    // The panel's own flush (the first).
    std::vector<Box> panelBoxes() const { return boxesOf(flushes().at(0).rects); }
    // Hovers row i of n (0 the top row).
    void hoverRow(int i, int n, int w = 1280, int h = 720) {
        g_mouseX = w - 100;
        g_mouseY = h - (22.0 * (n - i) + 18 + 11);
    }
};

TEST_F(Roster, OfflineItIsTheLocalRowAloneAndOneOnline) {
    const std::vector<Text> t = draw();
    ASSERT_NE(findText(t, "1 online"), nullptr);
    const Text* name = findText(t, "Player");
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->x, 1280 - 266);
    EXPECT_FLOAT_EQ(name->y, 43);  // the one row stands at rowY 40
    EXPECT_NE(findText(t, "local"), nullptr);
    EXPECT_NE(findText(t, "Lv12"), nullptr);
    EXPECT_NE(findText(t, "PLAYERS [F1]"), nullptr);
    // Health 15 of 20: three quarters of the 90-pixel bar.
    EXPECT_NE(findBox(panelBoxes(), 1280 - 266, 53, 67.5f, 4), nullptr);
    EXPECT_EQ(flushes().size(), 1u) << "no tooltip, no war box";
}

TEST_F(Roster, OnlyPlayersHeardFromInTheLastTenSecondsAreListed) {
    remote(3, "Fresh", 10.0);
    remote(4, "Stale", 10.5);
    const std::vector<Text> t = draw();
    EXPECT_NE(findText(t, "Fresh"), nullptr) << "exactly 10 s old is listed";
    EXPECT_EQ(findText(t, "Stale"), nullptr);
    EXPECT_NE(findText(t, "2 online"), nullptr);
}

TEST_F(Roster, AJoinedPlayerIsListedOnceThoughTheHostAnnouncedHimToHimself) {
    Network& net = Network::get();
    net.serverPeer = reinterpret_cast<ENetPeer*>(&net);  // only tested for null
    net.localId = 2;
    const std::string ownName = g_localUsername;
    g_localUsername = "Bob";
    remote(0, "Ann", 1.0);
    remote(2, "Bob", 1.0);
    const std::vector<Text> t = draw();
    net.serverPeer = nullptr;
    net.localId = 0;
    g_localUsername = ownName;
    EXPECT_NE(findText(t, "2 online"), nullptr);
    EXPECT_NE(findText(t, "Ann"), nullptr);
    int bobs = 0;
    for (const Text& x : t) bobs += x.s == "Bob";
    EXPECT_EQ(bobs, 1);
}

TEST_F(Roster, NamesAndTheKingfisherTitleAreCutToFit) {
    struct Case {
        std::string name;
        bool king;
        std::string shown;
    };
    const Case cases[] = {
        {"Abcdefghijklmn", false, "Abcdefghijklmn"},    // 14 bytes: whole
        {"Abcdefghijklmno", false, "Abcdefghijklm..."},  // 15: 13 and the ellipsis
        {"Abcdefghi", true, "[Kingfisher] Abcdefghi"},   // 22 in all: whole
        {"Abcdefghij", true, "[Kingfisher] Abcdefgh..."},  // 23: cut to 21
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        Network::get().remotePlayers.clear();
        g_leaderboard.fish.clear();
        if (c.king) g_leaderboard.fish.push_back({c.name, "Pike", 80.0f});
        remote(id++, c.name, 0.0);
        const std::vector<Text> t = draw();
        const Text* shown = findText(t, c.shown);
        ASSERT_NE(shown, nullptr) << c.name;
        if (c.king) {
            EXPECT_NEAR(shown->scale, 0.85f, 1e-4);
            EXPECT_NEAR(shown->r, 0.9f, 1e-3);
        }
    }
}

TEST_F(Roster, EmptyNamesLevelsBarsAndTheFishingMark) {
    g_localUsername = "";
    RemotePlayer& r = remote(42, "", 1.0);
    r.maxHp = 0;  // an empty bar, not a division by zero
    r.hp = 50;
    r.mana = 30;  // above its maximum: a full bar
    r.maxMana = 10;
    r.level = 0;
    r.fishing = true;
    const std::vector<Text> t = draw();
    EXPECT_NE(findText(t, "You"), nullptr);
    const Text* other = findText(t, "Player#42");
    ASSERT_NE(other, nullptr);
    EXPECT_NEAR(other->r, 0.8f, 1e-3) << "no role: PLAYER's grey";
    EXPECT_NE(findText(t, "~"), nullptr) << "the fishing mark in the font's own characters";
    // The remote row is the lower one (rowY 40); no "Lv" on it.
    std::vector<float> levelRows;
    for (const Text& x : t)
        if (x.s.rfind("Lv", 0) == 0) levelRows.push_back(x.y);
    EXPECT_EQ(levelRows, std::vector<float>{62 + 3}) << "only the local (top) row has a level";
    const std::vector<Box> b = panelBoxes();
    EXPECT_NE(findBox(b, 1280 - 266, 53, 0, 4), nullptr) << "maxHp 0: the fill is empty";
    EXPECT_NE(findBox(b, 1280 - 173, 53, 50, 4), nullptr) << "mana above its maximum: full";
}

TEST_F(Roster, RoleColoursComeFromTheRoleSlot) {
    remote(1, "Ada", 0.0);
    g_inputHooks.roleOf = [](const std::string& n) { return n == "Ada" ? 4 : 1; };
    const std::vector<Text> t = draw();
    const Text* ada = findText(t, "Ada");
    ASSERT_NE(ada, nullptr);
    EXPECT_NEAR(ada->r, 1.0f, 1e-3);
    EXPECT_NEAR(ada->g, 0.6f, 1e-3);
    const Text* me = findText(t, "Player");
    ASSERT_NE(me, nullptr);
    EXPECT_NEAR(me->g, 1.0f, 1e-3) << "the local row is green whatever its role";
}

TEST_F(Roster, TheHoveredRowsTooltipListsRoleAndGroups) {
    GroupPerms& gp = GroupPerms::get();
    gp.createGroup("builders");
    for (const char* m : {"Player", "Bram", "Cato", "Dara", "Edda", "Fynn", "Gert"}) gp.addPlayerToGroup(m, "builders");
    ASSERT_EQ(gp.groupMembers("builders").size(), 7u);
    g_inputHooks.roleOf = [](const std::string&) { return 3; };
    hoverRow(0, 1);
    const std::vector<Text> t = draw();
    ASSERT_EQ(flushes().size(), 2u);
    const std::vector<Text> tip = textsOf(flushes()[1].glyphs);
    ASSERT_EQ(tip.size(), 3u);
    EXPECT_EQ(tip[0].s, "Player  [MODERATOR]");
    EXPECT_EQ(tip[1].s, "Groups:");
    EXPECT_NEAR(tip[1].r, 0.7f, 1e-3);
    EXPECT_EQ(tip[2].s, "  [builders] Player, Bram, Cato, Dara, Edda...");
    const Box body = boxesOf(flushes()[1].rects)[1];
    EXPECT_FLOAT_EQ(body.x, 1280 - 558);
}

TEST_F(Roster, TheTooltipStaysOnScreen) {
    // A narrow window puts it right of the panel.
    hoverRow(0, 1, 500, 720);
    draw(500, 720);
    ASSERT_EQ(flushes().size(), 2u);
    EXPECT_FLOAT_EQ(boxesOf(flushes()[1].rects)[1].x, 494);
    EXPECT_EQ(textsOf(flushes()[1].glyphs)[1].s, "Groups: (none)");

    // Taller than the window: its top rule stays 4 pixels under the top.
    GroupPerms& gp = GroupPerms::get();
    for (int i = 0; i < 8; ++i) {
        const std::string g = "crew" + std::to_string(i);
        gp.createGroup(g);
        gp.addPlayerToGroup("Player", g);
    }
    ASSERT_EQ(gp.playerGroups("Player").size(), 8u);
    hoverRow(0, 1, 1280, 100);
    draw(1280, 100);
    ASSERT_EQ(flushes().size(), 2u);
    const std::vector<Box> tip = boxesOf(flushes()[1].rects);
    const Box top = tip[3];
    EXPECT_FLOAT_EQ(top.y + top.h, 96);
    EXPECT_LT(tip[1].y, 4) << "the bottom gives way";
}

// A full host (the local row and 32 others) in the smallest window: the rows
// draw closer so the panel stays inside the window, every name is shown, and
// hovering a row reads the row drawn there.
TEST_F(Roster, AFullHostFitsTheSmallestWindowWithRowsDrawnCloser) {
    constexpr int W = 1120, H = 710, N = 33;
    for (uint32_t id = 1; id < N; ++id) remote(id, "P" + std::to_string(id), 0.0);
    const std::vector<Text> t = draw(W, H);
    ASSERT_NE(findText(t, "33 online"), nullptr);
    for (uint32_t id = 1; id < N; ++id) EXPECT_NE(findText(t, "P" + std::to_string(id)), nullptr) << id;
    const std::vector<Box> b = panelBoxes();
    ASSERT_FALSE(b.empty());
    EXPECT_LE(b[0].y + b[0].h, H) << "the panel's top inside the window";
    const Text* header = findText(t, "PLAYERS [F1]");
    ASSERT_NE(header, nullptr);
    EXPECT_LE(header->y + 8 * 1.1f, H);
    // Names stand one row step apart, top to bottom, no two on one line.
    std::vector<float> ys;
    for (const Text& x : t)
        if (x.s.size() > 1 && x.s[0] == 'P' && x.s[1] >= '0' && x.s[1] <= '9') ys.push_back(x.y);
    ASSERT_EQ(ys.size(), N - 1u);
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i - 1] - ys[i], 17.0f - 1e-3f);
    // The mouse on the lowest name's row gives that row's tooltip.
    const Text* last = findText(t, "P32");
    ASSERT_NE(last, nullptr);
    g_mouseX = W - 100;
    g_mouseY = H - (last->y + 4);
    draw(W, H);
    ASSERT_EQ(flushes().size(), 2u);
    EXPECT_EQ(textsOf(flushes()[1].glyphs)[0].s.rfind("P32  [", 0), 0u);
}

TEST_F(Roster, OnlyActiveWarsAreBoxedAboveThePanel) {
    GuildManager& gm = GuildManager::get();
    GuildWar ended;
    ended.attacker = "Old", ended.defender = "Gone", ended.status = WAR_ATTACKER_WON;
    gm.wars.push_back(ended);
    draw();
    EXPECT_EQ(flushes().size(), 1u) << "an ended war draws no box";

    GuildWar active;
    active.attacker = "Reds", active.defender = "Blues", active.score = 3;
    gm.wars.push_back(active);
    draw();
    ASSERT_EQ(flushes().size(), 2u);
    const std::vector<Text> t = textsOf(flushes()[1].glyphs);
    ASSERT_NE(findText(t, "Reds vs Blues  [+3]"), nullptr);
    EXPECT_EQ(findText(t, "Old vs Gone  [+0]"), nullptr);
    const Box fill = boxesOf(flushes()[1].rects)[0];
    // The one-row panel's top edge is 12 + 22 + 64 = 98.
    EXPECT_FLOAT_EQ(fill.y, 98 + 4);
    EXPECT_FLOAT_EQ(fill.h, 22 + 18);
}

// A war between guilds of long names (they run to 24) keeps its line inside
// the box, the score whole: they ran past the box and off the window.
TEST_F(Roster, AWarLineKeepsInsideItsBoxWithItsScore) {
    const std::string W13(13, 'W'), W14(14, 'W'), W24(24, 'W');
    const struct {
        const char* what;
        std::string attacker, defender;
        int score;
        std::string shown;
    } cases[] = {
        {"short names", "Reds", "Blues", 3, "Reds vs Blues  [+3]"},
        {"exactly the 36 glyphs the box holds", W13, W13, -3, W13 + " vs " + W13 + "  [-3]"},
        {"one glyph too long: the longer name cut", W14, W13, 3, std::string(10, 'W') + "... vs " + W13 + "  [+3]"},
        {"a short attacker leaves the defender the rest", "Reds", W24, 3, "Reds vs " + std::string(19, 'W') + "...  [+3]"},
        {"both the longest", W24, W24, 120, std::string(9, 'W') + "... vs " + std::string(9, 'W') + "...  [+120]"},
    };
    GuildManager& gm = GuildManager::get();
    for (const auto& c : cases) {
        EXPECT_EQ(rosterWarLine(c.attacker, c.defender, c.score, 36), c.shown) << c.what;
        gm.wars.clear();
        GuildWar war;
        war.attacker = c.attacker, war.defender = c.defender, war.score = c.score;
        gm.wars.push_back(war);
        draw();
        ASSERT_EQ(flushes().size(), 2u) << c.what;
        const std::vector<Text> t = textsOf(flushes()[1].glyphs);
        const Text* line = findText(t, c.shown);
        ASSERT_NE(line, nullptr) << c.what;
        const Box fill = boxesOf(flushes()[1].rects)[0];
        EXPECT_LE(line->right(), fill.x + fill.w - 8 + 0.01f) << c.what;
    }
}

}  // namespace
