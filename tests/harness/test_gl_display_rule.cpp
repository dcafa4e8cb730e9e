// GL test binaries run with no display: in CI or under ./test.sh they fail and
// name the missing display; a developer running one by hand sees them skipped.
#include <gtest/gtest.h>

#include <string>

#include "support/child_run.h"

namespace {

// Runs a folder's test binary on the GL test's own files (as its ctest entry
// does) with DISPLAY, CI and DM_REQUIRE_DISPLAY removed, then `env`
// (assignments) added.
ChildRun runWithoutDisplay(const std::string& exe, const std::string& files, const std::string& env) {
    return runChild("env -u DISPLAY -u WAYLAND_DISPLAY -u CI -u DM_REQUIRE_DISPLAY DM_TEST_FILES='" + files + "' " +
                    env + " '" + exe + "'");
}

TEST(GLDisplayRule, MissingDisplayFailsWhereOneIsRequired) {
    struct Case {
        const char* exe;
        const char* files;
        const char* env;
        bool fails;
    } cases[] = {
        {ITEMS_GL_EXE, ITEMS_GL_FILES, "CI=true", true},
        {ITEMS_GL_EXE, ITEMS_GL_FILES, "DM_REQUIRE_DISPLAY=1", true},
        {ITEMS_GL_EXE, ITEMS_GL_FILES, "", false},
        {ITEMS_GL_EXE, ITEMS_GL_FILES, "CI=false", false},
        {SHELL2_GL_EXE, SHELL2_GL_FILES, "CI=true", true},
        {SHELL2_GL_EXE, SHELL2_GL_FILES, "", false},
    };
    for (const Case& c : cases) {
        const ChildRun r = runWithoutDisplay(c.exe, c.files, c.env);
        const std::string where = std::string(c.exe) + " with '" + c.env + "':\n" + r.out;
        ASSERT_GE(r.status, 0) << where;
        if (c.fails) {
            EXPECT_NE(r.status, 0) << where;
            EXPECT_NE(r.out.find("no display: DISPLAY is not set"), std::string::npos) << where;
            EXPECT_NE(r.out.find("[  FAILED  ]"), std::string::npos) << where;
        } else {
            EXPECT_EQ(r.status, 0) << where;
            EXPECT_NE(r.out.find("no display: DISPLAY is not set"), std::string::npos) << "skipped, saying why\n" << where;
            EXPECT_EQ(r.out.find("[  FAILED  ]"), std::string::npos) << where;
        }
    }
}

}  // namespace
