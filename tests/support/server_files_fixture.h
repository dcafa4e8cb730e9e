#pragma once
// Holding the server files in a test: a fresh working directory whose "saves"
// this process holds, and another process that holds a folder's lock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "guilds/server_files.h"
#include "support/temp_home.h"

// Takes the lock of "saves" in a fresh working directory, as hosting does;
// lets go of it (and of the directory) at the end.
struct HeldServerFolder {
    std::unique_ptr<TempHome> home;
    bool held = false;
    explicit HeldServerFolder(const std::string& prefix = "dm_server_files_") {
        releaseServerFiles();
        home = std::make_unique<TempHome>(prefix);
        held = loadServerFiles("saves");
    }
    ~HeldServerFolder() { releaseServerFiles(); }
};

// A second game on this machine: a child process that holds the lock file at
// `path` until this object goes.
struct OtherGameHoldsLock {
    pid_t pid = -1;
    int release = -1;
    bool locked = false;
    explicit OtherGameHoldsLock(const std::string& path) {
        int ready[2], hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            char b;
            (void)!::read(hold[0], &b, 1);  // returns once the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        release = hold[1];
        char ok = 0;
        locked = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~OtherGameHoldsLock() {
        if (release >= 0) ::close(release);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
};

// Every file under a folder with its bytes, to see that nothing changed.
inline std::map<std::string, std::string> folderBytes(const std::string& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
        std::ifstream f(e.path(), std::ios::binary);
        out[e.path().string()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return out;
}
