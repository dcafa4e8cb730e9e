#pragma once
#include "edit/interact_hooks.h"

// The open screens' turn at a press, before the world's: the screen drawn on
// top is asked first, and a screen that lets the press go (a button it does
// not use, a press beside its hot spots) hands it to the one beneath. True
// when a screen took it. Main thread only.
bool screensTakeClick(const ClickEvent& ev);
