// The guild founding and headquarters panels through the game's wiring:
// E on a guild block, typing, presses and keys, and what a founding and a
// PICK UP leave in the world, the claims, the registry and the files.
#include <GLFW/glfw3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/claims_wiring.h"
#include "core/window_limits.h"
#include "app/economy_wiring.h"
#include "input/key_dispatch.h"
#include "input/text_entry.h"
#include "ui/social/social_fixture.h"
#include "ui/panels/guild_create_panel.h"
#include "ui/panels/guild_hq_panel.h"
#include "world/save_all.h"

namespace {

namespace fs = std::filesystem;
constexpr int Y = InteractGame::FLOOR_Y;
// The cell of the guild table. The world, the guild block records and the claims are all asked
// about this one position.
const glm::ivec3 CELL{0, Y + 1, 3};

// Puts the player in front of a guild table that belongs to nobody yet, with the economy and the
// claims installed because a founding touches both. World saves go to a scratch folder through
// g_savePath.
struct GuildPanels : SocialGame {
    fs::path dir;
    std::string savePath;

    void SetUp() override {
        SocialGame::SetUp();
        installEconomy();
        installBlockClaims();
        dir = fs::temp_directory_path() / ("dm_guild_panels_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        savePath = (dir / "world.vxl").string();
        g_savePath = &savePath;
        put(CELL, B_GUILD_TABLE);
        lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    }
    void TearDown() override {
        // g_savePath points at this fixture's own string, so it is cleared before the string goes
        // away with the fixture.
        g_savePath = nullptr;
        fs::remove_all(dir);
        SocialGame::TearDown();
    }
    void key(int k, int action = GLFW_PRESS) { keyCallback(nullptr, k, 0, action, 0); }
    // Sends one character event for each byte and no key events, so it serves ASCII text and does
    // not set off key bindings.
    void type(const std::string& s) {
        for (char c : s) charCallback(nullptr, static_cast<unsigned char>(c));
    }
    // E at the block, as the keyboard gives it: the press, its character,
    // then the release.
    void eAtTheBlock() {
        key(GLFW_KEY_E);
        charCallback(nullptr, 'e');
        key(GLFW_KEY_E, GLFW_RELEASE);
    }
    GuildCreateLayout founding() const { return guildCreateLayout(1280, 720); }
    // Built from the panel's present contents, because its height depends on the member and route
    // rows. Ask again after either has changed.
    GuildHQLayout hq() const { return guildHQLayout(1280, 720, guildHQContents()); }
    // The guild blocks file as a fresh world reads it back.
    const World::GuildBlockData* savedRecord() {
        // A second world reads the file, so a record held by the running world cannot hide a save
        // that was not written. The result belongs to reread and is gone once the next call
        // replaces that world.
        reread = std::make_unique<World>(WorldThreads::None);
        reread->loadGuildBlocks(savePath);
        return reread->getGuildBlock(CELL);
    }
    std::unique_ptr<World> reread;
    // Clears the list first, so the texts are those of this one draw; allBoxes() afterwards gives
    // the boxes of the same draw.
    std::vector<Text> drawHQ() {
        flushes().clear();
        drawGuildHQPanel(1280, 720, recordFlush);
        return allTexts();
    }
};

TEST_F(GuildPanels, AFoundingRecordsClaimsAndOpensTheHeadquartersAsOwner) {
    ASSERT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::GuildCreate)]))
        << "the game's wiring takes the panel's presses";
    eAtTheBlock();
    ASSERT_TRUE(g_guildCreateOpen);
    EXPECT_EQ(g_guildCreateName, "") << "the E that opened the panel is no letter of the name";
    flushes().clear();
    drawGuildCreatePanel(1280, 720, recordFlush);
    EXPECT_EQ(flushes().size(), 3u);
    EXPECT_NE(findText(allTexts(), "|"), nullptr) << "an empty field shows its cursor";
    type("Oakshield");
    press(founding().create());
    const Guild* g = GuildManager::get().findByMember("Player");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Oakshield");
    ASSERT_NE(world.getGuildBlock(CELL), nullptr);
    EXPECT_EQ(world.getGuildBlock(CELL)->owner, "Player");
    EXPECT_EQ(world.getGuildBlock(CELL)->guildId, g->id);
    const World::GuildBlockData* saved = savedRecord();
    ASSERT_NE(saved, nullptr) << "the guild blocks were written";
    EXPECT_EQ(saved->guildName, "Oakshield");
    const BlockACL* claim = BlockPermManager::get().find(CELL);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->owner, "Player");
    // A founding closes its own panel and opens the headquarters on the same cell, with the
    // founder as owner.
    EXPECT_FALSE(g_guildCreateOpen);
    EXPECT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
    EXPECT_EQ(g_guildHQPos, CELL);
}

