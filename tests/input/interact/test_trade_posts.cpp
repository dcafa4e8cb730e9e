// Trade Post blocks in the running game: placing one registers it for the
// player's guild, the interact key registers an unregistered one, and
// breaking one forgets it, through the slots the game's wiring fills.
#include "app/economy_wiring.h"
#include "core/hud_pass_hooks.h"
#include "npc/combat/combat_state.h"
#include "world/save_all.h"
#include "guilds/guild_registry.h"
#include "guilds/reputation.h"
#include "input/use/block_use.h"
#include "input/use/use_hooks.h"
#include "interact_fixture.h"

namespace {

struct TradePosts : InteractGame {
    GuildManager& gm = GuildManager::get();
    // The wiring fills slots of other tables too; they go back as they were.
    CombatHooks combat;
    UseHooks use;
    HudPassHooks hud;
    SaveAllHooks saves;
    void SetUp() override {
        InteractGame::SetUp();
        clearGuilds();
        combat = g_combatHooks, use = g_useHooks, hud = g_hudPassHooks, saves = g_saveHooks;
        installEconomy();
    }
    void TearDown() override {
        clearGuilds();
        g_combatHooks = combat, g_useHooks = use, g_hudPassHooks = hud, g_saveHooks = saves;
        InteractGame::TearDown();
    }
    void clearGuilds() {
        gm.guilds.clear();
        gm.tradePosts.clear();
        Reputation::get().entries.clear();
    }
    bool noticed(const std::string& text) const {
        for (const QuestNotif& n : g_questNotifs)
            if (n.text == text) return true;
        return false;
    }
    std::string postGuild(glm::ivec3 c) const {
        const TradePost* p = gm.tradePostAt(c);
        return p ? p->guildId : "(none)";
    }
};
constexpr int TRADE_POSTS_Y = InteractGame::FLOOR_Y;

TEST_F(TradePosts, PlacedUsedAndBroken) {
    ASSERT_EQ(gm.createGuild("Player", "Oak", {1.0f, 0.8f, 0.0f}), "");
    ASSERT_EQ(gm.createGuild("Bob", "Iron", {1.0f, 0.8f, 0.0f}), "");
    gm.guilds[0].name = "Oak Wardens";

    // Placed by a guild member: registered for the guild.
    const glm::ivec3 placed{0, TRADE_POSTS_Y + 1, 3};
    hold(B_TRADE_POST, 2);
    lookAtCell({0, TRADE_POSTS_Y, 3});
    rightClick();
    ASSERT_EQ(at(0, TRADE_POSTS_Y + 1, 3), B_TRADE_POST);
    EXPECT_EQ(postGuild(placed), "Oak");
    EXPECT_TRUE(noticed("Trade Post placed for guild [Oak Wardens]. Use /trade link <guild> to connect."));

    // E on one nobody registered: it becomes the player's guild's.
    const glm::ivec3 found{2, TRADE_POSTS_Y + 1, 2};
    poke(world, found.x, found.y, found.z, B_TRADE_POST);
    ASSERT_EQ(postGuild(found), "(none)");
    deviceUse(found, B_TRADE_POST, camera.front);
    EXPECT_EQ(postGuild(found), "Oak");
    ASSERT_TRUE(g_useHooks.tradePostGuild);
    EXPECT_EQ(g_useHooks.tradePostGuild(found), "Oak");
    EXPECT_TRUE(noticed("Trade Post registered for Oak Wardens."));

    // E on another guild's post leaves it theirs.
    const glm::ivec3 theirs{-2, TRADE_POSTS_Y + 1, 2};
    poke(world, theirs.x, theirs.y, theirs.z, B_TRADE_POST);
    gm.registerTradePost("Iron", theirs);
    deviceUse(theirs, B_TRADE_POST, camera.front);
    EXPECT_EQ(postGuild(theirs), "Iron");

    // Broken: the post is forgotten, the others stay. The key opened the
    // guild's panel; it is closed first, as a player would.
    EXPECT_TRUE(g_guildHQOpen);
    g_guildHQOpen = false;
    lookAtCell(placed, {0.5f, 0.5f, 0.001f});
    leftClick();
    EXPECT_EQ(at(0, TRADE_POSTS_Y + 1, 3), B_AIR);
    EXPECT_EQ(postGuild(placed), "(none)");
    EXPECT_EQ(gm.tradePosts.size(), 2u);
    EXPECT_TRUE(noticed("Trade Post removed."));
}

TEST_F(TradePosts, WithoutAGuildNothingIsRegistered) {
    const glm::ivec3 c{2, TRADE_POSTS_Y + 1, 2};
    poke(world, c.x, c.y, c.z, B_TRADE_POST);
    deviceUse(c, B_TRADE_POST, camera.front);
    EXPECT_TRUE(gm.tradePosts.empty());
    EXPECT_TRUE(noticed("Join a guild to use Trade Posts."));
    hold(B_TRADE_POST, 1);
    lookAtCell({0, TRADE_POSTS_Y, 3});
    rightClick();
    EXPECT_EQ(at(0, TRADE_POSTS_Y + 1, 3), B_TRADE_POST);  // the block stays
    EXPECT_TRUE(gm.tradePosts.empty());
    EXPECT_TRUE(noticed("Join a guild before placing a Trade Post."));
}

}  // namespace
