// The guild founding and headquarters panels through the game's wiring:
// E on a guild block, typing, presses and keys, and what a founding and a
// PICK UP leave in the world, the claims, the registry and the files.
#include <GLFW/glfw3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/claims_wiring.h"
#include "app/economy_wiring.h"
#include "input/key_dispatch.h"
#include "input/text_entry.h"
#include "social/social_fixture.h"
#include "ui/panels/guild_create_panel.h"
#include "ui/panels/guild_hq_panel.h"
#include "world/save_all.h"

namespace {

namespace fs = std::filesystem;
constexpr int Y = InteractGame::FLOOR_Y;
// The one cell the guild block stands in, a step above the floor. The checks of the block, its
// record and its claim all use it.
const glm::ivec3 CELL{0, Y + 1, 3};

// Adds to the social fixture the economy and claim wiring that the game installs, and a save path
// in a temporary directory of its own. The process id in the directory's name keeps test processes
// that run side by side from sharing files.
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
        // The global holds only a pointer to this fixture's string, so TearDown has to clear it
        // before the object goes away.
        g_savePath = &savePath;
        // Leaves each test with the block in place and the player looking at it, so that a press
        // of E reaches it.
        put(CELL, B_GUILD_TABLE);
        lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    }
    void TearDown() override {
        // Cleared before the directory is removed and before the base class tears down, so nothing
        // later can save through the old path.
        g_savePath = nullptr;
        fs::remove_all(dir);
        SocialGame::TearDown();
    }
    void key(int k, int action = GLFW_PRESS) { keyCallback(nullptr, k, 0, action, 0); }
    void type(const std::string& s) {
        // A plain char may be signed. Without the cast a byte above 127 would turn negative and
        // arrive as a huge character code.
        for (char c : s) charCallback(nullptr, static_cast<unsigned char>(c));
    }
    // E at the block, as the keyboard gives it: the press, its character,
    // then the release.
    void eAtTheBlock() {
        key(GLFW_KEY_E);
        // This character arrives when the press has already opened the panel, so it would become
        // the first letter of the name if the game didn't drop it.
        charCallback(nullptr, 'e');
        key(GLFW_KEY_E, GLFW_RELEASE);
    }
    // Uses the same 1280 by 720 as the drawing calls, so presses aim at the buttons where they are
    // drawn.
    GuildCreateLayout founding() const { return guildCreateLayout(1280, 720); }
    // Computed anew on each call from what the panel shows at that moment, since its height
    // depends on the members and routes. Set up the guild before asking for a button.
    GuildHQLayout hq() const { return guildHQLayout(1280, 720, guildHQContents()); }
    // The guild blocks file as a fresh world reads it back.
    const World::GuildBlockData* savedRecord() {
        // A second World that shares nothing with the running one, so a record found in it can
        // only have come from the file. Null means that the file holds none for the cell.
        reread = std::make_unique<World>(WorldThreads::None);
        reread->loadGuildBlocks(savePath);
        return reread->getGuildBlock(CELL);
    }
    // Owns the World that the last savedRecord() pointer points into. Another call replaces it and
    // leaves the older pointer dangling.
    std::unique_ptr<World> reread;
    std::vector<Text> drawHQ() {
        // Drops what earlier draws recorded, so the texts returned are those of this one draw.
        flushes().clear();
        drawGuildHQPanel(1280, 720, recordFlush);
        return allTexts();
    }
};

