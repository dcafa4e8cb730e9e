#pragma once

struct GLFWwindow;

// GLFW callbacks of the front end; each does nothing while g_menu is null.
void menuCursorCallback(GLFWwindow* window, double x, double y);
void menuMouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void menuKeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void menuCharCallback(GLFWwindow* window, unsigned codepoint);
void menuScrollCallback(GLFWwindow* window, double xOffset, double yOffset);

// Installs the five callbacks above on the window, with the cursor visible.
void installMenuCallbacks(GLFWwindow* window);

// Runs the front end until the player starts a game or leaves: installs the
// callbacks, refreshes the construct list, then polls, draws and swaps each
// frame, waiting for input between frames (ui/frontend/front_end_pacing.h). Returns
// true when a game should start (read the Menu's flags); false when the
// player quit or the window is closing.
class Menu;
bool runFrontEnd(GLFWwindow* window, Menu& menu);
