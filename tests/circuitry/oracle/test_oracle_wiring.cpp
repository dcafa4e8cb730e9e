// The oracle through the game's start-up wiring: the uplink's notice, the
// terminal's panel, its presses and keys.
#include <GLFW/glfw3.h>

#include "app/oracle_wiring.h"
#include "ui/circuitry/oracle_panel.h"
#include "core/hud_pass_hooks.h"
#include "core/notices.h"
#include "core/pending_callbacks.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "input/use/use_fixture.h"

namespace {

// Drives the oracle through the hook slots that installOracle fills, so the test covers the wiring
// as well as the panel. One test walks the whole path in order: uplink notice, terminal panel, a
// question sent by key, its answer, then a press on CLOSE. The oracle's state is global, so the
// fixture resets it around the test.
constexpr int Y = InteractGame::FLOOR_Y;
const glm::ivec3 CELL{0, Y + 1, 3};

struct OracleWiring : UseGame {
    void SetUp() override {
        UseGame::SetUp();
        installOracle();
        g_questNotifs.clear();
        resetOraclePanelSignal();
    }
    void TearDown() override {
        // Runs first, since a queued answer still writes the oracle's globals; left pending, it
        // could land in a later test.
        drainPendingCallbacks();
        g_interactHooks.panelClick[static_cast<int>(ClickPanel::Oracle)] = nullptr;
        g_oracleOpen = g_oracleWaiting = false;
        g_oracleInput.clear();
        g_questNotifs.clear();
        UseGame::TearDown();
    }
};

TEST_F(OracleWiring, UplinkReportsTheSignalAndTheTerminalOpensItsPanel) {
    put(CELL, B_SATELLITE_UPLINK);
    put(CELL + glm::ivec3(2, 0, 0), B_SATELLITE_UPLINK);
    lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
    rightClick();
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Satellite Uplink \xe2\x80\x94 Oracle signal: 100%");

    // Takes the first uplink's cell, so the same aim now hits the terminal and only the uplink two
    // cells away remains: 0.7 instead of 100%.
    put(CELL, B_ORACLE_TERMINAL);
    rightClick();
    ASSERT_TRUE(g_oracleOpen);
    EXPECT_EQ(g_oraclePos, CELL);
    EXPECT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::Oracle)]));
    EXPECT_FLOAT_EQ(oraclePanelSignal(0.0f), 0.7f) << "the other uplink";

    // A question through the keys' slot, answered at the next drain.
    g_oracleInput = "Will it rain?";
    ASSERT_TRUE(static_cast<bool>(g_inputHooks.oracleKeys));
    EXPECT_TRUE(g_inputHooks.oracleKeys(GLFW_KEY_ENTER, GLFW_PRESS, 0));
    EXPECT_TRUE(g_oracleWaiting);
    // The answer arrives only here, which is why waiting still holds after Enter.
    drainPendingCallbacks();
    EXPECT_FALSE(g_oracleWaiting);
    EXPECT_NE(g_oracleResponse, "Awaiting oracle...");

    // CLOSE through the presses' slot.
    const OraclePanelLayout l = oraclePanelLayout(1280, 720);
    ClickEvent ev;
    ev.button = 0;
    ev.action = 1;
    // Must match the size given to oraclePanelLayout, or the point may miss the button.
    ev.fbW = 1280;
    ev.fbH = 720;
    ev.mx = l.close().x + 10;
    ev.my = l.close().y + 10;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Oracle)](ev);
    EXPECT_FALSE(g_oracleOpen);
}

}  // namespace
