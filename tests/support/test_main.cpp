// The main of every unit-test binary: runs the tests, then holds the binary to
// the thread rule. Under ctest each test is told whether it carries the THREADS
// label (DM_TEST_THREADS=1 or 0); one that starts threads of its own without
// it fails, since only labelled tests run under ThreadSanitizer. Run by hand,
// with the variable unset, the rule is not applied.
//
// The tests of one folder share a binary; each ctest entry names its own
// files in DM_TEST_FILES (":"-separated, from the project's root), and only
// the tests defined in them run, narrowed further by a --gtest_filter given
// by hand. Run by hand without the variable, the binary runs all its tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#ifdef DM_THREAD_WATCH
#include "support/thread_watch.h"
#endif
// From the game's root: this library is built with the tests' folder only.
#include "../../core/screen_stack.h"

namespace {

// Each test starts as a fresh game does, with no screen open: a screen's
// open state is its place on the process's one stack, not a field of the
// bag, hotbar or circuitry a test makes, so one left open would outlive it.
class NoScreenOpenAtStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { screenStack().closeAll(); }
};

std::vector<std::string> splitOn(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t to = text.find(sep, from);
        const std::size_t end = to == std::string::npos ? text.size() : to;
        if (end > from) parts.push_back(text.substr(from, end - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return parts;
}

// GoogleTest's wildcards: '*' any run of characters, '?' one character.
bool globMatches(const char* name, const char* pattern) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') return globMatches(name, pattern + 1) || (*name != '\0' && globMatches(name + 1, pattern));
    if (*name == '\0') return false;
    return (*pattern == '?' || *pattern == *name) && globMatches(name + 1, pattern + 1);
}

bool anyMatches(const std::string& name, const std::string& patterns) {
    for (const std::string& p : splitOn(patterns, ':'))
        if (globMatches(name.c_str(), p.c_str())) return true;
    return false;
}

// A --gtest_filter as GoogleTest reads it: positive patterns, then after the
// first '-' the negative ones; no positive pattern means all.
bool filterMatches(const std::string& name, const std::string& filter) {
    const std::size_t dash = filter.find('-');
    const std::string positive = filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    return (positive.empty() || anyMatches(name, positive)) && !anyMatches(name, negative);
}

bool endsWithFile(const std::string& path, const std::string& file) {
    if (path == file) return true;
    return path.size() > file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0 &&
           path[path.size() - file.size() - 1] == '/';
}

// Narrows the run to the tests of the files DM_TEST_FILES names. Returns
// false, having said why, when the pick cannot be made honestly: a test name
// defined in two files (GoogleTest would run both under one name, and two
// entries would share it), or files that define no test at all.
bool pickEntryTests() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::map<std::string, std::string> fileOf;
    bool unique = true;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& info = *suite.GetTestInfo(j);
            const std::string full = std::string(suite.name()) + "." + info.name();
            const auto [at, fresh] = fileOf.emplace(full, info.file());
            if (!fresh) {
                std::fprintf(stderr, "test pick: %s is defined twice, in %s and %s: rename one\n", full.c_str(),
                             at->second.c_str(), info.file());
                unique = false;
            }
        }
    }
    if (!unique) return false;
    const char* files = std::getenv("DM_TEST_FILES");
    if (!files || !*files) return true;
    const std::vector<std::string> own = splitOn(files, ':');
    const std::string userFilter = GTEST_FLAG_GET(filter);
    std::string filter;
    int ownTests = 0;
    for (const auto& [full, path] : fileOf) {
        bool mine = false;
        for (const std::string& f : own) mine = mine || endsWithFile(path, f);
        if (!mine) continue;
        ++ownTests;
        if (!filterMatches(full, userFilter)) continue;
        if (!filter.empty()) filter += ':';
        filter += full;
    }
    if (ownTests == 0) {
        std::fprintf(stderr, "test pick: no test of this binary is defined in DM_TEST_FILES=%s\n", files);
        return false;
    }
    // A hand-given filter that leaves none of the entry's tests runs none.
    GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new NoScreenOpenAtStart);
    if (!pickEntryTests()) return 1;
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
