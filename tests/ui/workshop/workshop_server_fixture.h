/*
 * Runs a Python server as a child process and points the game's workshop code at it. A test fills
 * `config`, then startServer writes it to disk, spawns the process, reads the chosen port from its
 * first line of output and puts the address in the environment. Results come back through globals
 * guarded by g_fetchMtx, which are emptied before and after a test, and the limits are reset with
 * them. Call startServer before using anything built from the port.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/temp_home.h"
#include "ui/workshop/workshop_jobs.h"
#include "ui/workshop/workshop_results.h"
#include "ui/workshop/workshop_server.h"

extern char** environ;

// The stand-in workshop server (workshop_test_server.py) on a free loopback
// port, with its configuration and request log in a folder of its own, and a
// HOME of the test's own. The server's address reaches the game through the
// environment override, as a player would give it.
class WorkshopServerTest : public ::testing::Test {
protected:
    TempHome home{"dm_wsrv_"};
    std::filesystem::path serverDir;
    pid_t serverPid = -1;
    int port = 0;
    nlohmann::json config = nlohmann::json::object();

    void SetUp() override {
        clearShared();
        // A sibling of HOME, not a folder in it: /tmp/a gives /tmp/a_server, which keeps the
        // server's files out of a listing of HOME.
        serverDir = home.root.string() + "_server";
        std::filesystem::remove_all(serverDir);
        std::filesystem::create_directories(serverDir);
        g_workshopLimits = WorkshopLimits{};
    }
    void TearDown() override {
        // Jobs go first: one still running could lose its server midway or publish into results
        // already cleared.
        workshopStopJobs();
        stopServer();
        clearShared();
        unsetenv("DUNMARROW_WORKSHOP_SERVER");
        g_workshopLimits = WorkshopLimits{};
        std::filesystem::remove_all(serverDir);
    }

    // Lists and ready flags change under one lock, so a reader holding it can't see a flag without
    // its list. The server hooks are left alone: a test that installs them resets them, as
    // WorkshopWiring does.
    static void clearShared() {
        std::lock_guard<std::mutex> lock(g_fetchMtx);
        g_fetchedFeed.clear();
        g_feedReady = false;
        g_feedIsSample = false;
        g_fetchedMods.clear();
        g_modsReady = false;
        g_modsAreSample = false;
        g_dlUpdates.clear();
    }

    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // A test may call this again once the port is known.
    void writeConfig() { std::ofstream(serverDir / "config.json") << config.dump(); }

    void startServer() {
        writeConfig();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        const std::string script = DM_WORKSHOP_TEST_SERVER, dir = serverDir.string();
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(dir.c_str()), nullptr};
        ASSERT_EQ(posix_spawnp(&serverPid, "python3", &fa, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        // While the parent held this write end, the read below would never see the pipe's end if
        // the child died before printing, and the test would hang.
        close(fds[1]);
        std::string line;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        close(fds[0]);
        // An empty or non-numeric line gives 0, which the next check turns into a failure.
        port = std::atoi(line.c_str());
        ASSERT_GT(port, 0) << "the test server did not start";
        setenv("DUNMARROW_WORKSHOP_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    }
    void stopServer() {
        // The guard matters because kill with -1 signals every process it may reach. It also makes
        // a second call harmless, as when TearDown follows pointAtClosedPort.
        if (serverPid > 0) {
            kill(serverPid, SIGKILL);
            waitpid(serverPid, nullptr, 0);
        }
        serverPid = -1;
    }
    // A loopback port that nothing listens on: one bound, then released.
    void pointAtClosedPort() {
        startServer();
        const int closed = port;
        stopServer();
        setenv("DUNMARROW_WORKSHOP_SERVER", ("127.0.0.1:" + std::to_string(closed)).c_str(), 1);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Counts log lines, not matches: a line holding `piece` twice adds one. With no log yet the
    // answer is 0.
    int requestsFor(const std::string& piece) const {
        std::ifstream in(serverDir / "requests.log");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(piece) != std::string::npos;
        return n;
    }

    // Polls (never a fixed sleep) until `done` holds or the time is up.
    static bool waitFor(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock, so it runs at least once, even with 0 seconds.
        // It runs on the caller's thread and may do work, such as drawing the arena.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Every path under `root` (links not followed), relative to it.
    static std::set<std::string> listTree(const std::filesystem::path& root) {
        std::set<std::string> out;
        std::error_code ec;
        // Errors go to `ec` instead of being thrown by the iterator: a missing root gives an empty
        // set.
        for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            out.insert(std::filesystem::relative(it->path(), root).string());
        return out;
    }
};
