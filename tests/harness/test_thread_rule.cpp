// The thread rule of every test binary: under ctest, a binary that starts
// threads of its own fails unless it carries the THREADS label; run by hand it
// is not held to the rule.
#include <gtest/gtest.h>

#include <string>

#include "support/child_run.h"

namespace {

// Runs the probe with one of its cases and DM_TEST_THREADS removed, then `env`
// added; the probe is a binary of its own, so this entry's pick of files is dropped.
ChildRun runProbe(const std::string& test, const std::string& env) {
    return runChild("env -u DM_TEST_THREADS -u DM_TEST_FILES " + env + " '" THREAD_RULE_PROBE_EXE "' --gtest_filter=Probe." + test);
}

TEST(ThreadRule, OwnThreadsWithoutTheLabelFailUnderCtest) {
    struct Case {
        const char* test;
        const char* env;
        bool fails;
    } cases[] = {
        {"StartsAThread", "DM_TEST_THREADS=0", true},
        {"StartsAnAsyncTask", "DM_TEST_THREADS=0", true},
        {"StartsTheWorldsWorkers", "DM_TEST_THREADS=0", true},
        {"StartsAThread", "DM_TEST_THREADS=1", false},
        {"StartsTheWorldsWorkers", "DM_TEST_THREADS=1", false},
        {"StartsNoThread", "DM_TEST_THREADS=0", false},
        {"StartsAThread", "", false},  // by hand
    };
    for (const Case& c : cases) {
        const ChildRun r = runProbe(c.test, c.env);
        const std::string where = std::string(c.test) + " with '" + c.env + "':\n" + r.out;
        ASSERT_GE(r.status, 0) << where;
        EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << where;
        const bool named = r.out.find("has no THREADS label") != std::string::npos;
        if (c.fails) {
            EXPECT_EQ(r.status, 1) << where;
            EXPECT_TRUE(named) << where;
        } else {
            EXPECT_EQ(r.status, 0) << where;
            EXPECT_FALSE(named) << where;
        }
    }
}

}  // namespace
