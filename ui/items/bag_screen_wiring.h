#pragma once
// Hands the bag screen its mouse buttons: the click routing on the input
// floor reaches the screen through g_interactHooks.bagClick.
void installBagScreen();
