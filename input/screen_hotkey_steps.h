#pragma once
#include <functional>

#include "input/use/interact_key.h"

// The steps of the screen hotkeys that tests replace: to watch which key runs
// which step, and to press a key without the world and creatures the step
// acts on. Every member is the game's own, and the hotkeys call it as it
// stands; a test puts every one back with
// `g_screenHotkeySteps = ScreenHotkeySteps{};`.
struct ScreenHotkeySteps {
    std::function<void()> interact = interactKey;  // E
};

extern ScreenHotkeySteps g_screenHotkeySteps;