// A refused name closes the panel, while an empty one leaves it open for typing. Neither may leave
// a guild, a block record or an open headquarters behind.
TEST_F(GuildPanels, RefusedAndEmptyNamesFoundNothing) {
    struct Case {
        const char* what;
        std::string name;
        bool staysOpen;
    };
    const Case cases[] = {
        {"25 characters", std::string(25, 'a'), false},
        {"40 characters", std::string(40, 'b'), false},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        // Each case sets the panel state directly, since the case before it may have closed the
        // panel.
        g_guildCreateOpen = g_guildCreateEditing = true;
        g_guildHQPos = CELL;
        g_guildCreateName = c.name;
        press(founding().create());
        EXPECT_EQ(g_guildCreateOpen, c.staysOpen) << c.what;
        EXPECT_TRUE(GuildManager::get().guilds.empty()) << c.what;
        EXPECT_EQ(world.getGuildBlock(CELL), nullptr) << c.what;
        EXPECT_FALSE(g_guildHQOpen) << c.what;
    }
    // Goes on from the last case, which left the panel open and its field empty, so the empty name
    // has to stay last in the table. The field takes 40 characters although 25 are refused: the
    // limit for a guild's name is applied at the founding, not while typing.
    type(std::string(45, 'z'));
    EXPECT_EQ(g_guildCreateName.size(), 40u) << "the 41st character is not taken";
}

TEST_F(GuildPanels, EnterFoundsAsCreateDoesAndTheKeypadsEnterDoesNot) {
    eAtTheBlock();
    type("Oakshield");
    // The keypad's Enter neither founds a guild nor closes the panel, and the text typed so far
    // stays.
    key(GLFW_KEY_KP_ENTER);
    EXPECT_TRUE(g_guildCreateOpen);
    EXPECT_TRUE(GuildManager::get().guilds.empty());
    // The press takes the d and the repeat takes the l, so a held key goes on deleting: Oakshield
    // becomes Oakshie.
    key(GLFW_KEY_BACKSPACE);
    key(GLFW_KEY_BACKSPACE, GLFW_REPEAT);
    EXPECT_EQ(g_guildCreateName, "Oakshie");
    key(GLFW_KEY_ENTER);
    ASSERT_NE(GuildManager::get().findByMember("Player"), nullptr);
    EXPECT_EQ(GuildManager::get().findByMember("Player")->name, "Oakshie");
    ASSERT_NE(savedRecord(), nullptr) << "Enter writes the guild blocks as CREATE does";
    EXPECT_NE(BlockPermManager::get().find(CELL), nullptr);
    EXPECT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
}

TEST_F(GuildPanels, EnterAfterJoiningAnotherGuildOpensNoPanel) {
    // The panel opens while the player is still in no guild, so the refusal has to come at Enter
    // and cannot rest on a check made at the opening.
    eAtTheBlock();
    type("Oakshield");
    // Meanwhile the player was taken into another guild.
    ASSERT_EQ(GuildManager::get().createGuild("Player", "Reds", {1, 0, 0}), "");
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_guildCreateOpen);
    EXPECT_FALSE(g_guildHQOpen) << "a refused name opens no panel";
    EXPECT_EQ(world.getGuildBlock(CELL), nullptr) << "and records no block";
    EXPECT_EQ(BlockPermManager::get().find(CELL), nullptr);
    // A guild's id here is the name it was founded with, so this lookup finds nothing unless
    // Oakshield was created after all.
    EXPECT_EQ(GuildManager::get().findById("Oakshield"), nullptr);
}

