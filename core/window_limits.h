#pragma once
// The smallest window the game lets a player make. Every screen is laid out
// for at least this much room (the layout test opens each one at this size);
// the window cannot be dragged smaller.
constexpr int MIN_WINDOW_WIDTH = 1120;
constexpr int MIN_WINDOW_HEIGHT = 710;
