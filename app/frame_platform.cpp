// The frame loop's window system in the game: GLFW on the game's window
// (the defaults of g_framePlatform).
#include <GLFW/glfw3.h>

#include "app/frame_loop.h"
#include "core/game_globals.h"
#include "core/leave_to_title.h"

FramePlatform g_framePlatform;

double windowClockNow() { return glfwGetTime(); }
// A game that must go back to the title screens ends with this frame.
bool windowShouldCloseOrLeave() { return glfwWindowShouldClose(g_window) != 0 || leaveToTitleRequested(); }
void pollWindowEvents() { glfwPollEvents(); }
void windowFramebufferSize(int& w, int& h) { glfwGetFramebufferSize(g_window, &w, &h); }
void swapWindowBuffers() { glfwSwapBuffers(g_window); }
