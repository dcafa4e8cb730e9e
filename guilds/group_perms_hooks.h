#pragma once

// Build groups and regions written with every save of a game that holds the
// server files (they are read by loadServerFiles, guilds/server_files.h).
void installGroupPermHooks();
