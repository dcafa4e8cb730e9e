#pragma once

// Hands the window's keyboard, text, pointer and wheel to the game's own
// callbacks (the title screens' are replaced) and sets the cursor mode.
void installGameInput();
