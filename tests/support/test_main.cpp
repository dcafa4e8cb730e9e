// The main of every unit-test binary: runs the tests, then holds the binary to
// the thread rule. Under ctest each test is told whether it carries the THREADS
// label (DM_TEST_THREADS=1 or 0); one that starts threads of its own without
// it fails, since only labelled tests run under ThreadSanitizer. Run by hand,
// with the variable unset, the rule is not applied.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef DM_THREAD_WATCH
#include "support/thread_watch.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
#ifdef DM_THREAD_WATCH
    const char* labelled = std::getenv("DM_TEST_THREADS");
    const int started = ownThreadsStarted();
    if (labelled && std::strcmp(labelled, "0") == 0 && started > 0) {
        std::fprintf(stderr,
                     "thread rule: this test binary started %d thread(s) of its own but has no THREADS label; "
                     "add LABELS THREADS to its dm_test() so the ThreadSanitizer build runs it\n",
                     started);
        return 1;
    }
#endif
    return rc;
}
