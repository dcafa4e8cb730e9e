#pragma once
#include <functional>

// Runs the save-everything routine; true when the world was written.
using SaveRoutine = std::function<bool()>;

// The save-everything routine with its outcome (true when the world file was
// written); installed when play begins by the game's start-up (app/), and
// read below it by the pause menu (ui/): the one road from ui/ up to app/
// for a save. The autosave, the save after remote
// edits and the shutdown run it, and tell the player when it failed.
extern SaveRoutine g_saveGame;
