#pragma once
// The generation tool's structure commands. Each returns the process exit
// code: 0 done (for seeds: one found), 1 none found, 2 bad input.

// dm_gentool structures <x> <z> <radius> [settings]
int structuresCommand(int argc, char** argv);
// dm_gentool seeds <kind> <distance> [--from N] [--tries N] [settings]
int seedsCommand(int argc, char** argv);
// The settings flags both take, for the usage text.
extern const char* const STRUCTURE_SETTINGS_USAGE;
// Reads a seed (any 32-bit int, negative ones included); false on bad text.
bool readSeed(const char* s, int& out);