TEST_F(GuildPanels, CancelEscapeAndStrayPressesFoundNothing) {
    eAtTheBlock();
    type("Oak");
    click(0, 1, 5, 5);  // off the panel: taken, nothing happens
    EXPECT_TRUE(g_guildCreateOpen);
    // The table still stands, so the stray press did not pass through the panel to the block the
    // player is looking at.
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_GUILD_TABLE);
    press(founding().cancel());
    EXPECT_FALSE(g_guildCreateOpen);
    // Opens the panel a second time, so that Escape is tried on its own and not on a panel CANCEL
    // has already closed.
    eAtTheBlock();
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_guildCreateOpen || g_guildHQOpen);
    EXPECT_TRUE(GuildManager::get().guilds.empty());
}

TEST_F(GuildPanels, ASinglePlayerFoundingLeavesTheHostsGuildFileAlone) {
    // The registry is empty at this point and the host's file has not been read into it. A write
    // would replace the guild Hosts by a list that knows Oakshield alone.
    g_serverFilesLoaded = false;
    // This path is relative to the working directory and lies outside the fixture's scratch
    // folder, so the test removes it itself.
    fs::create_directories("saves");
    const std::string before = R"([{"id":"Hosts","name":"Hosts","leader":"Ann","level":1,"xp":0,"members":[]}])";
    { std::ofstream("saves/guilds.json") << before; }
    g_guildCreateOpen = g_guildCreateEditing = true;
    g_guildHQPos = CELL;
    g_guildCreateName = "Oakshield";
    press(founding().create());
    EXPECT_NE(GuildManager::get().findById("Oakshield"), nullptr) << "founded for this run";
    std::stringstream after;
    after << std::ifstream("saves/guilds.json").rdbuf();
    EXPECT_EQ(after.str(), before);
    fs::remove_all("saves");
}

TEST_F(GuildPanels, PanelHeightTable) {
    struct Row {
        int members, routes, height;
    };
    // The height is 200 plus 22 for each member plus the routes' share, and at least 300. Four
    // members give 288, raised to 300; five give 310; two routes add 58 and make 368.
    for (const Row& r : {Row{1, 0, 300}, Row{5, 0, 310}, Row{4, 0, 300}, Row{1, 1, 300}, Row{5, 2, 368}})
        EXPECT_EQ(guildHQPanelHeight(r.members, r.routes), r.height) << r.members << " members, " << r.routes;
}

