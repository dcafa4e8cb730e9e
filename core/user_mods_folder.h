#pragma once
#include <string>

// The per-user mods folder: HOME + "/.config/Brackenhold/mods", or "mods" in
// the working folder when HOME is unset or empty. The mod loader searches it
// first and the workshop installs downloaded mods into it, so both ask here.
std::string userModsFolder();
