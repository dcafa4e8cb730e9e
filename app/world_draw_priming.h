#pragma once

struct GameObjects;
struct GLFWwindow;

// The draws of a world's first frame (the scene target, the sky, the
// terrain with its water and lava, the guide's glow and the scaled scene onto
// the window) made once at start-up under the state play draws them with,
// nothing of them left on screen. A software renderer builds the machine
// code of each draw's state on its first use: done here, before the title
// screens, the first frame of a world (a join on a slow machine above all)
// does not stall on it.
void primeWorldDrawing(GameObjects& game, GLFWwindow* window);
