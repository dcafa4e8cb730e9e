// The weather pass drawn over a small flat world through the world renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "render_snapshot/weather_snapshot.h"
#include "support/gl_test_context.h"

namespace fs = std::filesystem;

namespace {

using Picture = std::vector<uint8_t>;

// Pixels where two pictures differ by more than 40 summed over r, g, b.
int changedPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 40;
    return n;
}

struct Summed {
    int pixels = 0;
    double r = 0, g = 0, b = 0;
};
// Pixels of a black-backed picture that hold anything, with their sums.
Summed lit(const Picture& p) {
    Summed s;
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        if (p[i] + p[i + 1] + p[i + 2] == 0) continue;
        ++s.pixels;
        s.r += p[i];
        s.g += p[i + 1];
        s.b += p[i + 2];
    }
    return s;
}

enum Shot {
    WORLD_ONLY, CLEAR, STORM_RAIN, STORM_RAIN_WALL, WORLD_WALL,
    UP_NOON, UP_NOON_NO_CLOUDS, UP_DRIFTED, UP_STORMY_BLACK, UP_CALM_BLACK, UP_NOON_BLACK, UP_MIDNIGHT_BLACK,
    TORNADO, COMET, COUNT
};

std::vector<WeatherScene> scenes() {
    std::vector<WeatherScene> s(COUNT);
    s[WORLD_ONLY].weatherPass = false;
    s[WORLD_ONLY].clouds = false;
    s[CLEAR].clouds = false;
    for (Shot k : {STORM_RAIN, STORM_RAIN_WALL}) {
        s[k].weather = 3;
        s[k].drops = 3000;
        s[k].clouds = false;
    }
    s[STORM_RAIN_WALL].wall = true;
    s[WORLD_WALL].wall = true;
    s[WORLD_WALL].weatherPass = false;
    for (Shot k : {UP_NOON, UP_NOON_NO_CLOUDS, UP_DRIFTED, UP_STORMY_BLACK, UP_CALM_BLACK, UP_NOON_BLACK, UP_MIDNIGHT_BLACK})
        s[k].lookUp = true;
    s[UP_NOON_NO_CLOUDS].clouds = false;
    s[UP_DRIFTED].drift = 10.0f;
    // The same sheets at the same rain and fog (so the same cover), under a
    // storm and under plain rain: only the storm's tint differs.
    for (Shot k : {UP_STORMY_BLACK, UP_CALM_BLACK}) {
        s[k].featured = 1;
        s[k].rain = 0.5f;
        s[k].fog = 0.0008f;
    }
    s[UP_STORMY_BLACK].weather = 3;
    s[UP_CALM_BLACK].weather = 2;
    for (Shot k : {UP_STORMY_BLACK, UP_CALM_BLACK, UP_NOON_BLACK, UP_MIDNIGHT_BLACK}) s[k].blackBackdrop = true;
    s[UP_MIDNIGHT_BLACK].night = true;
    for (Shot k : {TORNADO, COMET}) s[k].clouds = false;
    s[TORNADO].tornado = true;
    s[COMET].comet = true;
    return s;
}

struct WeatherSnapshot : ::testing::Test {
    static WeatherShots shots;
    static std::string error;
    static bool rendered;
    static void SetUpTestSuite() {
        if (!missingDisplay().empty()) return;
        const fs::path old = fs::current_path();
        fs::current_path(DM_SOURCE_DIR);  // where the painted atlases are
        rendered = renderWeatherScenes(scenes(), shots, error);
        fs::current_path(old);
    }
    void SetUp() override {
        if (const std::string why = missingDisplay(); !why.empty()) DM_GL_UNAVAILABLE(why);
        ASSERT_TRUE(rendered) << error;
        ASSERT_EQ(shots.pictures.size(), static_cast<size_t>(COUNT));
    }
    const Picture& at(Shot s) { return shots.pictures[static_cast<size_t>(s)]; }
};
WeatherShots WeatherSnapshot::shots;
std::string WeatherSnapshot::error;
bool WeatherSnapshot::rendered = false;

