// The exhibit diorama's keys and presses as the game's start-up wiring
// fills them (the panel itself: tests/ui/circuitry/test_diorama_panel.cpp).
#include "block_panels_fixture.h"

namespace {

struct Diorama : BlockPanelGame {};

TEST_F(Diorama, TheSlotsAreTheGamesOwn) {
    EXPECT_TRUE(static_cast<bool>(g_inputHooks.dioramaKeys));
    EXPECT_TRUE(static_cast<bool>(g_interactHooks.panelClick[static_cast<int>(ClickPanel::Diorama)]));
}

}  // namespace
