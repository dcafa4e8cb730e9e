#pragma once

// Fills the click list's and the keyboard's slots of the NPC context menu and
// the dialogue panel.
void installNpcPanels();
