#pragma once

struct GLFWwindow;

// GLFW callbacks of the workshop screen; each does nothing while
// g_socialArena is null.
void saKeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void saCharCallback(GLFWwindow* window, unsigned codepoint);
void saMouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void saCursorCallback(GLFWwindow* window, double x, double y);
void saScrollCallback(GLFWwindow* window, double xOffset, double yOffset);

// Installs the five callbacks above on the window, with the cursor visible.
void installWorkshopCallbacks(GLFWwindow* window);
