#pragma once

struct GLFWwindow;

// The in-game cursor-position callback: turns the view (or the flying
// drone), keeps the panels' pointer copies, paints on the skin canvas and
// drags the shop's scroll bar. x, y in window pixels from the top-left.
void mouseCallback(GLFWwindow* window, double x, double y);

// The in-game wheel callback: the vertical offset goes to the one panel that
// wants it, else to the hotbar selection. Positive = wheel up.
void scrollCallback(GLFWwindow* window, double dx, double dy);

// Mouse look on the camera: yaw and pitch (clamped to +-89) from the travel
// since the last sample; the first sample after a change only records.
struct Camera;
void mouseLook(Camera& cam, double x, double y);
