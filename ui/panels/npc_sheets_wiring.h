#pragma once

// Fills the 2D pass's, the click list's and the keyboard's slots of the NPC
// inspect sheet, the NPC wand editor, the builder panel and the companion
// panel.
void installNpcSheets();
