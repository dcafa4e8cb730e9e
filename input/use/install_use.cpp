/*
 * Points the shared hooks' block slot at rightPressBlock, replacing its previous value.
 */
#include "input/use/install_use.h"

#include "edit/interact_hooks.h"
#include "input/use/right_press.h"

void installUseKeys() {
    g_interactHooks.rightPressBlock = rightPressBlock;
}
