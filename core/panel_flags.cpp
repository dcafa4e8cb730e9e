/*
 * Defines menu flags that store only a screen id; the open state itself lives in the screen stack.
 */
#include "core/panel_flags.h"

ScreenFlag g_pauseMenuOpen{ScreenId::Pause};
ScreenFlag g_soundMenuOpen{ScreenId::SoundMenu};
ScreenFlag g_graphicsMenuOpen{ScreenId::GraphicsMenu};
ScreenFlag g_statsMenuOpen{ScreenId::StatsMenu};
ScreenFlag g_perfMenuOpen{ScreenId::PerfMenu};
