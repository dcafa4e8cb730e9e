/*
 * Hands g_player to the HUD's drawers and draws nothing while it is null. The bottom HUD records
 * the framebuffer size before that test, so the size stays current even without a player.
 */
#include "ui/hud/hud_strip_parts.h"

#include "core/game_globals.h"
#include "items/player.h"
#include "ui/hud/branch_chooser.h"
#include "ui/hud/player_hud.h"

void drawBottomHud(PlayerHUD& hud, int w, int hgt) {
    hud.screenWidth = w;
    hud.screenHeight = hgt;
    if (!g_player) return;
    grantBranchAbilities(*g_player);  // after a load, the chosen branches' abilities
    hud.drawBottomHUD(w, hgt, *g_player);
}

void drawCharacterScreen(PlayerHUD& hud, int w, int hgt) {
    if (g_player) hud.drawPanel(w, hgt, *g_player);
}

void drawBranchChooser(PlayerHUD& hud, int w, int hgt, int mx, int my) {
    if (g_player) hud.drawBranchOverlay(w, hgt, *g_player, mx, my);
}
