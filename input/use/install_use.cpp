#include "input/use/install_use.h"

#include "edit/interact_hooks.h"
#include "input/use/fishing_rod.h"
#include "input/use/right_press.h"

void installUseKeys() {
    g_interactHooks.rightPressPlayers = rightPressPlayers;
    g_interactHooks.rightPressBlock = rightPressBlock;
    g_interactHooks.fishing = fishingRodPress;
}
