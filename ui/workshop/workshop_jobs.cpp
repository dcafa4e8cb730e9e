/*
 * Runs jobs on threads, and child processes for them, so that all of it can be stopped at once.
 * One shared object holds the threads and the pids of unreaped children; its mutex guards both and
 * the stop flag. A job calls runWorkshopChild, which registers the child, waits for it to end and
 * takes its pid off the set before reaping it. Stopping kills the registered children, so blocked
 * jobs come back and their threads can be joined.
 */
#include "ui/workshop/workshop_jobs.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Jobs {
    // The program is ending: the threads are joined here, before the results
    // they write (built before this object, so destroyed after it) go away.
    ~Jobs() { stopAll(); }
    void stopAll();

    std::mutex mtx;
    bool stopping = false;
    std::set<pid_t> children;  // started and not yet reaped: safe to signal
    struct Worker {
        std::thread thread;
        std::shared_ptr<bool> done;  // written under mtx
    };
    std::vector<Worker> workers;
};

Jobs& jobs() {
    static Jobs j;
    return j;
}

using Clock = std::chrono::steady_clock;

// Waits for the child to end without reaping it, so its pid stays ours (and
// safe for workshopStopJobs to signal) until it leaves the set.
void waitNoReap(pid_t pid) {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
}

bool endedNoReap(pid_t pid) {
    siginfo_t info{};
    // With WNOHANG and a child still running, waitid succeeds and leaves this at 0.
    info.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) < 0) return true;
    return info.si_pid != 0;
}

}  // namespace

WorkshopChild runWorkshopChild(const std::vector<std::string>& argv, double timeoutSeconds, bool capture,
                               std::size_t cap) {
    WorkshopChild r;
    if (argv.empty()) return r;
    int fds[2] = {-1, -1};
    // Close-on-exec keeps both ends out of other children; the duplicate made on descriptor 1
    // stays open across the exec.
    if (capture && pipe2(fds, O_CLOEXEC) != 0) return r;

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (capture)
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = -1;
    {
        Jobs& j = jobs();
        // Spawning and registering share one lock: stopAll either finds the pid in the set or has
        // set the flag before the spawn.
        std::lock_guard<std::mutex> lock(j.mtx);
        if (!j.stopping && posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ) == 0)
            j.children.insert(pid);
        else
            pid = -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its write end, or read would never report the end of the output.
    if (capture) close(fds[1]);
    if (pid < 0) {
        if (capture) close(fds[0]);
        return r;
    }
    r.started = true;

    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    bool killed = false;
    auto killChild = [&] {
        if (!killed) kill(pid, SIGKILL);
        killed = true;
    };
    if (capture) {
        char buf[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                r.timedOut = true;
                killChild();
                break;
            }
            pollfd p{fds[0], POLLIN, 0};
            // Waits in slices of at most 100 ms: with 250 ms left it polls for 100, with 40 left
            // for 40.
            const int n = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
            if (n < 0 && errno != EINTR) break;
            if (n <= 0) continue;
            const ssize_t got = read(fds[0], buf, sizeof buf);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;  // end of output
            // Tested before appending, so out never exceeds the cap: with a cap of 10000 and full
            // reads of 4096, the third would make 12288, and out stays at 8192.
            if (r.out.size() + static_cast<std::size_t>(got) > cap) {
                r.overCap = true;
                killChild();
                break;
            }
            r.out.append(buf, static_cast<std::size_t>(got));
        }
        close(fds[0]);
    }
    // A child may close its output and keep running, so the same deadline also covers this wait.
    while (!endedNoReap(pid)) {
        if (Clock::now() >= deadline) {
            r.timedOut = true;
            killChild();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    waitNoReap(pid);
    {
        Jobs& j = jobs();
        std::lock_guard<std::mutex> lock(j.mtx);
        // Must come before waitpid: once reaped, the pid may go to another process, which stopAll
        // would then kill.
        j.children.erase(pid);
    }
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(st) && !killed) {
        r.exited = true;
        r.status = WEXITSTATUS(st);
    }
    return r;
}

void startWorkshopJob(std::function<void()> job) {
    Jobs& j = jobs();
    std::vector<std::thread> finished;
    std::lock_guard<std::mutex> lock(j.mtx);
    // Threads that are done are joined here, so the list stays short.
    for (auto it = j.workers.begin(); it != j.workers.end();) {
        if (*it->done) {
            finished.push_back(std::move(it->thread));
            it = j.workers.erase(it);
        } else {
            ++it;
        }
    }
    for (std::thread& t : finished) t.join();  // they have returned: this cannot wait on the lock
    auto done = std::make_shared<bool>(false);
    // The lock is still held, so the new thread cannot mark itself done before its entry is in the
    // list.
    j.workers.push_back(Jobs::Worker{std::thread([job = std::move(job), done, &j] {
                                         job();
                                         std::lock_guard<std::mutex> l(j.mtx);
                                         *done = true;
                                     }),
                                     done});
}

void workshopStopJobs() { jobs().stopAll(); }

void Jobs::stopAll() {
    Jobs& j = *this;
    std::vector<Jobs::Worker> workers;
    {
        std::lock_guard<std::mutex> lock(j.mtx);
        j.stopping = true;
        for (pid_t pid : j.children) kill(pid, SIGKILL);
        // Taken out of the list so the joins run without the lock, which the threads still need to
        // unregister children and set done.
        workers.swap(j.workers);
    }
    for (Jobs::Worker& w : workers) w.thread.join();
    std::lock_guard<std::mutex> lock(j.mtx);
    j.stopping = false;
}
