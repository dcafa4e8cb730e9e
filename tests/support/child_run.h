#pragma once
// Runs a shell command line as a child process and keeps what it printed
// (standard output and error together) and its exit status: for the tests of
// the harness's own rules, which run other test binaries.
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ChildRun {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
};

inline ChildRun runChild(const std::string& cmd) {
    ChildRun r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
