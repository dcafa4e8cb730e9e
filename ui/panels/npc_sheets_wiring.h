#pragma once

// Fills the 2D pass's slots of the NPC inspect sheet, the builder panel and
// the companion panel, and the click list's and the keyboard's slots of
// those and of the NPC wand editor.
void installNpcSheets();
