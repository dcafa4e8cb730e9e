// The pick of a ctest entry's tests out of its folder's binary: DM_TEST_FILES
// names the entry's files, a --gtest_filter given by hand narrows further, and
// a pick that finds no test fails instead of passing with nothing run.
#include <gtest/gtest.h>

#include <string>

#include "support/child_run.h"

namespace {

// The probe's tests as the binary would run them, listed, with `files` as the
// pick (none when empty) and `args` after the binary.
ChildRun listProbe(const std::string& files, const std::string& args) {
    const std::string pick = files.empty() ? "-u DM_TEST_FILES" : "DM_TEST_FILES='" + files + "'";
    return runChild("env -u DM_TEST_THREADS " + pick + " '" THREAD_RULE_PROBE_EXE "' --gtest_list_tests " + args);
}

// The tests a listing names, as "Suite.Name" joined by spaces.
std::string listed(const std::string& out) {
    std::string suite, names;
    size_t from = 0;
    while (from < out.size()) {
        size_t end = out.find('\n', from);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(from, end - from);
        from = end + 1;
        if (line.empty()) continue;
        if (line[0] != ' ') {
            suite = line;
        } else {
            if (!names.empty()) names += ' ';
            names += suite + line.substr(2);
        }
    }
    return names;
}

TEST(EntryPick, TheEntrysFilesPickItsTestsAndAHandFilterNarrowsThem) {
    const std::string all = "Probe.StartsNoThread Probe.StartsAThread Probe.StartsAnAsyncTask Probe.StartsTheWorldsWorkers";
    struct Case {
        const char* files;
        const char* args;
        const char* tests;
    } cases[] = {
        {"", "", all.c_str()},  // by hand: the whole binary
        {"tests/harness/thread_rule_probe.cpp", "", all.c_str()},
        {"tests/harness/other.cpp:tests/harness/thread_rule_probe.cpp", "", all.c_str()},
        {"tests/harness/thread_rule_probe.cpp", "--gtest_filter=Probe.StartsA*",
         "Probe.StartsAThread Probe.StartsAnAsyncTask"},
        {"tests/harness/thread_rule_probe.cpp", "--gtest_filter=-*Thread:*Workers",
         "Probe.StartsAnAsyncTask"},
        {"tests/harness/thread_rule_probe.cpp", "--gtest_filter=Elsewhere.*", ""},
    };
    for (const Case& c : cases) {
        const ChildRun r = listProbe(c.files, c.args);
        const std::string where = std::string("'") + c.files + "' " + c.args + ":\n" + r.out;
        ASSERT_EQ(r.status, 0) << where;
        EXPECT_EQ(listed(r.out), c.tests) << where;
    }
}

TEST(EntryPick, FilesWithoutTestsFailAndSayWhy) {
    // A file no test comes from, a name without its extension, and a tail of
    // the probe's file name that does not start at a '/'.
    for (const char* files : {"tests/harness/no_such_file.cpp", "thread_rule_probe", "rule_probe.cpp"}) {
        const ChildRun r = listProbe(files, "");
        EXPECT_EQ(r.status, 1) << files << ":\n" << r.out;
        EXPECT_NE(r.out.find("no test of this binary is defined in DM_TEST_FILES"), std::string::npos)
            << files << ":\n" << r.out;
        EXPECT_EQ(r.out.find("Probe."), std::string::npos) << files << ":\n" << r.out;
    }
}

}  // namespace