TEST_F(WeatherSnapshot, StormyRainShowsStreaksAndClearShowsNone) {
    EXPECT_EQ(changedPixels(at(WORLD_ONLY), at(CLEAR)), 0);
    const int streaks = changedPixels(at(WORLD_ONLY), at(STORM_RAIN));
    EXPECT_GT(streaks, 500);
    // Streak pixels lean toward the rain colour (0.72, 0.82, 1.0): bluer than red.
    int bluer = 0, changed = 0;
    const Picture &a = at(WORLD_ONLY), &b = at(STORM_RAIN);
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) <= 40) continue;
        ++changed;
        bluer += b[i + 2] > b[i];
    }
    EXPECT_GT(bluer, changed * 9 / 10);
}

TEST_F(WeatherSnapshot, AWallInFrontHidesTheStreaks) {
    EXPECT_GT(changedPixels(at(WORLD_ONLY), at(WORLD_WALL)), 1000) << "the wall is in view";
    EXPECT_EQ(changedPixels(at(WORLD_WALL), at(STORM_RAIN_WALL)), 0);
}

TEST_F(WeatherSnapshot, TheSkyAboveShowsClouds) {
    const int clouds = changedPixels(at(UP_NOON_NO_CLOUDS), at(UP_NOON));
    EXPECT_GT(clouds, 200);
    // Clouds turn the blue sky grey-white: red rises where they cover it
    // (all but where they pass in front of the sun).
    const Picture &sky = at(UP_NOON_NO_CLOUDS), &p = at(UP_NOON);
    int redder = 0;
    for (size_t i = 0; i + 3 < p.size(); i += 4) redder += p[i] > sky[i] + 20;
    EXPECT_GT(redder, clouds * 8 / 10);
}

TEST_F(WeatherSnapshot, StormCloudsAreDarkerGrey) {
    const Summed storm = lit(at(UP_STORMY_BLACK)), calm = lit(at(UP_CALM_BLACK));
    ASSERT_GT(storm.pixels, 200);
    ASSERT_EQ(storm.pixels, calm.pixels) << "the same clouds, tinted";
    // grey x 0.72; the storm's higher alpha (0.92 against 0.85) adds up to
    // 0.92 / 0.85 where one face covers the sky and less where faces stack.
    EXPECT_GT(storm.r / calm.r, 0.72 - 0.02);
    EXPECT_LT(storm.r / calm.r, 0.72 * 0.92 / 0.85 + 0.02);
    EXPECT_LT(storm.g, calm.g);
}

TEST_F(WeatherSnapshot, MidnightCloudsKeep15PercentOfTheirColour) {
    const Summed noon = lit(at(UP_NOON_BLACK)), night = lit(at(UP_MIDNIGHT_BLACK));
    ASSERT_GT(noon.pixels, 200);
    EXPECT_NEAR(night.r / noon.r, 0.15, 0.02);
    EXPECT_NEAR(night.b / noon.b, 0.15, 0.02);
}

TEST_F(WeatherSnapshot, TenSecondsOfDriftMoveTheClouds) {
    const int moved = changedPixels(at(UP_NOON), at(UP_DRIFTED));
    EXPECT_GT(moved, 100);
    EXPECT_GT(changedPixels(at(UP_NOON_NO_CLOUDS), at(UP_DRIFTED)), 200) << "still clouds after the drift";
}

TEST_F(WeatherSnapshot, AFullStrengthTornadoShowsItsGreyFunnel) {
    const Picture &a = at(CLEAR), &b = at(TORNADO);
    int changed = 0, grey = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) <= 40) continue;
        ++changed;
        // Grey: the three channels within 40 of each other.
        const int lo = std::min({b[i], b[i + 1], b[i + 2]}), hi = std::max({b[i], b[i + 1], b[i + 2]});
        grey += hi - lo <= 40;
    }
    EXPECT_GT(changed, 2000);
    EXPECT_GT(grey, changed * 6 / 10);
}

TEST_F(WeatherSnapshot, AFallingCometShowsItsBrightHead) {
    const Picture& p = at(COMET);
    // Near-white pixels around the middle of the picture, where the head is.
    int bright = 0;
    for (int y = shots.height / 2 - 40; y < shots.height / 2 + 40; ++y)
        for (int x = shots.width / 2 - 40; x < shots.width / 2 + 40; ++x) {
            const size_t i = (static_cast<size_t>(y) * shots.width + x) * 4;
            bright += p[i] > 240 && p[i + 1] > 220 && p[i + 2] > 170 && at(CLEAR)[i] < 235;
        }
    EXPECT_GT(bright, 20);
    EXPECT_GT(changedPixels(at(CLEAR), p), 200);
}

}  // namespace
