#pragma once
#include <string>
#include <vector>

// Where the game's read-only data (the atlases and item pictures under
// "assets/") is found, whatever folder the game was started from: the
// working folder first (a player's own copy wins), then the executable's
// folder and each folder above it, then the source tree the game was built
// from. Saves and game.log stay in the working folder; only reading looks
// elsewhere.

// The folders tried, in order; "" is the working folder.
std::vector<std::string> assetSearchFolders();
// Test seam: when not empty, the only folders tried (a test that decides
// which files exist); the game leaves it empty.
extern std::vector<std::string> g_assetFoldersOverride;
// The first of those folders where `relative` (e.g. "assets/Textures/x.png",
// a file or a folder) exists, joined to it; `relative` itself when it is
// absolute or found nowhere, so a message names what was looked for.
std::string assetPath(const std::string& relative);
