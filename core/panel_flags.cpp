#include "core/panel_flags.h"

bool g_pauseMenuOpen = false;
bool g_soundMenuOpen = false;
bool g_graphicsMenuOpen = false;
bool g_statsMenuOpen = false;
bool g_perfMenuOpen = false;
