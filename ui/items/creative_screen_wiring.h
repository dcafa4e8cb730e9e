#pragma once
// Hands the creative screen its events: the input floor reaches the screen
// through g_interactHooks.creativeInput.
void installCreativeScreen();
