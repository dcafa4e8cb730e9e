#pragma once
#include <functional>

// Build groups and regions written with every save of a game that holds the
// server files (they are read by loadServerFiles, guilds/server_files.h).
void installGroupPermHooks();

struct GroupPermsHooks {
    // Groups or regions changed (every change ends in GroupPerms::saveIfLoaded):
    // a hosting game sends its players the new protection copy.
    std::function<void()> changed = [] {};
};
extern GroupPermsHooks g_groupPermsHooks;
