#pragma once
#include <functional>

struct GLFWwindow;

// The thin layer between the input code and GLFW. The game uses the GLFW
// defaults; tests replace single slots to press keys, move the pointer or
// watch the cursor mode without a window.
struct InputSeam {
    // Whether the key (GLFW code) is held down now.
    std::function<bool(GLFWwindow* window, int key)> keyDown;
    // Cursor capture for mouse look (GLFW cursor mode disabled).
    std::function<bool()> cursorCaptured;
    std::function<void(bool captured)> setCursorCaptured;
    std::function<void(double& x, double& y)> cursorPos;
    std::function<void(double x, double y)> setCursorPos;
    std::function<void(int& w, int& h)> framebufferSize;
    // The first joystick's first four axes (joystick 1 when 0 is absent);
    // false with no joystick or fewer than four axes.
    std::function<bool(float axes[4])> joystickAxes;
};

// The seam in use; starts with the GLFW defaults on g_window.
InputSeam& inputSeam();
// Puts every slot back to its GLFW default.
void resetInputSeam();
