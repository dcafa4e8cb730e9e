#pragma once
#include "core/screen_stack.h"

// Which in-game menus are open (views of the screen stack). The pause menu
// sets them; input reads them to decide where keys, clicks and the cursor go.
// Main thread only.
extern ScreenFlag g_pauseMenuOpen;
extern ScreenFlag g_soundMenuOpen;
extern ScreenFlag g_graphicsMenuOpen;
extern ScreenFlag g_statsMenuOpen;
extern ScreenFlag g_perfMenuOpen;
