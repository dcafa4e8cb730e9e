#pragma once

struct GLFWwindow;

// The in-game key callback: every key event passes one fixed cascade (keys
// that work in any state, Tab, the chat line, the quick hotkeys, the arcade,
// the open panels, the screen hotkeys and the Escape cascade); the first step
// that claims it ends its handling. GLFW codes; action 0 release, 1 press,
// 2 repeat. Does nothing while the hotbar does not exist.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
