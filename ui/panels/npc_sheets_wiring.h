#pragma once

// Fills the click list's and the keyboard's slots of the NPC inspect sheet,
// the builder panel, the companion panel and the NPC wand editor.
void installNpcSheets();