TEST_F(GuildPanels, TheHeadquartersListsMembersColonyAndRoutes) {
    GuildManager& gm = GuildManager::get();
    // The registry's calls return an error text, so an empty string means that the step was taken.
    ASSERT_EQ(gm.createGuild("Player", "G", {1, 0.8f, 0}), "");
    ASSERT_EQ(gm.createGuild("Hal", "H", {1, 0.8f, 0}), "");
    // The last argument makes Tom an NPC, and his name is then listed with the [NPC] tag in front.
    ASSERT_EQ(gm.invite("G", "Player", "Tom", true), "");
    // Added to the list directly, so that the tag stands in the middle of the name. The NPC colour
    // has to follow the tag wherever it stands.
    gm.findById("G")->members.push_back({"Odd [NPC] name", false, 0});
    ASSERT_EQ(gm.addTradeAgreement("G", "H", 10, 5), "");
    ASSERT_EQ(gm.addTradeAgreement("H", "G", 7, 5), "");
    // Only the route from H to G is blockaded. The two lines can then be told apart by colour as
    // well as by arrow: green 1.0 for the running route, red 1.0 with green 0.3 for the blocked
    // one.
    ASSERT_EQ(gm.blockadeRoute("H", "G", "Pirate", 60), "");
    world.setGuildBlock(CELL, {"Player", "G", "G"});
    g_guildHQPos = CELL;
    g_guildHQOpen = g_guildHQIsOwner = true;
    ASSERT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::GuildHQ)]));
    const std::vector<Text> t = drawHQ();
    EXPECT_NE(findText(t, "G  (Lv 1)"), nullptr);
    const Text* me = findText(t, "Player");
    ASSERT_NE(me, nullptr);
    EXPECT_NEAR(me->r, 0.4f, 1e-3);
    for (const char* npc : {"[NPC] Tom", "Odd [NPC] name"}) {
        const Text* n = findText(t, npc);
        ASSERT_NE(n, nullptr) << npc;
        EXPECT_NEAR(n->r, 0.3f, 1e-3) << npc;
        EXPECT_NEAR(n->b, 0.9f, 1e-3) << npc;
    }
    // The figures of a newly created guild, as the test sets none of them. The population of 5 is
    // the colony's and does not count the three members listed.
    EXPECT_NE(findText(t, "Pop: 5/20  Food: 50  Wealth: 100  Inf: 0"), nullptr);
    const Text* out = findText(t, "  G -> H  food:10/day");
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->g, 1.0f, 1e-3);
    const Text* in = findText(t, "  G <- H  food:7/day [BLOCKADED]");
    ASSERT_NE(in, nullptr);
    EXPECT_NEAR(in->r, 1.0f, 1e-3);
    EXPECT_NEAR(in->g, 0.3f, 1e-3);
    const Text* pick = findText(t, "PICK UP");
    ASSERT_NE(pick, nullptr);
    // Three member lines and two routes: 200 + 66 + 58.
    EXPECT_FLOAT_EQ(hq().hp, 324);
    const PmBtn pickBox = hq().pickUp();
    EXPECT_TRUE(pickBox.contains(pick->x, pick->y) && pickBox.contains(pick->right(), pick->y + 8 * pick->scale))
        << "PICK UP stands on its button";
}

