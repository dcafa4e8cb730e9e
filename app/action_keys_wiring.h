#pragma once

// Fills the action hotkeys: G, the alignment ability; F, pickpocketing;
// F6-F8, the construct capture.
void installActionKeys();
