/*
 * Builds the path from HOME afresh on each call, without creating the folder.
 */
#include "core/user_mods_folder.h"

#include <cstdlib>

std::string userModsFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "mods";
    return std::string(home) + "/.config/Brackenhold/mods";
}