// A text's box as drawn: 8 * scale high from its y upward.
PmBtn boxOf(const Text& t) { return {t.x, t.y, t.right() - t.x, 8 * t.scale}; }
// Touching edges count as inside, so a box that fills its panel to the rim still passes.
bool inside(const PmBtn& inner, const PmBtn& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
// Overlay y grows upward: `upper` stands wholly above `lower`.
bool above(const PmBtn& upper, const PmBtn& lower) { return upper.y >= lower.y + lower.h; }
// Finds a box by its fill colour, which gives its place as drawn, independent of the layout. The
// first match wins, so a colour that two boxes share would be ambiguous. The result points into
// bs, which must outlive it.
const Box* boxColoured(const std::vector<Box>& bs, float r, float g, float b) {
    for (const Box& x : bs)
        if (near(x.r, r) && near(x.g, g) && near(x.b, b)) return &x;
    return nullptr;
}
PmBtn btnOf(const Box& b) { return {b.x, b.y, b.w, b.h}; }

TEST_F(GuildPanels, TheFoundingPanelReadsFromTheTopDownAndItsClicksFollowTheDrawing) {
    eAtTheBlock();
    ASSERT_TRUE(g_guildCreateOpen);
    flushes().clear();
    drawGuildCreatePanel(1280, 720, recordFlush);
    const std::vector<Text> t = allTexts();
    const std::vector<Box> boxes = allBoxes();
    const Text* title = findText(t, "FOUND A GUILD");
    const Text* prompt = findText(t, "Enter guild name:");
    const Text* create = findText(t, "CREATE");
    const Text* cancel = findText(t, "CANCEL");
    ASSERT_TRUE(title && prompt && create && cancel);
    const Box* fieldBox = boxColoured(boxes, 0.12f, 0.1f, 0.2f);
    const Box* createBox = boxColoured(boxes, 0.15f, 0.45f, 0.15f);
    const Box* cancelBox = boxColoured(boxes, 0.45f, 0.1f, 0.1f);
    ASSERT_TRUE(fieldBox && createBox && cancelBox);
    const PmBtn panel{founding().px, founding().py, GuildCreateLayout::W, GuildCreateLayout::H};
    const PmBtn field = btnOf(*fieldBox), createBtn = btnOf(*createBox), cancelBtn = btnOf(*cancelBox);
    EXPECT_TRUE(above(boxOf(*title), boxOf(*prompt))) << "the title heads the panel";
    EXPECT_TRUE(above(boxOf(*prompt), field)) << "the prompt stands over its field";
    EXPECT_TRUE(above(field, createBtn) && above(field, cancelBtn)) << "the buttons come below the field";
    for (const PmBtn& b : {boxOf(*title), boxOf(*prompt), field, createBtn, cancelBtn})
        EXPECT_TRUE(inside(b, panel)) << b.x << "," << b.y;
    EXPECT_TRUE(inside(boxOf(*create), createBtn));
    EXPECT_TRUE(inside(boxOf(*cancel), cancelBtn));
    const Text* caret = findText(t, "|");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(inside(boxOf(*caret), field)) << "the typed name stands in its field";

    // The presses land where the boxes were drawn.
    g_guildCreateEditing = false;
    // Editing was switched off just before, so the flag can be up again only because of this press
    // on the field.
    press(field);
    EXPECT_TRUE(g_guildCreateEditing);
    press(cancelBtn);
    EXPECT_FALSE(g_guildCreateOpen);
    eAtTheBlock();
    type("Oakshield");
    // This box was measured before the panel was closed and opened again. It still fits because
    // the window size, and with it the layout, has not changed.
    press(createBtn);
    EXPECT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
}

TEST_F(GuildPanels, TheHeadquartersReadsFromTheTopDownAndItsClicksFollowTheDrawing) {
    eAtTheBlock();
    type("Oakshield");
    press(founding().create());
    ASSERT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
    const std::vector<Text> t = drawHQ();
    const std::vector<Box> boxes = allBoxes();
    const GuildHQLayout l = hq();
    const PmBtn panel{l.px, l.py, GuildHQLayout::W, l.hp};
    std::vector<PmBtn> order;  // from the top down
    // The list gives the order expected on the screen, and each text is later compared with the
    // one before it. A new line of the panel belongs at its own place in this list.
    for (const char* s : {"GUILD HEADQUARTERS", "Oakshield  (Lv 1)", "Members:", "Player",
                          "Pop: 5/20  Food: 50  Wealth: 100  Inf: 0", "PICK UP"}) {
        const Text* x = findText(t, s);
        ASSERT_NE(x, nullptr) << s;
        EXPECT_TRUE(inside(boxOf(*x), panel)) << s;
        order.push_back(boxOf(*x));
    }
    for (size_t i = 1; i < order.size(); ++i) EXPECT_TRUE(above(order[i - 1], order[i])) << i;
    const Box* band = boxColoured(boxes, 0.18f, 0.14f, 0.06f);
    const Box* mark = boxColoured(boxes, 0.55f, 0.12f, 0.12f);
    const Box* pick = boxColoured(boxes, 0.1f, 0.22f, 0.42f);
    const Box* close = boxColoured(boxes, 0.42f, 0.12f, 0.12f);
    ASSERT_TRUE(band && mark && pick && close);
    EXPECT_FLOAT_EQ(band->y + band->h, l.py + l.hp) << "the title band runs along the top edge";
    EXPECT_TRUE(inside(btnOf(*mark), btnOf(*band))) << "the close mark sits in the title band";
    EXPECT_TRUE(inside(order[0], btnOf(*band)));
    EXPECT_TRUE(inside(boxOf(*findText(t, "CLOSE")), btnOf(*close)));
    // The entry before the last is the colony line, since PICK UP, itself the label of a button,
    // ends the list.
    EXPECT_TRUE(above(order[order.size() - 2], btnOf(*close))) << "the buttons come last";
    // CLOSE and the close mark each close the panel where they are drawn (the
    // mark once took no press at all); the band beside the mark does not.
    struct Press {
        const char* what;
        PmBtn at;
        bool closes;
    } presses[] = {
        {"the band left of the mark", PmBtn{btnOf(*mark).x - 12, btnOf(*mark).y, 4, btnOf(*mark).h}, false},
        {"the close mark", btnOf(*mark), true},
        {"CLOSE", btnOf(*close), true},
    };
    // The first press lands 10 pixels left of the mark: the box starts at x - 12 and its middle is
    // 2 further on.
    for (const Press& p : presses) {
        // Opened anew for each press, as the close mark leaves the panel shut and CLOSE would then
        // have nothing to act on.
        g_guildHQOpen = true;
        press(p.at);
        EXPECT_EQ(g_guildHQOpen, !p.closes) << p.what;
    }
}

TEST_F(GuildPanels, TheLongestGuildNamesAndRoutesStayInsideTheHeadquarters) {
    // Guilds with the longest names the game takes, trading both ways, one
    // route blockaded, at the large window and the small.
    const std::string mine(GUILD_NAME_MAX, 'M'), other(GUILD_NAME_MAX, 'O');
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Player", mine, {1, 0, 0}), "");
    ASSERT_EQ(gm.createGuild("Ann", other, {0, 0, 1}), "");
    world.setGuildBlock(CELL, {"Player", mine, mine});
    // The routes are put together by hand and pushed straight into the registry. Six digits of
    // food and a blockade, whose tag is part of the text, make the line long on top of the two
    // longest names.
    TradeRoute out;
    out.supplierId = mine;
    out.receiverId = other;
    out.foodPerDay = 999999;
    out.status = TradeRouteStatus::BLOCKADED;
    TradeRoute in = out;
    // The copy runs the other way, so this guild appears once as supplier and once as receiver.
    std::swap(in.supplierId, in.receiverId);
    in.status = TradeRouteStatus::SUSPENDED;
    gm.tradeRoutes.push_back(out);
    gm.tradeRoutes.push_back(in);
    // The player is already in the guild and the block has its record, so E opens the headquarters
    // and not the founding panel.
    eAtTheBlock();
    ASSERT_TRUE(g_guildHQOpen);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        flushes().clear();
        drawGuildHQPanel(w, h, recordFlush);
        // The layout is worked out for the same size as the draw, as the panel's origin depends on
        // the window.
        const GuildHQLayout l = guildHQLayout(w, h, guildHQContents());
        const PmBtn panel{l.px, l.py, GuildHQLayout::W, l.hp};
        int routes = 0;
        for (const Text& t : allTexts()) {
            EXPECT_TRUE(inside(boxOf(t), panel)) << w << ": \"" << t.s << "\" ends at " << t.right() - l.px;
            // The food figure has to come through whole even where a line is shortened. Counting
            // it shows that neither route was dropped.
            if (t.s.find("food:999999/day") != std::string::npos) {
                ++routes;
                EXPECT_EQ(t.s.substr(0, 4), "  MM") << "the line starts with this guild";
            }
        }
        EXPECT_EQ(routes, 2) << w;
    }
    TradeRoute plain = out;
    plain.foodPerDay = 10;
    plain.status = TradeRouteStatus::ACTIVE;
    // Seen from G, which is not the supplier, the route is food coming in: the arrow points left
    // and the supplier stands on the right.
    EXPECT_EQ(guildRouteLine("G", plain), "  G <- " + mine + "  food:10/day") << "a line that fits is whole";
    EXPECT_LE(guildRouteLine(mine, out).size(), GUILD_ROUTE_LINE_MAX);
    gm.tradeRoutes.clear();
}

