#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

// A hidden w x h window with a core-profile context of the given major
// version (minor 3) made current and its entry points loaded. Null, with
// `error` set, when there is no display or no such context. `glReady` is false
// (and `error` set) when the entry points could not be loaded; the window must
// still be closed with closeOffscreenWindow.
GLFWwindow* openOffscreenWindow(int w, int h, int major, const char* title, bool& glReady, std::string& error);
void closeOffscreenWindow(GLFWwindow* window);

// The bound framebuffer's w x h colour, RGBA with the top row first and
// alpha set opaque, as picture files want it.
std::vector<uint8_t> readFramebufferTopFirst(int w, int h);
