#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The workshop's background work: the feed, mod-list and download threads,
// and the curl processes they start. Every thread is kept so that
// the game can stop them all before the results they write are destroyed:
// quitting during a stalled fetch or download kills the processes and joins
// the threads instead of leaving them to write into freed memory.

// What became of one child process.
struct WorkshopChild {
    bool started = false;   // false: the program is missing, or the work is being stopped
    bool exited = false;    // it ended by itself (not killed)
    int status = -1;        // its exit status when it exited
    bool timedOut = false;  // killed at its time limit
    bool overCap = false;   // killed because its output ran past the cap
    std::string out;        // its standard output, when captured
};

// Runs argv[0], looked up on PATH, with exactly these arguments: no shell
// ever sees them. Standard input and error are /dev/null; standard output is
// captured up to `cap` bytes when `capture` is set (more kills the child) and
// is /dev/null otherwise. The child is killed after `timeoutSeconds`.
WorkshopChild runWorkshopChild(const std::vector<std::string>& argv, double timeoutSeconds, bool capture,
                               std::size_t cap);

// Runs `job` on a thread of its own, kept until workshopStopJobs.
void startWorkshopJob(std::function<void()> job);

// Kills every running child, refuses new ones meanwhile, and joins every
// thread; afterwards new jobs may start again. The same happens by itself
// when the program exits.
void workshopStopJobs();