TEST_F(GuildPanels, AFoundingRecordsClaimsAndOpensTheHeadquartersAsOwner) {
    ASSERT_TRUE(static_cast<bool>(g_hudPassHooks.guildCreatePanel)) << "the game's wiring draws the panel";
    eAtTheBlock();
    ASSERT_TRUE(g_guildCreateOpen);
    // Checked before any typing, while a stray "e" would still stand alone in the field.
    EXPECT_EQ(g_guildCreateName, "") << "the E that opened the panel is no letter of the name";
    flushes().clear();
    drawGuildCreatePanel(1280, 720, recordFlush);
    EXPECT_EQ(flushes().size(), 6u);
    EXPECT_NE(findText(allTexts(), "|"), nullptr) << "an empty field shows its cursor";
    type("Oakshield");
    press(founding().create());
    const Guild* g = GuildManager::get().findByMember("Player");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Oakshield");
    ASSERT_NE(world.getGuildBlock(CELL), nullptr);
    EXPECT_EQ(world.getGuildBlock(CELL)->owner, "Player");
    EXPECT_EQ(world.getGuildBlock(CELL)->guildId, g->id);
    // The live record was checked above. This one is read back from disk, so it also proves that
    // founding saved at once, without waiting for a later save.
    const World::GuildBlockData* saved = savedRecord();
    ASSERT_NE(saved, nullptr) << "the guild blocks were written";
    EXPECT_EQ(saved->guildName, "Oakshield");
    const BlockACL* claim = BlockPermManager::get().find(CELL);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->owner, "Player");
    EXPECT_FALSE(g_guildCreateOpen);
    // The headquarters opens straight from the founding, with no second press of E.
    EXPECT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
    EXPECT_EQ(g_guildHQPos, CELL);
}

TEST_F(GuildPanels, RefusedAndEmptyNamesFoundNothing) {
    struct Case {
        const char* what;
        std::string name;
        bool staysOpen;
    };
    // The field takes up to 40 characters, but a name of 25 is already refused when founding, so a
    // name can be typed in full and still fail. A refusal closes the panel, while an empty name
    // leaves it open to be filled in.
    const Case cases[] = {
        {"25 characters", std::string(25, 'a'), false},
        {"40 characters", std::string(40, 'b'), false},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        // Set by hand for each row, because a refused name has closed the panel in the row before.
        g_guildCreateOpen = g_guildCreateEditing = true;
        g_guildHQPos = CELL;
        g_guildCreateName = c.name;
        press(founding().create());
        EXPECT_EQ(g_guildCreateOpen, c.staysOpen) << c.what;
        EXPECT_TRUE(GuildManager::get().guilds.empty()) << c.what;
        EXPECT_EQ(world.getGuildBlock(CELL), nullptr) << c.what;
        EXPECT_FALSE(g_guildHQOpen) << c.what;
    }
    // Relies on the empty name being the last row: its panel is still open with an empty field, so
    // the 45 letters go in there and 40 of them stay.
    type(std::string(45, 'z'));
    EXPECT_EQ(g_guildCreateName.size(), 40u) << "the 41st character is not taken";
}

TEST_F(GuildPanels, EnterFoundsAsCreateDoesAndTheKeypadsEnterDoesNot) {
    eAtTheBlock();
    type("Oakshield");
    // The keypad's Enter is a key code of its own and must neither found the guild nor close the
    // panel.
    key(GLFW_KEY_KP_ENTER);
    EXPECT_TRUE(g_guildCreateOpen);
    EXPECT_TRUE(GuildManager::get().guilds.empty());
    key(GLFW_KEY_BACKSPACE);
    key(GLFW_KEY_BACKSPACE, GLFW_REPEAT);
    // The press and the repeat each remove one letter: Oakshield, Oakshiel, Oakshie.
    EXPECT_EQ(g_guildCreateName, "Oakshie");
    key(GLFW_KEY_ENTER);
    ASSERT_NE(GuildManager::get().findByMember("Player"), nullptr);
    EXPECT_EQ(GuildManager::get().findByMember("Player")->name, "Oakshie");
    ASSERT_NE(savedRecord(), nullptr) << "Enter writes the guild blocks as CREATE does";
    EXPECT_NE(BlockPermManager::get().find(CELL), nullptr);
    EXPECT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
}