// The colony's figures run to ten digits: its line wraps inside the panel.
// The panel takes no scroll, so a member list or a route list past its cap
// shows its first rows and "+N more"; at the caps the panel stays inside the
// smallest window. A list at its cap shows every row.
TEST_F(GuildPanels, BigFiguresWrapAndLongListsEndInACountInsideTheSmallestWindow) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Player", "G", {1, 0.8f, 0}), "");
    world.setGuildBlock(CELL, {"Player", "G", "G"});
    g_guildHQPos = CELL;
    g_guildHQOpen = g_guildHQIsOwner = true;
    // A reference into the registry, so the changes made through g below are what the panel draws.
    Guild& g = *gm.findById("G");
    // The largest value of a signed 32-bit integer, ten digits for each of the two figures.
    g.wealth = g.food = 2147483647;
    g.influence = 99999.0f;
    struct Case {
        size_t members, routes;
        const char* membersMore;  // the last member row, or nullptr for none
        const char* routesMore;
    };
    // The count takes the place of the last row, so one entry over the cap hides two and reads +2
    // more. Of 60 members 49 are hidden, which leaves 11 names and the count, 12 rows; of 40
    // routes 33 are hidden, which leaves 7 and the count, 8 rows.
    const Case cases[] = {
        {GUILD_HQ_MEMBER_ROWS, GUILD_HQ_ROUTE_ROWS, nullptr, nullptr},
        {GUILD_HQ_MEMBER_ROWS + 1, GUILD_HQ_ROUTE_ROWS + 1, "+2 more", "  +2 more"},
        {60, 40, "+49 more", "  +33 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + " members, " + std::to_string(c.routes) + " routes");
        // Keeps the founder in front and drops the members of the case before, so the list is
        // filled up from one again.
        g.members.resize(1);
        while (g.members.size() < c.members) g.members.push_back({"M" + std::to_string(g.members.size()), false, 0});
        gm.tradeRoutes.clear();
        for (size_t i = 0; i < c.routes; ++i) {
            TradeRoute r;
            r.supplierId = "G";
            r.receiverId = "H" + std::to_string(i);
            r.foodPerDay = static_cast<int32_t>(i);
            gm.tradeRoutes.push_back(r);
        }
        flushes().clear();
        drawGuildHQPanel(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT, recordFlush);
        const std::vector<Text> t = allTexts();
        const GuildHQLayout l = guildHQLayout(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT, guildHQContents());
        const PmBtn panel{l.px, l.py, GuildHQLayout::W, l.hp};
        // The panel must leave at least 4 pixels free below and above it, even in the smallest
        // window.
        EXPECT_GE(l.py - 4, 0.0f);
        EXPECT_LE(l.py + l.hp + 4, static_cast<float>(MIN_WINDOW_HEIGHT));
        for (const Text& x : t) EXPECT_TRUE(inside(boxOf(x), panel)) << "\"" << x.s << "\"";
        // The colony line is searched by its beginning, as its end depends on where it wraps.
        // Searching from position 0 backward matches a text only if it starts with the label.
        const Text* pop = nullptr;
        for (const Text& x : t)
            if (x.s.rfind("Pop: ", 0) == 0) pop = &x;
        // The first row must end after the wealth, with the influence moved to the second. The
        // population before Food is left out of the comparison.
        if (pop) EXPECT_EQ(pop->s.substr(pop->s.find("  Food")), "  Food: 2147483647  Wealth: 2147483647");
        const Text* inf = findText(t, "Inf: 99999");
        ASSERT_TRUE(pop && inf) << "the colony line wraps onto two rows";
        EXPECT_TRUE(above(boxOf(*pop), boxOf(*inf)));
        size_t members = 0, routes = 0;
        for (const Text& x : t) {
            // Adds 1 for a text such as M12. Asking for a digit after the M keeps the heading
            // Members: out of the count.
            members += x.s.size() > 1 && x.s[0] == 'M' && std::isdigit(static_cast<unsigned char>(x.s[1]));
            routes += x.s.find("food:") != std::string::npos;
        }
        // Player is the one name without the M and a number, hence the + 1. Past the cap one row
        // goes to the count, so the names fill one row less than the cap.
        EXPECT_EQ(members + 1, c.membersMore ? GUILD_HQ_MEMBER_ROWS - 1 : c.members) << "and Player";
        EXPECT_EQ(routes, c.routesMore ? GUILD_HQ_ROUTE_ROWS - 1 : c.routes);
        if (c.membersMore) {
            const Text* more = findText(t, c.membersMore);
            ASSERT_NE(more, nullptr);
            EXPECT_TRUE(above(boxOf(*more), boxOf(*pop))) << "the count ends the member list";
        }
        if (c.routesMore) EXPECT_NE(findText(t, c.routesMore), nullptr);
        // A full list hides nobody. A +1 more here would mean that the last row had been given up
        // to announce a single name.
        if (!c.membersMore) EXPECT_EQ(findText(t, "+1 more"), nullptr);
    }
    gm.tradeRoutes.clear();
}

