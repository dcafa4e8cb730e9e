// The creature scene of dm_render_snapshot: drawn, written, and lit by the lantern at night.
#include <gtest/gtest.h>

#include <filesystem>

#include "render_snapshot/creature_scene.h"
#include "support/gl_test_context.h"

namespace {

float patch(const std::vector<uint8_t>& rgba, int w, int x0, int y0, int pw, int ph) {
    double sum = 0.0;
    for (int y = y0; y < y0 + ph; ++y)
        for (int x = x0; x < x0 + pw; ++x)
            for (int c = 0; c < 3; ++c) sum += rgba[(static_cast<size_t>(y) * w + x) * 4 + c];
    return static_cast<float>(sum / (pw * ph * 3));
}

TEST(CreatureScene, DrawsTheCreaturesAndTheLanternLightsTheNight) {
    const std::string why = missingDisplay();
    if (!why.empty()) DM_GL_UNAVAILABLE(why);
    const std::string dir = (std::filesystem::temp_directory_path() / "dm_creature_scene").string();
    std::filesystem::remove_all(dir);
    CreatureSnapshots shots;
    CreatureSceneMarks marks;
    std::string error;
    ASSERT_TRUE(renderCreatureSnapshots(dir, shots, marks, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir + "/creatures_day.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/creatures_night.png"));
    const int w = shots.width, h = shots.height;
    ASSERT_GT(w, 0);
    ASSERT_GT(marks.lanternX, 40);
    ASSERT_LT(marks.lanternX + 320, w);
    ASSERT_LT(marks.lanternY + 60, h);
    // The floor just in front of the lantern bearer against the floor far to
    // her side, in the same rows: brighter at night only because of the lantern.
    const float nearNight = patch(shots.night, w, marks.lanternX - 20, marks.lanternY + 45, 40, 10);
    const float farNight = patch(shots.night, w, marks.lanternX + 280, marks.lanternY + 45, 40, 10);
    EXPECT_GT(nearNight, farNight + 10.0f);
    const float nearDay = patch(shots.day, w, marks.lanternX - 20, marks.lanternY + 45, 40, 10);
    const float farDay = patch(shots.day, w, marks.lanternX + 280, marks.lanternY + 45, 40, 10);
    EXPECT_NEAR(nearDay, farDay, 6.0f) << "by day the floor is lit evenly";
    std::filesystem::remove_all(dir);
}

}  // namespace
