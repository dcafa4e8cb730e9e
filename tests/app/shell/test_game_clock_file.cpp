// The game's clock file, written through the frame loop as the end-to-end
// harness reads it: off unless named, whole and in its format when named,
// and a path that cannot be written told once while the game goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_clock_file.h"
#include "world/persistence/temp_dir.h"
#include "shell_fixture.h"

namespace {

struct ClockRead {
    double seconds;
    std::uint64_t frames;
};

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Reads the file as the harness does: whole size, magic and version first.
std::optional<ClockRead> readClock(const std::string& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes.size(), CLOCK_FILE_SIZE);
    if (bytes.size() != CLOCK_FILE_SIZE) return std::nullopt;
    EXPECT_EQ(bytes.substr(0, 4), "DMCK");
    EXPECT_EQ(littleEndian(bytes, 4, 4), CLOCK_FILE_VERSION);
    const std::uint64_t bits = littleEndian(bytes, 8, 8);
    double seconds = 0.0;
    std::memcpy(&seconds, &bits, sizeof seconds);
    return ClockRead{seconds, littleEndian(bytes, 16, 8)};
}

struct GameClockFileTest : ::testing::Test {
    FakeFrames frames;
    TempDir dir;
    void SetUp() override {
        resetShellState();
        resetGameClockFile();
        frames.install();
    }
    void TearDown() override {
        ::unsetenv("DM_CLOCK_FILE");
        resetGameClockFile();
        resetShellState();
    }
};

TEST_F(GameClockFileTest, TheFileFollowsTheFramesStepsAtMostEveryPeriod) {
    const std::string path = dir.file("clock");
    ::setenv("DM_CLOCK_FILE", path.c_str(), 1);
    testing::internal::CaptureStderr();
    // The first frame writes at once, so a waiting harness has a start.
    frames.frame(0.016);
    std::optional<ClockRead> c = readClock(path);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->frames, 1u);
    EXPECT_NEAR(c->seconds, 0.016, 1e-6);

    // Frames closer together than the period leave the file as it was.
    frames.frame(CLOCK_FILE_PERIOD * 0.4);
    frames.frame(CLOCK_FILE_PERIOD * 0.4);
    c = readClock(path);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->frames, 1u);

    // The next due frame writes the sum of every step so far; a stalled
    // frame counts as the world stepped, at most MAX_FRAME_STEP.
    frames.frame(0.5);
    c = readClock(path);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->frames, 4u);
    EXPECT_NEAR(c->seconds, 0.016 + 0.8 * CLOCK_FILE_PERIOD + 0.1, 1e-5);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(GameClockFileTest, UnsetOrUnwritableLeavesTheGameRunning) {
    const std::string blocked = dir.file("no_such_folder/clock");
    struct Case {
        const char* what;
        const char* value;  // null: unset
        std::string expectedErr;
    } cases[] = {
        {"unset", nullptr, ""},
        {"empty", "", ""},
        {"unwritable", blocked.c_str(),
         "Game clock (DM_CLOCK_FILE): cannot open " + blocked + ".tmp: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameClockFile();
        if (c.value)
            ::setenv("DM_CLOCK_FILE", c.value, 1);
        else
            ::unsetenv("DM_CLOCK_FILE");
        testing::internal::CaptureStderr();
        const float before = g_gameTime;
        // Every frame due to write: a failing path is told once, not each time.
        for (int i = 0; i < 5; ++i) frames.frame(2 * CLOCK_FILE_PERIOD);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedErr);
        EXPECT_NEAR(g_gameTime - before, 10 * CLOCK_FILE_PERIOD, 1e-4);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    }
}

}  // namespace
