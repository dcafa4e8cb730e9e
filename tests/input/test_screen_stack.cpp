// The open screens as one stack: its order, the flags that read it, and which
// screen an Escape closes when two are open.
#include <gtest/gtest.h>

#include <vector>

#include "core/frame_state.h"
#include "core/panel_flags.h"
#include "core/screen_stack.h"
#include "input/input_fixture.h"
#include "npc/companions/pet_battle_state.h"

namespace {

using S = ScreenId;
using Order = std::vector<ScreenId>;

TEST(ScreenStackOrder, OpenCloseTopAndReopen) {
    ScreenStack st;
    EXPECT_TRUE(st.empty());
    EXPECT_FALSE(st.top().has_value());

    st.open(S::Bank);
    EXPECT_TRUE(st.isOpen(S::Bank));
    EXPECT_EQ(st.top(), S::Bank);
    // The guide is drawn under the bank: opened later, it still lies beneath.
    st.open(S::Guide);
    EXPECT_EQ(st.top(), S::Bank);
    EXPECT_EQ(st.bottomToTop(), (Order{S::Guide, S::Bank}));
    // The full map is drawn over both.
    st.open(S::FullMap);
    EXPECT_EQ(st.top(), S::FullMap);
    EXPECT_EQ(st.bottomToTop(), (Order{S::Guide, S::Bank, S::FullMap}));

    // Opening an open screen changes nothing; closing a closed one neither.
    st.open(S::Bank);
    st.close(S::Oracle);
    EXPECT_EQ(st.bottomToTop(), (Order{S::Guide, S::Bank, S::FullMap}));

    // Closing the top uncovers the one beneath; closing a middle one keeps the rest.
    st.close(S::FullMap);
    EXPECT_EQ(st.top(), S::Bank);
    EXPECT_FALSE(st.isOpen(S::FullMap));
    st.close(S::Guide);
    EXPECT_EQ(st.bottomToTop(), (Order{S::Bank}));

    // Reopened, a screen takes its place again.
    st.open(S::FullMap);
    st.open(S::Guide);
    EXPECT_EQ(st.bottomToTop(), (Order{S::Guide, S::Bank, S::FullMap}));

    st.closeAll();
    EXPECT_TRUE(st.empty());
    EXPECT_FALSE(st.isOpen(S::Bank));
}

TEST(ScreenStackOrder, EveryScreenOpensAndClosesAloneInDrawingOrder) {
    ScreenStack st;
    // All of them, opened from the top down: the stack still lists them as drawn.
    for (int i = static_cast<int>(S::Count) - 1; i >= 0; --i) st.open(static_cast<S>(i));
    ASSERT_EQ(st.bottomToTop().size(), static_cast<size_t>(S::Count));
    for (int i = 0; i < static_cast<int>(S::Count); ++i) EXPECT_EQ(st.bottomToTop()[i], static_cast<S>(i));
    for (int i = 0; i < static_cast<int>(S::Count); ++i) {
        const S s = static_cast<S>(i);
        st.close(s);
        EXPECT_FALSE(st.isOpen(s));
        EXPECT_EQ(st.bottomToTop().size(), static_cast<size_t>(S::Count) - i - 1);
    }
}

struct ScreenFlags : ::testing::Test {
    void SetUp() override { screenStack().closeAll(); }
    void TearDown() override { screenStack().closeAll(); }
};

TEST_F(ScreenFlags, AFlagIsItsScreenOnTheGameStack) {
    EXPECT_FALSE(g_bankOpen);
    g_bankOpen = true;
    EXPECT_TRUE(screenStack().isOpen(S::Bank));
    EXPECT_EQ(screenStack().top(), S::Bank);
    // Toggling as the keys do.
    g_mapOpen = !g_mapOpen;
    EXPECT_EQ(screenStack().top(), S::FullMap);
    g_mapOpen = !g_mapOpen;
    EXPECT_FALSE(g_mapOpen);
    // Closing on the stack is seen through the flag.
    screenStack().close(S::Bank);
    EXPECT_FALSE(g_bankOpen);
    // `a = b = value` sets both, as with the plain flags before.
    g_soundMenuOpen = g_graphicsMenuOpen = true;
    EXPECT_TRUE(g_soundMenuOpen);
    EXPECT_TRUE(g_graphicsMenuOpen);
    g_soundMenuOpen = g_graphicsMenuOpen = false;
    EXPECT_TRUE(screenStack().empty());
    // Every flag names its own screen.
    const ScreenFlag* flags[] = {&g_pauseMenuOpen, &g_tradeOpen, &g_tradeAskOpen, &g_battleBagOpen, &g_nbtOpen,
                                 &g_chatOpen, &g_emoteWheelOpen, &g_npcShopOpen, &g_questPanelOpen};
    const S ids[] = {S::Pause, S::Trade, S::TradeAsk, S::BattleBag, S::NpcEditor,
                     S::Chat,  S::EmoteWheel, S::NpcShop, S::QuestOffer};
    for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(flags[i]->id(), ids[i]);
}

// Escape with two screens open closes one at a time, in the order the game
// has always closed them.
struct EscapeOrder : InputGame {
    void SetUp() override {
        InputGame::SetUp();
        captured = false;
    }
};

TEST_F(EscapeOrder, TheScreenOnTopClosesFirst) {
    struct Case {
        const char* name;
        Order open;
        std::vector<Order> afterEachEscape;
    };
    const Case cases[] = {
        {"the guide over the pause menu", {S::Pause, S::Guide}, {{S::Pause}, {}}},
        {"the full map over the bank", {S::Bank, S::FullMap}, {{S::Bank}, {}}},
        {"the oracle over the dialogue", {S::Dialogue, S::Oracle}, {{S::Dialogue}, {}}},
        {"the battle's bag over the battle", {S::PetBattle, S::BattleBag}, {{S::PetBattle}, {}}},
        {"a page of the pause menu, then the menu", {S::Pause, S::SoundMenu}, {{S::Pause}, {}}},
        {"the book over the guild hall", {S::GuildHQ, S::Book}, {{S::GuildHQ}, {}}},
        // A starting companion must be chosen: the guide goes, the picker stays.
        {"the guide over the companion picker", {S::CompanionPicker, S::Guide},
         {{S::CompanionPicker}, {S::CompanionPicker}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screenStack().closeAll();
        for (S s : c.open) screenStack().open(s);
        for (const Order& after : c.afterEachEscape) {
            press(GLFW_KEY_ESCAPE);
            EXPECT_EQ(screenStack().bottomToTop(), after);
        }
    }
}

}  // namespace
