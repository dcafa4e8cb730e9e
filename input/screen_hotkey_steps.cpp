/*
 * Holds the shared hotkey steps, with interact starting as interactKey.
 */
#include "input/screen_hotkey_steps.h"

ScreenHotkeySteps g_screenHotkeySteps;
