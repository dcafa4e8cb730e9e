#pragma once
#include <string>

// The per-user mods folder: HOME + "/.config/Brackenhold/mods", or "mods" in
// the working folder when HOME is unset or empty. The mod loader searches it
// first and the workshop installs downloaded mods into it, so both ask here.
std::string userModsFolder();

// The file the workshop installer leaves in every package it installs or
// updates. A package holding it is native code from the network that the
// player has not yet agreed to run: the loader leaves it unloaded until the
// player says LOAD on the title screens, which removes the file.
inline constexpr char kAwaitingConsentMarker[] = ".awaiting-consent";
