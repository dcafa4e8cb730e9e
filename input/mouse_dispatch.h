#pragma once
#include "edit/interact_hooks.h"

struct GLFWwindow;

// The game's mouse-button callback: every click of the running game goes to
// the open screens first (the one drawn on top first), then the world roads
// (breaking, placing, items, combat). Reads the cursor and framebuffer
// fresh on every call. Main thread only.
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);

// The same road for an event whose coordinates are already read.
void dispatchClick(const ClickEvent& ev);

// Makes mouseButtonCallback the window's mouse-button callback.
void installMouseButtons();
