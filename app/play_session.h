#pragma once
#include <string>

#include "app/enter_play.h"
#include "app/frame_loop.h"

struct GameObjects;
class Menu;

// Start-up after the objects exist: the callbacks that other subsystems call
// back through, and the GL resources the front end and the frame need.
void installStartupCallbacks(GameObjects& game);
void createStartupResources(GameObjects& game);

// The front end's choice, read from the menu once its loop has ended.
PlayChoice choiceFromMenu(const Menu& menu);

// Entering play, hosting or joining and the last preparations before the
// first frame. `savePath` is the running game's save path (owned by main).
// Empty when play begins; otherwise why it cannot (the server did not start,
// the host could not be reached), and no frame may run.
std::string startPlay(GameObjects& game, const PlayChoice& choice, std::string& savePath);
// Its two halves that need no window: the world entered (saved, loaded or
// fresh, hosted or joined), and, once the game's input is in place, the
// spawn point, the saves folder, the mods told and the play clocks at zero.
// `placedBySave`, when given, is set to whether a loaded save put the camera
// where it stands; readyFirstFrame then leaves it there.
std::string enterWorld(GameObjects& game, const PlayChoice& choice, std::string& savePath,
                       bool* placedBySave = nullptr);
void readyFirstFrame(GameObjects& game, bool placedBySave = false);

// One game from the front end's choice to its end: true when the window
// closed while playing (the shutdown follows); false when the game ended at
// the title screens instead (a failed start, a kick, a join lost before the
// host's world arrived), the world left behind unsaved and the menu showing
// the reason.
bool playOneWorld(GameObjects& game, std::string& savePath);
// That way back: the network closed, the world's chunks (and their GL
// names) dropped, everything else of the world forgotten as at a fresh start
// (forgetPlayedWorld), the front end's state restored. Main thread.
void leaveWorldForTitle(GameObjects& game, std::string& savePath, const std::string& reason);

// The orderly end after the last frame; false when the world could not be saved.
bool shutdownGame(const std::string& savePath);
// The end from a title screen: releases the front end's GL objects, no save.
void endFromTitleScreens(GameObjects& game);