TEST_F(GuildPanels, EnterAfterJoiningAnotherGuildOpensNoPanel) {
    eAtTheBlock();
    type("Oakshield");
    // Meanwhile the player was taken into another guild.
    ASSERT_EQ(GuildManager::get().createGuild("Player", "Reds", {1, 0, 0}), "");
    // The panel was opened while the player had no guild, so membership has to be checked again at
    // the moment of founding. A check made only on opening would let this one through.
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(g_guildCreateOpen);
    EXPECT_FALSE(g_guildHQOpen) << "a refused name opens no panel";
    EXPECT_EQ(world.getGuildBlock(CELL), nullptr) << "and records no block";
    EXPECT_EQ(BlockPermManager::get().find(CELL), nullptr);
    EXPECT_EQ(GuildManager::get().findById("Oakshield"), nullptr);
}

TEST_F(GuildPanels, CancelEscapeAndStrayPressesFoundNothing) {
    eAtTheBlock();
    type("Oak");
    click(0, 1, 5, 5);  // off the panel: taken, nothing happens
    EXPECT_TRUE(g_guildCreateOpen);
    // The player is still looking at the block, so a press that went through the panel could have
    // reached it.
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_GUILD_TABLE);
    press(founding().cancel());
    EXPECT_FALSE(g_guildCreateOpen);
    // Opens the panel again after CANCEL, so Escape is tried on an open panel and not on one
    // already closed.
    eAtTheBlock();
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(g_guildCreateOpen || g_guildHQOpen);
    EXPECT_TRUE(GuildManager::get().guilds.empty());
}

TEST_F(GuildPanels, ASinglePlayerFoundingLeavesTheHostsGuildFileAlone) {
    // With this flag off the guilds in memory didn't come from the guild file. Writing them out
    // would replace the Hosts entry below with a list that lacks it.
    g_serverFilesLoaded = false;
    fs::create_directories("saves");
    const std::string before = R"([{"id":"Hosts","name":"Hosts","leader":"Ann","level":1,"xp":0,"members":[]}])";
    { std::ofstream("saves/guilds.json") << before; }
    g_guildCreateOpen = g_guildCreateEditing = true;
    g_guildHQPos = CELL;
    g_guildCreateName = "Oakshield";
    press(founding().create());
    // The guild exists in memory, so the unchanged file below can't be explained by a founding
    // that failed.
    EXPECT_NE(GuildManager::get().findById("Oakshield"), nullptr) << "founded for this run";
    std::stringstream after;
    after << std::ifstream("saves/guilds.json").rdbuf();
    // Compared as text, so even writing the same guild back in another layout would fail.
    EXPECT_EQ(after.str(), before);
    fs::remove_all("saves");
}

TEST_F(GuildPanels, PanelHeightTable) {
    struct Row {
        int members, routes, height;
    };
    // Each member line adds 22 to a base of 200, and the panel is never lower than 300. Four
    // members come to 288 and are raised to 300, five come to 310, and two routes add 58 more for
    // 368.
    for (const Row& r : {Row{1, 0, 300}, Row{5, 0, 310}, Row{4, 0, 300}, Row{1, 1, 300}, Row{5, 2, 368}})
        EXPECT_EQ(guildHQPanelHeight(r.members, r.routes), r.height) << r.members << " members, " << r.routes;
}

