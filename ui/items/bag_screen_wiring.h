#pragma once
// Hands the bag screen its mouse buttons, and the merchant list the wheel and
// the pointer's travel: the input floor reaches the screen through
// g_interactHooks.bagClick and g_inputHooks.merchantListWheel, merchantListDrag.
void installBagScreen();
