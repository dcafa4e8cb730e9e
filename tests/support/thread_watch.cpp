// Counts the threads a test binary starts from its own code (the game's or the
// test's), so that the runner can insist such tests carry the THREADS label,
// which is what puts them into the ThreadSanitizer build. Threads that drivers
// and libraries start for themselves (Mesa's rasteriser, OpenAL's mixer) are
// not counted: only a start whose first caller outside the C and C++ runtimes
// lies in this executable is ours.
//
// The definition below takes the place of the C library's pthread_create for
// the whole process (the executable is searched first), and hands every call on.
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "support/thread_watch.h"

namespace {

std::atomic<int> g_ownThreads{0};

using CreateFn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

CreateFn realCreate() {
    static CreateFn fn = reinterpret_cast<CreateFn>(dlsym(RTLD_NEXT, "pthread_create"));
    return fn;
}

const void* executableBase() {
    static const void* base = [] {
        Dl_info info{};
        dladdr(reinterpret_cast<const void*>(&executableBase), &info);
        return info.dli_fbase;
    }();
    return base;
}

bool isRuntime(const char* path) {
    if (!path) return true;
    const char* name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    for (const char* rt : {"libc.so", "libstdc++.so", "libpthread.so", "libgcc_s.so"})
        if (std::strncmp(name, rt, std::strlen(rt)) == 0) return true;
    return false;
}

// The first frame above this one that lies outside the runtimes decides.
bool startedByOwnCode() {
    void* frames[16];
    const int n = backtrace(frames, 16);
    const void* exe = executableBase();
    for (int i = 2; i < n; ++i) {  // 0: here, 1: pthread_create below
        Dl_info info{};
        if (!dladdr(frames[i], &info)) continue;
        if (info.dli_fbase == exe) return true;
        if (!isRuntime(info.dli_fname)) return false;
    }
    return false;
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
    CreateFn real = realCreate();
    if (!real) return EAGAIN;
    if (startedByOwnCode()) g_ownThreads.fetch_add(1, std::memory_order_relaxed);
    return real(thread, attr, start, arg);
}

int ownThreadsStarted() { return g_ownThreads.load(std::memory_order_relaxed); }
