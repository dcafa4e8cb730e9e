#pragma once

struct GLFWwindow;

// The in-game character callback: every typed character goes to the first
// open text field in a fixed priority order, or nowhere. Only printable
// ASCII (32..126) is ever stored; each field has its own cap and filter.
void charCallback(GLFWwindow* window, unsigned int codepoint);

// True while a field that takes typed characters is open, so letters,
// digits and the slash are not hotkeys (the chat line counted separately).
bool typingFieldOpen();

// A key press that opens a typing field is followed by that key's own
// character: the field must not take it. Any later key event cancels this.
void dropCharOfOpeningKey();
void keyEventForTyping();
