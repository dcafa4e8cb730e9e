#pragma once

// Which in-game menus are open. The pause menu sets them; input reads them to
// decide where keys, clicks and the cursor go. Main thread only.
extern bool g_pauseMenuOpen;
extern bool g_soundMenuOpen;
extern bool g_graphicsMenuOpen;
extern bool g_statsMenuOpen;
extern bool g_perfMenuOpen;
