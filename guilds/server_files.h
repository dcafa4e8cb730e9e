#pragma once
// The files under the server folder ("saves") that are not tied to one world:
// roles, identities, reputation, guilds, block claims, build groups and
// regions. They belong to the game that hosts. Exactly one game on this
// machine holds them at a time, through an exclusive lock kept until it
// exits; only a game that holds them writes them, so a single-player run or
// a second game started beside the host never replaces the host's tables
// with its own few entries. The holding flag is g_serverFilesLoaded
// (world/save_all.h). Main thread only.
#include <string>
#include <string_view>

// The lock file inside the server folder.
inline constexpr const char* SERVER_LOCK_FILE = "server.lock";

// Takes the folder's lock and runs the loaders in their order: roles,
// identities, reputation, guilds, block claims, groups and regions. True when
// this process holds the files (then and on later calls, which load nothing
// again). When another game holds the lock, or it cannot be taken, nothing is
// loaded or held, and the reason is printed to standard error and shown as a
// notice, once.
bool loadServerFiles(const std::string& folder);

// True while this process holds the server files (g_serverFilesLoaded).
bool holdsServerFiles();

// Why a change was not written to the server files: "not hosting" in a game
// that never tried to hold them, "another game holds the server files" when
// hosting could not take the lock; empty while they are held.
std::string serverFilesNotHeldReason();

// Writes one server file whole (temporary file, then rename) in a process
// that holds the files; writes nothing and returns false in one that does
// not. A failed write leaves the previous file and no temporary file behind
// and prints `failureMessage` (the file's own line) or, without one, the
// system's reason, to standard error.
bool writeServerFile(const std::string& path, std::string_view text, const char* failureMessage = nullptr);

// Lets go of the lock and the holding flag (a test's clean-up; a game keeps
// the files until it exits).
void releaseServerFiles();
