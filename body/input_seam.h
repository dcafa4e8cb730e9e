#pragma once
#include <functional>

struct GLFWwindow;

// The game's own answers of the input seam: GLFW on g_window (no key, no
// pointer, no capture and a 0 x 0 framebuffer without a window).
bool windowKeyDown(GLFWwindow* window, int key);
bool windowCursorCaptured();
void setWindowCursorCaptured(bool captured);
void windowCursorPos(double& x, double& y);
void setWindowCursorPos(double x, double y);
void framebufferSizeOfWindow(int& w, int& h);
bool firstJoystickAxes(float axes[4]);

// The thin layer between the input code and GLFW. Every slot starts as the
// game's own GLFW call; tests replace single slots to press keys, move the
// pointer or watch the cursor mode without a window.
struct InputSeam {
    // Whether the key (GLFW code) is held down now.
    std::function<bool(GLFWwindow* window, int key)> keyDown = windowKeyDown;
    // Cursor capture for mouse look (GLFW cursor mode disabled).
    std::function<bool()> cursorCaptured = windowCursorCaptured;
    std::function<void(bool captured)> setCursorCaptured = setWindowCursorCaptured;
    std::function<void(double& x, double& y)> cursorPos = windowCursorPos;
    std::function<void(double x, double y)> setCursorPos = setWindowCursorPos;
    std::function<void(int& w, int& h)> framebufferSize = framebufferSizeOfWindow;
    // The first joystick's first four axes (joystick 1 when 0 is absent);
    // false with no joystick or fewer than four axes.
    std::function<bool(float axes[4])> joystickAxes = firstJoystickAxes;
};

// The seam in use; starts with the GLFW defaults on g_window.
InputSeam& inputSeam();
// Puts every slot back to its GLFW default.
void resetInputSeam();