TEST_F(GuildPanels, TheHeadquartersListsMembersColonyAndRoutes) {
    GuildManager& gm = GuildManager::get();
    // An empty string from the guild manager means success; anything else is the reason for a
    // refusal.
    ASSERT_EQ(gm.createGuild("Player", "G", {1, 0.8f, 0}), "");
    ASSERT_EQ(gm.createGuild("Hal", "H", {1, 0.8f, 0}), "");
    ASSERT_EQ(gm.invite("G", "Player", "Tom", true), "");
    // Put in directly, because here the [NPC] mark stands in the middle of the name. The colour
    // must follow the mark wherever it stands, not only at the front as in "[NPC] Tom".
    gm.findById("G")->members.push_back({"Odd [NPC] name", false, 0});
    // One agreement in each direction, so that seen from G the first is outgoing and the second
    // incoming. Only the second is blockaded, and the mark must not show on the other line.
    ASSERT_EQ(gm.addTradeAgreement("G", "H", 10, 5), "");
    ASSERT_EQ(gm.addTradeAgreement("H", "G", 7, 5), "");
    ASSERT_EQ(gm.blockadeRoute("H", "G", "Pirate", 60), "");
    world.setGuildBlock(CELL, {"Player", "G", "G"});
    g_guildHQPos = CELL;
    g_guildHQOpen = g_guildHQIsOwner = true;
    ASSERT_TRUE(static_cast<bool>(g_hudPassHooks.guildHQPanel));
    const std::vector<Text> t = drawHQ();
    EXPECT_NE(findText(t, "G  (Lv 1)"), nullptr);
    const Text* me = findText(t, "Player");
    ASSERT_NE(me, nullptr);
    // The colours are floats, so they are compared within a small tolerance.
    EXPECT_NEAR(me->r, 0.4f, 1e-3);
    for (const char* npc : {"[NPC] Tom", "Odd [NPC] name"}) {
        const Text* n = findText(t, npc);
        ASSERT_NE(n, nullptr) << npc;
        EXPECT_NEAR(n->r, 0.3f, 1e-3) << npc;
        EXPECT_NEAR(n->b, 0.9f, 1e-3) << npc;
    }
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
    // The button's text is placed from the bottom edge, so it moves down as members and routes
    // make the panel taller.
    EXPECT_FLOAT_EQ(pick->y, hq().py + 324 - 37);
}

TEST_F(GuildPanels, AMemberWhoIsNotTheOwnerGetsNoPickUp) {
    GuildManager& gm = GuildManager::get();
    ASSERT_EQ(gm.createGuild("Ann", "Reds", {1, 0, 0}), "");
    ASSERT_EQ(gm.invite("Reds", "Ann", "Player", false), "");
    // Ann is recorded as the owner of the block. Player belongs to the same guild, which is enough
    // to open the panel but not to take the block away.
    world.setGuildBlock(CELL, {"Ann", "Reds", "Reds"});
    eAtTheBlock();
    ASSERT_TRUE(g_guildHQOpen);
    EXPECT_FALSE(g_guildHQIsOwner);
    EXPECT_EQ(findText(drawHQ(), "PICK UP"), nullptr);
    // The layout gives the button's place even when it isn't drawn, so this presses where it would
    // be. Hiding it isn't enough; the press has to be refused as well.
    press(hq().pickUp());
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_GUILD_TABLE);
    EXPECT_TRUE(g_guildHQOpen);
    press(hq().close());
    EXPECT_FALSE(g_guildHQOpen);
}

TEST_F(GuildPanels, PickUpGivesTheBlockBackAndForgetsRecordAndClaim) {
    FakeHosting hosting;
    eAtTheBlock();
    type("Oakshield");
    press(founding().create());
    ASSERT_TRUE(g_guildHQOpen && g_guildHQIsOwner);
    // The founding may have sent packets of its own. Clearing them makes the single one expected
    // below belong to the pick-up.
    packets.clear();
    press(hq().pickUp());
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_AIR);
    // Added up over the whole bag, so a block handed out twice would be noticed whichever slots it
    // landed in.
    int tables = 0;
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
    // Every slot gets a full stack of another block, so there is neither an empty slot nor a stack
    // of guild tables to add to.
    for (BagSlot& s : bag.bag) {
        s = BagSlot{};
        s.block = B_DIRT;
        s.count = 64;
    }
    packets.clear();
    press(hq().pickUp());
    // Room in the bag has to be settled before anything is removed. If the block, its record or
    // its claim went first, a full bag would lose them with nothing given back.
    EXPECT_EQ(at(CELL.x, CELL.y, CELL.z), B_GUILD_TABLE);
    EXPECT_NE(world.getGuildBlock(CELL), nullptr);
    EXPECT_NE(BlockPermManager::get().find(CELL), nullptr);
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(g_guildHQOpen);
    EXPECT_EQ(firstNotice(), "No room in your bag for the Guild Table.");
}

}  // namespace
