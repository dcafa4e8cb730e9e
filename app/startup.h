#pragma once

struct GLFWwindow;

// GLFW, the 1280 x 720 window "Dunmarrow!" with its OpenGL context, GLEW and
// ENet. Returns 0 with the window's context current, or -1 after printing the
// failure line to standard error. An OpenGL 4.3 core context is asked for
// first; when the driver cannot give one, 3.3 core (the CPU mesher's level).
int openGameWindow(GLFWwindow*& window);

// The context version that openGameWindow got.
struct GLVersion {
    int major = 0;
    int minor = 0;
};
GLVersion contextVersion();

// Ending from the title screens: no save, no mod hook.
void endFromFrontEnd();
