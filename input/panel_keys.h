#pragma once

// Step ten of the keyboard: the first open text field or panel, in priority
// order, gets the event. True when one claimed it.
bool panelKeys(int key, int scancode, int action, int mods);

// Step eleven: the screen hotkeys on a press (Q, C, L, T, I, E, Escape, F2,
// the digits) and the Escape cascade that closes the topmost screen.
void screenHotkey(int key);
void escapeCascade();

// Whether the bag screen or the bank is storing the character of this key,
// so that it is not also a hotkey.
bool bagFieldTakesKey(int key);
