#pragma once
#include <string>

// The frame's side of the narrator. The world-state text: season, weather,
// the player's total level and up to five named people near the camera.
std::string narratorWorldStateText();
// Every 300 s of the frame's own counter: the world-state event.
void narratorWorldState();
// Once a frame: hands on newly unlocked achievements, reads the world's log
// back when the save path changes, paces the prompts and shows a finished
// beat as a notice and in the mouths of up to three people nearby.
void narratorFrameStep(float dt);
