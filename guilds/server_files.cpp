#include "guilds/server_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/notices.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms.h"
#include "guilds/guild_registry.h"
#include "guilds/permissions.h"
#include "guilds/reputation.h"
#include "world/save_all.h"
#include "world/whole_file.h"

namespace {
int s_lockFd = -1;           // open while the lock is held; closing it lets go
std::string s_refusedWhy;    // set when hosting could not take the lock
bool s_toldRefusal = false;  // the refusal is printed and shown once

// The lock, or the reason there is none. The lock lives on the open file, so
// it holds until this process closes it or exits, and a crash cannot leave a
// stale lock behind.
int takeLock(const std::string& folder, std::string& why) {
    const std::string path = folder + "/" + SERVER_LOCK_FILE;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        why = errno == EWOULDBLOCK ? "another game on this machine holds them"
                                   : std::string("cannot lock ") + path + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

bool loadServerFiles(const std::string& folder) {
    // Loading adds to what is held: a second hosting in one run must not
    // read the files again over the tables that already hold them.
    if (s_lockFd >= 0) return g_serverFilesLoaded = true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string why;
    const int fd = takeLock(folder, why);
    if (fd < 0) {
        g_serverFilesLoaded = false;
        s_refusedWhy = why;
        if (!s_toldRefusal) {
            s_toldRefusal = true;
            std::fprintf(stderr,
                         "Server files in %s not loaded: %s. This game keeps its groups, regions and the other "
                         "server files in memory only and saves none of them.\n",
                         folder.c_str(), why.c_str());
            notifyFront("Server files are in use by another game: changes here are not saved.", 8.0f, 1.0f, 0.6f,
                        0.3f);
        }
        return false;
    }
    s_lockFd = fd;
    s_refusedWhy.clear();
    // The loaders, in their order: roles, identities, reputation, guilds,
    // block claims, groups and regions.
    Permissions::get().load(folder);
    Permissions::get().loadIdentities(folder);
    Reputation::get().load(folder);
    GuildManager::get().load(folder);
    BlockPermManager::get().load(folder);
    GroupPerms::get().load(folder);
    g_serverFilesLoaded = true;
    return true;
}

bool holdsServerFiles() { return g_serverFilesLoaded; }

std::string serverFilesNotHeldReason() {
    if (g_serverFilesLoaded) return {};
    return s_refusedWhy.empty() ? "not hosting" : "another game holds the server files";
}

bool writeServerFile(const std::string& path, std::string_view text, const char* failureMessage) {
    if (!g_serverFilesLoaded) return false;
    const WholeFileResult r = writeWholeFile(path, {text});
    if (r.ok()) return true;
    if (failureMessage)
        std::fprintf(stderr, "%s\n", failureMessage);
    else
        reportWholeFileFailure("Server file:", path, r);
    return false;
}

void releaseServerFiles() {
    if (s_lockFd >= 0) ::close(s_lockFd);
    s_lockFd = -1;
    g_serverFilesLoaded = false;
    s_refusedWhy.clear();
    s_toldRefusal = false;
}