TEST_F(GuildPanels, AMemberWhoIsNotTheOwnerGetsNoPickUp) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Reds", {1, 0, 0}), "");
    ASSERT_EQ(gm.invite("Reds", "Ann", "Player", false), "");
    // The record names Ann as owner, so the player may open the headquarters as a member of Reds
    // but does not own the block.
    world.setGuildBlock(CELL, {"Ann", "Reds", "Reds"});
    eAtTheBlock();
    ASSERT_TRUE(g_guildHQOpen);
    EXPECT_FALSE(g_guildHQIsOwner);
    EXPECT_EQ(findText(drawHQ(), "PICK UP"), nullptr);
    // The layout still has a rectangle for the button that was not drawn. A press there must
    // neither take the block nor close the panel.
    press(hq().pickUp());
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_GUILD_TABLE);
    EXPECT_TRUE(g_guildHQOpen);
    press(hq().close());
    EXPECT_FALSE(g_guildHQOpen);
}

TEST_F(GuildPanels, PickUpGivesTheBlockBackAndForgetsRecordAndClaim) {
    // The test acts as a host here, because the change to the block has to go out as a packet for
    // the check below.
    FakeHosting hosting;
    eAtTheBlock();
    type("Oakshield");
    press(founding().create());
    ASSERT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
    // Drops what the founding sent, so the packet counted below is the pick up's own.
    packets.clear();
    press(hq().pickUp());
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_AIR);
    int tables = 0;
    // The block may land in any slot, so all are added up; exactly one table must come back,
    // neither none nor two.
    for (const BagSlot& s : bag.bag)
        if (!s.empty() && s.block == B_GUILD_TABLE) tables += s.count;
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(world.getGuildBlock(CELL), nullptr);
    EXPECT_EQ(savedRecord(), nullptr) << "the guild blocks were written again";
    EXPECT_EQ(BlockPermManager::get().find(CELL), nullptr);
    ASSERT_EQ(packets.size(), 1u) << "the other players see the block go";
    EXPECT_EQ(packetCell(packets[0]), CELL);
    EXPECT_FALSE(g_guildHQOpen);
    EXPECT_NE(GuildManager::get().findById("Oakshield"), nullptr) << "the guild itself stays";
}

TEST_F(GuildPanels, AFullBagRefusesPickUpAndLosesNothing) {
    eAtTheBlock();
    type("Oakshield");
    press(founding().create());
    // 64 dirt in each slot leaves neither an empty slot nor a stack of guild tables that could
    // take one more.
    for (BagSlot& s : bag.bag) {
        s = BagSlot{};
        s.block = B_DIRT;
        s.count = 64;
    }
    packets.clear();
    press(hq().pickUp());
    // The refusal has to come before anything is taken away: block, record and claim all stay,
    // nothing is sent, and the panel remains open.
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_GUILD_TABLE);
    EXPECT_NE(world.getGuildBlock(CELL), nullptr);
    EXPECT_NE(BlockPermManager::get().find(CELL), nullptr);
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(g_guildHQOpen);
    EXPECT_EQ(firstNotice(), "No room in your bag for the Guild Table.");
}

}  // namespace
