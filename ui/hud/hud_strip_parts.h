#pragma once

class PlayerHUD;

// The HUD's parts of the frame's 2D strip, for a w x h framebuffer (GL
// context current), each for this machine's player and nothing without one.

// The bottom HUD; after a load it first grants the chosen branches' abilities.
void drawBottomHud(PlayerHUD& hud, int w, int h);
// The open character screen.
void drawCharacterScreen(PlayerHUD& hud, int w, int h);
// The level-20 branch chooser of the waiting skill (pointer y from the
// bottom); its presses come through the click routing, not through here.
void drawBranchChooser(PlayerHUD& hud, int w, int h, int mx, int my);
