#include "input/use/install_use.h"

#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "input/use/fishing_rod.h"
#include "input/use/interact_key.h"
#include "input/use/right_press.h"

void installUseKeys() {
    g_inputHooks.interact = interactKey;
    g_interactHooks.rightPressPlayers = rightPressPlayers;
    g_interactHooks.rightPressBlock = rightPressBlock;
    g_interactHooks.fishing = fishingRodPress;
}
